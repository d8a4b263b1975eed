#pragma once

#include "widgets/cells/FileTextTableCellView.h"

#include <QCache>
#include <QHash>
#include <QPersistentModelIndex>

#include <functional>
#include <memory>

namespace halvex {
class TagEditor;
} // namespace halvex

namespace corvelle {

// A text cell of a file table whose text is made from the row's tag editor off the main thread:
// reading a tag can take long, and a table paints many rows at a time.
class FileDeferredTextTableCellView : public FileTextTableCellView {
    Q_OBJECT

public:
    using FileTextTableCellView::FileTextTableCellView;

    // Makes the text of an editor; it runs on a worker thread, so it holds no reference to the cell.
    using StringValueMaker = std::function<QString(const halvex::TagEditor& editor)>;

protected:
    // The text `maker` makes of the row's editor off the main thread: "-" until it arrives (the
    // cell is then repainted), again whenever the row's revision changes.
    QString deferredText(const QModelIndex& index, const StringValueMaker& maker) const;

private:
    struct DeferredText {
        std::weak_ptr<halvex::TagEditor> editor;
        int revision = 0;
        QString text;
    };
    struct DeferredRequest {
        std::shared_ptr<halvex::TagEditor> editor;
        int revision = 0;
        StringValueMaker maker;
        QPersistentModelIndex index;
    };
    // The texts asked for while painting are made together, in one job per turn of the event
    // loop: a job per cell would wake a worker thread per cell at every scroll step.
    void makeDeferredTexts();
    void deferredTextsDidArrive(quint64 batch, const QStringList& texts);

    // Values kept for rows out of sight; a row scrolled back beyond them is read again.
    static constexpr int deferredTextsKept = 4096;

    mutable QCache<const halvex::TagEditor*, DeferredText> deferredTexts_{deferredTextsKept};
    mutable QList<DeferredRequest> deferredRequests_;
    // The requests of the jobs under way, kept on this thread (their indexes belong to it).
    QHash<quint64, QList<DeferredRequest>> deferredBatches_;
    quint64 lastDeferredBatch_ = 0;
};

} // namespace corvelle
