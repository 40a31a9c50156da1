/*
 * Checks that a text remembers for each piece whether its bytes came as ANSI or UTF-8, and that
 * joining, formatting and printing keep the two apart. Expected values are mostly built with
 * operator+, so the first test, on joining, is the ground on which the formatting tests stand.
 */
#include "ui/display_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "rtl/exception.h"

namespace {

using ui::AnsiText;
using ui::DisplayText;
using ui::Utf8Text;

TEST(DisplayText, KeepsTheOriginOfEachPieceWhateverTheWayItWasJoined) {
    const DisplayText joined = AnsiText("Na") + AnsiText("me") + Utf8Text("を終了") + Utf8Text("しています。");
    EXPECT_EQ(joined, AnsiText("Name") + Utf8Text("を終了しています。"));
    EXPECT_EQ(joined.Pieces().size(), 2u);
    // The same bytes of another origin are another text.
    EXPECT_NE(AnsiText("Name"), Utf8Text("Name"));
    // Empty pieces vanish.
    EXPECT_EQ(AnsiText("") + Utf8Text("x") + AnsiText(""), Utf8Text("x"));
    EXPECT_TRUE((AnsiText("") + Utf8Text("")).Empty());
}

TEST(DisplayText, FormatFillsPlaceholdersWithTheArgumentsAsTheyAre) {
    EXPECT_EQ(DisplayText::Format("%sを終了しています。", {AnsiText("App")}),
              AnsiText("App") + Utf8Text("を終了しています。"));
    // Literal text of the pattern counts as UTF-8, so " and " and the argument b, being of the
    // same origin, merge into the one piece " and b".
    EXPECT_EQ(DisplayText::Format("%s and %s", {AnsiText("a"), Utf8Text("b")}), AnsiText("a") + Utf8Text(" and b"));
    // An argument is never read as a pattern.
    EXPECT_EQ(DisplayText::Format("[%s]", {AnsiText("100%s")}), Utf8Text("[") + AnsiText("100%s") + Utf8Text("]"));
    EXPECT_EQ(DisplayText::Format("100%%", {}), Utf8Text("100%"));
    EXPECT_EQ(DisplayText::Format("%s", {AnsiText("")}), DisplayText());
}

TEST(DisplayText, FormatRefusesMissingArgumentsAndUnknownConversions) {
    EXPECT_THROW(DisplayText::Format("%s %s", {AnsiText("one")}), rtl::EConvertError);
    EXPECT_THROW(DisplayText::Format("%d", {AnsiText("1")}), rtl::EConvertError);
    EXPECT_THROW(DisplayText::Format("end %", {}), rtl::EConvertError);
}

TEST(DisplayText, PrintsEachPieceWithItsOrigin) {
    std::ostringstream out;
    // The byte E9 and the backslash, which is 5C, both print as hex escapes, while the UTF-8 piece
    // prints unchanged.
    out << AnsiText("Caf\xE9\\") + Utf8Text("は");
    EXPECT_EQ(out.str(), "ansi\"Caf\\xE9\\x5C\" + utf8\"は\"");
}

}  // namespace
