// The dry run of a list: what the closer would read, probe, find and do, row by row.
#include "app/check/list_check.h"

#include <algorithm>
#include <array>
#include <map>

#include "app/check/header_hint.h"
#include "app/check/list_cells.h"
#include "app/check/row_warnings.h"
#include "app/list_file_system.h"
#include "app/list_table.h"
#include "app/probe_name.h"
#include "app/record/record_file.h"
#include "app/session_note.h"
#include "app/sessions/run_mode.h"
#include "csvtable/csv_dataset.h"
#include "rtl/file_operations.h"
#include "rtl/module_path.h"
#include "sys/session.h"

namespace app::check {

namespace {

// A table open for the walk, closed however the walk ends.
class OpenList {
public:
    explicit OpenList(csvtable::TCsvDataSet& table) : table_(table) { table_.OpenTable(); }
    ~OpenList() { table_.CloseTable(); }
    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;

private:
    csvtable::TCsvDataSet& table_;
};

// The programs that show windows of the class, each once, in lookup order.
std::vector<ProgramOfClass> ProgramsOf(const std::vector<sys::WindowFacts>& windows) {
    std::vector<ProgramOfClass> programs;
    for (const sys::WindowFacts& window : windows) {
        const bool known = std::any_of(programs.begin(), programs.end(), [&](const ProgramOfClass& program) {
            return program.processId == window.processId;
        });
        if (!known) programs.push_back(ProgramOfClass{window.processId, window.imageName});
    }
    return programs;
}

// What the closer would do with the row now: the closer's own decisions
// (app/row_decision.h), from what the checker found.
void Plan(RowCheck& row) {
    row.decision = DecideAtStart(row.probe.answer, row.window.has_value());
    if (row.decision != RowDecision::Close || !WaitsForProgramOf(row.foundBy)) return;
    // Were the window to go now, its program would go on with the others.
    if (FateOf(false, true, row.otherWindows) == ProgramFate::Hosted) {
        row.afterWindowGone = AfterWindowGone::ProgramGoesOn;
        return;
    }
    row.afterWindowGone = AfterWindowGone::WaitForProgram;
    row.looksAtMutexAgain = LooksAtMutexAgain(row.probe.answer, {ProgramFate::Ended});
}

}  // namespace

int ListCheck::WarningCount() const {
    int count = static_cast<int>(listWarnings.size());
    for (const RowCheck& row : rows) count += static_cast<int>(row.warnings.size());
    return count;
}

ListCheck CheckList(const std::string& listPath) {
    // Declared before the tables, which read through it; the tables before
    // their fields, so that the fields go first.
    ListFileSystem listFiles;
    csvtable::TCsvDataSet table;
    csvtable::TCsvDataSet uncutTable;
    ConfigureListTable(table);
    ConfigureListTable(uncutTable);
    table.SetFileSystem(listFiles);
    uncutTable.SetFileSystem(listFiles);
    // The list read a second time with fields long enough for any value, so
    // that a value the closer cuts shows whole beside the cut one.
    uncutTable.SetCsvFieldDef(UncutListFieldDef());
    ListFields fields(table, kListFieldSize);
    ListFields uncutFields(uncutTable, kUncutFieldSize);
    table.SetFileName(listPath);
    uncutTable.SetFileName(listPath);

    ListCheck check;
    check.listPath = table.GetFileName();
    check.session = sys::SessionOfThisProcess();
    check.recordFile = CloserRecordFilePath(rtl::ModuleFileName());
    check.reachesUserSessions = CannotSeeUsersDesktop();
    if (check.reachesUserSessions) check.userSessions = sys::SignedInSessions().sessions;
    if (const std::optional<std::string> note = ServicesSessionNote()) {
        check.listWarnings.push_back(
            {WarningKind::ServicesSession, "the checker runs in " + *note +
                                               ": an application that a user runs shows as not running, or as held by "
                                               "another user; the closer run here reaches them through a copy in "
                                               "each signed-in user's session"});
    }
    if (!rtl::FileExists(check.listPath)) {
        check.listWarnings.push_back(
            {WarningKind::NoListFile,
             "the file does not exist: the closer reads it as an empty list and closes nothing"});
    }

    OpenList open(table);
    OpenList openUncut(uncutTable);
    check.encoding = listFiles.Encoding();
    ListCells cells(table, FirstLineOfList(check.listPath).value_or(table.HeaderRow()));
    const std::vector<sys::WindowFacts> visibleWindows = sys::TopLevelWindows();
    std::map<std::array<std::string, 3>, int> firstRowOf;  // the three values -> the first row that has them
    table.MoveFirst();
    uncutTable.MoveFirst();
    while (!table.AtEnd()) {
        RowCheck row;
        row.row = static_cast<int>(check.rows.size()) + 1;
        const std::array<std::string, 3> values = fields.Values();
        const std::array<std::string, 3> uncutValues = uncutFields.Values();
        row.application = values[0];
        row.className = values[1];
        row.mutex = values[2];

        row.probeName = ProbeNameFor(row.mutex);
        row.probe = sys::ProbeMutex(row.probeName);
        const ApplicationWindow found = FindApplicationWindow(row.className);
        row.foundBy = found.foundBy;
        if (found) {
            row.window = sys::WindowFactsOf(found.handle);
            row.otherWindows = sys::CountVisibleWindowsOfProcess(row.window->processId, found.handle);
        }
        const std::vector<sys::WindowFacts> windowsOfClass = sys::WindowsOfClass(row.className);
        row.classPrograms = ProgramsOf(windowsOfClass);
        Plan(row);

        cells.ReadCurrentRow(table);
        RowFacts facts;
        for (size_t i = 0; i < kListColumns.size(); ++i) {
            const char* const column = kListColumns[i];
            facts.values.push_back(
                ValueFacts{column, values[i], uncutValues[i], cells.RawCell(column), cells.TrimmedCell(column)});
        }
        facts.cellCount = cells.RowCellCount();
        facts.headerCellCount = cells.HeaderCellCount();
        facts.windowsOfClass = static_cast<int>(windowsOfClass.size());
        if (const auto [first, isNew] = firstRowOf.emplace(values, row.row); !isNew) facts.repeatsRow = first->second;
        if (!found && !row.className.empty()) facts.similarClass = SimilarVisibleClass(row.className, visibleWindows);
        row.warnings = RowWarnings(row, facts);

        check.rows.push_back(std::move(row));
        table.MoveNext();
        uncutTable.MoveNext();
    }
    return check;
}

}  // namespace app::check
