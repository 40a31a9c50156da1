#pragma once
// A field object: one column's value of the dataset's current record, bound to
// a field definition by name when the dataset opens.
//
// A field is either persistent (declared by an owner, who creates and destroys
// it, and attaches it to a dataset) or made by the dataset at open for a
// definition that no declared field covers, and destroyed at close.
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

    // Attaches the field to a dataset (or detaches it with null). Only while
    // the dataset is closed.
    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return dataSet_; }

    // The component name (as declared by the owner); empty for fields the
    // dataset made itself.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The name of the field definition this field binds to.
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string fieldName);

    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    void SetSize(int size);
    TFieldKind FieldKind() const { return fieldKind_; }
    void SetFieldKind(TFieldKind kind);
    // The definition's number while bound; 0 otherwise.
    int FieldNo() const { return fieldNo_; }
    // Place of a calculated or lookup field in the calculated-field area.
    int Offset() const { return offset_; }
    // Bytes of the value as the dataset hands it over.
    virtual int DataSize() const = 0;

    bool IsNull() const;
    void Clear();
    virtual std::string FieldAsString() const = 0;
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

    // The dataset the field reads and writes through; raises when it has none.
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
};

}  // namespace db
