/*
 * Builds the three kinds of value part and unpacks a row value from a variant. Each factory fills
 * just the fields its kind uses and leaves the others empty.
 */
#include "widgets/content/ContentValue.h"

namespace corvelle {

ContentValue::Item ContentValue::Item::text(const QString& text)
{
    Item item;
    item.text_ = text;
    return item;
}

ContentValue::Item ContentValue::Item::action(const std::optional<QString>& caption, const QString& value)
{
    Item item;
    item.kind_ = Kind::action;
    item.caption_ = caption;
    item.text_ = value;
    return item;
}

ContentValue::Item ContentValue::Item::words(const std::optional<QString>& caption, const QStringList& words)
{
    Item item;
    item.kind_ = Kind::words;
    item.caption_ = caption;
    item.words_ = words;
    return item;
}

std::optional<QString> ContentValue::Item::caption() const
{
    if (!caption_ || caption_->isEmpty())
        return std::nullopt;
    return caption_;
}

std::optional<ContentValue> ContentValue::fromVariant(const QVariant& value)
{
    // Checked first because value() would return a default-made row for another type, not to be
    // told from a real empty one.
    if (!value.isValid() || value.metaType() != QMetaType::fromType<ContentValue>())
        return std::nullopt;
    return value.value<ContentValue>();
}

} // namespace corvelle
