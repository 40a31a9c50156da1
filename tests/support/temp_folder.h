/*
 * Makes a randomly named directory under the system's temporary one and hands out paths in it,
 * which are valid only while the object lives.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <random>
#include <string>

#include "rtl/file_system.h"

namespace test {

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("appcloser-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Two objects holding one path would each delete the folder, the first while the other still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Root() const { return path_.string(); }
    std::string Path(const std::string& name) const { return Root() + rtl::kPathDelim + name; }

private:
    std::filesystem::path path_;
};

}  // namespace test
