#include "editionmodel/ContentValueFactory.h"

#include "editionmodel/FlatPresetEdition.h"
#include "editionmodel/ValueDisplayTexts.h"
#include "engine/halvex/dates/DateEdition.h"
#include "engine/ostrak/ValueConverter.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

namespace {

using ValueState = halvex::TagValueTableRowValue::ValueState;

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// Why the row cannot be written: the type of a file ExifTool cannot write, naming the file when
// others could be, else the tag itself.
QString notWritableReason(const halvex::TagValueTableRowValue& row)
{
    // A file ExifTool cannot write is the reason when it is the only one: every file is of such
    // a type, or the tag could be written into the others.
    if (const auto& file = row.readOnlyFile()) {
        if (!file->othersWritable)
            return localizedString(QStringLiteral("EditionViewFileTypeNotWritableTitle"), {file->typeName});
        if (row.tagItem().isWritable())
            return localizedString(QStringLiteral("EditionViewFileNotWritableTitle"), {file->fileName, file->typeName});
    }
    return localizedString(QStringLiteral("EditionViewTagCannotBeEditedTitle"));
}

ContentValue genericTagRow(const halvex::TagValueTableRowValue& row)
{
    ContentValue value;
    value.title = row.tagItem().title();
    value.alternateTitle = row.tagItem().tagName().rawValue();
    value.notes = tagNote(row.tagItem().tagName());
    value.source = QVariant::fromValue(row);
    switch (row.valueState()) {
    case ValueState::single:
        value.item = ContentValue::Item::text(row.valueText());
        break;
    case ValueState::multiple:
        value.item = ContentValue::Item::text(localizedString(QStringLiteral("EditionViewTagMuliValueTitle")));
        value.mode = ContentValue::Mode::placeholder;
        break;
    default:
        value.item = ContentValue::Item::text(localizedString(QStringLiteral("EditionViewTagNoValueTitle")));
        value.mode = ContentValue::Mode::placeholder | ContentValue::Mode::dimmed;
        break;
    }
    if (!row.isWritable()) {
        value.subtitle = notWritableReason(row);
        // The value of a file ExifTool cannot write may be its own tag's, of another group.
        if (row.valueSource() && row.valueState() == ValueState::single)
            value.subtitle = localizedString(QStringLiteral("EditionViewValueSourceTitle"),
                                             {row.valueSource()->rawValue(), *value.subtitle});
    }
    if (row.isEdited())
        value.mode.insert(ContentValue::Mode::edited);
    return value;
}

ContentValue genericPresetEntry(const PresetEditionRowValue& row)
{
    using Kind = halvex::PresetEdition::Kind;
    using Insertion = halvex::PresetValueInsertion;
    ContentValue value;
    value.title = row.tagItem.title();
    value.alternateTitle = row.tagItem.tagName().rawValue();
    value.source = QVariant::fromValue(row);
    value.mode = ContentValue::Mode::placeholder;

    const auto byInsertion = [](Insertion insertion, const char* replace, const char* prepend, const char* append) {
        switch (insertion) {
        case Insertion::prepend:
            return QString::fromLatin1(prepend);
        case Insertion::append:
            return QString::fromLatin1(append);
        case Insertion::replace:
            break;
        }
        return QString::fromLatin1(replace);
    };

    QString text;
    switch (row.edition.kind()) {
    case Kind::keepCurrentValue:
        text = localizedString(QStringLiteral("PresetEditionKeepCurrentValue"));
        value.mode.insert(ContentValue::Mode::dimmed);
        break;
    case Kind::useCustomAction:
        text = FlatPresetEdition::fromPresetEdition(row.edition).title();
        break;
    case Kind::copyTagValue: {
        const halvex::CopyTagValueSettings settings = *row.edition.copyTagValueSettings();
        const QString key = settings.formatter == halvex::CopyTagValueSettings::Formatter::raw
            ? byInsertion(settings.insertion, "PresetEditionTagCopyRawReplace", "PresetEditionTagCopyRawPrepend",
                          "PresetEditionTagCopyRawAppend")
            : byInsertion(settings.insertion, "PresetEditionTagCopyPrettyReplace", "PresetEditionTagCopyPrettyPrepend",
                          "PresetEditionTagCopyPrettyAppend");
        text = localizedString(key, {settings.tagName.rawValue()});
        break;
    }
    case Kind::useCustomValue: {
        const halvex::UseCustomValueSettings settings = *row.edition.customValueSettings();
        text = localizedString(byInsertion(settings.insertion, "PresetEditionReplaceCustomValue",
                                           "PresetEditionPrependCustomValue", "PresetEditionAppendCustomValue"),
                               {settings.value});
        break;
    }
    case Kind::searchAndReplace: {
        const halvex::SearchAndReplaceSettings settings = *row.edition.searchAndReplaceSettings();
        text = localizedString(QStringLiteral("PresetEditionFindAndReplaceActionLabel"),
                               {settings.searchString, settings.replaceString});
        break;
    }
    }
    value.item = ContentValue::Item::text(text);
    return value;
}

// A custom value of a text kind: the value boxed under its insertion's label; an empty value
// removes the current one, or keeps it when prepended or appended.
void describeCustomValue(ContentValue& value, const halvex::UseCustomValueSettings& settings,
                         const ContentValue::Item& valueItem)
{
    using Insertion = halvex::PresetValueInsertion;
    if (settings.value.isEmpty()) {
        if (settings.insertion == Insertion::replace) {
            value.item = ContentValue::Item::text(localizedString(QStringLiteral("PresetEditionRemoveCurrentValue")));
            value.mode = ContentValue::Mode::placeholder;
        } else {
            value.item = ContentValue::Item::text(localizedString(QStringLiteral("PresetEditionKeepCurrentValue")));
            value.mode = ContentValue::Mode::placeholder | ContentValue::Mode::dimmed;
        }
        return;
    }
    QString labelKey = QStringLiteral("PresetEditionReplaceTextActionLabel");
    if (settings.insertion == Insertion::prepend)
        labelKey = QStringLiteral("PresetEditionPrependTextActionLabel");
    else if (settings.insertion == Insertion::append)
        labelKey = QStringLiteral("PresetEditionAppendTextActionLabel");
    const QString label = localizedString(labelKey);
    value.item = valueItem.kind() == ContentValue::Item::Kind::words ? ContentValue::Item::words(label, valueItem.wordList())
                                                                     : ContentValue::Item::action(label, valueItem.text());
    value.mode = 0;
}

// The single value of a row shown as `display` reads it, the stored text where it cannot.
ContentValue singleValueShown(const halvex::TagValueTableRowValue& row,
                              std::optional<QString> (*display)(const ostrak::TagItem&, const QString&))
{
    ContentValue value = genericTagRow(row);
    if (row.valueState() == ValueState::single)
        value.item = ContentValue::Item::text(display(row.tagItem(), row.valueText()).value_or(row.valueText()));
    return value;
}

// An empty custom value of a kind picked or typed as a value of its own (a choice, a country, a
// number, a date, a yes-or-no) is no value chosen: applying it keeps the tag's value, and the
// entry says so.
bool showsNoValueChosen(ContentValue& value, const halvex::UseCustomValueSettings& settings)
{
    if (!settings.value.isEmpty())
        return false;
    value.item = ContentValue::Item::text(localizedString(QStringLiteral("PresetEditionNoValueChosen")));
    value.mode = ContentValue::Mode::placeholder | ContentValue::Mode::dimmed;
    return true;
}

// The custom value of an entry shown as `display` reads it, the stored text where it cannot.
ContentValue customValueShown(const PresetEditionRowValue& row,
                              std::optional<QString> (*display)(const ostrak::TagItem&, const QString&))
{
    ContentValue value = genericPresetEntry(row);
    if (const auto settings = row.edition.customValueSettings(); settings && !showsNoValueChosen(value, *settings)) {
        value.item = ContentValue::Item::text(display(row.tagItem, settings->value).value_or(settings->value));
        value.mode = 0;
    }
    return value;
}

std::optional<QString> choiceDescription(const ostrak::TagItem& tagItem, const QString& value)
{
    return tagItem.descriptionOfValue(value);
}

std::optional<QString> storedChoiceDescription(const ostrak::TagItem& tagItem, const QString& value)
{
    return tagItem.descriptionOfValue(storedChoiceValue(tagItem, value));
}

// A yes-or-no value in the words of its editor ("Yes", "No"), as a choice reads on its own; a
// value that is neither keeps its own text.
std::optional<QString> yesNoText(const ostrak::TagItem& tagItem, const QString& value)
{
    const QVariant typed = tagItem.converter().typedValueFromStringValue(value);
    if (typed.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return capitalized(yesNoDisplayText(tagItem, value));
}

std::optional<QString> dateText(const ostrak::TagItem& tagItem, const QString& value)
{
    // A date that cannot be read shows nothing rather than its stored form.
    return dateDisplayText(tagItem, value).value_or(QString());
}

ContentValue textTagRow(const halvex::TagValueTableRowValue& row)
{
    ContentValue value = genericTagRow(row);
    if (row.valueState() == ValueState::single) {
        const QString text = row.tagItem().converter().stringValueFromStringValue(row.valueText()).value_or(row.valueText());
        // A value that cannot be written is plain text: a box would look like a field to type in.
        value.item = row.isWritable() ? ContentValue::Item::action(std::nullopt, text) : ContentValue::Item::text(text);
    }
    return value;
}

ContentValue keywordTagRow(const halvex::TagValueTableRowValue& row)
{
    ContentValue value = genericTagRow(row);
    if (row.valueState() == ValueState::single) {
        // The file's own items: the printed text cannot tell "dawn, mist" from two words.
        const QStringList words = row.valueItems() ? *row.valueItems()
                                                   : keywordList(row.tagItem(), row.valueText()).value_or(QStringList());
        // Boxed words look like a field to type in: a list that cannot be written is plain text.
        value.item = row.isWritable() ? ContentValue::Item::words(std::nullopt, words)
                                      : ContentValue::Item::text(words.join(QStringLiteral(", ")));
    }
    return value;
}

ContentValue imageTagRow(const halvex::TagValueTableRowValue& row)
{
    ContentValue value = genericTagRow(row);
    if (row.valueState() == ValueState::single) {
        // A file is read without its binary data: ExifTool's size note stands for the picture.
        const QString text = row.valueText();
        // A picture deleted by an edit not saved yet: the row reads as one without a picture,
        // marked as edited.
        if (text.isEmpty()) {
            value.item = ContentValue::Item::text(localizedString(QStringLiteral("EditionViewTagNoValueTitle")));
            value.mode.insert(ContentValue::Mode::placeholder | ContentValue::Mode::dimmed);
            return value;
        }
        const bool image = text.startsWith(base64ValuePrefix) || ostrak::ValueConverter::isBinaryPlaceholder(text);
        value.item = ContentValue::Item::text(localizedString(image ? QStringLiteral("B64ImageBase64ImageFormat")
                                                                    : QStringLiteral("B64ImageUnknownImageFormat")));
    }
    return value;
}

ContentValue textPresetEntry(const PresetEditionRowValue& row)
{
    ContentValue value = genericPresetEntry(row);
    if (const auto settings = row.edition.customValueSettings())
        describeCustomValue(value, *settings, ContentValue::Item::action(std::nullopt, settings->value));
    return value;
}

ContentValue keywordPresetEntry(const PresetEditionRowValue& row)
{
    ContentValue value = genericPresetEntry(row);
    if (const auto settings = row.edition.customValueSettings()) {
        const QStringList words = settings->items ? *settings->items
                                                  : keywordList(row.tagItem, settings->value).value_or(QStringList());
        describeCustomValue(value, *settings, ContentValue::Item::words(std::nullopt, words));
        // Word lists take their own labels.
        if (value.item.kind() == ContentValue::Item::Kind::words) {
            QString key = QStringLiteral("PresetEditionReplaceWordsActionLabel");
            if (settings->insertion == halvex::PresetValueInsertion::prepend)
                key = QStringLiteral("PresetEditionPrependWordsActionLabel");
            else if (settings->insertion == halvex::PresetValueInsertion::append)
                key = QStringLiteral("PresetEditionAppendWordsActionLabel");
            value.item = ContentValue::Item::words(localizedString(key), words);
        }
    }
    return value;
}

ContentValue booleanPresetEntry(const PresetEditionRowValue& row)
{
    ContentValue value = genericPresetEntry(row);
    if (const auto settings = row.edition.customValueSettings(); settings && !showsNoValueChosen(value, *settings)) {
        QString text = yesNoDisplayText(row.tagItem, settings->value);
        // Each word starts with a capital, as a choice reads on its own.
        bool startOfWord = true;
        for (QChar& character : text) {
            if (startOfWord && character.isLetter())
                character = character.toUpper();
            startOfWord = character.isSpace();
        }
        value.item = ContentValue::Item::text(text);
        value.mode = 0;
    }
    return value;
}

ContentValue imagePresetEntry(const PresetEditionRowValue& row)
{
    ContentValue value = genericPresetEntry(row);
    if (const auto settings = row.edition.customValueSettings()) {
        value.item = ContentValue::Item::text(capitalized(localizedString(
            settings->value.trimmed().isEmpty() ? QStringLiteral("KeywordStateYes") : QStringLiteral("KeywordStateNo"))));
        value.mode = 0;
    }
    return value;
}

ContentValue datePresetEntry(const PresetEditionRowValue& row)
{
    ContentValue value = genericPresetEntry(row);
    const auto settings = row.edition.customValueSettings();
    if (!settings || showsNoValueChosen(value, *settings))
        return value;
    const auto edition = halvex::DateEdition::fromDescription(settings->value);
    if (!edition) {
        // A date kept as the tag stores it (Save Tags as Preset keeps the file's value) shows as
        // the Tags section's row shows it, on the computer's clock; other text as it stands.
        if (const auto shown = dateDisplayText(row.tagItem, settings->value); shown && !shown->isEmpty()) {
            value.item = ContentValue::Item::text(*shown);
            value.mode = 0;
        } else {
            value.item = ContentValue::Item::text(settings->value);
            value.mode = ContentValue::Mode::placeholder;
        }
    } else if (edition->kind() == halvex::DateEdition::Kind::select) {
        const auto date = edition->values() ? edition->values()->date() : std::nullopt;
        value.item = ContentValue::Item::text(dateDisplayText(row.tagItem, date).value_or(settings->value));
    } else {
        const halvex::LocalizedText description = edition->localizedDescription();
        value.item = ContentValue::Item::text(localizedString(description.key, description.arguments));
    }
    return value;
}

} // namespace

ContentValue ContentValueFactory::tagRow(EditionKind kind, const halvex::TagValueTableRowValue& row)
{
    switch (kind) {
    case EditionKind::keyword:
        return keywordTagRow(row);
    case EditionKind::text:
        return textTagRow(row);
    case EditionKind::enumeration:
        return singleValueShown(row, &storedChoiceDescription);
    case EditionKind::speed:
        return singleValueShown(row, &fractionDisplayText);
    case EditionKind::country:
        return singleValueShown(row, &countryDisplayText);
    case EditionKind::number:
        return singleValueShown(row, &numberDisplayText);
    case EditionKind::dateTime:
    case EditionKind::dateTimeAction:
        return singleValueShown(row, &dateText);
    case EditionKind::imageB64:
        return imageTagRow(row);
    case EditionKind::boolean:
        return singleValueShown(row, &yesNoText);
    case EditionKind::unknown:
    case EditionKind::notWritable:
        break;
    }
    return genericTagRow(row);
}

ContentValue ContentValueFactory::presetEntry(EditionKind kind, const PresetEditionRowValue& row)
{
    switch (kind) {
    case EditionKind::keyword:
        return keywordPresetEntry(row);
    case EditionKind::text:
        return textPresetEntry(row);
    case EditionKind::enumeration:
        return customValueShown(row, &choiceDescription);
    case EditionKind::speed:
        return customValueShown(row, &fractionDisplayText);
    case EditionKind::country:
        return customValueShown(row, &countryDisplayText);
    case EditionKind::number:
        return customValueShown(row, &numberDisplayText);
    case EditionKind::boolean:
        return booleanPresetEntry(row);
    case EditionKind::dateTime:
    case EditionKind::dateTimeAction:
        return datePresetEntry(row);
    case EditionKind::imageB64:
        return imagePresetEntry(row);
    case EditionKind::unknown:
    case EditionKind::notWritable:
        break;
    }
    return genericPresetEntry(row);
}

} // namespace corvelle
