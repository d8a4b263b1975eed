/*
 * Gives a painting cell the text it has at once and has the current one made on a worker thread.
 * deferredText answers from a cache keyed by tag editor and queues a request on a miss,
 * makeDeferredTexts turns the queue into one background job, and deferredTextsDidArrive puts the
 * results into the cache and updates the cells. The job touches neither cache, queue nor batches,
 * so these need no lock.
 */
#include "sectionkit/FileDeferredTextTableCellView.h"

#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileListModel.h"
#include "platform/brisa/core/FutureDelivery.h"

#include <QtConcurrent>

namespace corvelle {

QString FileDeferredTextTableCellView::deferredText(const QModelIndex& index, const StringValueMaker& maker) const
{
    const MetadataFilePointer shown = MetadataFileListModel::fileOf(index);
    if (!shown)
        return QStringLiteral("-");
    const std::shared_ptr<halvex::TagEditor> editor = shown->editor();
    const int revision = index.data(MetadataFileListModel::RevisionRole).toInt();
    // A new editor can get the address of a destroyed one, so the weak pointer must still lead to
    // this very editor before the entry counts.
    if (const DeferredText* known = deferredTexts_.object(editor.get());
        known && known->editor.lock() == editor && known->revision == revision) {
        return known->text;
    }
    // The earlier text stands while the new one is made: an edit does not flash a "-".
    QString standing = QStringLiteral("-");
    if (const DeferredText* earlier = deferredTexts_.object(editor.get()); earlier && earlier->editor.lock() == editor)
        standing = earlier->text;
    // Entered with the new revision before its text exists, so that further paints find it above
    // and queue no second request. The insert deletes the earlier entry, whose text was copied
    // first.
    deferredTexts_.insert(editor.get(), new DeferredText{editor, revision, standing});
    if (deferredRequests_.isEmpty())
        QMetaObject::invokeMethod(const_cast<FileDeferredTextTableCellView*>(this), &FileDeferredTextTableCellView::makeDeferredTexts,
                                  Qt::QueuedConnection);
    deferredRequests_.append({editor, revision, maker, QPersistentModelIndex(index)});
    return standing;
}

void FileDeferredTextTableCellView::makeDeferredTexts()
{
    const QList<DeferredRequest> requests = std::exchange(deferredRequests_, {});
    if (requests.isEmpty())
        return;
    QList<std::pair<std::shared_ptr<halvex::TagEditor>, StringValueMaker>> work;
    work.reserve(requests.size());
    for (const DeferredRequest& request : requests)
        work.append({request.editor, request.maker});
    const quint64 batch = ++lastDeferredBatch_;
    deferredBatches_.insert(batch, requests);
    brisa::deliverWhenFinished(this, QtConcurrent::run([work] {
        QStringList texts;
        texts.reserve(work.size());
        for (const auto& [editor, maker] : work)
            texts << maker(*editor);
        return texts;
    }), [this, batch](const QStringList& texts) { deferredTextsDidArrive(batch, texts); });
}

void FileDeferredTextTableCellView::deferredTextsDidArrive(quint64 batch, const QStringList& texts)
{
    const QList<DeferredRequest> requests = deferredBatches_.take(batch);
    for (qsizetype at = 0; at < requests.size() && at < texts.size(); ++at) {
        const DeferredRequest& request = requests[at];
        // The cache may have dropped the entry meanwhile. A text made for revision 3 is also
        // discarded once the entry says 4, which has its own request.
        DeferredText* entry = deferredTexts_.object(request.editor.get());
        // The row may show another revision, or the entry another editor, by now.
        if (!entry || entry->editor.lock() != request.editor || entry->revision != request.revision)
            continue;
        entry->text = texts[at];
        updateIndex(request.index);
    }
}

} // namespace corvelle
