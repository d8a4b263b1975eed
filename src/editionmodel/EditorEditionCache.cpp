/*
 * Answers what can be done with the tags being edited and turns each change into a task for the
 * shared task manager. Questions and changes alike go through valueSet(), so narrowing the
 * filtered set narrows what they cover. A change makes its checks at the time of the call, then
 * queueEdition() puts the editors and tag items into a closure that runs later. A true result from
 * a writing operation therefore means that the edition was queued, not that it has been written.
 */
#include "editionmodel/EditorEditionCache.h"

#include "editionmodel/EditionKindTraits.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagValueMarker.h"

#include <functional>
#include <memory>

#include <algorithm>

namespace corvelle {

namespace {

using Edition = std::function<void(const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems)>;

QList<ostrak::TagName> tagNamesOf(const QList<ostrak::TagItem>& tagItems)
{
    QList<ostrak::TagName> names;
    names.reserve(tagItems.size());
    for (const ostrak::TagItem& item : tagItems)
        names.append(item.tagName());
    return names;
}

// One unlabelled edition task over the whole set: the closure runs once and edits every editor
// of the captured list together.
void queueEdition(const std::optional<EditorEditionCache::ValueSet>& valueSet, Edition edition)
{
    // Without a set no task is added; the apply operations rely on this, as they do not check for
    // a set themselves.
    if (!valueSet)
        return;
    const halvex::TagEditorList editors(valueSet->editors());
    const QList<ostrak::TagItem> tagItems = valueSet->tagItems();
    auto task = std::make_shared<halvex::EditionTask>(
        [editors, tagItems, edition = std::move(edition)] { edition(editors, tagItems); });
    halvex::TaskManager::shared().add(task);
}

// Gives each tag the same marker and hands them all over in one setValues() call.
void setEveryTag(const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems,
                 const std::optional<QString>& marker)
{
    halvex::TagEditorList::Values values;
    for (const ostrak::TagItem& item : tagItems)
        values.insert(item.tagName(), marker);
    editors.setValues(values);
}


} // namespace

// Both sets start equal, so the mixed test sees the full set. If the tags need different editors,
// the filtered set is dropped and valueSet() falls back to the original: a plain text tag beside a
// boolean tag stays mixed, and firstStep() gives tagSelection, until setFilteredValueSet()
// supplies a subset of one kind.
EditorEditionCache::EditorEditionCache(const std::optional<ValueSet>& valueSet)
    : originalValueSet_(valueSet), filteredValueSet_(valueSet)
{
    if (hasMixedEditionTypes())
        filteredValueSet_.reset();
}

const std::optional<EditorEditionCache::ValueSet>& EditorEditionCache::valueSet() const
{
    // The result refers to a member, so a later setFilteredValueSet() can change or empty it. With
    // neither set present it is the empty original.
    return filteredValueSet_ ? filteredValueSet_ : originalValueSet_;
}

bool EditorEditionCache::hasMixedEditionTypes() const
{
    const std::optional<ValueSet>& set = valueSet();
    if (!set || set->tagItems().isEmpty())
        return false;
    const QList<ostrak::TagItem>& items = set->tagItems();
    // One difference from the first tag is enough to make the set mixed; a single tag skips the
    // loop and is not mixed.
    const EditionKind first = EditionKindTraits::editionViewControllerKind(items.first());
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (EditionKindTraits::editionViewControllerKind(items.at(i)) != first)
            return true;
    }
    return false;
}

bool EditorEditionCache::hasSingleValue() const
{
    const std::optional<ValueSet>& set = valueSet();
    return set && set->commonValue().kind() == halvex::MultiValuedString::Kind::single;
}

bool EditorEditionCache::hasDateTimeTags() const
{
    const std::optional<ValueSet>& set = valueSet();
    return set && std::any_of(set->tagItems().cbegin(), set->tagItems().cend(),
                              [](const ostrak::TagItem& item) { return item.type().isDateTimeOrPartial(); });
}

bool EditorEditionCache::isWritable() const
{
    const std::optional<ValueSet>& set = valueSet();
    return set && set->isWritable();
}

bool EditorEditionCache::canCut() const
{
    // hasSingleValue() is false without a set, so it must come before valueSet() is dereferenced.
    // A missing text is tested as a null string.
    return hasSingleValue() && isWritable()
           && !halvex::DateText::isUnsetText(valueSet()->commonValue().value().value_or(QString()));
}

bool EditorEditionCache::copyValues() const
{
    return hasSingleValue() && halvex::TagPasteboard::shared().setCommonValue(*valueSet());
}

bool EditorEditionCache::cutValues() const
{
    // The copy comes before the clearing, and a refused copy ends the cut, so the tags keep their
    // values.
    if (!canCut() || !copyValues())
        return false;
    queueEdition(valueSet(), [](const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems) {
        editors.setValue(halvex::TagValueClear, tagNamesOf(tagItems));
    });
    return true;
}

bool EditorEditionCache::canPaste() const
{
    // isWritable() is false without a set, which guards the dereference after it.
    return isWritable() && halvex::TagPasteboard::shared().canPasteInto(valueSet()->tagItems());
}

bool EditorEditionCache::pasteValues() const
{
    if (!canPaste())
        return false;
    // The text is read when the task runs, so that a copy queued before this paste is seen.
    queueEdition(valueSet(), [](const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems) {
        // The trailing parentheses invoke the returned callable at once. It must not be kept for
        // later, since it refers to the editors and tagItems of this closure. The tags are matched
        // to the copied value again here, as the pasteboard may have changed since canPaste().
        halvex::TagPasteboard::shared().pasteTextWhenRun([&](const halvex::TagPasteboard::CopiedText& copied) {
            // A picture goes into picture tags alone, a text into the others.
            editors.setEnteredValue(copied.text, copied.items, halvex::TagPasteboard::tagsTaking(copied, tagItems));
        })();
    });
    return true;
}

void EditorEditionCache::applyValue(const std::optional<QString>& text) const
{
    // An absent text changes nothing here, while applyRawValue() passes it on to delete the tags.
    // An empty string counts as a text and is queued.
    if (!text)
        return;
    queueEdition(valueSet(), [text = *text](const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems) {
        editors.setEnteredValue(text, std::nullopt, tagItems);
    });
}

void EditorEditionCache::applyValues(const QStringList& items) const
{
    queueEdition(valueSet(), [items](const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems) {
        // Both forms are passed: for the items "a, b" and "c" the text is "a, b, c", but the list
        // still has two entries, where splitting the text at its commas would give three.
        editors.setEnteredValue(items.join(QStringLiteral(", ")), items, tagItems);
    });
}

void EditorEditionCache::applyRawValue(const std::optional<QString>& text) const
{
    queueEdition(valueSet(), [text](const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems) {
        editors.setRawValue(text, tagItems);
    });
}

bool EditorEditionCache::restoreValues() const
{
    // Also ends the call when there is no set, so true is answered only after queueEdition() had
    // one to work on.
    if (!isWritable())
        return false;
    queueEdition(valueSet(), [](const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems) {
        setEveryTag(editors, tagItems, halvex::TagValueRestore);
    });
    return true;
}

bool EditorEditionCache::clearValues() const
{
    if (!isWritable())
        return false;
    queueEdition(valueSet(), [](const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems) {
        setEveryTag(editors, tagItems, halvex::TagValueClear);
    });
    return true;
}

bool EditorEditionCache::forceValues() const
{
    if (!isWritable())
        return false;
    queueEdition(valueSet(), [](const halvex::TagEditorList& editors, const QList<ostrak::TagItem>& tagItems) {
        editors.forceValues(tagNamesOf(tagItems));
    });
    return true;
}

} // namespace corvelle
