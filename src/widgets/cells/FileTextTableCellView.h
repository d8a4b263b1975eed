#pragma once

#include "widgets/cells/FileItemTableCellView.h"

namespace corvelle {

// A cell showing one line of text, cut where the column is too narrow (at its end unless the
// cell says otherwise), with the whole text as its tool tip when it is cut.
class FileTextTableCellView : public FileItemTableCellView {
    Q_OBJECT

public:
    explicit FileTextTableCellView(QObject* parent = nullptr);

    // The whole text: the cell's value when it is a text, else an empty text.
    virtual QString text(const QModelIndex& index) const;
    virtual Qt::TextElideMode elideMode() const { return Qt::ElideRight; }
    // The text as far as it fits a cell of that rectangle, with an ellipsis where it is cut.
    QString displayedText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace corvelle
