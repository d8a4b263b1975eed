/*
 * Wraps a LibraryItemList with main-thread checks, a selection and a signal. Each list change
 * comes back through the callback given to list_, which clears a selection whose item is gone and
 * then emits itemsChanged. Selection changes are posted through the same list, so both kinds leave
 * by one path.
 */
#include "engine/halvex/libraries/LocationManager.h"

#include "platform/brisa/core/MainThread.h"

namespace halvex {

LocationManager& LocationManager::shared()
{
    static LocationManager manager(LibraryFile::dataPath(QStringLiteral("Locations.json")));
    return manager;
}

// The callback reads selectedItem_, a member built after list_, so list_ must not post while it is
// being constructed.
LocationManager::LocationManager(const QString& filePath)
    : list_(filePath, [this](const ItemEdition& edition) {
        // A selected item that left the library must not be edited or shown as selected.
        if (selectedItem_ && !list_.contains(selectedItem_.get()))
            selectedItem_.reset();
        Q_EMIT itemsChanged(edition);
    })
{
}

LocationManager::~LocationManager() = default;

void LocationManager::load()
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::load");
    list_.load();
}

void LocationManager::beginLoading()
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::beginLoading");
    list_.beginLoading();
}

std::optional<LibraryError> LocationManager::load(Stored stored)
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::load");
    return list_.load(std::move(stored));
}

void LocationManager::save()
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::save");
    list_.save();
}

void LocationManager::setItems(const QList<LocationItemPtr>& items)
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::setItems");
    list_.set(items);
}

void LocationManager::setSelectedItem(const LocationItemPtr& item)
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::setSelectedItem");
    // A null item and one outside the library both become null here, so either clears the
    // selection.
    const LocationItemPtr selected = item && list_.contains(item.get()) ? item : nullptr;
    if (selected == selectedItem_)
        return;
    // Set before posting, as receivers may read selectedItem() inside the signal.
    selectedItem_ = selected;
    list_.post(ItemEdition::selection());
}

void LocationManager::insertItems(const QList<LocationItemPtr>& items, int index)
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::insertItems");
    list_.insert(items, index);
}

void LocationManager::removeItems(const brisa::IndexSet& indexes)
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::removeItems");
    list_.remove(indexes);
}

void LocationManager::moveItems(const brisa::IndexSet& indexes, int row)
{
    BRISA_ASSERT_MAIN_THREAD("LocationManager::moveItems");
    list_.move(indexes, row);
}

} // namespace halvex
