/*
 * Shows a MetadataFileList as a table with a row for each file, and fetches the thumbnails. The
 * model holds its own copy of the files, which stays as it was until apply() replays the list's
 * edition between the begin and end calls Qt requires. Thumbnails are driven by painting: data()
 * answers from a cache or notes the file as wanted, a timer hands the latest wanted files to a
 * queue, and the result enters the cache and announces its cells. Flushed editions, editor signals
 * and finished tasks raise a revision count kept per editor and announce the rows.
 */
#include "filemodel/MetadataFileListModel.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/HistoryEdition.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorSignals.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/FileContentRoads.h"
#include "filemodel/FileThumbnailer.h"
#include "filemodel/FilesLeftAlone.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/VideoFrameGrabber.h"
#include "widgets/lists/FileRowDragData.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSet>

#include <algorithm>

namespace corvelle {

using brisa::IndexSet;
using brisa::SelectableArrayEdition;

namespace {

int orientationOf(const MetadataFile& file)
{
    return FileContentRoads::currentOrientation(*file.editor());
}

// Tags whose edit changes what a thumbnail shows of the file itself.
bool changesPicture(const ostrak::TagName& name)
{
    // Orientation is left out on purpose: thumbnail() turns the content it already has, with no
    // new read of the file.
    return name == ostrak::TagItem::itemQuickTimeCoverArt().tagName();
}

// Costs are in kilobytes: about 64 MB of pictures.
constexpr int thumbnailCacheKiB = 64 * 1024;

} // namespace

MetadataFileListModel::MetadataFileListModel(MetadataFileList* list, QObject* parent)
    : QAbstractTableModel(parent)
    , list_(list)
    , files_(list->files())
    , thumbnails_(thumbnailCacheKiB)
    , thumbnailRequestTimer_(new QTimer(this))
{
    // Single shot, so that the many cells painted in one go lead to one batch of requests.
    thumbnailRequestTimer_->setSingleShot(true);
    thumbnailRequestTimer_->setInterval(thumbnailRequestDelayMilliseconds);
    connect(thumbnailRequestTimer_, &QTimer::timeout, this, &MetadataFileListModel::requestWantedThumbnails);
    FileThumbnailer::prepareIcons();
    // Made before the task manager is listened to here, so that it hears of a cancelled save
    // first: the thumbnails of its files are not asked for again as it ends.
    FilesLeftAlone& leftAlone = FilesLeftAlone::shared();
    connect(&leftAlone, &FilesLeftAlone::leftAlone, this, &MetadataFileListModel::leaveThumbnails);
    connect(&leftAlone, &FilesLeftAlone::takenUp, this, &MetadataFileListModel::takeUpThumbnails);
    connect(list_, &MetadataFileList::filesChanged, this, &MetadataFileListModel::apply);
    connect(&halvex::EditionManager::shared(), &halvex::EditionManager::historyFlushed, this,
            [this](const halvex::HistoryEdition& history) {
                // The identities are compared with the addresses of the rows' editors and are
                // never dereferenced, so an entry whose editor has no row here is simply not
                // found.
                QList<const void*> editors;
                QSet<const void*> newPictures;
                for (const halvex::HistoryEdition::Entry& entry : history.entries()) {
                    editors << entry.identity;
                    if (std::any_of(entry.tagNames.begin(), entry.tagNames.end(), changesPicture))
                        newPictures.insert(entry.identity);
                }
                // Comes before the rows are announced: requests begun before the edit are
                // cancelled first, so their outdated result cannot arrive afterwards.
                forgetThumbnails(newPictures);
                // An orientation edit turns the thumbnail made: the rows ask for it again.
                editorsDidChange(editors);
            });
    const auto editorDidChangeInfo = [this](const halvex::TagEditor* editor) { editorsDidChange({editor}); };
    const halvex::TagEditorSignals& editors = halvex::TagEditorSignals::shared();
    connect(&editors, &halvex::TagEditorSignals::sourceChanged, this, editorDidChangeInfo);
    connect(&editors, &halvex::TagEditorSignals::filePathFilterChanged, this, editorDidChangeInfo);
    connect(&editors, &halvex::TagEditorSignals::recurseSubfoldersChanged, this, editorDidChangeInfo);
    // A task may have read or written any file: what each row shows may have changed.
    connect(&halvex::TaskManager::shared(), &halvex::TaskManager::taskRemoved, this,
            [this](const std::shared_ptr<halvex::AbstractTask>& task) {
                // Files written or read again may look otherwise now.
                QSet<const void*> rewritten;
                // Only saves and imports name files to read again. After any other task the set
                // stays empty, forgetThumbnails() returns at once and the rows are merely
                // announced.
                if (const auto* save = dynamic_cast<const halvex::SaveTagEditorsTask*>(task.get())) {
                    // Only the files the save wrote: after a cancelled save of files on a share
                    // far away, none it left as they were is read again.
                    const QSet<QString> written = save->writtenPaths();
                    for (const std::shared_ptr<halvex::TagEditor>& editor : save->settings().editors) {
                        const QString path = editor->source().url().toLocalFile();
                        // The slash keeps neighbours apart: for the folder /a/b the file
                        // /a/b/x.jpg counts as inside, /a/bc/x.jpg does not.
                        const QString within = path + QLatin1Char('/');
                        // A folder's own path need not be among the written ones, so it counts as
                        // written when any written file lies below it; a file must be listed
                        // itself.
                        const bool wrote = editor->isFolder() ? std::any_of(written.begin(), written.end(), [&within](const QString& file) {
                            return file.startsWith(within);
                        })
                                                              : written.contains(path);
                        if (wrote)
                            rewritten.insert(editor.get());
                    }
                } else if (const auto* import = dynamic_cast<const halvex::ImportTagEditorsTask*>(task.get())) {
                    for (const std::shared_ptr<halvex::TagEditor>& editor : import->settings().editorsToReload)
                        rewritten.insert(editor.get());
                }
                forgetThumbnails(rewritten);
                allRowsDidChange();
            });
}

MetadataFileListModel::~MetadataFileListModel()
{
    // The queue's result call holds a bare pointer to this model, so whatever is still pending has
    // to be cancelled before the model goes.
    for (const PendingThumbnail& pending : std::as_const(pendingThumbnails_))
        FileThumbnailer::operationQueue().cancel(pending.ticket);
}

void MetadataFileListModel::setColumns(const QList<Column>& columns)
{
    if (columns == columns_)
        return;
    // The columns the two sets share at their start and at their end stay; those between are
    // taken out and the new ones put in. A reset would make every view forget its selection,
    // current row and scroll position.
    const qsizetype shared = std::min(columns_.size(), columns.size());
    // From A B C D to A X D the prefix is 1 and the suffix 1, so two columns (B, C) are removed at
    // 1 and one (X) is inserted there.
    qsizetype prefix = 0;
    while (prefix < shared && columns_[prefix] == columns[prefix])
        ++prefix;
    // Bounded by what the prefix left over, so that no column counts twice. From A A to A the
    // prefix takes 1 and the suffix must stay 0; otherwise nothing would be removed and the count
    // to insert would be -1.
    qsizetype suffix = 0;
    while (suffix < shared - prefix && columns_[columns_.size() - 1 - suffix] == columns[columns.size() - 1 - suffix])
        ++suffix;
    // Stays set while the begin and end signals go out, and is cleared before columnsDidChange, so
    // whoever hears that signal finds the change complete.
    applyingEdition_ = true;
    const int removed = int(columns_.size() - prefix - suffix);
    if (removed > 0) {
        // Qt wants the last column itself, not the one after it, hence the -1. An empty range must
        // not be announced, which the check above sees to.
        beginRemoveColumns({}, int(prefix), int(prefix) + removed - 1);
        columns_.remove(prefix, removed);
        endRemoveColumns();
    }
    const int inserted = int(columns.size() - prefix - suffix);
    if (inserted > 0) {
        beginInsertColumns({}, int(prefix), int(prefix) + inserted - 1);
        for (int offset = 0; offset < inserted; ++offset)
            columns_.insert(prefix + offset, columns[prefix + offset]);
        endInsertColumns();
    }
    applyingEdition_ = false;
    Q_EMIT columnsDidChange();
}

int MetadataFileListModel::columnOf(const QString& identifier) const
{
    for (int column = 0; column < columns_.size(); ++column) {
        if (columns_[column].identifier == identifier)
            return column;
    }
    // No column has this identifier; callers have to check before using the result as a column.
    return -1;
}

MetadataFilePointer MetadataFileListModel::fileAt(int row) const
{
    // Null for a row out of range, -1 included.
    return row >= 0 && row < files_.size() ? files_[row] : nullptr;
}

MetadataFilePointer MetadataFileListModel::fileOf(const QModelIndex& index)
{
    // Goes through data() instead of casting the model, so an index of a proxy that passes the
    // role on works too. An invalid index gives a null pointer.
    return index.data(FileRole).value<MetadataFilePointer>();
}

int MetadataFileListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has neither rows nor columns.
    return parent.isValid() ? 0 : int(files_.size());
}

int MetadataFileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant MetadataFileListModel::data(const QModelIndex& index, int role) const
{
    // Refuses indexes that are invalid, out of range or from another model, so the lookups by row
    // and column below need no checks of their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MetadataFilePointer& file = files_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return file->filename();
    case Qt::DecorationRole:
        // May have a side effect: a picture that is not cached is noted as wanted and nothing is
        // returned for now.
        return columns_[index.column()].showsThumbnail ? thumbnail(index) : QVariant();
    case FileRole:
        return QVariant::fromValue(file);
    case RevisionRole:
        // 0 until the row is first announced as changed; rowsDidChange() counts it up.
        return revisions_.value(file->editor().get(), 0);
    case ThumbnailMadeRole: {
        if (!columns_[index.column()].showsThumbnail)
            return false;
        const CachedThumbnail* cached = thumbnails_.object(file.get());
        return cached && cached->file.lock() == file;
    }
    default:
        return {};
    }
}

QVariant MetadataFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers go to Qt, which numbers the rows.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_[section].title;
    if (role == Qt::ToolTipRole && !columns_[section].toolTip.isEmpty())
        return columns_[section].toolTip;
    if (role == ColumnIdentifierRole)
        return columns_[section].identifier;
    return {};
}

Qt::ItemFlags MetadataFileListModel::flags(const QModelIndex& index) const
{
    // The invalid index is the table itself: drops are taken there, between or below the rows, and
    // never onto a file.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList MetadataFileListModel::mimeTypes() const
{
    return rowDragType_.isEmpty() ? QStringList() : QStringList{rowDragType_};
}

QMimeData* MetadataFileListModel::mimeData(const QModelIndexList& indexes) const
{
    // Without data Qt starts no drag, so an empty drag type turns dragging off although flags()
    // allows it.
    if (rowDragType_.isEmpty() || indexes.isEmpty())
        return nullptr;
    // A selected row comes as one index per column; only the row numbers go into the drag.
    IndexSet rows;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.model() == this)
            rows.insert(index.row());
    }
    return FileRowDragData::make(rowDragType_, rows);
}

void MetadataFileListModel::setThumbnailPixelSide(int side)
{
    // At least 1, so the pictures asked for never have an empty size.
    side = std::max(1, side);
    if (side == thumbnailPixelSide_)
        return;
    thumbnailPixelSide_ = side;
    // The cached pictures were scaled for the old side. With the cache empty, the announced rows
    // ask again as they are painted.
    thumbnails_.clear();
    allRowsDidChange();
}

void MetadataFileListModel::apply(const SelectableArrayEdition& edition)
{
    // Set until the rows agree with the list again; fileListDidChange goes out only after it is
    // cleared.
    applyingEdition_ = true;
    switch (edition.kind()) {
    case SelectableArrayEdition::Kind::Insertion: {
        // Clamped, so that an index beyond the end appends. The count comes from the two sizes,
        // not from the edition: with 3 rows here, 5 files in the list and index 1, rows 1 to 2 are
        // announced.
        const int first = std::clamp(edition.index(), 0, int(files_.size()));
        const int count = int(list_->files().size() - files_.size());
        if (count > 0 && list_->files().mid(first, count).size() == count) {
            beginInsertRows({}, first, first + count - 1);
            // Has to stand between the begin and end calls: views still read the old rows at the
            // first and the new ones at the second.
            files_ = list_->files();
            endInsertRows();
        }
        break;
    }
    case SelectableArrayEdition::Kind::Removal:
        applyRemoval(edition.indexes());
        break;
    case SelectableArrayEdition::Kind::Move:
        applyReorder();
        break;
    // The rows do not change with the selection; only the closing signal follows.
    case SelectableArrayEdition::Kind::Selection:
        break;
    case SelectableArrayEdition::Kind::Reload:
        applyReload();
        break;
    }
    // Whatever the edition said, the rows end as the list stands.
    if (files_ != list_->files())
        replaceAllRows();
    // Only these two kinds are taken to bring in files whose names have not been looked at yet.
    if (edition.kind() == SelectableArrayEdition::Kind::Insertion || edition.kind() == SelectableArrayEdition::Kind::Reload)
        prepareMovieStills();
    applyingEdition_ = false;
    Q_EMIT fileListDidChange();
}

void MetadataFileListModel::applyRemoval(const IndexSet& indexes)
{
    // From the last block up, so that the positions before each block stay valid.
    const QList<int>& rows = indexes.toList();
    // Takes blocks of consecutive positions: with 1, 2, 5 the first pass removes row 5 and the
    // second rows 1 to 2. This relies on the positions being in ascending order.
    int last = int(rows.size()) - 1;
    while (last >= 0) {
        int first = last;
        while (first > 0 && rows[first - 1] == rows[first] - 1)
            --first;
        const int top = rows[first], bottom = rows[last];
        // A block that reaches past the rows held is left out; apply() then finds the difference
        // and replaces all rows.
        if (bottom < files_.size()) {
            beginRemoveRows({}, top, bottom);
            for (int row = top; row <= bottom; ++row) {
                forgetPendingThumbnail(files_[row].get());
                // The counts are keyed by address, so one left behind could be taken over by a
                // later editor at the same address. The cached thumbnail may stay, because its
                // weak pointer tells whose it is.
                revisions_.remove(files_[row]->editor().get());
            }
            files_.remove(top, bottom - top + 1);
            endRemoveRows();
        }
        last = first - 1;
    }
}

void MetadataFileListModel::applyReorder()
{
    const QList<MetadataFilePointer>& target = list_->files();
    // A move keeps the number of files. If the sizes differ, or a file is not found below, the
    // work stops here and apply() replaces all rows.
    if (target.size() != files_.size())
        return;
    for (int row = 0; row < target.size(); ++row) {
        if (files_[row] == target[row])
            continue;
        // Rows before `row` are already in place, so the search starts after it. That makes every
        // move an upward one, with `from` greater than `row`.
        const qsizetype found = files_.indexOf(target[row], row + 1);
        if (found < 0)
            return;
        const int from = int(found);
        // The longest block that stands at `from` and belongs at `row`.
        int length = 1;
        while (row + length < target.size() && from + length < files_.size()
               && files_[from + length] == target[row + length])
            ++length;
        // From A B C D to C D A B, `from` is 2 and the length 2, so one move of rows 2 to 3 to row
        // 0 does it all. Since `row` lies above the block, the destination is never inside it,
        // which Qt would refuse.
        beginMoveRows({}, from, from + length - 1, {}, row);
        const QList<MetadataFilePointer> block = files_.mid(from, length);
        files_.remove(from, length);
        for (int offset = 0; offset < length; ++offset)
            files_.insert(row + offset, block[offset]);
        endMoveRows();
        // The whole block is in place; the loop's own step adds the last one.
        row += length - 1;
    }
}

void MetadataFileListModel::applyReload()
{
    const QList<MetadataFilePointer>& target = list_->files();
    // Nothing was added, removed or moved, so what the rows show is announced as changed and their
    // positions stay.
    if (target == files_) {
        allRowsDidChange();
        return;
    }
    // Sorted copies, so that two orders of the same files compare equal.
    QList<MetadataFilePointer> sortedNow = files_, sortedTarget = target;
    const auto byAddress = [](const MetadataFilePointer& a, const MetadataFilePointer& b) { return a.get() < b.get(); };
    std::sort(sortedNow.begin(), sortedNow.end(), byAddress);
    std::sort(sortedTarget.begin(), sortedTarget.end(), byAddress);
    if (sortedNow != sortedTarget)
        return; // other files: apply() resets
    // The same files in another order (a sort): the views keep their selection and current row.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QHash<const MetadataFile*, int> newRows;
    newRows.reserve(target.size());
    for (int row = 0; row < target.size(); ++row)
        newRows.insert(target[row].get(), row);
    // Read only after layoutAboutToBeChanged, because selection models and views make their
    // persistent indexes in answer to that signal.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Each old row is looked up in `files_`, which must therefore still hold the old order. A file
    // that goes from row 0 to row 2 takes its indexes along, in the same column.
    for (const QModelIndex& index : before)
        after << this->index(newRows.value(files_[index.row()].get()), index.column());
    files_ = target;
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void MetadataFileListModel::replaceAllRows()
{
    // Rows out and rows in rather than a reset: a view's reset would clear the selection model
    // it shares with the other views, after that model has shown the list's selection again.
    if (!files_.isEmpty()) {
        // Both steps are skipped when there is nothing to remove or insert, since Qt accepts no
        // empty range.
        beginRemoveRows({}, 0, int(files_.size()) - 1);
        for (const MetadataFilePointer& file : std::as_const(files_)) {
            forgetPendingThumbnail(file.get());
            revisions_.remove(file->editor().get());
        }
        files_.clear();
        endRemoveRows();
    }
    const QList<MetadataFilePointer>& target = list_->files();
    if (!target.isEmpty()) {
        beginInsertRows({}, 0, int(target.size()) - 1);
        files_ = target;
        endInsertRows();
    }
}

void MetadataFileListModel::rowsDidChange(int first, int last)
{
    // An empty model arrives here as 0 to -1, and without columns there is no cell to name in the
    // signal.
    if (first > last || columns_.isEmpty())
        return;
    // Counted up before the signal, so that a listener reading RevisionRole at once gets the new
    // number.
    for (int row = first; row <= last; ++row)
        ++revisions_[files_[row]->editor().get()];
    Q_EMIT dataChanged(index(first, 0), index(last, int(columns_.size()) - 1));
}

void MetadataFileListModel::editorsDidChange(const QList<const void*>& editors)
{
    // One change note per run of neighbouring rows: an edition may reach every file.
    const QSet<const void*> changed(editors.begin(), editors.end());
    int runStart = -1;
    // Runs one step past the last row, where nothing can hit, to close a run that reaches the end.
    // With rows 2, 3 and 5 of 6 changed, the run 2 to 3 is announced at row 4 and row 5 at step 6.
    for (int row = 0; row <= files_.size(); ++row) {
        const bool hit = row < files_.size() && changed.contains(files_[row]->editor().get());
        if (hit && runStart < 0)
            runStart = row;
        else if (!hit && runStart >= 0) {
            rowsDidChange(runStart, row - 1);
            runStart = -1;
        }
    }
}

void MetadataFileListModel::allRowsDidChange()
{
    rowsDidChange(0, int(files_.size()) - 1);
}

QVariant MetadataFileListModel::thumbnail(const QModelIndex& index) const
{
    const MetadataFilePointer& file = files_[index.row()];
    // The key is a bare address that may have been used again, so an entry counts only if its weak
    // pointer still leads to this very file.
    if (CachedThumbnail* cached = thumbnails_.object(file.get())) {
        if (cached->file.lock() == file) {
            const int orientation = orientationOf(*file);
            // The content is kept unturned, so each turn starts from it and not from the pixmap
            // turned before.
            if (cached->content && cached->orientation != orientation) {
                // Turning a thumbnail is cheap next to making it.
                QPixmap pixmap = QPixmap::fromImage(cached->content->oriented(orientation).picture());
                pixmap.setDevicePixelRatio(cached->pixmap.devicePixelRatio());
                cached->pixmap = pixmap;
                cached->orientation = orientation;
            }
            // An empty pixmap means that the attempt gave no picture. The entry keeps the row from
            // asking again at every paint.
            return cached->pixmap.isNull() ? QVariant() : QVariant(cached->pixmap);
        }
        // Another file now lives at that address.
        thumbnails_.remove(file.get());
    }
    if (FilesLeftAlone::shared().isLeftAlone(file->url().toLocalFile()))
        return standInThumbnail(file);
    wantThumbnail(file);
    return {};
}

QVariant MetadataFileListModel::standInThumbnail(const MetadataFilePointer& file) const
{
    const qreal scale = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize pixels = QSize(thumbnailPixelSide_, thumbnailPixelSide_) * scale;
    std::optional<FileThumbnailer::Content> content = FileThumbnailer(file).fallbackContent();
    QPixmap pixmap;
    if (content) {
        content = content->scaled(pixels);
        pixmap = QPixmap::fromImage(content->picture());
        pixmap.setDevicePixelRatio(scale);
    }
    // Counts 8 bytes a pixel: 256 by 256 pixels cost 512, so 128 such pictures fill the cache. The
    // 64-bit product cannot overflow, and a missing picture still costs 1.
    const int costKiB = std::max(1, int(qint64(pixmap.width()) * pixmap.height() * 8 / 1024));
    thumbnails_.insert(file.get(), new CachedThumbnail{file, content, orientationOf(*file), pixmap, true}, costKiB);
    return pixmap.isNull() ? QVariant() : QVariant(pixmap);
}

void MetadataFileListModel::leaveThumbnails()
{
    const FilesLeftAlone& leftAlone = FilesLeftAlone::shared();
    // Both stages are cleared: requests already with the queue here, files still waiting for the
    // timer below. Pictures already made stay in the cache.
    for (const MetadataFilePointer& file : std::as_const(files_)) {
        if (leftAlone.isLeftAlone(file->url().toLocalFile()))
            forgetPendingThumbnail(file.get());
    }
    wantedThumbnails_.removeIf([&leftAlone](const MetadataFilePointer& file) { return leftAlone.isLeftAlone(file->url().toLocalFile()); });
}

void MetadataFileListModel::takeUpThumbnails()
{
    const FilesLeftAlone& leftAlone = FilesLeftAlone::shared();
    for (int row = 0; row < files_.size(); ++row) {
        const MetadataFile* file = files_[row].get();
        const CachedThumbnail* cached = thumbnails_.object(file);
        if (cached && cached->standIn && !leftAlone.isLeftAlone(files_[row]->url().toLocalFile())) {
            thumbnails_.remove(file);
            thumbnailsDidChange(row);
        }
    }
}

// The movie decoder is loaded as soon as a movie is listed: see VideoFrameGrabber::loadDecoder.
// Known by the name's extension alone: a look at each file would wait on its disk, here on the
// main thread, and a share far away answers late.
void MetadataFileListModel::prepareMovieStills()
{
    // The answer is kept once it is yes, so the names are searched only until the first movie
    // turns up.
    if (movieStillsPrepared_)
        return;
    movieStillsPrepared_ = std::any_of(files_.cbegin(), files_.cend(), [](const MetadataFilePointer& file) {
        const std::optional<halvex::MediaType> type = halvex::MediaType::type(QFileInfo(file->url().path()).suffix());
        return type && type->kind() == halvex::MediaKind::movie;
    });
    if (movieStillsPrepared_)
        VideoFrameGrabber::loadDecoder();
}

void MetadataFileListModel::wantThumbnail(const MetadataFilePointer& file) const
{
    // A file asked for again moves to the end, so the list runs from the longest ago to the latest
    // and holds no file twice.
    wantedThumbnails_.removeIf([&file](const MetadataFilePointer& wanted) { return wanted == file; });
    wantedThumbnails_.append(file);
    // The rows asked for longest ago are out of sight by now.
    if (wantedThumbnails_.size() > maximumPendingThumbnails)
        wantedThumbnails_.removeFirst();
    // A running timer is not started over: during steady scrolling requests still go out at each
    // interval instead of waiting for a pause.
    if (!thumbnailRequestTimer_->isActive())
        thumbnailRequestTimer_->start();
}

void MetadataFileListModel::requestWantedThumbnails()
{
    // Emptied before any request is made; what is wanted from here on waits for the next timeout.
    const QList<MetadataFilePointer> wanted = std::exchange(wantedThumbnails_, {});
    // Takes the latest files only: with 10 wanted and a limit of 4 it starts at 6. The others are
    // dropped and are noted again when their cells are next painted.
    for (qsizetype at = std::max<qsizetype>(0, wanted.size() - maximumThumbnailsPerRequest); at < wanted.size(); ++at) {
        // The picture may have arrived since the file was noted.
        if (!thumbnails_.contains(wanted[at].get()))
            requestThumbnail(wanted[at]);
    }
}

void MetadataFileListModel::requestThumbnail(const MetadataFilePointer& file)
{
    // Asked again here because the file may have been left alone since it was noted, and because
    // forgetThumbnails() comes here directly.
    if (FilesLeftAlone::shared().isLeftAlone(file->url().toLocalFile()))
        return;
    for (const PendingThumbnail& pending : std::as_const(pendingThumbnails_)) {
        if (pending.file == file.get())
            return;
    }
    // Entries are appended as they are made, so the first is the oldest; it gives way to the new
    // one.
    if (pendingThumbnails_.size() >= maximumPendingThumbnails)
        FileThumbnailer::operationQueue().cancel(pendingThumbnails_.takeFirst().ticket);
    auto* self = this;
    const qreal scale = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize pixels = QSize(thumbnailPixelSide_, thumbnailPixelSide_) * scale;
    // Scaled on the queue's thread: the main thread only turns and wraps the result.
    const auto scaled = [pixels](const std::optional<FileThumbnailer::Content>& content) {
        return content ? std::optional<FileThumbnailer::Content>(content->scaled(pixels)) : std::nullopt;
    };
    // Copied into both calls that make content, so neither of them touches the model. Only the
    // last call does, and the file pointer it holds keeps the address noted below from passing to
    // another file.
    const FileThumbnailer thumbnailer(file);
    const ThumbnailQueue::Ticket ticket = FileThumbnailer::operationQueue().add(
        self, [thumbnailer, scaled] { return scaled(thumbnailer.makeContent()); },
        [thumbnailer, scaled] { return scaled(thumbnailer.fallbackContent()); },
        [self, file](const std::optional<FileThumbnailer::Content>& content) { self->thumbnailDidArrive(file, content); });
    pendingThumbnails_.append({file.get(), ticket});
}

void MetadataFileListModel::thumbnailDidArrive(const MetadataFilePointer& file,
                                               const std::optional<FileThumbnailer::Content>& content)
{
    // Done first, so that a later change of the file can ask for a new picture.
    pendingThumbnails_.removeIf([&file](const PendingThumbnail& pending) { return pending.file == file.get(); });
    const qreal scale = qApp ? qApp->devicePixelRatio() : 1.0;
    // Read on arrival rather than at the request, so an orientation edited in between is already
    // followed.
    const int orientation = orientationOf(*file);
    QPixmap pixmap;
    if (content) {
        pixmap = QPixmap::fromImage(content->oriented(orientation).picture());
        pixmap.setDevicePixelRatio(scale);
    }
    const int costKiB = std::max(1, int(qint64(pixmap.width()) * pixmap.height() * 8 / 1024));
    // Stored even without content, so a failed attempt is not repeated at every paint. An entry
    // already there for this file is replaced and deleted.
    thumbnails_.insert(file.get(), new CachedThumbnail{file, content, orientation, pixmap}, costKiB);
    // The file may have moved or left the list while it waited, so its row is looked up now.
    // Without a row the picture is only cached.
    const qsizetype row = files_.indexOf(file);
    if (row >= 0)
        thumbnailsDidChange(int(row));
}

void MetadataFileListModel::thumbnailsDidChange(int row)
{
    for (int column = 0; column < columns_.size(); ++column) {
        if (columns_[column].showsThumbnail) {
            // Names the decoration alone and leaves the revision as it is: the file has not
            // changed, only its picture has come.
            const QModelIndex changed = index(row, column);
            Q_EMIT dataChanged(changed, changed, {Qt::DecorationRole});
        }
    }
}

void MetadataFileListModel::forgetThumbnails(const QSet<const void*>& editors)
{
    if (editors.isEmpty())
        return;
    for (int row = 0; row < files_.size(); ++row) {
        const MetadataFilePointer& file = files_[row];
        if (!editors.contains(file->editor().get()))
            continue;
        // The old picture stays on screen until the new one replaces it: a row is never blank.
        forgetPendingThumbnail(file.get());
        // Works only because the pending entry is gone: requestThumbnail() returns at once for a
        // file that still has one. The timer is bypassed, since thumbnail() is content with the
        // old cached picture and would not ask.
        requestThumbnail(file);
    }
}

void MetadataFileListModel::forgetPendingThumbnail(const MetadataFile* file)
{
    // Cancels and drops the entry in one step, so no ticket stays behind. The cached picture is
    // not touched.
    pendingThumbnails_.removeIf([file](const PendingThumbnail& pending) {
        if (pending.file != file)
            return false;
        FileThumbnailer::operationQueue().cancel(pending.ticket);
        return true;
    });
}

} // namespace corvelle
