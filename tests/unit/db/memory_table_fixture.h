#pragma once
// A memory dataset of five rows, r0 to r4 in a text column NAME with their
// numbers in an integer column NUMBER, and what the tests ask of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/dataset.h"
#include "tests/support/message_of.h"
#include "tests/unit/db/memory_dataset.h"

namespace test {

using Rows = std::vector<std::string>;

// "r" and the row's number. Appended rather than "r" + number, which g++ 12
// wrongly warns about.
inline std::string RowName(int row) { return std::string("r").append(std::to_string(row)); }

inline std::unique_ptr<MemoryDataSet> NewMemoryTable(int rowCount = 5) {
    auto table = std::make_unique<MemoryDataSet>(std::vector<MemoryDataSet::Column>{
        {"NAME", db::TFieldType::ftString, 20},
        {"NUMBER", db::TFieldType::ftInteger},
    });
    std::vector<MemoryDataSet::RowTexts> rows;
    for (int i = 0; i < rowCount; ++i) rows.push_back({RowName(i), std::to_string(i)});
    table->SetRows(rows);
    return table;
}

inline std::string NameOf(const db::TDataSet& table) { return table.FieldByName("NAME").FieldAsString(); }

inline const char* StateName(db::TDataSetState state) {
    switch (state) {
        case db::TDataSetState::dsInactive: return "inactive";
        case db::TDataSetState::dsBrowse: return "browse";
        case db::TDataSetState::dsEdit: return "edit";
        case db::TDataSetState::dsInsert: return "insert";
        case db::TDataSetState::dsCalcFields: return "calc";
        case db::TDataSetState::dsFilter: return "filter";
    }
    return "?";
}

// Every event of the dataset writes its name and the state it sees into the
// table's log, between the entries of the engine's hooks.
inline void LogEvents(MemoryDataSet& table) {
    const auto logger = [&table](const char* name) {
        return [&table, name](db::TDataSet& dataSet) {
            table.log.push_back(std::string(name) + ":" + StateName(dataSet.State()));
        };
    };
    table.BeforeOpen = logger("BeforeOpen");
    table.AfterOpen = logger("AfterOpen");
    table.BeforeClose = logger("BeforeClose");
    table.AfterClose = logger("AfterClose");
    table.BeforeInsert = logger("BeforeInsert");
    table.AfterInsert = logger("AfterInsert");
    table.BeforeEdit = logger("BeforeEdit");
    table.AfterEdit = logger("AfterEdit");
    table.BeforePost = logger("BeforePost");
    table.AfterPost = logger("AfterPost");
    table.BeforeCancel = logger("BeforeCancel");
    table.AfterCancel = logger("AfterCancel");
    table.BeforeDelete = logger("BeforeDelete");
    table.AfterDelete = logger("AfterDelete");
    table.BeforeScroll = logger("BeforeScroll");
    table.AfterScroll = logger("AfterScroll");
}

class MemoryTableTest : public ::testing::Test {
protected:
    std::string Name() const { return NameOf(*table); }

    std::unique_ptr<MemoryDataSet> table = NewMemoryTable();
};

// The framework fetches ahead to fill a window of BufferCount records; what
// the dataset shows must not depend on its size. The parameter is that size.
class WindowedTableTest : public MemoryTableTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        table->SetBufferCount(GetParam());
        table->OpenTable();
    }
};

}  // namespace test
