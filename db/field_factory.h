#pragma once
// Makes the field object that suits a field definition (for datasets whose
// owner declared no fields).
#include <memory>

#include "db/field.h"
#include "db/field_defs.h"

namespace db {

// Raises EDatabaseError for a type that has no field class.
std::unique_ptr<TField> CreateFieldForDef(const TFieldDef& def);

}  // namespace db
