// Saving: when a table writes its file, and the ring of backup copies.
// Part of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "csvtable/csvtable.h"

namespace {

std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::erase(text, '\r');
    return text;
}

// The slots of the backup copies in the folder Backup beside the file:
// counter.csv.0.bak is slot 0.
std::string BackupSlots() {
    std::set<int> slots;
    if (std::filesystem::is_directory("Backup")) {
        for (const auto& entry : std::filesystem::directory_iterator("Backup")) {
            const std::string name = entry.path().filename().string();  // counter.csv.N.bak
            slots.insert(std::stoi(name.substr(std::string("counter.csv.").size())));
        }
    }
    std::string list;
    for (const int slot : slots) {
        list += ' ';
        list += std::to_string(slot);
    }
    return slots.empty() ? " none" : list;
}

// Opens the table, sets COUNT to the value and closes it: one save.
void SaveCount(csvtable::TCsvDataSet& table, int count) {
    table.OpenTable();
    if (table.IsEmpty()) {
        table.AppendRow();
    } else {
        table.EditRow();
    }
    table.FieldByName<db::TIntegerField>("COUNT").SetAsInteger(count);
    table.PostRow();
    table.CloseTable();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "saving-demo";
    std::filesystem::remove_all(folder / "Backup");
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::filesystem::remove("counter.csv");

    try {
        csvtable::TCsvDataSet counter;
        counter.SetFileName("counter.csv");
        counter.SetCsvFieldDef("COUNT:%");
        counter.SetAutoBackupCount(3);  // fewer than 10 means 10

        for (int save = 1; save <= 12; ++save) {
            SaveCount(counter, save);
            if (save <= 2 || save >= 9) std::printf("save %2d, backup slots:%s\n", save, BackupSlots().c_str());
        }
        std::printf("AutoBackupCount is now %d\n", counter.AutoBackupCount());
        std::printf("the newest copy, slot 0, holds:\n%s", FileText("Backup/counter.csv.0.bak").c_str());

        // Reading writes nothing; SavesChanges off keeps changes from the file.
        counter.OpenTable();
        counter.CloseTable();
        counter.SetSavesChanges(false);
        SaveCount(counter, 99);
        std::printf("after reading and an unsaved change:\n%s", FileText("counter.csv").c_str());
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "saving: %s\n", error.what());
        return 1;
    }
    return 0;
}
