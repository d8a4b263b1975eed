#pragma once

#include "filemodel/MetadataFile.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/SelectableArrayEdition.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvelle {

class MetadataFileListFilter;
class MetadataFileListSort;

// The files open in the editor window, in display order, each with its selected flag.
//
// Every change of the files or of the selection emits filesChanged with one
// brisa::SelectableArrayEdition that says exactly what changed; receivers, on the main thread as
// the list, get it inside the changing call and read the list in its new state. An operation that
// changes nothing emits nothing. Positions outside the list are ignored (a removal or move carries
// only the positions it acted on). Main thread only.
class MetadataFileList : public QObject {
    Q_OBJECT

public:
    struct Entry {
        bool isSelected = false;
        MetadataFilePointer file;
    };

    MetadataFileList();
    ~MetadataFileList() override;
    MetadataFileList(const MetadataFileList&) = delete;
    MetadataFileList& operator=(const MetadataFileList&) = delete;

    // --- Reading

    virtual const QList<MetadataFilePointer>& files() const;
    virtual const brisa::IndexSet& selection() const;
    const QList<Entry>& privateFileEntries() const { return privateFileEntries_; }

    // Both are kept until the next change and handed out as const copies (shared, not copied):
    // a loop over the answer reads the kept list without copying its thousands of pointers.
    const QList<MetadataFilePointer> selectedFiles() const;
    // The editors of the selected files, in list order.
    const QList<std::shared_ptr<halvex::TagEditor>> selectedEditors() const;
    // Null when nothing is selected.
    MetadataFilePointer firstSelectedFile() const;

    bool hasFiles() const;
    bool hasSelection() const;
    bool hasUnselectedFiles() const;
    bool canSelectPreviousFile(int by = 1) const;
    bool canSelectNextFile(int by = 1) const;

    // --- Changing the files

    // Every file anew, all unselected; reload. Nothing when the same objects stand in the same
    // order.
    virtual void setFiles(const QList<MetadataFilePointer>& files);
    // Always announces a reload.
    void setFileEntries(const QList<Entry>& entries);

    // Inserts unselected entries before `index` (clamped to the list) and returns the insertion
    // edition without posting it.
    brisa::SelectableArrayEdition insertWithoutNotifying(const QList<MetadataFilePointer>& files, int index);
    void insertFiles(const QList<MetadataFilePointer>& files, int index);
    void prependFiles(const QList<MetadataFilePointer>& files);
    void appendFiles(const QList<MetadataFilePointer>& files);
    void removeFiles(const brisa::IndexSet& indexes);
    void removeSelectedFiles();
    // The entries holding one of these objects (by identity).
    void removeFiles(const QList<MetadataFilePointer>& files);
    void removeAllFiles();
    // The entries at `indexes`, in their order, come just before the entry that was at
    // `destination` (brisa::move).
    void moveFiles(const brisa::IndexSet& indexes, int destination);
    // Stable: files the sort does not order keep their order. Reload, also when nothing moved.
    void sort(const MetadataFileListSort& sort);
    // The files are in the order the sort gives already (a sort would move none). False for a
    // list too long to check at once, and when the sort cannot read its values.
    bool isInOrder(const MetadataFileListSort& sort) const;

    // --- Changing the selection (announced only when the selection changes)

    // Positions outside the list are dropped.
    virtual void setSelection(const brisa::IndexSet& selection);
    void selectFiles(const MetadataFileListFilter& filter);
    // The single file `by` places before the first selected one, or after the last, clamped.
    void selectPreviousFile(int by = 1);
    void selectNextFile(int by = 1);
    void selectAllFiles();
    void deselectAllFiles();
    void invertFileSelection();

    // Emits filesChanged with this edition.
    virtual void postDidChangeFiles(const brisa::SelectableArrayEdition& edition);

Q_SIGNALS:
    void filesChanged(const brisa::SelectableArrayEdition& edition);

private:
    // files() and selection() made again from the entries; announces nothing.
    void rebuildFilesAndSelection();
    void applySelection(const brisa::IndexSet& selection);
    // By value: callers pass the selection, which the removal rebuilds.
    void removeEntries(brisa::IndexSet indexes);
    brisa::IndexSet allPositions() const;
    brisa::IndexSet positionsInside(const brisa::IndexSet& indexes) const;

    void forgetSelectedFiles();

    QList<Entry> privateFileEntries_;
    QList<MetadataFilePointer> privateFiles_;
    brisa::IndexSet privateSelection_;
    mutable std::optional<QList<MetadataFilePointer>> selectedFilesCache_;
    mutable std::optional<QList<std::shared_ptr<halvex::TagEditor>>> selectedEditorsCache_;
};

} // namespace corvelle
