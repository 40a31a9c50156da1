// The file-system seam: every file access of a table goes through an
// rtl::FileSystem, which a test can replace, here to make a save fail at
// the moment the new file would take the old one's place. Part of
// docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "csvtable/csvtable.h"

namespace {

// The real file system, but a replace fails while failReplace is set.
class FailingReplace final : public rtl::FileSystem {
public:
    bool failReplace = false;

    rtl::PathKind Probe(const std::string& path) override { return real_.Probe(path); }
    void CreateFolder(const std::string& path) override { real_.CreateFolder(path); }
    std::unique_ptr<rtl::ReadableFile> OpenForReading(const std::string& path) override {
        return real_.OpenForReading(path);
    }
    std::unique_ptr<rtl::WritableFile> CreateTemporaryBeside(const std::string& path) override {
        return real_.CreateTemporaryBeside(path);
    }
    void MoveOver(const std::string& source, const std::string& target) override {
        if (failReplace) throw rtl::EFCreateError("Cannot replace " + target, target, "the disk is full");
        real_.MoveOver(source, target);
    }
    void SyncFolder(const std::string& folder) override { real_.SyncFolder(folder); }
    void Remove(const std::string& path) override { real_.Remove(path); }
    std::string ResolveLinks(const std::string& path) override { return real_.ResolveLinks(path); }

private:
    rtl::FileSystem& real_ = rtl::DefaultFileSystem();
};

std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::erase(text, '\r');
    return text;
}

std::string FilesHere() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    std::string list;
    for (const std::string& name : names) list += " " + name;
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "seam-demo";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::ofstream("orders.csv", std::ios::binary) << "ORDER,STATE\r\n1,open\r\n";

    FailingReplace files;  // must outlive the table
    csvtable::TCsvDataSet orders;
    orders.SetFileSystem(files);  // only while the table is closed
    orders.SetFileName("orders.csv");
    orders.SetCsvFieldDef("ORDER:%,STATE");
    try {
        orders.OpenTable();
        orders.EditRow();
        orders.FieldByName("STATE").SetFieldAsString("shipped");
        orders.PostRow();

        files.failReplace = true;
        try {
            orders.CloseTable();
        } catch (const rtl::EFCreateError& error) {
            std::printf("the save failed: %s\n", error.SystemText().c_str());
        }
        std::printf("files:%s\norders.csv is as it was:\n%s", FilesHere().c_str(), FileText("orders.csv").c_str());

        files.failReplace = false;
        orders.OpenTable();  // saves what the failed close kept, then reads the file again
        std::printf("after the next open:\n%s", FileText("orders.csv").c_str());
        orders.CloseTable();
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "file_system_seam: %s\n", error.what());
        return 1;
    }
    return 0;
}
