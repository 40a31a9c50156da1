// Both programs carry the one version that CMake sets (project() in the top
// CMakeLists.txt), in their fixed version and their version strings. The
// paths come in APPCLOSER_PROGRAM and APPCLOSER_CHECKER, the version as
// CMake made it in APPCLOSER_VERSION ("1.0.0.0").
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads the version resource of each built program into a VersionInfo and compares it with the
// version given by the build. ReadVersion loads the whole block once, formats the numeric version
// and fetches the strings through StringValue. What cannot be read becomes an empty string or
// "(none)", so it shows up as a failed comparison with the path, not as a crash.
struct VersionInfo {
    std::string fixed;  // the fixed file version as "a.b.c.d"
    std::string fileVersion;
    std::string productVersion;
    std::string originalFilename;
};

std::string StringValue(std::string& data, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\041104B0\\") + name;
    // The lookup succeeds only if the resource holds a string table under exactly this key.
    if (!VerQueryValueA(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) return "(none)";
    // Copies the text, since value points into data, which ends with ReadVersion.
    return value;
}

VersionInfo ReadVersion(const char* path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    std::string data(size, '\0');
    VersionInfo info;
    // Without a readable version block all fields stay empty.
    if (size == 0 || !GetFileVersionInfoA(path, 0, size, data.data())) return info;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) {
        char text[64];
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                      HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
        info.fixed = text;
    }
    info.fileVersion = StringValue(data, "FileVersion");
    info.productVersion = StringValue(data, "ProductVersion");
    info.originalFilename = StringValue(data, "OriginalFilename");
    return info;
}

TEST(ProgramVersions, BothProgramsCarryTheBuildsOneVersion) {
    const char* version = std::getenv("APPCLOSER_VERSION");
    ASSERT_NE(version, nullptr) << "set APPCLOSER_VERSION";
    const struct {
        const char* variable;
        const char* fileName;
    } programs[] = {{"APPCLOSER_PROGRAM", "appcloser.exe"}, {"APPCLOSER_CHECKER", "appcloser-check.exe"}};
    for (const auto& program : programs) {
        const char* path = std::getenv(program.variable);
        ASSERT_NE(path, nullptr) << "set " << program.variable;
        const VersionInfo info = ReadVersion(path);
        EXPECT_EQ(info.fixed, version) << path;
        EXPECT_EQ(info.fileVersion, version) << path;
        EXPECT_EQ(info.productVersion, version) << path;
        EXPECT_EQ(info.originalFilename, program.fileName) << path;
    }
}

}  // namespace
