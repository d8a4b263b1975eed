/*
 * Paints a file's name with its folder in smaller type beneath, and shows both in full as a
 * tooltip. The static text functions read the row's file afresh at each call, and painting and
 * tooltip share them, so the two differ only in the cutting. sizeHint and paintContent both
 * measure with directoryFont and lineSpacing and must stay in step, or the lines no longer fit the
 * row.
 */
#include "sectionkit/FileSourceTableCellView.h"

#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileListModel.h"
#include "platform/brisa/core/StringHelpers.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace corvelle {

namespace {

constexpr int lineSpacing = 1;

} // namespace

FileTableCellType FileSourceTableCellView::cellType()
{
    return typeOf<FileSourceTableCellView>(QStringLiteral("FileSourceTableCellView"), [] {
        return FileTableColumn{QStringLiteral("FileSourceTableColumn"),
                               localizedString(QStringLiteral("TableColumnTitleFilename")), -1, 200, 10000};
    });
}

QString FileSourceTableCellView::filenameText(const QModelIndex& index)
{
    const MetadataFilePointer shown = MetadataFileListModel::fileOf(index);
    return shown ? shown->editor()->fileName() : QStringLiteral("-");
}

QString FileSourceTableCellView::directoryText(const QModelIndex& index)
{
    const MetadataFilePointer shown = MetadataFileListModel::fileOf(index);
    if (!shown)
        return QStringLiteral("-");
    const halvex::TagStorageSource source = shown->editor()->source();
    // An item of the photo library gets a fixed text in place of a folder, so this is tested
    // before the URL is used.
    if (source.photosItem())
        return localizedString(QStringLiteral("FileStoredInPhotos"));
    // path() drops the file name: "/home/user/Pictures/a.jpg" gives "/home/user/Pictures", which
    // is then shown as "~/Pictures" when the home folder is "/home/user".
    return brisa::abbreviateTildeInPath(QFileInfo(source.url().toLocalFile()).path());
}

QString FileSourceTableCellView::displayedFilename(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The width is kept at 1 or more, since a very narrow column can leave the content rectangle
    // empty or negative.
    return option.fontMetrics.elidedText(filenameText(index), Qt::ElideMiddle, std::max(1, contentRect(option.rect).width()));
}

QFont FileSourceTableCellView::directoryFont(const QFont& font)
{
    QFont small = font;
    // Scales with the table's font: 10 points give 8.5.
    small.setPointSizeF(font.pointSizeF() * 0.85);
    return small;
}

QSize FileSourceTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = FileItemTableCellView::sizeHint(option, index);
    // Both lines, the gap and 8 pixels to spare: with line heights of 16 and 14 this is 16 + 1 +
    // 14 + 8 = 39. The base class's height wins when it is larger.
    const int height = option.fontMetrics.height() + lineSpacing + QFontMetrics(directoryFont(option.font)).height() + 8;
    return {200, std::max(base.height(), height)};
}

void FileSourceTableCellView::paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect area = contentRect(option.rect);
    const QFont small = directoryFont(option.font);
    const QFontMetrics smallMetrics(small);
    const int nameHeight = option.fontMetrics.height();
    // Centres the two lines as one block. In an area 41 high with line heights 16 and 14, (41 - 16
    // - 1 - 14) / 2 leaves 5 above the name and 5 below the folder.
    const int top = area.top() + (area.height() - nameHeight - lineSpacing - smallMetrics.height()) / 2;
    const QRect nameRect(area.left(), top, area.width(), nameHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap is added.
    const QRect folderRect(area.left(), nameRect.bottom() + 1 + lineSpacing, area.width(), smallMetrics.height());

    painter->setFont(option.font);
    painter->setPen(foregroundColor(option));
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      displayedFilename(option, index));
    painter->setFont(small);
    painter->setPen(foregroundColor(option, QPalette::PlaceholderText));
    painter->drawText(folderRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      smallMetrics.elidedText(directoryText(index), Qt::ElideRight, std::max(1, area.width())));
}

bool FileSourceTableCellView::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    // Other help events, and rows without a file, go to the base class.
    if (event->type() != QEvent::ToolTip || !MetadataFileListModel::fileOf(index))
        return FileItemTableCellView::helpEvent(event, view, option, index);
    // The rectangle is in the viewport's coordinates, so the viewport is passed with it; Qt hides
    // the tip once the cursor leaves that rectangle.
    QToolTip::showText(event->globalPos(), filenameText(index) + QLatin1Char('\n') + directoryText(index),
                       view ? view->viewport() : nullptr, option.rect);
    return true;
}

} // namespace corvelle
