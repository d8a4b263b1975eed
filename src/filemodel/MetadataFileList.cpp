/*
 * Keeps entries, each a file with its selected flag, as the source from which the file list and
 * the selection set are derived. A change writes the entries, rebuilds both, drops the kept
 * answers about selected files, and then posts one edition, so receivers read matching lists.
 * Sorting fills the derived lists itself while it moves the entries, and insertWithoutNotifying()
 * leaves the posting to its caller. Selection commands all pass through applySelection(), which
 * stops when the set is the same.
 */
#include "filemodel/MetadataFileList.h"

#include "filemodel/MetadataFileListFilter.h"
#include "filemodel/MetadataFileListSort.h"
#include "platform/brisa/core/ArrayHelpers.h"
#include "platform/brisa/core/MainThread.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace corvelle {

using brisa::IndexSet;
using brisa::SelectableArrayEdition;

MetadataFileList::MetadataFileList() = default;

MetadataFileList::~MetadataFileList() = default;

const QList<MetadataFilePointer>& MetadataFileList::files() const
{
    return privateFiles_;
}

const IndexSet& MetadataFileList::selection() const
{
    return privateSelection_;
}

const QList<MetadataFilePointer> MetadataFileList::selectedFiles() const
{
    // Kept until the next change: every command's rule asks for them, and a large selection
    // would be gathered again for each.
    if (!selectedFilesCache_)
        selectedFilesCache_ = brisa::at(privateFiles_, privateSelection_);
    return *selectedFilesCache_;
}

const QList<std::shared_ptr<halvex::TagEditor>> MetadataFileList::selectedEditors() const
{
    // Built from selectedFiles(), so a call fills both caches; forgetSelectedFiles() drops them
    // together for the same reason.
    if (!selectedEditorsCache_) {
        QList<std::shared_ptr<halvex::TagEditor>> editors;
        editors.reserve(privateSelection_.count());
        for (const MetadataFilePointer& file : selectedFiles())
            editors.append(file->editor());
        selectedEditorsCache_ = std::move(editors);
    }
    return *selectedEditorsCache_;
}

MetadataFilePointer MetadataFileList::firstSelectedFile() const
{
    return privateSelection_.isEmpty() ? nullptr : privateFiles_.at(privateSelection_.first());
}

bool MetadataFileList::hasFiles() const
{
    return !privateFiles_.isEmpty();
}

bool MetadataFileList::hasSelection() const
{
    return !privateSelection_.isEmpty();
}

bool MetadataFileList::hasUnselectedFiles() const
{
    // Comparing counts is enough because the selection is rebuilt from the entries and so holds no
    // position outside the list.
    return privateSelection_.count() != privateFiles_.size();
}

bool MetadataFileList::canSelectPreviousFile(int by) const
{
    // With 3 as the first selected position, a step of 3 reaches 0 and is allowed, while a step of
    // 4 is not. selectPreviousFile() itself does not refuse such a step but stops at 0.
    return hasSelection() && privateSelection_.first() - by >= 0;
}

bool MetadataFileList::canSelectNextFile(int by) const
{
    return hasSelection() && privateSelection_.last() + by <= privateFiles_.size() - 1;
}

void MetadataFileList::setFiles(const QList<MetadataFilePointer>& files)
{
    BRISA_ASSERT_MAIN_THREAD("MetadataFileList::setFiles");
    // Compares pointers, not file contents. When they match, the present selection also stays,
    // though a real change would clear it.
    if (files == privateFiles_)
        return;
    QList<Entry> entries;
    entries.reserve(files.size());
    for (const MetadataFilePointer& file : files)
        entries.append(Entry{false, file});
    setFileEntries(entries);
}

void MetadataFileList::setFileEntries(const QList<Entry>& entries)
{
    BRISA_ASSERT_MAIN_THREAD("MetadataFileList::setFileEntries");
    privateFileEntries_ = entries;
    rebuildFilesAndSelection();
    postDidChangeFiles(SelectableArrayEdition::reload(privateSelection_));
}

void MetadataFileList::forgetSelectedFiles()
{
    selectedFilesCache_.reset();
    selectedEditorsCache_.reset();
}

// Must follow each direct change of the entries and come before the edition is posted, or
// receivers would read old files and positions.
void MetadataFileList::rebuildFilesAndSelection()
{
    forgetSelectedFiles();
    privateFiles_.clear();
    privateFiles_.reserve(privateFileEntries_.size());
    privateSelection_ = IndexSet();
    for (int i = 0; i < privateFileEntries_.size(); ++i) {
        const Entry& entry = privateFileEntries_.at(i);
        privateFiles_.append(entry.file);
        if (entry.isSelected)
            privateSelection_.insert(i);
    }
}

SelectableArrayEdition MetadataFileList::insertWithoutNotifying(const QList<MetadataFilePointer>& files, int index)
{
    index = std::clamp(index, 0, int(privateFileEntries_.size()));
    QList<Entry> inserted;
    inserted.reserve(files.size());
    for (const MetadataFilePointer& file : files)
        inserted.append(Entry{false, file});
    // Opens the whole gap with empty entries and then fills it, so the tail shifts once rather
    // than once per file. Two files inserted at 1 in a list of three move the old entry 1 to 3.
    privateFileEntries_.insert(index, inserted.size(), Entry());
    std::copy(inserted.cbegin(), inserted.cend(), privateFileEntries_.begin() + index);
    rebuildFilesAndSelection();
    // Carries the clamped index, where the files really stand, not the one asked for.
    return SelectableArrayEdition::insertion(int(files.size()), index);
}

void MetadataFileList::insertFiles(const QList<MetadataFilePointer>& files, int index)
{
    BRISA_ASSERT_MAIN_THREAD("MetadataFileList::insertFiles");
    if (files.isEmpty())
        return;
    postDidChangeFiles(insertWithoutNotifying(files, index));
}

void MetadataFileList::prependFiles(const QList<MetadataFilePointer>& files)
{
    insertFiles(files, 0);
}

void MetadataFileList::appendFiles(const QList<MetadataFilePointer>& files)
{
    insertFiles(files, int(privateFileEntries_.size()));
}

void MetadataFileList::removeFiles(const IndexSet& indexes)
{
    removeEntries(positionsInside(indexes));
}

void MetadataFileList::removeSelectedFiles()
{
    removeEntries(privateSelection_);
}

void MetadataFileList::removeFiles(const QList<MetadataFilePointer>& files)
{
    // A set of addresses lets the list be walked once, however many files are to go. An object
    // that stands in the list twice is removed at both places.
    QSet<const MetadataFile*> removed;
    for (const MetadataFilePointer& file : files)
        removed.insert(file.get());
    removeEntries(brisa::indexes(privateFiles_, [&](const MetadataFilePointer& file) {
        return removed.contains(file.get());
    }));
}

void MetadataFileList::removeAllFiles()
{
    removeEntries(allPositions());
}

void MetadataFileList::removeEntries(IndexSet indexes)
{
    BRISA_ASSERT_MAIN_THREAD("MetadataFileList::removeEntries");
    if (indexes.isEmpty())
        return;
    brisa::remove(privateFileEntries_, indexes);
    rebuildFilesAndSelection();
    // These are the positions before the removal; the entries that stood there are gone by now.
    postDidChangeFiles(SelectableArrayEdition::removal(indexes));
}

void MetadataFileList::moveFiles(const IndexSet& indexes, int destination)
{
    BRISA_ASSERT_MAIN_THREAD("MetadataFileList::moveFiles");
    const IndexSet moved = positionsInside(indexes);
    if (moved.isEmpty())
        return;
    // Moving position 0 of A B C D to destination 3 gives B C A D, since the destination counts
    // places before the move.
    brisa::move(privateFileEntries_, moved, destination);
    rebuildFilesAndSelection();
    postDidChangeFiles(SelectableArrayEdition::move(moved, destination));
}

void MetadataFileList::sort(const MetadataFileListSort& sort)
{
    BRISA_ASSERT_MAIN_THREAD("MetadataFileList::sort");
    if (privateFileEntries_.isEmpty())
        return;
    // Each file's value is read and converted once rather than at every comparison.
    std::optional<QList<MetadataFileListSort::Key>> keys = sort.sortKeys(privateFiles_);
    // Without keys the order stays as it was, but a reload is still announced.
    if (!keys) {
        postDidChangeFiles(SelectableArrayEdition::reload(privateSelection_));
        return;
    }
    // The keys stay where they are; the sort moves small records that point to them, and that
    // hold the start of a text as two numbers, which order most pairs without reaching the keys.
    using Key = MetadataFileListSort::Key;
    struct Keyed {
        Key::Prefix prefix;
        int position;
        bool isText;
    };
    std::vector<Keyed> keyed(size_t(keys->size()));
    for (int i = 0; i < keys->size(); ++i) {
        Keyed& each = keyed[size_t(i)];
        each.isText = keys->at(i).copyPrefix(each.prefix);
        // The place in the unsorted list, which leads back to the key during the sort and to the
        // entry after it.
        each.position = i;
    }
    const bool ascending = sort.order == MetadataFileListSort::SortOrder::ascending;
    const Key* const keyAt = keys->constData();
    // Equal prefixes must be passed over before the direction is applied: in descending order the
    // test would otherwise say that each of two equal texts precedes the other, which
    // std::stable_sort does not allow. With high parts 9 and 5, descending compares false with
    // false and puts 9 first.
    std::stable_sort(keyed.begin(), keyed.end(), [&sort, ascending, keyAt](const Keyed& first, const Keyed& second) {
        if (first.isText && second.isText) {
            if (first.prefix.high != second.prefix.high)
                return ascending == (first.prefix.high < second.prefix.high);
            if (first.prefix.low != second.prefix.low)
                return ascending == (first.prefix.low < second.prefix.low);
        }
        // Reached when either key is no text or both prefixes are equal; texts that start alike
        // can still differ further on.
        return sort.comesBefore(keyAt[first.position], keyAt[second.position]);
    });

    // The files are moved into their new places, never copied: a copy of a file's pointer
    // writes to its count of owners, elsewhere in memory for each file, which in a large list
    // costs more than the sort itself.
    forgetSelectedFiles();
    QList<Entry> unsortedEntries = std::move(privateFileEntries_);
    QList<MetadataFilePointer> unsortedFiles = std::move(privateFiles_);
    // A moved-from list has no promised content, so each is set to a new empty one before it is
    // filled.
    privateFileEntries_ = QList<Entry>();
    privateFileEntries_.reserve(unsortedEntries.size());
    privateFiles_ = QList<MetadataFilePointer>();
    privateFiles_.reserve(unsortedFiles.size());
    privateSelection_ = IndexSet();
    for (const Keyed& each : keyed) {
        Entry& entry = unsortedEntries[each.position];
        // The size before the append is the entry's new position, so this must come before it: a
        // selected entry that sorts first gets 0, wherever it stood. Each position occurs once in
        // the records, so nothing already moved out is read again.
        if (entry.isSelected)
            privateSelection_.insert(int(privateFileEntries_.size()));
        privateFiles_.append(std::move(unsortedFiles[each.position]));
        privateFileEntries_.append(std::move(entry));
    }
    postDidChangeFiles(SelectableArrayEdition::reload(privateSelection_));
}

bool MetadataFileList::isInOrder(const MetadataFileListSort& sort) const
{
    // Asked whenever the window's commands are checked: a long list is not read for it.
    constexpr qsizetype longList = 2000;
    if (privateFiles_.size() > longList)
        return false;
    const std::optional<QList<MetadataFileListSort::Key>> keys = sort.sortKeys(privateFiles_);
    if (!keys)
        return false;
    // Neighbours are enough to check. Only a later file that must come before the earlier one
    // breaks the order; equal ones pass, as a stable sort would leave them. A single file is in
    // order.
    for (qsizetype i = 1; i < keys->size(); ++i) {
        if (sort.comesBefore(keys->at(i), keys->at(i - 1)))
            return false;
    }
    return true;
}

void MetadataFileList::setSelection(const IndexSet& selection)
{
    applySelection(selection);
}

void MetadataFileList::selectFiles(const MetadataFileListFilter& filter)
{
    applySelection(brisa::indexes(privateFiles_, [&filter](const MetadataFilePointer& file) {
        return filter.matches(*file);
    }));
}

void MetadataFileList::selectPreviousFile(int by)
{
    if (hasSelection())
        applySelection({std::max(privateSelection_.first() - by, 0)});
}

void MetadataFileList::selectNextFile(int by)
{
    // With 5 and 7 selected, a step of 1 selects 8 alone. At the end of the list the last file is
    // selected, and if it was already the only one, nothing is announced.
    if (hasSelection())
        applySelection({std::min(privateSelection_.last() + by, int(privateFiles_.size()) - 1)});
}

void MetadataFileList::selectAllFiles()
{
    applySelection(allPositions());
}

void MetadataFileList::deselectAllFiles()
{
    applySelection(IndexSet());
}

void MetadataFileList::invertFileSelection()
{
    IndexSet inverted;
    for (int i = 0; i < privateFiles_.size(); ++i) {
        // Entries and files share their positions, so the flag at i belongs to the file at i.
        if (!privateFileEntries_.at(i).isSelected)
            inverted.insert(i);
    }
    applySelection(inverted);
}

void MetadataFileList::applySelection(const IndexSet& selection)
{
    BRISA_ASSERT_MAIN_THREAD("MetadataFileList::applySelection");
    if (selection == privateSelection_)
        return;
    // Walks the entries, not the given set, so a position outside the list sets no flag and is
    // missing from the rebuilt selection that is posted.
    for (int i = 0; i < privateFileEntries_.size(); ++i)
        privateFileEntries_[i].isSelected = selection.contains(i);
    rebuildFilesAndSelection();
    postDidChangeFiles(SelectableArrayEdition::selection(privateSelection_));
}

void MetadataFileList::postDidChangeFiles(const SelectableArrayEdition& edition)
{
    Q_EMIT filesChanged(edition);
}

IndexSet MetadataFileList::allPositions() const
{
    return IndexSet::range(0, int(privateFileEntries_.size()));
}

IndexSet MetadataFileList::positionsInside(const IndexSet& indexes) const
{
    const int count = int(privateFileEntries_.size());
    // An index mapped to nothing is left out: with three entries, positions 1 and 5 become 1
    // alone.
    return brisa::mapIndexSet(indexes, [count](int index) {
        return index < count ? std::optional<int>(index) : std::nullopt;
    });
}

} // namespace corvelle
