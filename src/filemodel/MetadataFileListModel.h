#pragma once

#include "filemodel/MetadataFile.h"
#include "filemodel/FileThumbnailer.h"
#include "filemodel/ThumbnailQueue.h"
#include "platform/brisa/core/SelectableArrayEdition.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QTimer>

namespace corvelle {

class MetadataFileList;

// The files of a MetadataFileList as a table model: one row per file, in the list's order, and
// the columns a window gives. Each change of the list arrives as the matching row signals
// (insertion, removal, move, a replaced row's dataChanged), so views keep their selection and
// scroll position; a reload of other files takes every row out and puts the new ones in. The
// model never resets: views that share a selection model would clear it.
//
// Cells draw themselves from FileRole; RevisionRole changes whenever an applied edit, a task or
// a new source may have changed what a row shows, and the row gets dataChanged. The column
// marked showsThumbnail answers DecorationRole with the file's thumbnail once the shared
// thumbnail queue has made it, and only that index is announced. A thumbnail is turned by the
// file's current orientation (the movie track's rotation where the file keeps it there), turned
// again after an orientation edit, and made again after a cover-art edit, a save or a reload of
// its file. Main thread only.
class MetadataFileListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        // The row's MetadataFilePointer.
        FileRole = Qt::UserRole + 1,
        // A number that changes whenever what the row shows may have changed.
        RevisionRole,
        // In headerData: the column's identifier.
        ColumnIdentifierRole,
        // In a thumbnail column: true once the thumbnail was made (also when none could be).
        ThumbnailMadeRole,
    };

    struct Column {
        QString identifier;
        QString title;
        bool showsThumbnail = false;
        QString toolTip = {};
        friend bool operator==(const Column&, const Column&) = default;
    };

    // Side of the thumbnails, in device-independent pixels.
    static constexpr int thumbnailSide = 50;
    // Thumbnails asked for and not made yet; the oldest requests go first, as their rows are
    // likely out of sight by now.
    static constexpr int maximumPendingThumbnails = 256;
    // Thumbnails asked for are queued together this long after the first ask: rows that only fly
    // by while the table scrolls do not each start a job.
    static constexpr int thumbnailRequestDelayMilliseconds = 40;
    // Of the thumbnails asked for in that while, the ones asked last, at most this many: a
    // screenful and more. The others belong to rows scrolled past; they are asked again when shown.
    static constexpr int maximumThumbnailsPerRequest = 96;

    explicit MetadataFileListModel(MetadataFileList* list, QObject* parent = nullptr);
    ~MetadataFileListModel() override;

    MetadataFileList* fileList() const { return list_; }
    const QList<Column>& columns() const { return columns_; }
    // The columns that differ from the current set are removed and inserted (rows, selection and
    // scroll position stay); the same set changes nothing.
    void setColumns(const QList<Column>& columns);
    // -1 when no column has that identifier.
    int columnOf(const QString& identifier) const;
    MetadataFilePointer fileAt(int row) const;
    static MetadataFilePointer fileOf(const QModelIndex& index);
    // True while the model applies a change of the list (rows are being inserted, removed or
    // moved) or of its columns: the views' own selection changes meanwhile are not the user's.
    bool isApplyingEdition() const { return applyingEdition_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Dragged rows travel as FileRowDragData under the type the view showing the model sets;
    // without one nothing is dragged.
    void setRowDragType(const QString& type) { rowDragType_ = type; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    // Thumbnails are made this many device-independent pixels on their longer side.
    // Forgets the thumbnails made at another side.
    void setThumbnailPixelSide(int side);

Q_SIGNALS:
    // The rows are in step with the list after one of its changes (the selection included).
    void fileListDidChange();
    // The columns are those of the last setColumns().
    void columnsDidChange();

private:
    void apply(const brisa::SelectableArrayEdition& edition);
    void applyRemoval(const brisa::IndexSet& indexes);
    // Moves blocks of rows until they stand in the list's order.
    void applyReorder();
    void applyReload();
    void prepareMovieStills();
    // Every row out, then the list's files in.
    void replaceAllRows();
    void rowsDidChange(int first, int last);
    // Every row whose editor is among these.
    void editorsDidChange(const QList<const void*>& editors);
    void allRowsDidChange();
    QVariant thumbnail(const QModelIndex& index) const;
    void wantThumbnail(const MetadataFilePointer& file) const;
    void requestWantedThumbnails();
    void requestThumbnail(const MetadataFilePointer& file);
    void thumbnailDidArrive(const MetadataFilePointer& file, const std::optional<FileThumbnailer::Content>& content);
    // The thumbnails of these editors' files are made again.
    void forgetThumbnails(const QSet<const void*>& editors);
    void thumbnailsDidChange(int row);
    void forgetPendingThumbnail(const MetadataFile* file);
    // The icon of a file left alone, in place of its still until it is taken up again.
    QVariant standInThumbnail(const MetadataFilePointer& file) const;
    // Files left alone: their stills under way or waiting are given up.
    void leaveThumbnails();
    // The stand-ins of files taken up again go: their rows ask for their stills.
    void takeUpThumbnails();

    MetadataFileList* list_;
    QList<MetadataFilePointer> files_;
    QList<Column> columns_;
    QHash<const void*, int> revisions_;
    bool applyingEdition_ = false;
    bool movieStillsPrepared_ = false;
    QString rowDragType_;
    int thumbnailPixelSide_ = thumbnailSide;

    // A thumbnail as made, in the pixels the file stores, and as shown, turned by the
    // orientation it was last shown in: an orientation edit turns it again, not makes it anew.
    struct CachedThumbnail {
        std::weak_ptr<MetadataFile> file;
        std::optional<FileThumbnailer::Content> content;
        int orientation = 0;
        QPixmap pixmap;
        // The icon shown in place of a still not asked for: the file is left alone
        // (FilesLeftAlone). Asked for once it is taken up again.
        bool standIn = false;
    };
    mutable QCache<const MetadataFile*, CachedThumbnail> thumbnails_;
    struct PendingThumbnail {
        const MetadataFile* file;
        ThumbnailQueue::Ticket ticket;
    };
    QList<PendingThumbnail> pendingThumbnails_;
    mutable QList<MetadataFilePointer> wantedThumbnails_;
    QTimer* thumbnailRequestTimer_;

};

} // namespace corvelle

Q_DECLARE_METATYPE(corvelle::MetadataFilePointer)
