#pragma once
// A fresh folder for one case, removed afterwards: a "program" folder that
// holds the program under test and its list file and nothing else, a "temp"
// folder that the case's programs get as their folder for temporary files
// (where the closer keeps its record file), and a "logs" folder beside them
// for the helpers' logs.
#include <map>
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
    const std::wstring& TempFolder() const { return temp_folder_; }
    std::wstring TempFile(const std::wstring& name) const { return temp_folder_ + L"\\" + name; }

    void WriteProgramFile(const std::wstring& name, const std::string& bytes) const;
    std::optional<std::string> ReadProgramFile(const std::wstring& name) const;
    // Every file and folder in the program folder, at any depth, sorted.
    std::vector<std::string> ProgramFolderListing() const;

    void WriteTempFile(const std::wstring& name, const std::string& bytes) const;
    // A symbolic link of the host system at the name in the temporary
    // folder, to the target named (in the same folder): Wine follows such a
    // link below the file API, as Windows follows its own. Made by the
    // host's ln, which Wine runs as a program of the host.
    void MakeTempLink(const std::wstring& name, const std::wstring& target) const;
    // The bytes of every file in the temporary folder by name, a link read
    // through.
    std::map<std::string, std::string> TempFiles() const;

private:
    std::wstring root_;
    std::wstring program_folder_;
    std::wstring logs_folder_;
    std::wstring temp_folder_;
    // Removed before the files they lead to: Wine sees a link to nowhere
    // as nothing, and could not remove it then.
    mutable std::vector<std::wstring> links_;
};

}  // namespace e2e
