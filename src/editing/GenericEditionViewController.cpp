/*
 * Gives the value editors their common behaviour: the texts that describe a tag row or a preset
 * entry, one-time loading of the view, and the flag that tells the host of changes. The static
 * methods need no editor, and an editor can build on their result and replace only the item or
 * mode. An instance is set up by loadView(), after which each load starts by clearing the change
 * flag. User edits reach the host through markValueChanged() and setHasValueChanges(), which calls
 * the handler.
 */
#include "editing/GenericEditionViewController.h"

#include "editing/ValueDisplayTexts.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

GenericEditionViewController::GenericEditionViewController(QWidget* parent)
    : QWidget(parent)
{
}

GenericEditionViewController::~GenericEditionViewController() = default;

ContentValue GenericEditionViewController::contentValue(const halvex::TagValueTableRowValue& row)
{
    ContentValue value;
    value.title = row.tagItem().title();
    value.alternateTitle = row.tagItem().tagName().rawValue();
    value.notes = tagNote(row.tagItem().tagName());
    // The row itself travels with its display value, so whoever receives the value can get back to
    // the row.
    value.source = QVariant::fromValue(row);
    switch (row.valueState()) {
    case halvex::TagValueTableRowValue::ValueState::single:
        value.item = ContentValue::Item::text(row.valueText());
        break;
    case halvex::TagValueTableRowValue::ValueState::multiple:
        value.item = ContentValue::Item::text(localizedString(QStringLiteral("EditionViewTagMuliValueTitle")));
        value.mode = ContentValue::Mode::placeholder;
        break;
    // Any state other than single or multiple counts as no value, and is dimmed as well so that it
    // differs from the placeholder for several values.
    default:
        value.item = ContentValue::Item::text(localizedString(QStringLiteral("EditionViewTagNoValueTitle")));
        value.mode = ContentValue::Mode::placeholder | ContentValue::Mode::dimmed;
        break;
    }
    if (!row.isWritable())
        value.subtitle = notWritableReason(row);
    // The edited mark is added to the modes set above, so a row edited to hold no value is
    // placeholder, dimmed and edited at once.
    if (row.isEdited())
        value.mode.insert(ContentValue::Mode::edited);
    return value;
}

QString GenericEditionViewController::notWritableReason(const halvex::TagValueTableRowValue& row)
{
    // A file ExifTool cannot write is the reason when it is the only one: every file is of such
    // a type, or the tag could be written into the others.
    if (const auto& file = row.readOnlyFile()) {
        if (!file->othersWritable)
            return localizedString(QStringLiteral("EditionViewFileTypeNotWritableTitle"), {file->typeName});
        // Reached when other files could take the tag. If the tag itself is writable, this one
        // file is to blame and is named; if not, the file is not the only reason and the text
        // below blames the tag.
        if (row.tagItem().isWritable())
            return localizedString(QStringLiteral("EditionViewFileNotWritableTitle"), {file->fileName, file->typeName});
    }
    return localizedString(QStringLiteral("EditionViewTagCannotBeEditedTitle"));
}

QList<FlatPresetEdition> GenericEditionViewController::supportedPresetEditions()
{
    return FlatPresetEdition::allCases();
}

bool GenericEditionViewController::supportsInsertion()
{
    return false;
}

ContentValue GenericEditionViewController::presetEditionContentValue(const PresetEditionRowValue& row)
{
    using Kind = halvex::PresetEdition::Kind;
    using Insertion = halvex::PresetValueInsertion;
    ContentValue value;
    value.title = row.tagItem.title();
    value.alternateTitle = row.tagItem.tagName().rawValue();
    value.source = QVariant::fromValue(row);
    // Every kind of edition starts as a placeholder, since the text describes an operation and not
    // a value. An editor that shows a real value clears this, as EnumEditionViewController does
    // for custom values.
    value.mode = ContentValue::Mode::placeholder;

    // Picks one of three text keys by where the new text goes. Raw formatting with append, for
    // instance, ends at "PresetEditionTagCopyRawAppend".
    const auto byInsertion = [](Insertion insertion, const char* replace, const char* prepend, const char* append) {
        switch (insertion) {
        case Insertion::prepend:
            return QString::fromLatin1(prepend);
        case Insertion::append:
            return QString::fromLatin1(append);
        case Insertion::replace:
            break;
        }
        // Replace leaves the switch and ends here, so the lambda returns a key for any value of
        // insertion.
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
        // The settings are dereferenced without a check: this relies on an edition of this kind
        // carrying them. The two cases below rely on the same for their own settings.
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

// Kept out of the constructor because setupViews() and startObserving() are virtual: while the
// base is being constructed, the overrides of the derived editor would not be called.
void GenericEditionViewController::loadView()
{
    if (viewLoaded_)
        return;
    // Set before the two calls, so that a loadView() made from within them returns at once instead
    // of setting up twice.
    viewLoaded_ = true;
    setupViews();
    startObserving();
}

void GenericEditionViewController::resetValue()
{
    setHasValueChanges(false);
}

void GenericEditionViewController::setHasValueChanges(bool changed)
{
    // Only a flip gets past this line: three edits in a row run the handler once, and a reset of
    // an unchanged editor does not run it.
    if (hasValueChanges_ == changed)
        return;
    // Stored before the handler runs, so a handler that asks hasValueChanges() reads the new
    // state.
    hasValueChanges_ = changed;
    changesHandler_();
}

void GenericEditionViewController::setChangesHandler(std::function<void()> handler)
{
    // An empty handler becomes one that does nothing, since calling an empty std::function throws
    // and setHasValueChanges() calls it unchecked.
    changesHandler_ = handler ? std::move(handler) : [] {};
}

void GenericEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>&)
{
    // The base has nowhere to show the entry and only clears the change flag; an editor that shows
    // values overrides this and resets as well, so that loading does not count as an edit.
    resetValue();
}

void GenericEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>&)
{
    resetValue();
}

void GenericEditionViewController::setVerticalLayout(bool)
{
}

void GenericEditionViewController::markValueChanged()
{
    setHasValueChanges(true);
}

void GenericEditionViewController::cancelHostEdition()
{
    Q_EMIT cancelEditionRequested();
}

void GenericEditionViewController::validateHostEdition()
{
    Q_EMIT validateEditionRequested();
}

QList<FlatPresetEdition> GenericEditionViewController::presetEditionsWithout(const QList<FlatPresetEdition>& removed)
{
    // Starts from the full list and takes entries out, so the order of allCases() is kept and an
    // entry to remove that is not in it is ignored.
    QList<FlatPresetEdition> editions = FlatPresetEdition::allCases();
    for (const FlatPresetEdition edition : removed)
        editions.removeOne(edition);
    return editions;
}

QList<FlatPresetEdition> GenericEditionViewController::presetEditionsWithoutTextOperations()
{
    return presetEditionsWithout({FlatPresetEdition::lowercaseText, FlatPresetEdition::uppercaseText,
                                  FlatPresetEdition::capitalizeText, FlatPresetEdition::sortInAscendingOrder,
                                  FlatPresetEdition::sortInDescendingOrder});
}

std::optional<halvex::UseCustomValueSettings> GenericEditionViewController::customValue(const PresetEditionRowValue& row)
{
    // Empty when the edition sets no custom value, so an editor can test and read the settings in
    // one step.
    return row.edition.customValueSettings();
}

} // namespace corvelle
