// A list saved as UTF-8, with or without a byte order mark, runs as the same
// list saved in the system's ANSI code page (Shift-JIS here): the same
// values, texts, windows and exit code. What the code page cannot hold
// makes the list unreadable, with a message that says where.
#include "csvtable/csv_limits.h"
#include "tests/app/form1_fixture.h"
#include "ui/application.h"

namespace apptest {
namespace {

using sys::testing::CloseBehaviour;
using sys::testing::FakeWindow;
using ui::testing::BoxKind;

// Runs lists that differ in their encoding and compares what the program made of them, by a text
// that RunStory() puts together from the exit code, panel texts, boxes, probes and lookups. The
// code page is shared state of the fakes: the constructor sets Shift-JIS so that a test can build
// its texts first, and StartCase() goes back to UTF-8. Cases on a Japanese system therefore start
// with StartJapaneseCase().
constexpr std::string_view kMark = csvtable::kUtf8ByteOrderMark;

std::string InShiftJis(const std::string& utf8) { return test::InAnsiCodePage(utf8); }

// On a Japanese system: the texts of a case are made in Shift-JIS before
// the case starts.
class Form1ListEncoding : public Form1Run {
protected:
    Form1ListEncoding() { rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis); }
    void StartJapaneseCase() {
        StartCase();
        // Has to follow StartCase(), which would otherwise undo it.
        rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
    }
    // What a run did, in one text to compare runs by.
    std::string RunStory() {
        // The run comes first, as everything below reads its records. Times and window handles
        // stay out of the story, so that separate runs can give equal ones.
        const int exitCode = Run();
        std::string story = "exit " + std::to_string(exitCode) + "\n";
        for (const ui::DisplayText& text : ui::testing::PanelRepaints(app::Form1->Panel1)) {
            story += "panel " + testing::PrintToString(text) + "\n";
        }
        for (const auto& box : Boxes()) story += "box " + testing::PrintToString(box.text) + "\n";
        for (const auto& probe : sys::testing::Probes()) story += "probe " + probe.name + "\n";
        for (const auto& lookup : sys::testing::Lookups()) {
            story += "lookup " + lookup.name + (lookup.found ? " found" : " none") + "\n";
        }
        story += "requests " + std::to_string(sys::testing::CloseRequests().size()) + "\n";
        return story;
    }
};

TEST_F(Form1ListEncoding, AUtf8ListRunsAsTheListInTheCodePage) {
    // The long name is cut at 80 bytes of Shift-JIS (40 characters), as the
    // list saved in Shift-JIS is, not at 80 bytes of UTF-8.
    const std::string longName = [] {
        // 45 characters are 90 bytes in Shift-JIS and 135 in UTF-8. The cut at 80 bytes leaves 40
        // whole characters in the first, but would leave 26 and a part of one in the second, so a
        // cut made before the conversion shows up.
        std::string name;
        for (int i = 0; i < 45; ++i) name += "表";
        return name;
    }();
    const std::string list =
        "APPLICATIONNAME,CLASSNAME,MUTEX\r\n"
        "エディタ,エディタ窓,editor\r\n"
        ">> 表示ソフトは最後に\r\n" +
        longName + ",表示ソフト,\"表示,ソフト\"\r\n";
    // If the conversion changed nothing, the loop would compare the same bytes with themselves.
    ASSERT_NE(InShiftJis(list), list);
    std::string inCodePage;
    // The Shift-JIS file has to come first: its story is the reference for the two UTF-8 files.
    for (const std::string& file : {InShiftJis(list), std::string(kMark) + list, list}) {
        SCOPED_TRACE(testing::PrintToString(file.substr(0, 12)));
        StartJapaneseCase();
        WriteList(file);
        // Never closing, it brings a box into the story, so that box texts are compared as well.
        sys::testing::OpenWindow(FakeWindow{InShiftJis("エディタ窓"), "", CloseBehaviour::NeverCloses});
        sys::testing::OpenWindow(FakeWindow{InShiftJis("表示ソフト"), ""});
        const std::string story = RunStory();
        // True in the first round only, because a story starts with "exit" and is never empty. The
        // checks inside pin the reference to known values; equal stories alone could all be wrong
        // in the same way.
        if (inCodePage.empty()) {
            inCodePage = story;
            EXPECT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, StillOpen(InShiftJis("エディタ")));
            EXPECT_EQ(ui::testing::PanelRepaints(app::Form1->Panel1)[1],
                      ui::AnsiText(InShiftJis(longName).substr(0, 80)) + ui::Utf8Text("を終了しています。"));
            // Index 1 is the row of the long name: the line starting with >> between the two rows
            // is not probed. The comma inside the quotes stays part of the mutex name.
            EXPECT_EQ(sys::testing::Probes()[1].name, "Global\\" + InShiftJis("表示,ソフト"));
        }
        EXPECT_EQ(story, inCodePage);
    }
}

TEST_F(Form1ListEncoding, WhereTheCodePageIsUtf8TheListIsTakenAsItIs) {
    const std::string list = "APPLICATIONNAME,CLASSNAME,MUTEX\r\nエディタ,エディタ窓,editor\r\n";
    // Comes before the loop, while the constructor's Shift-JIS is still in force.
    ASSERT_NE(InShiftJis(list), list);
    for (const std::string& file : {std::string(kMark) + list, list}) {
        // Plain StartCase() on purpose: it leaves the code page at UTF-8, so the window's class
        // below is given in the list's own bytes.
        StartCase();
        WriteList(file);
        sys::testing::OpenWindow(FakeWindow{"エディタ窓", ""});
        EXPECT_EQ(Run(), 1);
        ASSERT_EQ(sys::testing::CloseRequests().size(), 1u);
        EXPECT_EQ(ui::testing::PanelRepaints(app::Form1->Panel1)[0],
                  ui::AnsiText("エディタ") + ui::Utf8Text("を終了しています。"));
    }
}

TEST_F(Form1ListEncoding, WhatTheCodePageCannotHoldMakesTheListUnreadable) {
    const std::string header = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";
    const std::string noForm =
        " has no form in code page 932, in which the closer reads the list: leave it out, "
        "or save the list in code page 932";
    const struct {
        const char* what;
        std::string list;
        std::string message;  // after the list's path
    } cases[] = {
        {"a value", header + "エディタ,エディタ窓,\r\nビューア,ビューア😀,\r\n",
         ": row 2, column CLASSNAME: the character \"😀\" (U+1F600)" + noForm},
        {"a quoted value after a byte order mark", std::string(kMark) + header + "\"café, au lait\",Cafe,\r\n",
         ": row 1, column APPLICATIONNAME: the character \"é\" (U+00E9)" + noForm},
        {"a special line", header + "エディタ,エディタ窓,\r\n>> 😀\r\n",
         ": line 3: the character \"😀\" (U+1F600)" + noForm},
        {"Shift-JIS after a byte order mark", std::string(kMark) + header + InShiftJis("エディタ") + ",Editor,\r\n",
         ": row 1, column APPLICATIONNAME: the byte 83 (hexadecimal) is no UTF-8, though the byte order mark at the "
         "start of the file says the list is UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartJapaneseCase();
        WriteList(c.list);
        EXPECT_EQ(Run(), 0);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].kind, BoxKind::Plain);
        EXPECT_EQ(Boxes()[0].text, ui::AnsiText(ListPath()) + ui::Utf8Text(c.message));
        // The list is refused as a whole: in the first case the bad character is in row 2, and row
        // 1 is not probed either.
        EXPECT_TRUE(sys::testing::Probes().empty());
        EXPECT_FALSE(app::Form1->CsvDataSet1.Active());
    }
}

TEST_F(Form1ListEncoding, TheSampleRowKeepsAUtf8ListUtf8) {
    const std::string list = "APPLICATIONNAME,CLASSNAME,MUTEX\r\nエディタ,エディタ窓,editor\r\n";
    for (const std::string& file : {std::string(kMark) + list, list}) {
        StartJapaneseCase();
        WriteList(file);
        ui::Application->CreateForm(app::Form1);
        // Appends the sample row and saves, without a run of the message loop. The new row is
        // plain ASCII, so what is tested is that the Japanese text before it, and the mark if
        // there was one, keep their bytes.
        app::Form1->Button1.Click();
        EXPECT_EQ(ReadList(), file + "app Name,class Name,\r\n");
    }
}

}  // namespace
}  // namespace apptest
