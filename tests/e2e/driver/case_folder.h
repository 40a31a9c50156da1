#pragma once
// A fresh folder for one case, removed afterwards: a "program" folder that
// holds the program under test and its list file and nothing else, and a
// "logs" folder beside it for the helpers' logs.
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class CaseFolder {
public:
    CaseFolder();
    ~CaseFolder();
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    const std::wstring& ProgramFolder() const { return program_folder_; }
    std::wstring ProgramFile(const std::wstring& name) const { return program_folder_ + L"\\" + name; }
    std::wstring LogFile(const std::wstring& name) const { return logs_folder_ + L"\\" + name; }

    void WriteProgramFile(const std::wstring& name, const std::string& bytes) const;
    std::optional<std::string> ReadProgramFile(const std::wstring& name) const;
    // Every file and folder in the program folder, at any depth, sorted.
    std::vector<std::string> ProgramFolderListing() const;

private:
    std::wstring root_;
    std::wstring program_folder_;
    std::wstring logs_folder_;
};

}  // namespace e2e
