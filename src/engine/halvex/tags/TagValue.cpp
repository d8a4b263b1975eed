/*
 * Builds tag values from read records and compares them. Only a value with list items gets a
 * ListItems block; a null pointer marks a single value, and the item accessors then give an empty
 * list.
 */
#include "engine/halvex/tags/TagValue.h"

#include "engine/ostrak/TagRecord.h"

namespace halvex {

TagValue::TagValue(const QString& text) : text_(text), numericText_(text) {}

void TagValue::setItems(const QStringList& items, const QStringList& numericItems)
{
    // Without items list_ stays null, so isList() is false and values() gives the text as the one
    // item.
    if (!items.isEmpty())
        list_ = std::make_shared<const ListItems>(ListItems{items, numericItems});
}

const QStringList& TagValue::items() const
{
    // Static because the returned reference must outlive the call.
    static const QStringList none;
    return list_ ? list_->items : none;
}

const QStringList& TagValue::numericItems() const
{
    static const QStringList none;
    return list_ ? list_->numericItems : none;
}

bool operator==(const TagValue& a, const TagValue& b)
{
    // Items are compared by content, since equal lists read separately sit behind different
    // pointers.
    return a.text_ == b.text_ && a.numericText_ == b.numericText_ && a.items() == b.items()
        && a.numericItems() == b.numericItems() && a.binarySize_ == b.binarySize_ && a.isBinary_ == b.isBinary_
        && a.isStructure_ == b.isStructure_;
}

TagValue TagValue::fromRecord(const ostrak::TagRecord& record)
{
    TagValue value;
    // Most values have no separate numeric form: share the text rather than hold it twice.
    value.text_ = record.value;
    value.numericText_ = record.numericValue == record.value ? value.text_ : record.numericValue;
    value.setItems(record.values, record.numericValues == record.values ? record.values : record.numericValues);
    value.isBinary_ = record.isBinary;
    value.binarySize_ = record.binarySize;
    value.isStructure_ = record.isStructure;
    return value;
}

QStringList TagValue::values() const
{
    return isList() ? list_->items : QStringList{text_};
}

} // namespace halvex
