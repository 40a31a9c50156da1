// The public calls of the table, of the framework it derives from and of its
// fields, made in every state a table can be in (closed, open and empty,
// browsing, editing, inserting). A call either works or raises an error of
// the Exception family with a message; it never crashes, reads out of
// bounds (the sanitizer build shows it) or lets another exception through,
// and the table stays usable: it can be walked, closed and destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "csvtable/csvtable.h"
#include "tests/support/in_memory_file_system.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;

// The mark after each colon picks the field class that the typed calls below ask for: % gives an
// integer field, @ a date-time, & a float and ! a boolean, while NAME is a string field. Changing
// a mark here makes the matching FieldByName call fail on its class instead of testing the value.
const char* const kDefinition = "NAME:$20,AGE:%,BORN:@,SCORE:&,ACTIVE:!";
// Two data rows make row 1 the last valid one, so the calls below can use 1 as a good row and 99
// or -1 as bad ones. Bob's SCORE is left empty to have a cell without a value among the typed
// columns.
const char* const kFile =
    "NAME,AGE,BORN,SCORE,ACTIVE\r\n"
    "Ann,41,1984-03-01,2.5,1\r\n"
    "Bob,35,1990-07-15,,0\r\n";

// A starting point for the misuse test. The file text is written first, then enter receives a
// closed table that already has its file name and column definition, and brings it into the state
// through public calls.
struct State {
    const char* name;
    const char* file;  // written before the table is made ready
    std::function<void(csvtable::TCsvDataSet&)> enter;
};

const State kStates[] = {
    {"closed, never opened", kFile, [](csvtable::TCsvDataSet&) {}},
    {"closed after being open", kFile,
     [](csvtable::TCsvDataSet& table) {
         table.OpenTable();
         table.CloseTable();
     }},
    {"open and empty", "NAME,AGE,BORN,SCORE,ACTIVE\r\n", [](csvtable::TCsvDataSet& table) { table.OpenTable(); }},
    {"browsing", kFile, [](csvtable::TCsvDataSet& table) { table.OpenTable(); }},
    {"browsing past the last row", kFile,
     [](csvtable::TCsvDataSet& table) {
         table.OpenTable();
         // MoveLast stands on Bob, row 1, and the MoveNext after it tries to go one further, so
         // the state begins with the cursor already run off the end.
         table.MoveLast();
         table.MoveNext();
     }},
    {"editing", kFile,
     [](csvtable::TCsvDataSet& table) {
         table.OpenTable();
         table.EditRow();
     }},
    {"inserting", kFile,
     [](csvtable::TCsvDataSet& table) {
         table.OpenTable();
         // Moving first puts the cursor on the second row, so that the insert does not start at
         // the top of the table.
         table.MoveNext();
         table.InsertRow();
     }},
    {"appending to an empty table", "NAME,AGE,BORN,SCORE,ACTIVE\r\n",
     [](csvtable::TCsvDataSet& table) {
         table.OpenTable();
         // The file has a header and no data, so the row being appended has no stored row beside
         // it to fall back on.
         table.AppendRow();
     }},
};

using Table = csvtable::TCsvDataSet;

// Builds a bookmark from the bytes of a row number, in the machine's own byte order. Its 4 bytes
// are the length the table expects, so a bookmark for row 99 or -1 passes the length check and
// tests what happens when the row itself does not exist.
db::TBookmark BookmarkOfRow(int32_t row) {
    db::TBookmark bookmark(sizeof row);
    std::memcpy(bookmark.data(), &row, sizeof row);
    return bookmark;
}

// A record without columns: the end marker in the first start position closes the list before it
// begins. Zeroing alone would not do, since a start of 0 is not the marker that ends the list.
csvtable::TCsvRowRecord EmptyRecord() {
    csvtable::TCsvRowRecord record{};
    record.ColumnStarts[0] = csvtable::kEndMarker;
    return record;
}

// One named step on a table. It may raise; the loops that run it decide whether the error is
// acceptable, and the name tells in a failure report which step it was.
struct Call {
    const char* name;
    std::function<void(Table&)> run;
};

// The list is built on the first use and shared by all states, so an entry must not rely on what
// an earlier run left behind. The file system is static as well: a table that was given it in
// SetFileSystem is closed and destroyed after the entry has returned, and the object has to be
// alive then. Being static, it can also be used in a lambda without a capture.
const std::vector<Call>& Calls() {
    static test::InMemoryFileSystem otherFiles;
    static const std::vector<Call> calls = {
        // --- opening and closing
        {"OpenTable", [](Table& t) { t.OpenTable(); }},
        {"CloseTable", [](Table& t) { t.CloseTable(); }},
        {"SetActive(true)", [](Table& t) { t.SetActive(true); }},
        {"SetActive(false)", [](Table& t) { t.SetActive(false); }},
        {"OpenTable twice",
         [](Table& t) {
             // From the open states even this first call meets an open table, while from the
             // closed ones it is the second call that does.
             t.OpenTable();
             t.OpenTable();
         }},
        // --- navigation
        {"MoveFirst", [](Table& t) { t.MoveFirst(); }},
        {"MoveNext", [](Table& t) { t.MoveNext(); }},
        {"MovePrior", [](Table& t) { t.MovePrior(); }},
        {"MoveLast", [](Table& t) { t.MoveLast(); }},
        {"AtEnd, AtStart, IsEmpty", [](Table& t) { (void)(t.AtEnd() + t.AtStart() + t.IsEmpty()); }},
        {"RecordCount", [](Table& t) { (void)t.RecordCount(); }},
        {"RowNumber", [](Table& t) { (void)t.RowNumber(); }},
        {"SetRowNumber(1)", [](Table& t) { t.SetRowNumber(1); }},
        {"SetRowNumber(-5)", [](Table& t) { t.SetRowNumber(-5); }},
        {"SetRowNumber(99)", [](Table& t) { t.SetRowNumber(99); }},
        {"SetBufferCount(3)", [](Table& t) { t.SetBufferCount(3); }},
        // --- bookmarks
        {"GetBookmark", [](Table& t) { (void)t.GetBookmark(); }},
        {"GotoBookmark(own)", [](Table& t) { t.GotoBookmark(t.GetBookmark()); }},
        {"GotoBookmark(empty)", [](Table& t) { t.GotoBookmark({}); }},
        {"GotoBookmark(one byte)", [](Table& t) { t.GotoBookmark({1}); }},
        {"GotoBookmark(row 99)", [](Table& t) { t.GotoBookmark(BookmarkOfRow(99)); }},
        {"GotoBookmark(row -1)", [](Table& t) { t.GotoBookmark(BookmarkOfRow(-1)); }},
        {"BookmarkValid(one byte)", [](Table& t) { (void)t.BookmarkValid({1}); }},
        {"BookmarkValid(row 1)", [](Table& t) { (void)t.BookmarkValid(BookmarkOfRow(1)); }},
        {"CompareBookmarks(one byte, row 1)", [](Table& t) { (void)t.CompareBookmarks({1}, BookmarkOfRow(1)); }},
        {"CompareBookmarks(row 1, empty)", [](Table& t) { (void)t.CompareBookmarks(BookmarkOfRow(1), {}); }},
        // --- field definitions and fields
        {"FieldDefs()[0]", [](Table& t) { (void)t.FieldDefs()[0].Name(); }},
        {"FieldDefs()[9]", [](Table& t) { (void)t.FieldDefs()[9]; }},
        {"FieldDefs()[-1]", [](Table& t) { (void)t.FieldDefs()[-1]; }},
        {"FieldDefs().Find", [](Table& t) { (void)t.FieldDefs().Find("name"); }},
        {"FieldDefs().Add", [](Table& t) { t.FieldDefs().Add("EXTRA", db::TFieldType::ftString, 10); }},
        {"FieldDefs().Clear", [](Table& t) { t.FieldDefs().Clear(); }},
        {"FieldCount", [](Table& t) { (void)t.FieldCount(); }},
        {"Fields(0)", [](Table& t) { (void)t.Fields(0).FieldAsString(); }},
        {"Fields(-1)", [](Table& t) { (void)t.Fields(-1); }},
        {"Fields(99)", [](Table& t) { (void)t.Fields(99); }},
        {"FindField(unknown)", [](Table& t) { (void)t.FindField("NOPE"); }},
        {"FieldByName(unknown)", [](Table& t) { (void)t.FieldByName("NOPE"); }},
        {"FieldByName<wrong class>", [](Table& t) { (void)t.FieldByName<db::TIntegerField>("NAME"); }},
        {"read every field",
         [](Table& t) {
             for (int i = 0; i < t.FieldCount(); ++i)
                 (void)(t.Fields(i).FieldAsString() + (t.Fields(i).IsNull() ? "" : "x"));
         }},
        {"read typed values",
         [](Table& t) {
             (void)t.FieldByName<db::TIntegerField>("AGE").AsInteger();
             (void)t.FieldByName<db::TDateTimeField>("BORN").AsDateTime();
             (void)t.FieldByName<db::TFloatField>("SCORE").AsFloat();
             (void)t.FieldByName<db::TBooleanField>("ACTIVE").AsBoolean();
         }},
        {"write a text", [](Table& t) { t.FieldByName("NAME").SetFieldAsString("Cy"); }},
        {"write a text too long for the row",
         [](Table& t) { t.FieldByName("NAME").SetFieldAsString(std::string(5000, 'x')); }},
        {"write typed values",
         [](Table& t) {
             // The writes share one entry, so the first that raises ends it and the rest are not
             // tried in that state. BORN is written as text to go through the conversion to a
             // date-time, unlike the neighbours that take a typed value.
             t.FieldByName<db::TIntegerField>("AGE").SetAsInteger(-7);
             t.FieldByName<db::TDateTimeField>("BORN").SetFieldAsString("2001-02-03 04:05");
             t.FieldByName<db::TFloatField>("SCORE").SetAsFloat(1.25);
             t.FieldByName<db::TBooleanField>("ACTIVE").SetAsBoolean(true);
         }},
        {"write a float that is no number",
         [](Table& t) { t.FieldByName<db::TFloatField>("SCORE").SetAsFloat(std::nan("")); }},
        {"write an infinite float",
         [](Table& t) { t.FieldByName<db::TFloatField>("SCORE").SetAsFloat(std::numeric_limits<double>::infinity()); }},
        {"write a date-time out of range",
         [](Table& t) { t.FieldByName<db::TDateTimeField>("BORN").SetAsDateTime(1e300); }},
        {"write text that does not convert", [](Table& t) { t.FieldByName("AGE").SetFieldAsString("forty"); }},
        {"Clear a field", [](Table& t) { t.FieldByName("AGE").Clear(); }},
        {"field's SetFieldName", [](Table& t) { t.FieldByName("AGE").SetFieldName("OTHER"); }},
        {"field's SetSize", [](Table& t) { t.FieldByName("NAME").SetSize(5); }},
        {"field's SetDataSet(null)", [](Table& t) { t.FieldByName("NAME").SetDataSet(nullptr); }},
        // --- editing
        {"AppendRow", [](Table& t) { t.AppendRow(); }},
        {"InsertRow", [](Table& t) { t.InsertRow(); }},
        {"EditRow", [](Table& t) { t.EditRow(); }},
        {"PostRow", [](Table& t) { t.PostRow(); }},
        {"CancelRow", [](Table& t) { t.CancelRow(); }},
        {"DeleteRow", [](Table& t) { t.DeleteRow(); }},
        {"AddRecord(null, append)", [](Table& t) { t.AddRecord(nullptr, true); }},
        {"AddRecord(null, insert)", [](Table& t) { t.AddRecord(nullptr, false); }},
        {"CanModify", [](Table& t) { (void)t.CanModify(); }},
        {"SetReadOnly, then EditRow",
         [](Table& t) {
             // In the editing and inserting states the flag comes while a row is already being
             // changed, so EditRow is then asked of a table that may be read-only and in the
             // middle of an edit at once.
             t.SetReadOnly(true);
             t.EditRow();
         }},
        // --- locating
        {"Locate", [](Table& t) { (void)t.Locate("NAME", "Bob"); }},
        {"Locate(two columns)",
         [](Table& t) {
             (void)t.Locate("NAME;AGE", db::Variant(std::vector<db::Variant>{"Bob", int32_t{35}}));
         }},
        {"Locate(unknown field)", [](Table& t) { (void)t.Locate("NOPE", "Bob"); }},
        {"Locate(no field)", [](Table& t) { (void)t.Locate("", "Bob"); }},
        {"Locate(fewer values than fields)", [](Table& t) { (void)t.Locate("NAME,AGE", "Bob"); }},
        {"Variant Items of a text", [](Table&) { (void)db::Variant("Bob").Items(); }},
        // --- the table's own calls
        {"GetFileName", [](Table& t) { (void)t.GetFileName(); }},
        {"SetFileSystem", [](Table& t) { t.SetFileSystem(otherFiles); }},
        {"SetFileName", [](Table& t) { t.SetFileName("other.csv"); }},
        {"SetCsvFieldDef", [](Table& t) { t.SetCsvFieldDef("A,B"); }},
        {"SetCsvKeyDef and unique keys, then post",
         [](Table& t) {
             // The key is defined late, after the rows were loaded without one in the open states.
             // If a setter refuses, PostRow is not reached; if both accept, a pending row is
             // posted under a rule that did not exist when its edit began.
             t.SetCsvKeyDef("NAME");
             t.SetCsvUniqueKeys(true);
             t.PostRow();
         }},
        {"SetSeparator(';')", [](Table& t) { t.SetSeparator(';'); }},
        {"SetSeparator('\"')", [](Table& t) { t.SetSeparator('"'); }},
        {"Columns()[0]", [](Table& t) { (void)t.Columns()[0].PhysicalIndex; }},
        {"Columns()[99]", [](Table& t) { (void)t.Columns()[99]; }},
        {"Columns()[-1]", [](Table& t) { (void)t.Columns()[-1]; }},
        {"Columns().FindColumnByName(unknown)", [](Table& t) { (void)t.Columns().FindColumnByName("NOPE"); }},
        {"KeyColumns", [](Table& t) { (void)t.KeyColumns().size(); }},
        {"HeaderText, HeaderRow", [](Table& t) { (void)(t.HeaderText() + t.HeaderRow()); }},
        {"ProcessCsvHeaderRow", [](Table& t) { t.ProcessCsvHeaderRow(); }},
        {"RowText(0)", [](Table& t) { (void)t.RowText(0); }},
        {"RowText(-1)", [](Table& t) { (void)t.RowText(-1); }},
        {"RowText(99)", [](Table& t) { (void)t.RowText(99); }},
        {"ColumnTextOfRow(0, 0)", [](Table& t) { (void)t.ColumnTextOfRow(0, 0); }},
        {"ColumnTextOfRow(0, 99)", [](Table& t) { (void)t.ColumnTextOfRow(0, 99); }},
        {"ColumnTextOfRow(0, -1)", [](Table& t) { (void)t.ColumnTextOfRow(0, -1); }},
        {"ColumnTextOfRow(99, 0)", [](Table& t) { (void)t.ColumnTextOfRow(99, 0); }},
        {"CurrentRowText", [](Table& t) { (void)t.CurrentRowText(); }},
        {"StateBuffer", [](Table& t) { (void)t.StateBuffer(); }},
        {"EnquoteValue(line break)", [](Table& t) { (void)t.EnquoteValue("a\nb"); }},
        {"DequoteValue", [](Table& t) { (void)t.DequoteValue("\"a\"\"b\""); }},
        {"SetCsvColumnText(99)",
         [](Table& t) {
             // Index 99 lies beyond the five columns of the definition and also beyond the limit
             // of 80 columns that the table names in its own error text, so neither bound may be
             // skipped before the record is written.
             csvtable::TCsvRowRecord record = EmptyRecord();
             t.SetCsvColumnText(record, 99, "x");
         }},
        {"CompareColumnText",
         [](Table& t) {
             // Where the table has no column 1, Columns()[1] raises before the compare starts.
             // Otherwise both sides are the same record without columns, so the compare has to
             // cope with a column whose text is not there.
             const csvtable::TCsvRowRecord record = EmptyRecord();
             (void)t.CompareColumnText(t.Columns()[1], record, record);
         }},
        {"InternalCompare(more columns than given)",
         [](Table& t) {
             // The misuse test defines no key, so KeyColumns() has fewer entries than the count of
             // 3 promises. The three flags do match the count, which leaves the column list as the
             // one argument that is too short.
             const csvtable::TCsvRowRecord record = EmptyRecord();
             (void)t.InternalCompare(t.KeyColumns(), 3, {true, true, true}, &record, &record);
         }},
        {"FindKeyRow", [](Table& t) { (void)t.FindKeyRow(EmptyRecord()); }},
        {"LoadRowsFromList", [](Table& t) { t.LoadRowsFromList({"NAME,AGE", "Dee,20"}); }},
        {"CloseAndLoadFromList", [](Table& t) { t.CloseAndLoadFromList({"NAME,AGE", "Dee,20"}); }},
        {"AddRowsFromList", [](Table& t) { t.AddRowsFromList({"NAME,AGE", "Dee,20"}); }},
        {"AddRowsFromList(line break)", [](Table& t) { t.AddRowsFromList({"NAME", "a\nb"}); }},
        {"IsFieldDefsStored", [](Table& t) { (void)t.IsFieldDefsStored(); }},
        {"SetChanged", [](Table& t) { t.SetChanged(true); }},
    };
    return calls;
}

// Reads everything an open table holds, closes it: what a user does next.
void UseAfterwards(Table& table) {
    // The walk and the close share one try block: when the walk raises, CloseTable is skipped and
    // the table's destructor has to deal with a table that is still open. An exception outside the
    // family is not caught here; it leaves the test body, and googletest reports it as a failure.
    try {
        if (table.Active()) {
            // AtEnd is the normal way out of this loop, so a table whose cursor no longer advances
            // would hang the test and not fail it. After an edit or insert, MoveFirst is also the
            // call that meets the pending row.
            for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
                for (int i = 0; i < table.FieldCount(); ++i) (void)table.Fields(i).FieldAsString();
                (void)table.CurrentRowText();
            }
        }
        // Stands outside the check for an active table, so a closed table is closed once more.
        table.CloseTable();
    } catch (const rtl::Exception&) {
        // Refusing is fine; only a crash or a foreign exception is not.
    }
}

// The tests of this class build their own tables and take WriteFile and Path from the base
// fixture. Their local variable named table hides the fixture's member of the same name.
class MisuseTest : public test::TableTest {};

// Runs the full product of states and calls, each pair with a freshly written file and a new
// table, so that the damage of one pair cannot show up as the failure of another. To cover a new
// public call, add it to Calls(); to cover a new situation, add it to kStates.
TEST_F(MisuseTest, EveryPublicCallInEveryStateWorksOrRaisesAnErrorOfTheFamily) {
    for (const State& state : kStates) {
        for (const Call& call : Calls()) {
            SCOPED_TRACE(std::string(state.name) + ": " + call.name);
            // Written again for each pair because the one before may have changed rows and saved
            // them when its table was closed.
            WriteFile(state.file);
            {
                // The inner block ends the table's life while the trace is still in place, so a
                // failure during destruction is reported under the right state and call.
                Table table;
                table.SetFileName(Path());
                table.SetCsvFieldDef(kDefinition);
                // Stands outside the try block on purpose: an error here means that the state was
                // not reached, which must fail the test and not pass as a refusal of the call.
                state.enter(table);
                try {
                    call.run(table);
                } catch (const rtl::Exception& error) {
                    EXPECT_FALSE(error.Message().empty());
                } catch (const std::exception& error) {
                    // Reached for standard exceptions that the handler above did not take. As
                    // std::exception is polymorphic, typeid gives the class that was really
                    // thrown, not the one named in the handler.
                    ADD_FAILURE() << "raised " << typeid(error).name() << ": " << error.what();
                }
                // Runs after a success and after a refusal alike, since the table has to stay
                // usable in both cases.
                UseAfterwards(table);
            }
        }
    }
}

// A handler of the table's events that changes the table: what it may do.
struct HandlerAction {
    // Completes the trace text, as in "a handler of BeforePost that closes".
    const char* name;
    std::function<void(Table&)> run;
};

// Changes that pull the ground from under the operation that raised the event: closing in
// BeforePost, for example, takes away the row about to be stored, and defining other columns while
// a field is read would replace what the read relies on.
const HandlerAction kHandlerActions[] = {
    {"closes", [](Table& t) { t.CloseTable(); }},
    {"opens", [](Table& t) { t.OpenTable(); }},
    {"deletes", [](Table& t) { t.DeleteRow(); }},
    {"moves to the last row", [](Table& t) { t.MoveLast(); }},
    {"appends", [](Table& t) { t.AppendRow(); }},
    {"posts", [](Table& t) { t.PostRow(); }},
    {"adds rows from a list",
     [](Table& t) {
         t.AddRowsFromList({"NAME,AGE", "Dee,20"});
     }},
    {"defines other columns", [](Table& t) { t.SetCsvFieldDef("A,B"); }},
};

using Action = std::function<void(Table&)>;

// Where a handler can be put: each installs one that runs the action.
struct HandlerSlot {
    const char* name;
    // The action is only lent for the length of this call, while the handler runs later, so an
    // installer must capture its own copy of it.
    std::function<void(Table&, const Action&)> install;
};

// Wraps the action for the events that pass just the dataset. The cast is unchecked and holds
// because the slots below attach these handlers to a Table and to nothing else. The action is
// captured by value, as the parameter may be gone when the event fires.
db::TDataSetNotifyEvent Notify(const Action& act) {
    return [act](db::TDataSet& d) { act(static_cast<Table&>(d)); };
}

// The slots differ in what their events hand over. Most pass the dataset, which is cast back to
// Table; the observer receives an event and a field but no dataset, so its lambda keeps a
// reference to the table it was added to.
const HandlerSlot kHandlerSlots[] = {
    {"BeforeOpen", [](Table& t, const Action& act) { t.BeforeOpen = Notify(act); }},
    {"BeforeClose", [](Table& t, const Action& act) { t.BeforeClose = Notify(act); }},
    {"BeforeInsert", [](Table& t, const Action& act) { t.BeforeInsert = Notify(act); }},
    {"BeforeEdit", [](Table& t, const Action& act) { t.BeforeEdit = Notify(act); }},
    {"BeforePost", [](Table& t, const Action& act) { t.BeforePost = Notify(act); }},
    {"BeforeCancel", [](Table& t, const Action& act) { t.BeforeCancel = Notify(act); }},
    {"BeforeDelete", [](Table& t, const Action& act) { t.BeforeDelete = Notify(act); }},
    {"BeforeScroll", [](Table& t, const Action& act) { t.BeforeScroll = Notify(act); }},
    {"AfterScroll", [](Table& t, const Action& act) { t.AfterScroll = Notify(act); }},
    {"AfterPost", [](Table& t, const Action& act) { t.AfterPost = Notify(act); }},
    {"OnPostError",
     [](Table& t, const Action& act) {
         t.OnPostError = [act](db::TDataSet& d, const db::EDatabaseError&, db::TDataAction& action) {
             // Set before the action because the action may raise and leave the handler early. The
             // once-only guard wraps the action alone, so a retry is asked for at each post error,
             // also after the action has had its turn.
             action = db::TDataAction::daRetry;
             act(static_cast<Table&>(d));
         };
     }},
    {"an observer",
     [](Table& t, const Action& act) { t.AddObserver([&t, act](db::TDataEvent, const db::TField*) { act(t); }); }},
    {"OnGetFieldData",
     [](Table& t, const Action& act) {
         // The text that the event lets a handler replace is left untouched, so whatever happens
         // to the read comes from the action.
         t.OnGetFieldData = [act](csvtable::TCustomCsvDataSet& d, int, void*, const std::string&, std::string&) {
             act(static_cast<Table&>(d));
         };
     }},
    {"OnSetFieldData",
     [](Table& t, const Action& act) {
         t.OnSetFieldData = [act](csvtable::TCustomCsvDataSet& d, int, void*, const std::string&, const std::string&) {
             act(static_cast<Table&>(d));
         };
     }},
    {"OnSpecialData",
     [](Table& t, const Action& act) {
         // Fires while the file is being loaded, so the action meets a table that is still in the
         // middle of its open.
         t.OnSpecialData = [act](csvtable::TCustomCsvDataSet& d, int, const std::string&) {
             act(static_cast<Table&>(d));
         };
     }},
};

// The steps of a session that give every handler above its turn.
const Call kSession[] = {
    {"open", [](Table& t) { t.OpenTable(); }},
    {"read", [](Table& t) { (void)t.FieldByName("NAME").FieldAsString(); }},
    {"move", [](Table& t) { t.MoveNext(); }},
    {"edit and write",
     [](Table& t) {
         // Unless an action interfered, the step before left the cursor on Bob. Writing Ann there
         // duplicates the key of row 0, so the post step fails on the unique key, and that failure
         // is what gives OnPostError its turn.
         t.EditRow();
         t.FieldByName("NAME").SetFieldAsString("Ann");  // a key that Bob's row must not take
     }},
    {"post", [](Table& t) { t.PostRow(); }},
    {"insert and cancel",
     [](Table& t) {
         // If the insert is refused, the cancel is skipped with it, as both belong to one step.
         t.InsertRow();
         t.CancelRow();
     }},
    {"delete", [](Table& t) { t.DeleteRow(); }},
    {"locate", [](Table& t) { (void)t.Locate("NAME", "Ann"); }},
    {"close", [](Table& t) { t.CloseTable(); }},
};

// Plays the whole session once for each pair of slot and action, with a new table each time. It
// does not fix which steps succeed: a step may work or raise an error of the family, as long as
// the session can go on and the table can still be walked and closed.
TEST_F(MisuseTest, HandlersThatChangeTheTableInTheMiddleOfAnOperationAreRefusedOrHarmless) {
    for (const HandlerSlot& slot : kHandlerSlots) {
        for (const HandlerAction& action : kHandlerActions) {
            SCOPED_TRACE(std::string("a handler of ") + slot.name + " that " + action.name);
            // The added line starts with the mark of special lines; without one OnSpecialData
            // would have no reason to fire.
            WriteFile(std::string(kFile) + ">> a special line\r\n");
            Table table;
            table.SetFileName(Path());
            table.SetCsvFieldDef(kDefinition);
            table.SetCsvKeyDef("NAME");
            table.SetCsvUniqueKeys(true);
            // Each handler acts once, so that a handler that opens or moves
            // cannot call itself without end.
            auto acted = std::make_shared<bool>(false);
            // The flag is shared because the handler can outlive the local pointer: acted is
            // declared after the table and so destroyed before it, and an event raised during the
            // table's destruction still reads the flag. Copies of the handler also share the one
            // flag.
            slot.install(table, [acted, run = action.run](Table& t) {
                // The exchange stores true before the action runs. The first event gets false back
                // and acts; an event that the action itself sets off gets true and returns. The
                // flag stays set if the action raises.
                if (std::exchange(*acted, true)) return;
                run(t);
            });
            // Errors are caught step by step, so the session goes on after a refusal and the later
            // steps meet the table as the action left it, for instance closed since the edit step.
            for (const Call& step : kSession) {
                try {
                    step.run(table);
                } catch (const rtl::Exception& error) {
                    EXPECT_FALSE(error.Message().empty()) << step.name;
                } catch (const std::exception& error) {
                    ADD_FAILURE() << step.name << " raised " << typeid(error).name() << ": " << error.what();
                }
            }
            UseAfterwards(table);
        }
    }
}

// What the calls that once read outside what they hold say instead.
TEST_F(MisuseTest, IndexesOutOfRangeAndWrongStatesAreRefusedWithAMessage) {
    WriteFile(kFile);
    Table table;
    // No file is opened under this name; it is there to be recognised at the start of the
    // FieldDefs message below.
    table.SetFileName("people.csv");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table.Columns()[0]; }),
              "Column index 0 out of range (0 columns)");
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table.Fields(0); }), "Field index 0 out of range (0 fields)");
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table.FieldDefs()[0]; }),
              "Field definition index 0 out of range (0 definitions)");
    EXPECT_EQ(
        MessageOf<csvtable::ECsvDataSetError>([&] { table.FieldDefs().Add("EXTRA", db::TFieldType::ftString, 10); }),
        "people.csv: FieldDefs are made from CsvFieldDef at every open: set CsvFieldDef to change the columns");

    table.SetFileName(Path());
    table.SetCsvFieldDef(kDefinition);
    table.OpenTable();
    // Five columns have indexes 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table.Columns()[5]; }),
              "Column index 5 out of range (5 columns)");
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table.Fields(-1); }), "Field index -1 out of range (5 fields)");
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table.FieldByName<db::TIntegerField>("NAME"); }),
              "Field 'NAME' is a db::TStringField, not of the class asked for");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table.FieldDefs().Clear(); }),
              Path() + ": FieldDefs are made from CsvFieldDef at every open: set CsvFieldDef to change the columns");
    EXPECT_EQ(table.HeaderText(), "NAME,AGE,BORN,SCORE,ACTIVE");  // the columns still have their definitions
    test::InMemoryFileSystem otherFiles;
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table.SetFileSystem(otherFiles); }),
              "Cannot perform this operation on an open dataset");

    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table.GotoBookmark({1}); }),
              "Invalid bookmark: 1 bytes, where this dataset's bookmarks have 4");
    // The first bookmark has the right length, so the 2 bytes in the message show that the second
    // argument is checked too.
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] {
                  table.CompareBookmarks(BookmarkOfRow(0), {1, 2});
              }),
              "Invalid bookmark: 2 bytes, where this dataset's bookmarks have 4");
    EXPECT_FALSE(table.BookmarkValid({1}));
    // Bob is the last row. Once he is deleted, his bookmark still has the right length but points
    // at row 1 of a table that has just row 0, which gives a different error from a malformed
    // bookmark.
    table.MoveLast();
    const db::TBookmark last = table.GetBookmark();
    table.DeleteRow();
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table.GotoBookmark(last); }),
              "Record not found: the bookmark's record is gone");
    EXPECT_EQ(table.FieldByName("NAME").FieldAsString(), "Ann");  // the cursor stayed

    EXPECT_EQ(MessageOf<rtl::EConvertError>([] { db::Variant(int32_t{1}).Items(); }), "Variant is not an array");
}

}  // namespace
