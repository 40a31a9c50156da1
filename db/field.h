#pragma once
// A field object: one column's value of the dataset's current record, bound to
// a field definition by name when the dataset opens.
//
// A field is either persistent (declared by an owner, who creates and destroys
// it, and attaches it to a dataset) or made by the dataset at open when no
// field was declared. The dataset keeps the fields it made for as long as it
// exists, so a reference to one never dangles: an open serves the column of
// the field's name and type again through the same object. When a later open
// has no such column (it is gone, or of another type), every read and write
// of the field raises EDatabaseError naming it, until an open has the column
// again.
//
// Reading gives the value of the record the dataset's state points at (the
// current record, the one being edited or inserted); a closed dataset or one
// without a current record gives no value. Writing needs the dataset in edit
// or insert state, else it raises EDatabaseError "Dataset not in edit or
// insert mode". A field without a dataset raises EDatabaseError for both.
#include <functional>
#include <string>

#include "db/field_types.h"

namespace db {

class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField&)>;

class TField {
public:
    TField(TFieldType dataType, int size);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    // Attaches the field to a dataset (or detaches it with null), to be bound
    // to its column at every open. Raises EDatabaseError while the dataset
    // (either one) is open.
    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return dataSet_; }

    // The component name (as declared by the owner); empty for fields the
    // dataset made itself.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The name of the field definition (the column) this field binds to;
    // set it while the dataset is closed (else EDatabaseError).
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string fieldName);

    TFieldType DataType() const { return dataType_; }
    // Bytes of a text field (0 for other types); set while the dataset is
    // closed, 0 to kMaxStringFieldSize.
    int Size() const { return size_; }
    void SetSize(int size);
    // A data field (a column), or a calculated one that OnCalcFields sets.
    TFieldKind FieldKind() const { return fieldKind_; }
    void SetFieldKind(TFieldKind kind);
    // The definition's number while bound; 0 otherwise.
    int FieldNo() const { return fieldNo_; }
    // Place of a calculated or lookup field in the calculated-field area.
    int Offset() const { return offset_; }
    // Bytes of the value as the dataset hands it over.
    virtual int DataSize() const = 0;

    // True when the cell is empty (the value then reads as empty text, 0,
    // false or the zero date). A cell whose text does not convert to the
    // field's type gives no value either, but is not null.
    bool IsNull() const;
    // Empties the cell (null).
    void Clear();
    // The value as text, in the field class's own form; empty without a value.
    virtual std::string FieldAsString() const = 0;
    // Writes a value given as text in the class's own form; empty text
    // clears it. Raises rtl::EConvertError for a text the class cannot read.
    virtual void SetFieldAsString(const std::string& text) = 0;

    // Called after a new value has been written to the field.
    TFieldNotifyEvent OnChange;

    // Reads the value in its data form into destination (DataSize bytes);
    // false when the field has no value. A null destination only asks.
    bool GetData(void* destination) const;
    // A text field's value as text: the data form up to its first zero byte;
    // false (text empty) when the field has no value.
    bool GetText(std::string& text) const;
    // Writes the value in its data form; null sets the field to null.
    void SetData(const void* source);

protected:
    void CheckUnbound() const;

private:
    friend class TDataSet;

    // The dataset the field reads and writes through; raises when it has
    // none or when the dataset's last open had no column for it.
    TDataSet& BoundDataSet() const;

    TDataSet* dataSet_ = nullptr;
    std::string name_;
    std::string fieldName_;
    TFieldType dataType_;
    int size_;
    TFieldKind fieldKind_ = TFieldKind::fkData;
    int fieldNo_ = 0;
    int offset_ = 0;
    bool createdByDataSet_ = false;
    // Why the dataset's last open served no column to this field it made;
    // empty while it serves one.
    std::string columnLost_;
};

}  // namespace db
