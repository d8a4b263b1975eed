#pragma once

#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/TagType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace ostrak {

// Converts between a tag's stored text (as ExifTool prints it and accepts it) and typed values.
// A conversion that fails gives none (an invalid QVariant or an empty optional), never "".
// Typed values: qlonglong/qulonglong or double for numbers, QDateTime for dates and times, bool,
// QStringList for lists, QByteArray for images and binary data, QString for text.
class ValueConverter {
public:
    explicit ValueConverter(TagType type);
    // Also knows the item's list form and its enumerated values.
    explicit ValueConverter(const TagItem& item);

    // The text to store for a typed-in text: a number checked against its type, a date in the
    // tag's own form, a choice as its stored value, a list element by element.
    std::optional<QString> stringValueFromStringValue(const QString& text) const;
    // The tag holds separate items (a list, bag or sequence); language alternatives are one text.
    bool holdsItems() const;
    // The items to stage for a typed-in text: a list tag's text is split at its commas, each
    // element converted; any other tag takes the one converted text. None when the converter
    // refuses an element.
    std::optional<QStringList> storedItemsFromStringValue(const QString& text) const;
    // The same for items kept apart (the tokens of a keyword field, a copied list): each is one
    // element, whatever commas it holds; a tag that holds one text takes them joined with ", ".
    std::optional<QStringList> storedItemsFromItems(const QStringList& items) const;
    // A list's items as ExifTool prints them, one text: joined with its list separator ", ".
    static QString listText(const QStringList& items);
    // The items of a list typed as plain text, unconverted: the text splits at its commas, each
    // element trimmed, empty ones dropped; where the text holds one of `keptItems` whole (between
    // commas, or at either end), that item stays one item even when it holds commas, so that the
    // text of listText() gives its items back.
    static QStringList itemsFromListText(const QString& text, const QStringList& keptItems);
    // A value to show or sort by: a number, a date, a list of texts or the text itself.
    QVariant objectValueFromStringValue(const std::optional<QString>& text) const;
    // The value in the type's own terms: also bool for yes/no tags and bytes for images.
    QVariant typedValueFromStringValue(const std::optional<QString>& text) const;
    // Any value (text, number, bool, date, bytes, list) to the text to store.
    std::optional<QString> stringValueFromTypedValue(const QVariant& value) const;

    // A total order over the values above: no value first, then bools, numbers, dates, texts,
    // lists and bytes; numbers by value, dates by moment, texts ignoring case first.
    static bool isLessThanOrEqualTo(const QVariant& first, const QVariant& second);
    static int compare(const QVariant& first, const QVariant& second);

    // What ExifTool prints in place of binary data it was not asked for ("(Binary data 1290 bytes,
    // use -b option to extract)"); written back it would replace the data.
    static bool isBinaryPlaceholder(const QString& text);

private:
    std::optional<QString> elementFromString(const QString& text) const;
    QVariant elementObject(const QString& text, bool typed) const;
    std::optional<QString> elementFromTypedValue(const QVariant& value) const;
    std::optional<QString> booleanText(bool value) const;
    std::optional<bool> booleanValue(const QString& text) const;

    TagType type_;
    bool sequence_ = false;
    TagItem item_;
};

} // namespace ostrak
