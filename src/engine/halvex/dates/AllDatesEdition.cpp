#include "engine/halvex/dates/AllDatesEdition.h"

#include "engine/halvex/dates/TagEditorDates.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagValueMarker.h"

namespace halvex {

namespace {

// The date tags of the editor, by their written names (without ExifTool's copy numbers), once each.
QList<ostrak::TagItem> dateItems(const TagEditor& editor)
{
    QList<ostrak::TagItem> items;
    QSet<ostrak::TagName> seen;
    for (const ostrak::TagName& stored : editor.tagNames()) {
        const ostrak::TagName name = SaveArguments::withoutCopyNumber(stored);
        if (seen.contains(name))
            continue;
        seen.insert(name);
        const auto item = name.item();
        if (item && isEditableDateTag(*item))
            items.append(*item);
    }
    return items;
}

// The date tags an update reaches: a tag holding a date in part that cannot take a component
// the edition gives is left out, named in `notHeld`; `left` counts the dates the edition cannot
// make into one.
QList<ostrak::TagItem> updatedItems(const TagEditor& editor, const DateEdition& edition, int* left,
                                    QList<std::pair<ostrak::TagName, QString>>* notHeld)
{
    QList<ostrak::TagItem> items;
    for (const ostrak::TagItem& item : dateItems(editor)) {
        const std::optional<QString> current = editor.currentValue(item.tagName());
        if (const std::optional<QString> component = edition.componentNotHeld(current)) {
            // A tag of dates alone holds no time to set: the time is no part of it.
            const bool timeOfDateOnly = *component != u"day"
                && (item.type() == ostrak::TagType::PartialDate || item.type() == ostrak::TagType::DigitsDate);
            if (!timeOfDateOnly) {
                if (notHeld)
                    notHeld->append({item.tagName(), *component});
                continue;
            }
        }
        const std::optional<DateText> date = DateText::parse(current.value_or(QString()));
        if (left && edition.values() && date && date->isValid() && !edition.editedValue(current))
            ++*left;
        items.append(item);
    }
    return items;
}

// The dates a synchronisation copies the chosen tag into; none when the file lacks it.
QList<ostrak::TagName> syncedNames(const TagEditor& editor, const ostrak::TagName& source)
{
    QList<ostrak::TagName> names;
    if (!editor.currentValue(source))
        return names;
    for (const ostrak::TagItem& item : dateItems(editor)) {
        // A movie's date that was never set holds no date to bring in line: it stays unset, as a
        // date the file does not hold stays absent.
        if (item.tagName() == source || DateText::isUnsetText(editor.currentValue(item.tagName()).value_or(QString())))
            continue;
        names.append(item.tagName());
    }
    return names;
}

void addPlanned(AllDatesEdition::Planned& planned, const ostrak::TagName& name, const std::optional<QString>& value)
{
    if (value && !tagValueMarker(value))
        planned.append({name, *value});
}

} // namespace

bool AllDatesEdition::update(TagEditor& editor, const DateEdition& edition, int* refused,
                             QList<std::pair<ostrak::TagName, QString>>* notHeld)
{
    const EditionManager::Scope oneEdition;
    bool changed = false;
    int left = 0;
    for (const ostrak::TagItem& item : updatedItems(editor, edition, &left, notHeld))
        changed = editDate(editor, edition, item) || changed;
    if (refused)
        *refused = left;
    return changed;
}

AllDatesEdition::Planned AllDatesEdition::plannedUpdate(const TagEditor& editor, const DateEdition& edition)
{
    Planned planned;
    for (const ostrak::TagItem& item : updatedItems(editor, edition, nullptr, nullptr))
        addPlanned(planned, item.tagName(), editedDate(editor, edition, item));
    return planned;
}

bool AllDatesEdition::sync(TagEditor& editor, const ostrak::TagName& chosen)
{
    const EditionManager::Scope oneEdition;
    const ostrak::TagName source = SaveArguments::withoutCopyNumber(chosen);
    bool changed = false;
    for (const ostrak::TagName& name : syncedNames(editor, source))
        changed = copyDate(editor, source, name) || changed;
    return changed;
}

AllDatesEdition::Planned AllDatesEdition::plannedSync(const TagEditor& editor, const ostrak::TagName& chosen)
{
    const ostrak::TagName source = SaveArguments::withoutCopyNumber(chosen);
    Planned planned;
    for (const ostrak::TagName& name : syncedNames(editor, source))
        addPlanned(planned, name, copiedDate(editor, source, name));
    return planned;
}

} // namespace halvex
