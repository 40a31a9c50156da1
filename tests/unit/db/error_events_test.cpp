// The error events of posting, editing and deleting, with their choice of
// failing, aborting or trying again; and errors that the framework cannot let
// through.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/unit/db/memory_table_fixture.h"

namespace {

using test::MemoryDataSet;
using test::Rows;

// The rows a new memory table starts with, compared against to show that nothing was stored or
// removed. kOperations copies this value during initialization, so it has to stay defined above
// that array.
const Rows kFiveRows = {"r0|0", "r1|1", "r2|2", "r3|3", "r4|4"};

// One operation that has an error event: how to get to it, the engine step
// that can fail under it, and what the dataset looks like after it failed
// and after it was done.
struct Operation {
    const char* name;
    // Pointers to members let one test body set the event and the fault of whichever operation it
    // is running.
    db::TDataSetErrorEvent db::TDataSet::*onError;
    // A counter in the table: how many more times the step is to fail.
    int MemoryDataSet::*fault;
    std::function<void(db::TDataSet&)> prepare;
    std::function<void(db::TDataSet&)> run;
    const char* error;  // of the failing step
    // A failed post stays in edit state with the written values, while a failed edit or delete
    // leaves the dataset browsing.
    db::TDataSetState stateAfterFailure;
    const char* currentAfterFailure;  // the NAME the dataset shows
    db::TDataSetState stateWhenDone;
    Rows rowsWhenDone;
    // Given without a state, because Fired adds the colon that ends the event's name in the log.
    const char* afterEvent;  // fired only when the operation is done
};

// The designated initializers must follow the order in which Operation declares its members. Each
// operation works on r1, so a step that hit the wrong record would show in the rows or in the
// current name.
const Operation kOperations[] = {
    {
        .name = "post",
        .onError = &db::TDataSet::OnPostError,
        .fault = &MemoryDataSet::failingPosts,
        .prepare =
            [](db::TDataSet& t) {
                // Row 1 is edited and written here, so the run itself consists of the post alone.
                t.MoveNext();
                t.EditRow();
                t.FieldByName("NAME").SetFieldAsString("changed");
            },
        .run = [](db::TDataSet& t) { t.PostRow(); },
        .error = "post failed",
        .stateAfterFailure = db::TDataSetState::dsEdit,
        .currentAfterFailure = "changed",
        .stateWhenDone = db::TDataSetState::dsBrowse,
        .rowsWhenDone = {"r0|0", "changed|1", "r2|2", "r3|3", "r4|4"},
        .afterEvent = "AfterPost",
    },
    {
        .name = "edit",
        .onError = &db::TDataSet::OnEditError,
        .fault = &MemoryDataSet::failingSetToRecords,
        .prepare = [](db::TDataSet& t) { t.MoveNext(); },
        .run = [](db::TDataSet& t) { t.EditRow(); },
        .error = "set to record failed",
        .stateAfterFailure = db::TDataSetState::dsBrowse,
        .currentAfterFailure = "r1",
        .stateWhenDone = db::TDataSetState::dsEdit,
        .rowsWhenDone = kFiveRows,
        .afterEvent = "AfterEdit",
    },
    {
        .name = "delete",
        .onError = &db::TDataSet::OnDeleteError,
        .fault = &MemoryDataSet::failingDeletes,
        .prepare = [](db::TDataSet& t) { t.MoveNext(); },
        .run = [](db::TDataSet& t) { t.DeleteRow(); },
        .error = "delete failed",
        .stateAfterFailure = db::TDataSetState::dsBrowse,
        .currentAfterFailure = "r1",
        .stateWhenDone = db::TDataSetState::dsBrowse,
        .rowsWhenDone = {"r0|0", "r2|2", "r3|3", "r4|4"},
        .afterEvent = "AfterDelete",
    },
};

// A table prepared for the operation, with the step under it set to fail
// that many times and its error event answering with the action.
struct PreparedTable {
    // The order matters. The operation is prepared before the fault is set, so the moves and edits
    // of the preparation cannot use up the failures. The events are logged from then on and the
    // log is emptied, so it holds just what the run causes.
    PreparedTable(const Operation& operation, int failures) : table(test::NewMemoryTable()) {
        table->OpenTable();
        operation.prepare(*table);
        test::LogEvents(*table);
        table->log.clear();
        (*table).*operation.fault = failures;
    }
    // The handler keeps a pointer to this object, so a prepared table must stay where it was built
    // while its event can still fire.
    void Answer(const Operation& operation, db::TDataAction action) {
        (*table).*operation.onError = [this, action](db::TDataSet& dataSet, const db::EDatabaseError& error,
                                                     db::TDataAction& answer) {
            EXPECT_EQ(&dataSet, table.get());
            // One entry per call, which lets the tests count how often the event was asked.
            messages.push_back(error.Message());
            answer = action;
        };
    }
    bool Fired(const std::string& event) const {
        for (const std::string& entry : table->log) {
            // Log entries have the form "AfterPost:browse". A match at position 0 that includes
            // the colon accepts the exact event name and not a longer one that begins the same
            // way.
            if (entry.rfind(event + ":", 0) == 0) return true;
        }
        return false;
    }
    std::unique_ptr<MemoryDataSet> table;
    Rows messages;
};

TEST(ErrorEvents, FailAndAbortLeaveTheOperationUndoneAndTheErrorRaised) {
    for (const Operation& operation : kOperations) {
        // Both answers are held to the same result: the caller receives the step's own error.
        for (const db::TDataAction action : {db::TDataAction::daFail, db::TDataAction::daAbort}) {
            SCOPED_TRACE(std::string(operation.name) + (action == db::TDataAction::daFail ? " fail" : " abort"));
            PreparedTable prepared(operation, 1);
            prepared.Answer(operation, action);
            EXPECT_EQ(test::MessageOf<db::EDatabaseError>([&] { operation.run(*prepared.table); }), operation.error);
            EXPECT_EQ(prepared.messages, (Rows{operation.error}));
            EXPECT_EQ(prepared.table->State(), operation.stateAfterFailure);
            EXPECT_EQ(prepared.table->StoredRows(), kFiveRows);
            EXPECT_FALSE(prepared.Fired(operation.afterEvent));
            // After a failed post the dataset still shows "changed", although the stored row is
            // untouched, so the user's input is not lost.
            EXPECT_EQ(test::NameOf(*prepared.table), operation.currentAfterFailure);
        }
    }
}

TEST(ErrorEvents, RetryRunsTheStepAgainAndTheOperationIsDone) {
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        // The first two attempts fail and the third succeeds, so the event is asked twice.
        PreparedTable prepared(operation, 2);
        prepared.Answer(operation, db::TDataAction::daRetry);
        operation.run(*prepared.table);
        EXPECT_EQ(prepared.messages.size(), 2u);
        EXPECT_EQ(prepared.table->State(), operation.stateWhenDone);
        EXPECT_EQ(prepared.table->StoredRows(), operation.rowsWhenDone);
        EXPECT_TRUE(prepared.Fired(operation.afterEvent));
    }
}

TEST(ErrorEvents, RetryGivesUpOnAFaultThatStays) {
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        // Far more failures than a retry loop should sit through. The bounds below ask for more
        // than one attempt and fewer than 1000, without tying the test to the exact limit.
        PreparedTable prepared(operation, 1000000);
        prepared.Answer(operation, db::TDataAction::daRetry);
        EXPECT_THROW(operation.run(*prepared.table), db::EDatabaseError);
        EXPECT_GT(prepared.messages.size(), 1u);
        EXPECT_LT(prepared.messages.size(), 1000u);
        EXPECT_EQ(prepared.table->StoredRows(), kFiveRows);
    }
}

TEST(ErrorEvents, WithoutAHandlerTheErrorStands) {
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        // Answer is not called, so the event has no handler and the first failure goes straight to
        // the caller.
        PreparedTable prepared(operation, 1);
        EXPECT_THROW(operation.run(*prepared.table), db::EDatabaseError);
        EXPECT_EQ(prepared.table->State(), operation.stateAfterFailure);
        EXPECT_EQ(prepared.table->StoredRows(), kFiveRows);
    }
}

TEST(ErrorEvents, OnlyDatabaseErrorsAreOfferedToTheEvent) {
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        PreparedTable prepared(operation, 1);
        // The fault is now raised as a different exception type. The handler would answer retry
        // and the single failure would then be overcome, so the throw below also proves that it
        // was not asked.
        prepared.table->faultsAreDatabaseErrors = false;
        prepared.Answer(operation, db::TDataAction::daRetry);
        EXPECT_THROW(operation.run(*prepared.table), rtl::Exception);
        EXPECT_TRUE(prepared.messages.empty());
        EXPECT_EQ(prepared.table->StoredRows(), kFiveRows);
    }
}

TEST(ObserverErrors, GoToTheObserverErrorHandlerAndTheMoveCompletes) {
    auto table = test::NewMemoryTable();
    table->OpenTable();
    table->AddObserver([](db::TDataEvent event, const db::TField*) {
        // Just the scroll notification fails; other events pass through this observer quietly.
        if (event == db::TDataEvent::deDataSetScroll) throw rtl::Exception("observer failed");
    });
    Rows received;
    table->OnObserverError = [&](db::TDataSet&, const rtl::Exception& error) { received.push_back(error.Message()); };
    table->MoveNext();
    // The observer's exception does not reach the caller of MoveNext, and the record has changed
    // all the same.
    EXPECT_EQ(test::NameOf(*table), "r1");
    EXPECT_EQ(received, (Rows{"observer failed"}));
    // A handler that fails in turn is dropped as well; without a handler the
    // error is dropped.
    table->OnObserverError = [](db::TDataSet&, const rtl::Exception&) { throw rtl::Exception("handler failed"); };
    // Two exceptions occur in this move, the observer's and then the handler's, and neither gets
    // out.
    table->MoveNext();
    EXPECT_EQ(test::NameOf(*table), "r2");
    table->OnObserverError = nullptr;
    table->MoveNext();
    EXPECT_EQ(test::NameOf(*table), "r3");
}

}  // namespace
