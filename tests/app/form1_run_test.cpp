// The run as a whole: the one-shot start, the walk over the list, the errors
// that end it, and the exit code.
#include "tests/app/form1_fixture.h"
#include "ui/application.h"

namespace apptest {
namespace {

using sys::testing::CloseBehaviour;
using sys::testing::FakeWindow;
using ui::testing::BoxKind;

// Drives the form from its timer tick through the list to the exit code, with windows, mutexes and
// boxes replaced by fakes that log what was done to them. Each test writes a list and sets up the
// fakes, runs the form, then reads those logs and the form's table. The exit code is 1 when no row
// failed, an empty list included, and 0 once a row failed or an error ended the walk. A failed row
// lets the walk go on, while an exception stops it; the tests that look at the table afterwards
// expect it closed.
TEST_F(Form1Run, EndsAtOnceWithNothingToClose) {
    const struct {
        const char* what;
        const char* list;  // null: no list file
    } cases[] = {{"no list file", nullptr},
                 {"header only", "APPLICATIONNAME,CLASSNAME,MUTEX\r\n"},
                 {"header without line end", "APPLICATIONNAME,CLASSNAME,MUTEX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        RemoveList();
        if (c.list) WriteList(c.list);

        EXPECT_EQ(Run(), 1);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(sys::testing::Probes().empty());
        EXPECT_TRUE(sys::testing::Pauses().empty());
        EXPECT_EQ(ui::testing::TimerTicks(), 1);
        EXPECT_FALSE(app::Form1->CsvDataSet1.Active());
    }
}

TEST_F(Form1Run, WalksTheRowsInFileOrderWithTheirValuesAsRead) {
    // Cells are trimmed and unquoted by the table; empty values and repeated
    // rows are handed on all the same.
    WriteRows(
        "  Editor , EditorClass ,\"Edit,Mutex\"\r\n"
        "Viewer,ViewerClass,\r\n"
        ",,\r\n"
        "Viewer,ViewerClass,\r\n");
    // No window or mutex exists, so all four rows count as not running and the run still ends with
    // 1.
    EXPECT_EQ(Run(), 1);

    // The quoted comma stays inside the cell, giving "Global\Edit,Mutex", and each empty MUTEX is
    // still probed as the bare prefix.
    EXPECT_EQ(ProbeNames(), (std::vector<std::string>{"Global\\Edit,Mutex", "Global\\", "Global\\", "Global\\"}));
    EXPECT_EQ(ui::testing::PanelRepaints(app::Form1->Panel1),
              (std::vector<ui::DisplayText>{
                  ui::AnsiText("Editor") + ui::Utf8Text("を終了しています。"),
                  ui::AnsiText("Viewer") + ui::Utf8Text("を終了しています。"),
                  ui::Utf8Text("を終了しています。"),
                  ui::AnsiText("Viewer") + ui::Utf8Text("を終了しています。"),
              }));
    ASSERT_FALSE(sys::testing::Lookups().empty());
    EXPECT_EQ(sys::testing::Lookups()[0].name, "EditorClass");
    EXPECT_EQ(ui::testing::TimerTicks(), 1);
}

TEST_F(Form1Run, ShowsATableErrorAtOpenInThePlainBoxAndEndsWithZero) {
    // Nothing was closed: the caller must not go on as if all had been.
    WriteList("APPLICATIONNAME,CLASSNAME,MUTEX,BOGUS\r\nEditor,EditorClass,editor,x\r\n");
    // This window matches the data row, so the empty list of close requests below shows that the
    // row was not handled.
    sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});

    EXPECT_EQ(Run(), 0);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Plain);
    EXPECT_EQ(Boxes()[0].title, ui::AnsiText("appcloser")) << "the executable's name up to its first period";
    EXPECT_EQ(Boxes()[0].text,
              ui::AnsiText(ListPath() +
                           ": line 1: ProcessCsvHeaderRow: Field BOGUS found in file, but not in field definitions"));
    EXPECT_TRUE(sys::testing::Probes().empty());
    EXPECT_TRUE(sys::testing::CloseRequests().empty());
    EXPECT_FALSE(app::Form1->CsvDataSet1.Active());
}

TEST_F(Form1Run, AnErrorOnALaterRowEndsTheWalkWithTheTableClosed) {
    WriteRows("Ledger,LedgerClass,ledger\r\nEditor,EditorClass,editor\r\nViewer,ViewerClass,viewer\r\n");

    for (const bool firstRowFails : {true, false}) {
        SCOPED_TRACE(firstRowFails ? "a failure before the error" : "no failure before the error");
        StartCase();
        if (firstRowFails) sys::testing::AddExistingMutex("Global\\ledger");
        // The form is created and run in separate steps because the hook needs an existing form
        // and must be in place before the walk starts.
        ui::Application->CreateForm(app::Form1);
        // Moving onto the third row fails.
        app::Form1->CsvDataSet1.AfterScroll = [](db::TDataSet& table) {
            // RowNumber counts from 0, so 2 is the third row; the first two are probed before the
            // exception.
            if (table.RowNumber() == 2) throw rtl::Exception("scroll failed");
        };
        ui::Application->Run();

        EXPECT_EQ(rtl::ExitCode(), 0) << "the rows after the error were not handled";
        // With the mutex held, the Ledger row brings its own box first and the error's box
        // follows, hence back() below.
        ASSERT_EQ(Boxes().size(), firstRowFails ? 2u : 1u);
        EXPECT_EQ(Boxes().back().kind, BoxKind::Plain);
        EXPECT_EQ(Boxes().back().text, ui::AnsiText("scroll failed"));
        EXPECT_EQ(ProbeNames(), (std::vector<std::string>{"Global\\ledger", "Global\\editor"}));
        EXPECT_FALSE(app::Form1->CsvDataSet1.Active());
        EXPECT_EQ(ui::testing::LastLoopEnd(), ui::testing::LoopEnd::Terminated);
    }
}

TEST_F(Form1Run, AFailureStaysReportedWhileLaterRowsClose) {
    WriteRows("Ledger,LedgerClass,ledger\r\nEditor,EditorClass,editor\r\nEditor,EditorClass,editor\r\n");
    sys::testing::AddRefusedMutex("Global\\ledger");
    const sys::WindowHandle editor = sys::testing::OpenWindow(FakeWindow{"EditorClass", "Editor"});

    // Rows 2 and 3 count as closed, yet the failure of row 1 keeps the result at 0.
    EXPECT_EQ(Run(), 0);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, HeldByAnotherUser("Ledger"));
    ASSERT_EQ(sys::testing::CloseRequests().size(), 1u) << "the repeated row finds no window";
    EXPECT_EQ(sys::testing::CloseRequests()[0].window, editor);
    // One probe for each row shows that the walk went on after the failure.
    EXPECT_EQ(sys::testing::Probes().size(), 3u);
}

}  // namespace
}  // namespace apptest
