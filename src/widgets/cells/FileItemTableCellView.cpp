/*
 * Paints a list cell in two layers: the row's panel first, then whatever a subclass draws in
 * paintContent(), clipped to the cell. The static helpers give subclasses the same margins, icons
 * and colours. The icon table is the only state kept here, shared by all cells and keyed by symbol
 * name.
 */
#include "widgets/cells/FileItemTableCellView.h"

#include "platform/brisa/ui/SymbolIcons.h"
#include "widgets/cells/FileTableRowView.h"

#include <QAbstractItemView>
#include <QHash>
#include <QPainter>

namespace corvelle {

FileItemTableCellView::FileItemTableCellView(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QVariant FileItemTableCellView::objectValue(const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole);
}

void FileItemTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    FileTableRowView::paint(painter, option, index);
    // The view paints its cells with one painter, so the clip and any pen or font set by
    // paintContent() must not reach the next cell.
    painter->save();
    painter->setClipRect(option.rect);
    paintContent(painter, option, index);
    painter->restore();
}

QSize FileItemTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    // The width is 2 * 4 + 15 = 23. A font 16 high gives a height of 24, while one 12 high gives
    // 23, the symbol's minimum.
    return {2 * horizontalMargin + symbolSize, std::max(option.fontMetrics.height() + 8, symbolSize + 8)};
}

QRect FileItemTableCellView::contentRect(const QRect& cellRect)
{
    return cellRect.adjusted(horizontalMargin, 0, -horizontalMargin, 0);
}

QIcon FileItemTableCellView::symbolImage(const QString& symbolName)
{
    // Made once: an icon made anew loads and renders its picture again at every paint of a row.
    static QHash<QString, QIcon> made;
    auto found = made.constFind(symbolName);
    if (found == made.constEnd())
        found = made.insert(symbolName, brisa::SymbolIcons::icon(symbolName));
    // Returned by value, so a later insertion that moves the table's entries does not touch the
    // caller's icon.
    return *found;
}

void FileItemTableCellView::paintContent(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const
{
}

QColor FileItemTableCellView::foregroundColor(const QStyleOptionViewItem& option, QPalette::ColorRole role)
{
    // Disabled is tested before active, so a disabled cell looks so even in the active window. On
    // a selected row `role` is ignored, but the group still counts.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                : QPalette::Inactive;
    if (option.state & QStyle::State_Selected)
        return option.palette.color(group, QPalette::HighlightedText);
    return option.palette.color(group, role);
}

void FileItemTableCellView::updateIndex(const QModelIndex& index) const
{
    // An index of another model, such as the source behind a proxy, means nothing to this view and
    // is dropped.
    if (auto* view = qobject_cast<QAbstractItemView*>(parent()); view && index.isValid() && view->model() == index.model())
        view->update(index);
}

} // namespace corvelle
