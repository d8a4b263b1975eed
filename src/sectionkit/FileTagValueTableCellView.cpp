#include "sectionkit/FileTagValueTableCellView.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "engine/halvex/tags/ReadOnlyFileTags.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ValueConverter.h"

#include <QDateTime>
#include <QLocale>

namespace corvelle {

namespace {

// The value of `name` read by the converter of `item`. A file ExifTool cannot write shows its own
// tag of the name (an MP3's ID3 Title in the Title column), as the Tags section's rows do.
QVariant tagObjectValue(const halvex::TagEditor& editor, const ostrak::TagName& name, const ostrak::TagItem& item)
{
    std::optional<QString> value = editor.currentValue(name);
    if (!value) {
        if (const auto own = halvex::ReadOnlyFileTags::of(editor).standIn(name))
            value = editor.currentValue(*own);
    }
    if (!value)
        return {};
    return ostrak::ValueConverter(item).objectValueFromStringValue(value);
}

QVariant tagObjectValue(const halvex::TagEditor& editor, const ostrak::TagItem& item)
{
    return tagObjectValue(editor, item.tagName(), item);
}

} // namespace

FileTableColumn FileTagValueTableCellView::makeTagValueTableColumn(const QString& identifier,
                                                                   const ostrak::TagItem& item)
{
    return FileTableColumn::fixed(identifier, 150, item.title());
}

FileTableColumn FileTagValueTableCellView::makeDateTimeTableColumn(const QString& identifier, const ostrak::TagItem& item)
{
    FileTableColumn column = makeTagValueTableColumn(identifier, item);
    // Two-digit day, month and hour, and an afternoon hour where the clock has twelve; a digit to
    // spare for a zone whose name is longer in summer ("GMT+1", "GMT+2", "GMT+10").
    column.sample = dateDisplayText(item, QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58))).value_or(QString())
                    + QLatin1Char('0');
    return column;
}

QString FileTagValueTableCellView::plainText(const halvex::TagEditor& editor, const ostrak::TagItem& item)
{
    const QVariant value = tagObjectValue(editor, item);
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return QStringLiteral("-");
    return value.toString();
}

QString FileTagValueTableCellView::dateTimeText(const halvex::TagEditor& editor, const ostrak::TagItem& item)
{
    return dateTimeText(editor, item.tagName(), item);
}

QString FileTagValueTableCellView::dateTimeText(const halvex::TagEditor& editor, const ostrak::TagName& name,
                                                const ostrak::TagItem& item)
{
    const QVariant value = tagObjectValue(editor, name, item);
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return QStringLiteral("-");
    // As the Tags section's row shows it: on the computer's clock, its zone named.
    return dateDisplayText(item, value.toDateTime()).value_or(QStringLiteral("-"));
}

} // namespace corvelle
