#include "app/probe_name.h"

#include <gtest/gtest.h>

#include "rtl/testing/system_doubles.h"

namespace {

struct ProbeCase {
    const char* mutexValue;
    const char* probeName;
};

class ProbeName : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeName, AlwaysAddressesTheSystemWideNamespace) {
    EXPECT_EQ(app::ProbeNameFor(GetParam().mutexValue), GetParam().probeName);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProbeName,
    ::testing::Values(ProbeCase{"Name", "Global\\Name"}, ProbeCase{"Global\\Name", "Global\\Name"},
                      ProbeCase{"GLOBAL\\Name", "Global\\Name"}, ProbeCase{"global\\Name", "Global\\Name"},
                      ProbeCase{"", "Global\\"}, ProbeCase{"Global\\", "Global\\"},
                      ProbeCase{"Local\\Name", "Global\\Local\\Name"},
                      // Every occurrence goes, wherever it stands.
                      ProbeCase{"Global\\Global\\Name", "Global\\Name"}, ProbeCase{"a\\Global\\b", "Global\\a\\b"},
                      // One pass: what only comes to read "Global\" by a removal stays.
                      ProbeCase{"GloGlobal\\bal\\Name", "Global\\Global\\Name"}, ProbeCase{"Global", "Global\\Global"},
                      ProbeCase{"Global/Name", "Global\\Global/Name"}));

TEST(ProbeNameShiftJis, NoMatchBeginsInsideADoubleByteCharacter) {
    // 0x82 0x47 is one character whose second byte reads as "G".
    rtl::testing::SetCodePage(rtl::testing::FakeCodePage::ShiftJis);
    EXPECT_EQ(app::ProbeNameFor("\x82Global\\X"), "Global\\\x82Global\\X");
    EXPECT_EQ(app::ProbeNameFor("\x82\x47global\\X"), "Global\\\x82\x47X");
    rtl::testing::ResetSystemDoubles();
}

}  // namespace
