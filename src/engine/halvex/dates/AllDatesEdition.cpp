#include "engine/halvex/dates/AllDatesEdition.h"

#include "engine/halvex/dates/TagEditorDates.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEditor.h"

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

} // namespace

bool AllDatesEdition::update(TagEditor& editor, const DateEdition& edition, int* refused,
                             QList<std::pair<ostrak::TagName, QString>>* notHeld)
{
    const EditionManager::Scope oneEdition;
    bool changed = false;
    int left = 0;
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
        if (edition.values() && date && date->isValid() && !edition.editedValue(current))
            ++left;
        changed = editDate(editor, edition, item) || changed;
    }
    if (refused)
        *refused = left;
    return changed;
}

bool AllDatesEdition::sync(TagEditor& editor, const ostrak::TagName& chosen)
{
    const EditionManager::Scope oneEdition;
    const ostrak::TagName source = SaveArguments::withoutCopyNumber(chosen);
    if (!editor.currentValue(source))
        return false;
    bool changed = false;
    for (const ostrak::TagItem& item : dateItems(editor)) {
        // A movie's date that was never set holds no date to bring in line: it stays unset, as a
        // date the file does not hold stays absent.
        if (item.tagName() == source || DateText::isUnsetText(editor.currentValue(item.tagName()).value_or(QString())))
            continue;
        changed = copyDate(editor, source, item.tagName()) || changed;
    }
    return changed;
}

} // namespace halvex
