#pragma once

#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/libraries/LibraryListEdition.h"
#include "platform/brisa/core/ArrayHelpers.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace halvex {

// The stored, ordered items of a flat library (locations, remote profiles), held by identity,
// for its manager. Each change hands its LibraryListEdition to the manager, inside the changing
// call, for the manager's change signal; a change that changes nothing hands nothing. The manager
// brings its selection up to date before it signals, so that observers never see a selection of
// items that left the library.
template<class Item>
class LibraryItemList {
public:
    using ItemPtr = std::shared_ptr<Item>;

    // `didChange` receives each change.
    LibraryItemList(const QString& filePath, std::function<void(const LibraryListEdition&)> didChange)
        : file_(filePath), didChange_(std::move(didChange))
    {
    }

    using Stored = LibraryFile::Stored<QList<ItemPtr>>;

    // Reads the stored items when called, on any thread, without touching the list.
    std::function<Stored()> reader() const
    {
        return [path = file_.path()] { return LibraryFile::read<QList<ItemPtr>>(path); };
    }

    // From now until load() the stored items are on their way: the items of the moment give way
    // to them, items added meanwhile are kept and join them, and save() only notes that the list
    // is to be stored, so that the list of the moment never replaces the stored library.
    void beginLoading()
    {
        set({});
        loading_ = true;
    }
    bool isLoading() const { return loading_; }

    // Throws LibraryError as LibraryFile::load() does; the items are then left as they were.
    void load()
    {
        if (const std::optional<LibraryError> failure = load(reader()()))
            throw *failure;
    }
    // The stored items, then those added while loading (a load not begun by beginLoading()
    // replaces the items). A save asked for meanwhile is done now: answers its failure, the
    // items staying as they are. Throws LibraryError as load() does, the items left as they were.
    std::optional<LibraryError> load(Stored stored)
    {
        const bool wasLoading = std::exchange(loading_, false);
        const bool saveAsked = std::exchange(saveAsked_, false);
        const QList<ItemPtr> loaded = file_.take(std::move(stored)).value_or(QList<ItemPtr>());
        set(wasLoading ? loaded + items_ : loaded);
        if (saveAsked) {
            try {
                save();
            } catch (const LibraryError& error) {
                return error;
            }
        }
        return std::nullopt;
    }
    // Throws LibraryError as LibraryFile::save() does; the stored file is then unchanged.
    void save()
    {
        if (loading_) {
            saveAsked_ = true;
            return;
        }
        file_.save(items_);
    }

    const QList<ItemPtr>& items() const { return items_; }

    bool contains(const Item* item) const
    {
        return std::any_of(items_.cbegin(), items_.cend(),
                           [item](const ItemPtr& held) { return held.get() == item; });
    }

    // Posts a reload.
    void set(const QList<ItemPtr>& items)
    {
        items_ = items;
        post(LibraryListEdition::reload());
    }

    // The items must not be in the list yet. The index is clamped to the list.
    void insert(const QList<ItemPtr>& items, int index)
    {
        if (items.isEmpty())
            return;
        index = std::clamp(index, 0, int(items_.size()));
        for (int i = 0; i < items.size(); ++i) {
            Q_ASSERT(items.at(i) && !contains(items.at(i).get()));
            items_.insert(index + i, items.at(i));
        }
        post(LibraryListEdition::insertion(brisa::IndexSet::range(index, int(items.size()))));
    }

    // Positions beyond the list are ignored.
    void remove(const brisa::IndexSet& indexes)
    {
        const brisa::IndexSet removed = inside(indexes);
        if (removed.isEmpty())
            return;
        brisa::remove(items_, removed);
        post(LibraryListEdition::removal(removed));
    }

    // Moves the items to the drop row, as brisa::move does. Positions beyond the list are
    // ignored and the row is clamped to the list; a move that leaves the order as it was
    // posts nothing.
    void move(const brisa::IndexSet& indexes, int row)
    {
        const brisa::IndexSet moving = inside(indexes);
        row = std::clamp(row, 0, int(items_.size()));
        const QList<ItemPtr> before = items_;
        brisa::move(items_, moving, row);
        if (items_ != before)
            post(LibraryListEdition::move(moving, row));
    }

    void post(const LibraryListEdition& edition) { didChange_(edition); }

private:
    brisa::IndexSet inside(const brisa::IndexSet& indexes) const
    {
        brisa::IndexSet found;
        for (int index : indexes) {
            if (index < items_.size())
                found.insert(index);
        }
        return found;
    }

    LibraryFile file_;
    std::function<void(const LibraryListEdition&)> didChange_;
    QList<ItemPtr> items_;
    bool loading_ = false;
    bool saveAsked_ = false;
};

} // namespace halvex
