// The engine's error classes, each raised by the kind of mistake it stands
// for. Part of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "csvtable/csvtable.h"

namespace {

void WriteFile(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs the action and names the class of the error it raises, most derived
// first; every one of them is an rtl::Exception.
void Report(const char* what, const std::function<void()>& action) {
    std::string raised = "nothing";
    try {
        action();
    } catch (const csvtable::ECsvKeyError& error) {
        raised = std::string("csvtable::ECsvKeyError \"") + error.what() + "\"";
    } catch (const csvtable::ECsvDataSetError& error) {
        raised = std::string("csvtable::ECsvDataSetError \"") + error.what() + "\"";
    } catch (const db::EDatabaseError& error) {
        raised = std::string("db::EDatabaseError \"") + error.what() + "\"";
    } catch (const rtl::EFCreateError& error) {
        // The message names the file by its full path and gives the system's reason.
        raised = std::string("rtl::EFCreateError for ") + std::filesystem::path(error.FileName()).filename().string();
    } catch (const rtl::EFOpenError& error) {
        raised = std::string("rtl::EFOpenError for ") + std::filesystem::path(error.FileName()).filename().string();
    } catch (const rtl::ERangeError& error) {
        raised = std::string("rtl::ERangeError \"") + error.what() + "\"";
    } catch (const rtl::EConvertError& error) {
        raised = std::string("rtl::EConvertError \"") + error.what() + "\"";
    } catch (const rtl::EAssertionFailed&) {
        raised = "rtl::EAssertionFailed";  // the message ends with where the check sits
    }
    std::printf("%s\n  %s\n", what, raised.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "errors-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    WriteFile("people.csv", "NAME,AGE,TOWN\r\nAnn,41,Oslo\r\n");

    csvtable::TCsvDataSet people;
    people.SetCsvFieldDef("NAME,AGE:%");
    Report("opening without a file name:", [&] { people.OpenTable(); });
    people.SetFileName("people.csv");
    Report("a header naming a column that is not defined:", [&] { people.OpenTable(); });
    people.SetCsvFieldDef("NAME,AGE:%,TOWN");
    Report("moving on a closed table:", [&] { people.MoveNext(); });
    Report("a column index on a closed table:", [&] { (void)people.Columns()[0]; });

    people.SetCsvKeyDef("NAME");
    people.SetCsvUniqueKeys(true);
    people.OpenTable();
    Report("a field that does not exist:", [&] { people.FieldByName("EMAIL"); });
    Report("writing while browsing:", [&] { people.FieldByName("NAME").SetFieldAsString("Bob"); });
    Report("text that is no integer:", [&] {
        people.EditRow();
        people.FieldByName("AGE").SetFieldAsString("forty");
    });
    people.CancelRow();
    Report("a field of another class:", [&] { people.FieldByName<db::TIntegerField>("NAME"); });
    Report("a key another row has:", [&] {
        people.InsertRow();
        people.FieldByName("NAME").SetFieldAsString("Ann");
        people.PostRow();
    });
    people.CancelRow();
    Report("a separator that cannot separate:", [&] { people.SetSeparator('"'); });
    Report("a file name while open:", [&] { people.SetFileName("other.csv"); });
    people.CloseTable();

    WriteFile("wide.csv", std::string("NAME\r\n") + std::string(81, ',') + "\r\n");
    people.SetFileName("wide.csv");
    Report("a line of more than 80 cells:", [&] { people.OpenTable(); });

    // A save that cannot create its file: "blocker" is a file, not a folder.
    WriteFile("blocker", "");
    people.SetFileName("blocker/people.csv");
    people.OpenTable();
    people.AppendRow();
    people.FieldByName("NAME").SetFieldAsString("Cy");
    people.PostRow();
    Report("saving where no file can be made:", [&] { people.CloseTable(); });
    // The table counts as closed, but keeps its rows and Changed: the next
    // OpenTable (or the destructor) tries the save again.
    std::printf("active: %s, changed: %s\n", people.Active() ? "yes" : "no", people.Changed() ? "yes" : "no");
    return 0;
}
