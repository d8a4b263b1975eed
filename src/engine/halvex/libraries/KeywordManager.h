#pragma once

#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/libraries/KeywordItem.h"

#include <QObject>

#include <functional>

namespace halvex {

// The keyword library: an ordered list of top-level keyword items, each with its subtree, and
// the current item the keyword window works on. Stored in "Keywords.json" in the application's
// data folder.
//
// Main thread only. Every change emits itemsChanged (with an ItemEdition) inside the changing
// call; receivers may call back into the manager.
class KeywordManager : public QObject {
    Q_OBJECT

public:
    using ItemEdition = KeywordEdition;

    static KeywordManager& shared();

    // A library stored at `filePath`.
    explicit KeywordManager(const QString& filePath);
    KeywordManager(const KeywordManager&) = delete;
    KeywordManager& operator=(const KeywordManager&) = delete;
    ~KeywordManager() override;

    // Replaces the items by the stored ones; no stored file means no items. Throws LibraryError,
    // naming the file and the reason, when the file cannot be read; the items are then left as
    // they were, and the next save() keeps the unreadable file aside before writing.
    void load();
    // Throws LibraryError naming the file and the reason; the stored file is then unchanged.
    // While loading, the save is done once the stored items are in (see beginLoading()).
    void save();

    using Stored = LibraryFile::Stored<QList<KeywordItemPtr>>;
    // Reads the stored items when called, on any thread, without touching the manager; load()
    // then takes what it read, on the main thread.
    std::function<Stored()> reader() const;
    // The stored items are being read: until load() they are not here yet, and the ones of
    // the moment give way to them. Items added meanwhile are kept, after the stored ones, and a
    // save waits for them, so that the library of the moment never replaces the stored one.
    void beginLoading();
    bool isLoading() const { return loading_; }
    // As load() does, with what reader() read. A save asked for while loading is done now:
    // answers its failure (LibraryError naming the file and the reason).
    std::optional<LibraryError> load(Stored stored);

    QList<KeywordItemPtr> items() const { return items_; }
    // The items must be detached. Posts a reload.
    void setItems(const QList<KeywordItemPtr>& items);

    KeywordItemPtr currentItem() const { return currentItem_; }
    // Posts a selection edition, only when the item is another one than the current one.
    void setCurrentItem(const KeywordItemPtr& item);

    // The number of keywords in the whole tree.
    int keywordCount() const;

    // The items must be detached. The index is clamped to the list. Posts an insertion.
    void insertItems(const QList<KeywordItemPtr>& items, int index);
    // Positions beyond the list are ignored. Posts a removal of the removed positions.
    void removeItems(const brisa::IndexSet& indexes);
    // Removes the item, with its subtree, wherever it sits in the library; the removal is
    // emitted by its parent (KeywordItemSignals::childrenChanged) or, at the top level, by the manager.
    // An item that is not in the library is left alone.
    void removeItem(const KeywordItem* item);

Q_SIGNALS:
    void itemsChanged(const halvex::KeywordEdition& edition);

private:
    void post(const ItemEdition& edition);
    bool holds(const KeywordItem* item) const;

    LibraryFile file_;
    QList<KeywordItemPtr> items_;
    KeywordItemPtr currentItem_;
    bool loading_ = false;
    bool saveAsked_ = false;
};

} // namespace halvex
