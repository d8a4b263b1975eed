/*
 * Keeps one entry per changed editor, with the names changed in it, and answers questions about
 * them. Entries stand in the order the editors were first added, and a hash from the editor's
 * address to its position finds them. Editors are matched by address alone.
 */
#include "engine/halvex/tags/HistoryEdition.h"

#include "engine/halvex/tags/LocationTagNames.h"
#include "engine/halvex/tags/TagEditor.h"

#include <QSet>

#include <algorithm>

namespace halvex {

void HistoryEdition::add(const TagEditor& editor, const QList<ostrak::TagName>& tagNames)
{
    auto found = entryIndexes_.constFind(&editor);
    if (found == entryIndexes_.constEnd()) {
        // lock() gives null for an editor that no shared_ptr owns, so the raw address is kept
        // beside it as the identity.
        entries_.append(Entry{&editor, editor.weak_from_this().lock(), {}});
        // A position is stored because a pointer into the list could dangle once an append
        // reallocates it; add() only appends, so positions hold.
        found = entryIndexes_.insert(&editor, entries_.size() - 1);
    }
    Entry& entry = entries_[*found];
    for (const ostrak::TagName& name : tagNames) {
        if (!entry.tagNames.contains(name))
            entry.tagNames.append(name);
    }
}

const HistoryEdition::Entry* HistoryEdition::entryOf(const TagEditor* editor) const
{
    const auto found = entryIndexes_.constFind(editor);
    return found == entryIndexes_.constEnd() ? nullptr : &entries_.at(*found);
}

QList<ostrak::TagName> HistoryEdition::tagNames(const QList<std::shared_ptr<TagEditor>>& editors) const
{
    QList<ostrak::TagName> names;
    QSet<ostrak::TagName> seen;
    for (const Entry& entry : entries_) {
        // Walking the entries, not the asked editors, gives the names in recorded order and
        // ignores repeated editors. Entries with names x, y and then y, z give x, y, z, however
        // the editors are listed.
        const bool asked = std::any_of(editors.begin(), editors.end(),
                                       [&](const auto& editor) { return editor.get() == entry.identity; });
        if (!asked)
            continue;
        for (const ostrak::TagName& name : entry.tagNames) {
            if (!seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    return names;
}

bool HistoryEdition::hasEditions(const QList<std::shared_ptr<TagEditor>>& editors) const
{
    return std::any_of(editors.begin(), editors.end(),
                       [this](const auto& editor) { return entryOf(editor.get()) != nullptr; });
}

bool HistoryEdition::hasEditions(const QList<std::shared_ptr<TagEditor>>& editors,
                                 const QList<ostrak::TagName>& tagNames) const
{
    for (const auto& editor : editors) {
        const Entry* entry = entryOf(editor.get());
        if (!entry)
            continue;
        // One editor must have changed one of the names itself; an empty list of editors or names
        // gives false.
        const bool any = std::any_of(tagNames.begin(), tagNames.end(),
                                     [entry](const ostrak::TagName& name) { return entry->tagNames.contains(name); });
        if (any)
            return true;
    }
    return false;
}

bool HistoryEdition::hasLocationEditions(const QList<std::shared_ptr<TagEditor>>& editors) const
{
    return hasEditions(editors, LocationTagNames::locationTagNames());
}

} // namespace halvex
