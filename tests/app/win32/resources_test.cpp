// What the executable carries for the system: its manifest (runs as the
// invoking user, DPI aware, common controls version 6) and a version
// resource. The program's path comes in APPCLOSER_PROGRAM.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Reads the resources embedded in the built executable and checks the manifest and the version
// data. SetUp maps the file named by the environment variable as data, without running it, and
// Resource copies single resources out of that mapping. The version test goes by path_ through the
// version functions instead, so it needs the path but not the module.
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("APPCLOSER_PROGRAM");
        ASSERT_NE(path, nullptr) << "set APPCLOSER_PROGRAM to the program's path";
        path_ = path;
        module_ = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "cannot load " << path;
    }
    // Google Test calls this even after a fatal failure in SetUp, so module_ may still be null.
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }

    std::string Resource(LPCSTR type, LPCSTR name) const {
        HRSRC found = FindResourceA(module_, name, type);
        if (!found) return {};
        HGLOBAL loaded = LoadResource(module_, found);
        const auto* bytes = static_cast<const char*>(LockResource(loaded));
        // Resource data has no terminating zero, so the size is passed; the copy stays valid after
        // the module is freed.
        return std::string(bytes, SizeofResource(module_, found));
    }

    std::string path_;
    HMODULE module_ = nullptr;
};

TEST_F(ProgramResources, ManifestAsksForInvokerDpiAwarenessAndCommonControls6) {
    const std::string manifest = Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
    ASSERT_FALSE(manifest.empty()) << "no application manifest";
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
}

TEST_F(ProgramResources, VersionResourceNamesTheProgram) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path_.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(path_.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // VerQueryValueA returns pointers into data, so data must outlive fixed and name.
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 1u);
    char* name = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\041104B0\\OriginalFilename",
                               reinterpret_cast<void**>(&name), &length));
    EXPECT_STREQ(name, "appcloser.exe");
}

}  // namespace
