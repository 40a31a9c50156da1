#pragma once
// Field definitions: what columns a dataset offers (name, type, size). Field
// objects are bound to them by name when the dataset opens.
#include <deque>
#include <string>
#include <vector>

#include "db/field_types.h"
#include "rtl/ascii_name_index.h"
#include "rtl/index_chains.h"

namespace db {

class TDataSet;

class TFieldDef {
public:
    TFieldDef(std::string name, TFieldType dataType, int size, bool required, int fieldNo)
        : name_(std::move(name)), dataType_(dataType), size_(size), required_(required), fieldNo_(fieldNo) {}

    const std::string& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    bool Required() const { return required_; }
    // 1-based place in the definition list; fields bound to this definition carry it.
    int FieldNo() const { return fieldNo_; }

private:
    std::string name_;
    TFieldType dataType_;
    int size_;
    bool required_;
    int fieldNo_;
};

// A definition taken from the list (operator[], Add, Find) is never destroyed
// before the list: Clear only takes it out, and an Add of the same definition
// (name, type, size, required, place) gives that object back. A reference
// held across a reopen of the dataset therefore stays valid; it describes the
// definition as it was taken, whether or not the list holds it now.
class TFieldDefs {
public:
    explicit TFieldDefs(TDataSet* dataSet) : dataSet_(dataSet) {}

    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EDatabaseError for an index outside 0 to Count() - 1.
    const TFieldDef& operator[](int index) const;

    // Refuses a name already defined, ASCII letter case ignored, and a text
    // size outside 0 to kMaxStringFieldSize (EDatabaseError). The dataset
    // may refuse the change (an engine that makes its definitions itself).
    TFieldDef& Add(const std::string& name, TFieldType dataType, int size = 0, bool required = false);
    void Clear();
    // The definition of that name (ASCII case ignored), or null.
    const TFieldDef* Find(const std::string& name) const;

private:
    void NotifyChanged();
    // The definition made before for these values, out of the list now; or a new one.
    TFieldDef& Reuse(const std::string& name, TFieldType dataType, int size, bool required);

    TDataSet* dataSet_;
    std::vector<TFieldDef*> items_;
    // The places of the definitions in the list by name: an open adds every
    // column and looks each one up, which a search of the list would make
    // quadratic in the columns.
    rtl::AsciiNameIndex byName_;
    // Every definition made, in the list or not: references to them may be
    // held, which a deque keeps valid as it grows (and it allocates a block
    // for many definitions, not one each). An Add looks only at those made
    // for its own place (FieldNo()).
    std::deque<TFieldDef> made_;
    rtl::IndexChains madeByPlace_;
};

}  // namespace db
