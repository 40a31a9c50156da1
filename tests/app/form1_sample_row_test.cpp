// The hidden button: each click appends the sample row to the list file.
#include "tests/app/form1_fixture.h"
#include "ui/application.h"

namespace apptest {
namespace {

using Form1SampleRow = Form1Run;

const char* const Header = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";
const char* const SampleRow = "app Name,class Name,\r\n";

TEST_F(Form1SampleRow, AClickWritesTheRowLastAndEachClickOneMore) {
    const struct {
        const char* what;
        const char* before;  // null: no list file
        std::string after;
    } cases[] = {
        {"no list file", nullptr, std::string(Header) + SampleRow},
        // The header is written from the definitions, whatever the file had.
        {"a list with rows", "applicationname,classname,mutex\r\nEditor,EditorClass,editor\r\n",
         std::string(Header) + "Editor,EditorClass,editor\r\n" + SampleRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        RemoveList();
        if (c.before) WriteList(c.before);
        ui::Application->CreateForm(app::Form1);

        app::Form1->Button1.Click();
        EXPECT_EQ(ReadList(), c.after);
        app::Form1->Button1.Click();
        EXPECT_EQ(ReadList(), c.after + SampleRow) << "duplicates are accepted";

        EXPECT_TRUE(Boxes().empty());
        EXPECT_FALSE(app::Form1->CsvDataSet1.Active());
        EXPECT_FALSE(
            rtl::DirectoryExists(ListPath().substr(0, ListPath().rfind(rtl::kPathDelim)) + rtl::kPathDelim + "Backup"))
            << "no backup copies on this form";
    }
}

TEST_F(Form1SampleRow, AnErrorGoesToTheApplicationsHandler) {
    WriteList("APPLICATIONNAME,CLASSNAME,MUTEX,BOGUS\r\n");
    ui::Application->CreateForm(app::Form1);
    // Kept from ticking inside the box, where it would start the walk.
    app::Form1->Timer1.SetEnabled(false);

    app::Form1->Button1.Click();

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, ui::testing::BoxKind::Plain);
    EXPECT_EQ(Boxes()[0].text,
              ui::AnsiText(ListPath() +
                           ": line 1: ProcessCsvHeaderRow: Field BOGUS found in file, but not in field definitions"));
    EXPECT_EQ(ReadList(), "APPLICATIONNAME,CLASSNAME,MUTEX,BOGUS\r\n");
}

}  // namespace
}  // namespace apptest
