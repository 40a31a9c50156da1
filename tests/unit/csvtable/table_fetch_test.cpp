/*
 * Calls the table's fetch hook directly, in the way the framework does, to check the result and
 * the cursor for each fetch mode. A subclass makes the protected members reachable, and the tests
 * work on this second table while the fixture supplies the path and file helpers. The last test
 * raises a data event and checks that an observer's exception ends in the error handler.
 */
#include <gtest/gtest.h>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;

// The table's fetch and error hooks as the framework calls them.
class ExposedTable : public csvtable::TCsvDataSet {
public:
    using TCustomCsvDataSet::Cursor;
    using TCustomCsvDataSet::FetchRow;
    db::TRecordBuffer Buffer() { return ActiveBuffer(); }
    // Sends a data event on demand, so that an observer can be made to fail without a move or an
    // edit.
    void LetObserversSee() { DataEvent(db::TDataEvent::deDataSetChange); }
};

class FetchTest : public test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        exposed.SetCsvFieldDef(test::kListFieldDef);
        // The fixture's own table stays closed in these tests, so the two do not compete for the
        // file.
        exposed.SetFileName(Path());
    }
    ExposedTable exposed;
};

TEST_F(FetchTest, FetchModesMoveTheCursorAsTheFrameworkExpects) {
    using db::TGetMode;
    using db::TGetResult;
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,,\r\nb,,\r\n");
    exposed.OpenTable();
    db::TRecordBuffer buffer = exposed.Buffer();
    exposed.MoveFirst();  // the framework leaves the cursor where its last fetch did
    // The steps depend on one another, as each starts from the cursor the last one left, at first
    // row 0. Passing the end parks the cursor after the last row, and a step back from there
    // returns row 1, so no row is skipped. At the front the cursor stays on row 0.
    const struct {
        TGetMode mode;
        TGetResult result;
        int cursor;
    } steps[] = {
        {TGetMode::gmNext, TGetResult::grOK, 1},
        {TGetMode::gmNext, TGetResult::grEOF, csvtable::AfterLast},
        {TGetMode::gmNext, TGetResult::grEOF, csvtable::AfterLast},
        {TGetMode::gmPrior, TGetResult::grOK, 1},
        {TGetMode::gmPrior, TGetResult::grOK, 0},
        {TGetMode::gmPrior, TGetResult::grBOF, 0},
        {TGetMode::gmCurrent, TGetResult::grOK, 0},
    };
    for (int i = 0; i < static_cast<int>(sizeof steps / sizeof steps[0]); ++i) {
        EXPECT_EQ(exposed.FetchRow(buffer, steps[i].mode, false), steps[i].result) << i;
        EXPECT_EQ(exposed.Cursor(), steps[i].cursor) << i;
    }
    // The direct fetches moved the cursor behind the framework's back; ordinary moves must still
    // find their way.
    exposed.MoveLast();
    exposed.MovePrior();
    EXPECT_EQ(exposed.FieldByName("APPLICATIONNAME").FieldAsString(), "a");
}

TEST_F(FetchTest, FetchErrors) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,,\r\n");
    exposed.OpenTable();
    db::TRecordBuffer buffer = exposed.Buffer();
    exposed.MoveFirst();
    exposed.FetchRow(buffer, db::TGetMode::gmNext, false);  // now after the last row
    // The last argument chooses how a failed fetch is reported: false returns grError, true raises
    // an exception.
    EXPECT_EQ(exposed.FetchRow(buffer, db::TGetMode::gmCurrent, false), db::TGetResult::grError);
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { exposed.FetchRow(buffer, db::TGetMode::gmCurrent, true); }),
              Path() + ": No records");
    // A mode outside those the fetch handles, to reach its last branch.
    EXPECT_EQ(
        MessageOf<csvtable::ECsvDataSetError>([&] { exposed.FetchRow(buffer, static_cast<db::TGetMode>(7), true); }),
        Path() + ": Invalid option to GetMode");
}

TEST_F(FetchTest, AnEmptyTableAnswersAfterLastWhateverTheMode) {
    exposed.OpenTable();
    // Plain memory of a row record's size serves as the buffer, as there is no row to fetch into
    // it.
    std::vector<char> buffer(sizeof(csvtable::TCsvRowRecord));
    for (auto mode : {db::TGetMode::gmCurrent, db::TGetMode::gmNext, db::TGetMode::gmPrior}) {
        // Errors are asked for, yet gmCurrent answers grEOF here and not "No records": that error
        // is for a table that has rows but no current one.
        EXPECT_EQ(exposed.FetchRow(buffer.data(), mode, true), db::TGetResult::grEOF);
    }
}

TEST_F(FetchTest, ErrorsTheFrameworkCannotLetThroughGoToTheObserverErrorHandler) {
    exposed.OpenTable();
    exposed.AddObserver([](db::TDataEvent, const db::TField*) { throw rtl::Exception("observer failed"); });
    std::string handledMessage;
    exposed.OnObserverError = [&](db::TDataSet&, const rtl::Exception& error) { handledMessage = error.Message(); };
    // The exception must not leave the call that sent the event; the handler is the one place
    // where it shows.
    EXPECT_NO_THROW(exposed.LetObserversSee());
    EXPECT_EQ(handledMessage, "observer failed");
    exposed.OnObserverError = nullptr;  // the fixture's table outlives the message
}

}  // namespace
