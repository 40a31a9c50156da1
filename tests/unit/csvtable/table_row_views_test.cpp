// Reading a row's text cells as views (row.Get<std::string_view>): the same
// texts as Get<std::string> and FieldAsString, where they lie or in the row's
// own buffer, valid while the row is current.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/csvtable.h"
#include "rtl/compiler.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;
using test::TableTest;

using OptionalText = std::optional<std::string>;

OptionalText Copied(const std::optional<std::string_view>& view) {
    return view ? OptionalText(std::string(*view)) : std::nullopt;
}

class RowViewsTest : public TableTest {
protected:
    // Every cell of every row through the three reads: the view, the text,
    // the field's text ("-" standing for no value).
    struct Reads {
        std::vector<OptionalText> views, texts;
        std::vector<std::string> fieldTexts;
    };
    Reads ReadAll() {
        Reads reads;
        for (const auto& row : table->Rows()) {
            for (int i = 0; i < table->FieldCount(); ++i) {
                reads.views.push_back(Copied(row.Get<std::string_view>(i)));
                reads.texts.push_back(row.Get<std::string>(i));
                reads.fieldTexts.push_back(table->Fields(i).FieldAsString());
            }
        }
        return reads;
    }
};

TEST_F(RowViewsTest, AViewReadsAsTheTextAndTheFieldDoForEveryFormOfCell) {
    struct Case {
        const char* what;
        const char* cell;
        OptionalText value;
    } const cases[] = {
        {"plain", "Ann", "Ann"},
        {"blanks around", " \tAnn \t", "Ann"},
        {"quoted, with the separator", "\"Ann, B\"", "Ann, B"},
        {"quoted, blanks outside the quotes", "  \"x y\"  ", "x y"},
        {"doubled quotes", "\"s \"\"h\"\"\"", "s \"h\""},
        {"only a doubled quote", "\"\"\"\"", "\""},
        {"quoted empty", "\"\"", std::nullopt},
        {"only blanks", " \t ", std::nullopt},
        {"a lone quote inside", "a\"b", "a\"b"},
        {"longer than the field: cut as the field cuts", "abcdefghij", "abcdef"},
        {"quoted and cut", "\"ab\"\"cdefgh\"", "ab\"cde"},
    };
    std::string file = "NAME\r\n";
    for (const Case& c : cases) file += std::string(c.cell) + "\r\n";
    WriteFile(file);
    table->SetCsvFieldDef("NAME:$6");
    table->OpenTable();
    const Reads reads = ReadAll();
    ASSERT_EQ(reads.views.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(reads.views[i], cases[i].value) << cases[i].what;
        EXPECT_EQ(reads.views[i], reads.texts[i]) << cases[i].what;
        EXPECT_EQ(reads.views[i].value_or(""), reads.fieldTexts[i]) << cases[i].what;
    }
}

TEST_F(RowViewsTest, BackslashEscapesAndAHandlersTextReadAsTheFieldReadsThem) {
    WriteFile("A,B\r\n\"a\\tb\\\\c\",\"x\"\r\nplain,\"y\"\"z\"\r\n");
    table->SetCsvFieldDef("A,B");
    table->SetEnquoteBackslash(true);
    table->OnGetFieldData = [](csvtable::TCustomCsvDataSet&, int, void*, const std::string& fieldName,
                               std::string& value) {
        // The handler's text becomes the cell's: it marks a value once.
        if (fieldName == "B" && value.back() != '!') value += "!";
    };
    table->OpenTable();
    const Reads reads = ReadAll();
    EXPECT_EQ(reads.views, (std::vector<OptionalText>{"a\tb\\c", "x!", "plain", "y\"z!"}));
    EXPECT_EQ(reads.views, reads.texts);
}

TEST_F(RowViewsTest, EveryViewOfTheCurrentRowStaysValidWhileTheRowIsRead) {
    // Cells with doubled quotes are made in the row's buffer; read again and
    // again they fill more than one block of it, and the first views must
    // not move.
    // Built piece by piece: g++ 12 for Windows wrongly warns about a literal
    // added to a string.
    std::string header, line;
    for (int i = 0; i < 20; ++i) {
        if (i > 0) {
            header.append(",");
            line.append(",");
        }
        header.append("C").append(std::to_string(i));
        line.append("\"").append(std::string(60, static_cast<char>('a' + i % 26))).append("\"\"q\"");
    }
    WriteFile(header + "\r\n" + line + "\r\nnext\r\n");
    table->SetCsvFieldDef(header);
    table->OpenTable();
    const auto& row = *table->Rows().begin();
    std::vector<std::string_view> views;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20; ++i) views.push_back(*row.Get<std::string_view>(i));
    }
    for (size_t k = 0; k < views.size(); ++k) {
        std::string expected(60, static_cast<char>('a' + static_cast<int>(k % 20) % 26));
        expected.append("\"q");
        EXPECT_EQ(views[k], expected) << k;
    }
}

TEST_F(RowViewsTest, AViewOfATypedColumnIsRefusedNamingTheColumn) {
    WriteFile("N\r\n1\r\n");
    table->SetCsvFieldDef("N:%");
    table->OpenTable();
    const auto& row = *table->Rows().begin();
    // By name and by place, before and after a read has found the row's cells.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { row.Get<std::string_view>("N"); }),
                  Path() + ": Column N holds Integer values, which cannot be read as std::string_view");
        EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { row.Get<std::string_view>(0); }),
                  Path() + ": Column N holds Integer values, which cannot be read as std::string_view");
        EXPECT_EQ(row.Get<std::int32_t>(0), 1);
    }
}

#ifdef RTL_ADDRESS_SANITIZER
constexpr bool kViewsAreChecked = true;
#else
constexpr bool kViewsAreChecked = false;
#endif

// The guide's rule, where a build can check it: a view read after its row
// was left is a read of freed memory, never the next row's text.
TEST_F(RowViewsTest, AViewReadAfterTheRowWasLeftIsCaughtInTheSanitizerBuild) {
    if (!kViewsAreChecked) GTEST_SKIP() << "only a build with AddressSanitizer checks views";
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\nfirst,c1,m1\r\nsecond,c2,m2\r\n");
    table->OpenTable();
    const auto readAfter = [&](const std::function<void()>& leave) {
        table->MoveFirst();
        const auto& row = *table->Rows().begin();
        const std::string_view view = *row.Get<std::string_view>("APPLICATIONNAME");
        leave();
        std::string copy(view);
        std::fprintf(stderr, "read %s\n", copy.c_str());
    };
    EXPECT_DEATH(readAfter([&] { table->MoveNext(); }), "heap-use-after-free");
    EXPECT_DEATH(readAfter([&] {
                     table->EditRow();
                     table->FieldByName("MUTEX").SetFieldAsString("changed");
                 }),
                 "heap-use-after-free");
    EXPECT_DEATH(readAfter([&] { table->CloseTable(); }), "heap-use-after-free");
}

}  // namespace
