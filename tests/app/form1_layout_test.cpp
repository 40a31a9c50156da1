// Form1 as created: its stored layout, the table's settings, and what
// FormCreate did. The table stays closed until the walk.
#include "tests/app/form1_fixture.h"
#include "ui/application.h"

namespace apptest {
namespace {

using Form1Layout = Form1Run;

TEST_F(Form1Layout, IsCreatedWithItsStoredSettings) {
    ui::Application->Initialize();
    ui::Application->CreateForm(app::Form1);
    const app::TForm1& form = *app::Form1;

    EXPECT_EQ(ui::Application->MainForm(), app::Form1);
    EXPECT_EQ(form.Caption(), ui::Utf8Text("アプリケーション終了処理中..."));
    EXPECT_EQ(form.BorderStyle(), ui::TBorderStyle::bsToolWindow);
    EXPECT_EQ(form.FormStyle(), ui::TFormStyle::fsStayOnTop);
    EXPECT_EQ(form.Position(), ui::TPosition::poScreenCenter);
    EXPECT_EQ(form.ClientWidth(), 280);
    EXPECT_EQ(form.ClientHeight(), 105);
    EXPECT_EQ(form.Color(), ui::clBtnFace);
    EXPECT_EQ(form.Font(), (ui::TFont{"Tahoma", -11, ui::clWindowText, ui::kDefaultCharset}));
    EXPECT_FALSE(form.Visible()) << "shown by the message loop, not before";

    EXPECT_EQ(form.Panel1.Parent(), &form);
    EXPECT_EQ(form.Panel1.Align(), ui::TAlign::alClient);
    EXPECT_EQ(form.Panel1.ClientWidth(), 280);
    EXPECT_EQ(form.Panel1.ClientHeight(), 105);
    EXPECT_TRUE(form.Panel1.Caption().Empty());

    EXPECT_EQ(form.Button1.Parent(), &form.Panel1);
    EXPECT_EQ(form.Button1.Left(), 176);
    EXPECT_EQ(form.Button1.Top(), 48);
    EXPECT_EQ(form.Button1.Width(), 75);
    EXPECT_EQ(form.Button1.Height(), 25);
    EXPECT_EQ(form.Button1.Caption(), ui::Utf8Text("Button1"));
    EXPECT_FALSE(form.Button1.Visible());

    EXPECT_EQ(form.Timer1.Interval(), 1u);
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_TRUE(static_cast<bool>(form.Timer1.OnTimer()));

    const csvtable::TCsvDataSet& table = form.CsvDataSet1;
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(table.CsvFieldDef(), "APPLICATIONNAME,CLASSNAME,MUTEX");
    EXPECT_FALSE(table.CsvUniqueKeys());
    EXPECT_FALSE(table.ExtendedHeaderInfo());
    EXPECT_FALSE(table.CaseInsensitive());
    EXPECT_FALSE(table.Changed());
    EXPECT_EQ(table.AutoBackupCount(), 0);
    EXPECT_TRUE(table.HasHeaderRow());
    EXPECT_TRUE(table.SavesChanges());

    const struct {
        const db::TStringField& field;
        const char* name;
        const char* fieldName;
    } fields[] = {{form.CsvDataSet1APPLICATIONNAME, "CsvDataSet1APPLICATIONNAME", "APPLICATIONNAME"},
                  {form.CsvDataSet1CLASSNAME, "CsvDataSet1CLASSNAME", "CLASSNAME"},
                  {form.CsvDataSet1MUTEX, "CsvDataSet1MUTEX", "MUTEX"}};
    for (const auto& expected : fields) {
        EXPECT_EQ(expected.field.Name(), expected.name);
        EXPECT_EQ(expected.field.FieldName(), expected.fieldName);
        EXPECT_EQ(expected.field.Size(), 80);
        EXPECT_EQ(expected.field.DataSet(), &table);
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
