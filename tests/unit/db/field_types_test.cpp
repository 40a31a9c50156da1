// The table of field types against the classes it names: the field the
// factory makes of each type is of that type and exchanges the bytes the
// table gives; a definition of no known type makes no field.
#include <gtest/gtest.h>

#include <string>

#include "db/database_error.h"
#include "db/field_factory.h"
#include "tests/support/message_of.h"

namespace {

TEST(FieldTypes, EachTypeMakesAFieldOfItsTypeAndDataSize) {
    for (const db::FieldTypeRow& row : db::kFieldTypes) {
        if (row.type == db::TFieldType::ftUnknown) continue;
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.make, nullptr) << "every known type has its field class's maker";
        for (int size : {0, 7, db::kMaxStringFieldSize}) {
            const db::TFieldDef def("VALUE", row.type, size, false, 1);
            const std::unique_ptr<db::TField> field = db::CreateFieldForDef(def);
            EXPECT_EQ(field->DataType(), row.type);
            EXPECT_EQ(field->FieldName(), "VALUE");
            EXPECT_EQ(field->Size(), row.hasSize ? size : 0);
            EXPECT_EQ(field->DataSize(), db::FieldDataSize(row.type, size));
        }
    }
}

TEST(FieldTypes, ADefinitionOfNoKnownTypeMakesNoField) {
    for (auto type : {db::TFieldType::ftUnknown, static_cast<db::TFieldType>(db::kFieldTypeCount)}) {
        const db::TFieldDef def("ODD", type, 0, false, 1);
        EXPECT_EQ(test::MessageOf<db::EDatabaseError>([&] { db::CreateFieldForDef(def); }),
                  "Field 'ODD' is of an unknown type");
        EXPECT_STREQ(db::FieldTypeName(type), "Unknown");
        EXPECT_EQ(db::FieldDataSize(type, 10), 0);
    }
}

}  // namespace
