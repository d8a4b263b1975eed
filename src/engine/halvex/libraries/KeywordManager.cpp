/*
 * Keeps the keyword library in memory as a list of top-level items and moves it to and from its
 * stored file. Changes to that list are made before post(), so receivers of itemsChanged see the
 * new state. A load in the background runs beginLoading(), then the function from reader(), then
 * load(Stored) on the main thread; loading_ and saveAsked_ carry the state between these calls.
 */
#include "engine/halvex/libraries/KeywordManager.h"

#include "platform/brisa/core/ArrayHelpers.h"
#include "platform/brisa/core/MainThread.h"

#include <algorithm>
#include <utility>

namespace halvex {

namespace {

// Counts this level, then each subtree: one root with two children, one of which has a child,
// gives 1 + 2 + 1 = 4.
int countKeywords(const QList<KeywordItemPtr>& items)
{
    int count = int(items.size());
    for (const KeywordItemPtr& item : items)
        count += countKeywords(item->children());
    return count;
}

// Compares by identity and looks at this one level; answers -1 when the item is not in it.
int indexOf(const QList<KeywordItemPtr>& items, const KeywordItem* item)
{
    const auto found = std::find_if(items.cbegin(), items.cend(),
                                    [item](const KeywordItemPtr& candidate) { return candidate.get() == item; });
    return found == items.cend() ? -1 : int(found - items.cbegin());
}

} // namespace

KeywordManager& KeywordManager::shared()
{
    static KeywordManager manager(LibraryFile::dataPath(QStringLiteral("Keywords.json")));
    return manager;
}

KeywordManager::KeywordManager(const QString& filePath) : file_(filePath)
{
}

KeywordManager::~KeywordManager() = default;

void KeywordManager::load()
{
    if (const std::optional<LibraryError> failure = load(reader()()))
        throw *failure;
}

std::function<KeywordManager::Stored()> KeywordManager::reader() const
{
    // Captures a copy of the path instead of the manager, so the function reads no member when it
    // runs on another thread.
    return [path = file_.path()] { return LibraryFile::read<QList<KeywordItemPtr>>(path); };
}

void KeywordManager::beginLoading()
{
    BRISA_ASSERT_MAIN_THREAD("KeywordManager::beginLoading");
    // The items of the moment give way to the stored ones.
    setCurrentItem(nullptr);
    setItems({});
    loading_ = true;
}

std::optional<LibraryError> KeywordManager::load(Stored stored)
{
    BRISA_ASSERT_MAIN_THREAD("KeywordManager::load");
    // Items added while loading join the stored ones; a plain load replaces the items.
    const bool wasLoading = std::exchange(loading_, false);
    // Both flags are cleared before take(), which may throw, so a failed read also ends the
    // loading state; save() below needs loading_ to be false to write.
    const bool saveAsked = std::exchange(saveAsked_, false);
    const QList<KeywordItemPtr> loaded = file_.take(std::move(stored)).value_or(QList<KeywordItemPtr>());
    // With A and B stored and C added while loading, the list becomes A, B, C.
    setItems(wasLoading ? loaded + items_ : loaded);
    if (saveAsked) {
        try {
            save();
        } catch (const LibraryError& error) {
            return error;
        }
    }
    return std::nullopt;
}

void KeywordManager::save()
{
    BRISA_ASSERT_MAIN_THREAD("KeywordManager::save");
    if (loading_) {
        saveAsked_ = true;
        return;
    }
    file_.save(items_);
}

void KeywordManager::setItems(const QList<KeywordItemPtr>& items)
{
    BRISA_ASSERT_MAIN_THREAD("KeywordManager::setItems");
    items_ = items;
    post(ItemEdition::reload());
}

void KeywordManager::setCurrentItem(const KeywordItemPtr& item)
{
    BRISA_ASSERT_MAIN_THREAD("KeywordManager::setCurrentItem");
    if (item == currentItem_)
        return;
    currentItem_ = item;
    post(ItemEdition::selection());
}

int KeywordManager::keywordCount() const
{
    return countKeywords(items_);
}

void KeywordManager::insertItems(const QList<KeywordItemPtr>& items, int index)
{
    BRISA_ASSERT_MAIN_THREAD("KeywordManager::insertItems");
    if (items.isEmpty())
        return;
    // With three items held, index 9 becomes 3, and two new items land at 3 and 4, the positions
    // posted.
    index = std::clamp(index, 0, int(items_.size()));
    for (int i = 0; i < items.size(); ++i)
        items_.insert(index + i, items.at(i));
    post(ItemEdition::insertion(brisa::IndexSet::range(index, int(items.size()))));
}

void KeywordManager::removeItems(const brisa::IndexSet& indexes)
{
    BRISA_ASSERT_MAIN_THREAD("KeywordManager::removeItems");
    brisa::IndexSet removed;
    for (int index : indexes) {
        if (index < items_.size())
            removed.insert(index);
    }
    if (removed.isEmpty())
        return;
    brisa::remove(items_, removed);
    post(ItemEdition::removal(removed));
}

void KeywordManager::removeItem(const KeywordItem* item)
{
    BRISA_ASSERT_MAIN_THREAD("KeywordManager::removeItem");
    if (!item || !holds(item))
        return;
    if (KeywordItem* parent = item->parent())
        parent->removeChildren({indexOf(parent->children(), item)});
    else
        removeItems({indexOf(items_, item)});
}

void KeywordManager::post(const ItemEdition& edition)
{
    Q_EMIT itemsChanged(edition);
}

// Climbs the parents to the root and looks that up in items_, so the item may sit at any depth; it
// must not be null.
bool KeywordManager::holds(const KeywordItem* item) const
{
    const KeywordItem* root = item;
    while (KeywordItem* parent = root->parent())
        root = parent;
    return indexOf(items_, root) >= 0;
}

} // namespace halvex
