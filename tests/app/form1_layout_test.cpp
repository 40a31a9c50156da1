// Form1 as its users meet it: a small tool window on top of the others,
// centred on the screen, with the progress text across it and no button to
// be seen; and its list table, closed until the walk and set as the checker
// sets its own, so that the checker reads the list as the closer does.
#include <tuple>

#include "app/list_table.h"
#include "tests/app/form1_fixture.h"
#include "ui/application.h"

namespace apptest {
namespace {

using Form1Layout = Form1Run;

TEST_F(Form1Layout, IsASmallToolWindowOnTopCentredOnTheScreenWithTheButtonHidden) {
    // Shown by the message loop; with no list the walk ends at once.
    RemoveList();
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(ui::Application->MainForm(), app::Form1);
    const app::TForm1& form = *app::Form1;

    EXPECT_EQ(form.Caption(), ui::Utf8Text("アプリケーション終了処理中..."));
    EXPECT_EQ(form.FormStyle(), ui::TFormStyle::fsStayOnTop) << "above the windows it asks to close";
    EXPECT_EQ(form.BorderStyle(), ui::TBorderStyle::bsToolWindow);
    EXPECT_EQ(form.ClientWidth(), 280);
    EXPECT_EQ(form.ClientHeight(), 105);
    // Centred, to the pixel, on the doubles' screen of 1280 x 1024 pixels.
    EXPECT_NEAR(2 * form.Left() + form.Width(), 1280, 1) << "centred across";
    EXPECT_NEAR(2 * form.Top() + form.Height(), 1024, 1) << "centred down";

    // The progress text is the panel's caption: the panel fills the window.
    EXPECT_EQ(form.Panel1.Parent(), &form);
    EXPECT_EQ(form.Panel1.ClientWidth(), form.ClientWidth());
    EXPECT_EQ(form.Panel1.ClientHeight(), form.ClientHeight());
    // The sample row's button is on the panel, never seen.
    EXPECT_EQ(form.Button1.Parent(), &form.Panel1);
    EXPECT_FALSE(form.Button1.Visible());
}

// The settings that decide how a table reads a file.
auto ReadingSettingsOf(const csvtable::TCsvDataSet& table) {
    return std::make_tuple(table.CsvFieldDef(), table.CsvKeyDef(), table.CsvUniqueKeys(), table.HasHeaderRow(),
                           table.ValidateHeaderRow(), table.ValidateCellValues(), table.ExtendedHeaderInfo(),
                           table.CaseInsensitive(), table.Separator(), table.LoadsFromFile(), table.ReadOnly(),
                           table.TimeZoneCorrection(), table.EnquoteBackslash(), table.QuotedLineBreaks());
}

TEST_F(Form1Layout, TheListTableIsClosedAndReadsTheListAsTheCheckerDoes) {
    ui::Application->CreateForm(app::Form1);
    const csvtable::TCsvDataSet& table = app::Form1->CsvDataSet1;

    EXPECT_FALSE(table.Active()) << "opened by the walk";
    EXPECT_FALSE(table.Changed());
    // The list's three columns under their header line.
    EXPECT_EQ(table.CsvFieldDef(), "APPLICATIONNAME,CLASSNAME,MUTEX");
    EXPECT_TRUE(table.HasHeaderRow());
    csvtable::TCsvDataSet checkers;
    app::ConfigureListTable(checkers);
    EXPECT_EQ(ReadingSettingsOf(table), ReadingSettingsOf(checkers));
    // What the sample row's save does: the file written, no copies beside it.
    EXPECT_TRUE(table.SavesChanges());
    EXPECT_EQ(table.AutoBackupCount(), 0);

    const struct {
        const db::TStringField& field;
        const char* column;
    } fields[] = {{app::Form1->CsvDataSet1APPLICATIONNAME, "APPLICATIONNAME"},
                  {app::Form1->CsvDataSet1CLASSNAME, "CLASSNAME"},
                  {app::Form1->CsvDataSet1MUTEX, "MUTEX"}};
    for (const auto& expected : fields) {
        EXPECT_EQ(expected.field.FieldName(), expected.column);
        EXPECT_EQ(expected.field.DataSet(), &table);
        EXPECT_EQ(expected.field.Size(), app::kListFieldSize) << expected.column;
    }

    // FormCreate: exit code 1 and the list beside the executable; no file touched.
    EXPECT_EQ(rtl::ExitCode(), 1);
    EXPECT_EQ(table.FileName(), ListPath());
    EXPECT_FALSE(rtl::FileExists(ListPath()));
}

TEST_F(Form1Layout, ReadsTheListNamedLikeAnExecutableWithoutExtension) {
    rtl::testing::SetModuleFileName(ProgramPath().substr(0, ProgramPath().rfind('.')));
    ui::Application->CreateForm(app::Form1);
    EXPECT_EQ(app::Form1->CsvDataSet1.FileName(), ListPath());
}

TEST_F(Form1Layout, AnErrorOfAnObserverOfTheListTableShowsInThePlainBox) {
    ui::Application->Initialize();
    ui::Application->CreateForm(app::Form1);
    app::Form1->CsvDataSet1.AddObserver([](db::TDataEvent, const db::TField*) { throw rtl::Exception("seen"); });
    app::Form1->CsvDataSet1.OpenTable();
    app::Form1->CsvDataSet1.CloseTable();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0].kind, ui::testing::BoxKind::Plain);
    EXPECT_EQ(Boxes()[0].text, ui::AnsiText("seen"));
}

}  // namespace
}  // namespace apptest
