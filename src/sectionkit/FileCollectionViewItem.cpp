/*
 * Draws a file's cell in an item view: the picture area on top, a strip with the name below.
 * paintExtras() puts a location badge on the picture, or dots while there is no thumbnail yet, and
 * then draws the name, coloured by whether the file has edits. The model supplies the picture and
 * the file behind an index, and an index without a file gives an empty name, no badge and no edit
 * colour.
 */
#include "sectionkit/FileCollectionViewItem.h"

#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileListModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QIcon>
#include <QPainter>
#include <QToolTip>

namespace corvelle {

namespace {

constexpr int badgeSide = 16;

QString singleLine(QString text)
{
    // A name holding line breaks (or other control characters) stays on its one line.
    for (QChar& c : text) {
        // Each character is replaced one for one, so the length stays the same; tabs count as
        // control characters too.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QChar(0x2423);
    }
    return text;
}

} // namespace

FileCollectionViewItem::FileCollectionViewItem(QObject* parent)
    : ImageCollectionViewItem(parent)
    , coordinates_(2000)
{
}

QPixmap FileCollectionViewItem::image(const QModelIndex& index) const
{
    return index.data(Qt::DecorationRole).value<QPixmap>();
}

QRect FileCollectionViewItem::pictureArea(const QRect& itemRect) const
{
    return itemRect.adjusted(0, 0, 0, -nameHeight);
}

QRect FileCollectionViewItem::nameRect(const QRect& itemRect) const
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. Were nameHeight 20, an
    // item with rows 0 to 119 would have its name in rows 100 to 119, right below pictureArea().
    return QRect(itemRect.left() + contentInset, itemRect.bottom() - nameHeight + 1,
                 std::max(0, itemRect.width() - 2 * contentInset), nameHeight);
}

QFont FileCollectionViewItem::nameFont(const QFont& base) const
{
    QFont font = base;
    font.setPixelSize(nameHeight - 3);
    return font;
}

QString FileCollectionViewItem::displayedName(const QModelIndex& index, const QRect& itemRect, const QFont& font) const
{
    const MetadataFilePointer file = MetadataFileListModel::fileOf(index);
    if (!file)
        return {};
    // Takes the base font and derives the name font itself, so the width is measured in the font
    // that paintExtras() draws with.
    return QFontMetrics(nameFont(font)).elidedText(singleLine(file->filename()), Qt::ElideMiddle, nameRect(itemRect).width());
}

bool FileCollectionViewItem::hasCoordinate(const QModelIndex& index) const
{
    const MetadataFilePointer file = MetadataFileListModel::fileOf(index);
    if (!file)
        return false;
    // A remembered answer holds only for the revision it was made at; once the model reports
    // another, the coordinate is read again and the entry replaced.
    const int revision = index.data(MetadataFileListModel::RevisionRole).toInt();
    const void* key = file->editor().get();
    if (const Coordinate* known = coordinates_.object(key); known && known->revision == revision)
        return known->present;
    const bool present = halvex::gpsCoordinate(*file->editor()).has_value();
    coordinates_.insert(key, new Coordinate{revision, present});
    return present;
}

bool FileCollectionViewItem::isEdited(const QModelIndex& index) const
{
    const MetadataFilePointer file = MetadataFileListModel::fileOf(index);
    return file && file->editor()->hasEdits();
}

QSize FileCollectionViewItem::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return itemSize_;
}

bool FileCollectionViewItem::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        if (const MetadataFilePointer file = MetadataFileListModel::fileOf(index)) {
            QToolTip::showText(event->globalPos(), file->url().toLocalFile(), view);
            return true;
        }
    }
    return ImageCollectionViewItem::helpEvent(event, view, option, index);
}

void FileCollectionViewItem::paintExtras(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPixmap picture = image(index);
    if (!picture.isNull() && hasCoordinate(index)) {
        static const QIcon badge(QStringLiteral(":/icons/mappin.badge.svg"));
        // The size in device-independent pixels matches the painter's coordinates: 200 pixels at
        // ratio 2 count as 100.
        const QRect shown = imageRect(picture.deviceIndependentSize(), option.rect);
        const QRect inner = shown.adjusted(contentInset, contentInset, -contentInset, -contentInset);
        // A picture too small for the whole badge gets none. With inner.right() at 99 the badge
        // covers columns 84 to 99.
        if (inner.width() >= badgeSide && inner.height() >= badgeSide)
            badge.paint(painter, QRect(inner.right() - badgeSide + 1, inner.bottom() - badgeSide + 1, badgeSide, badgeSide));
    } else if (picture.isNull() && !index.data(MetadataFileListModel::ThumbnailMadeRole).toBool()) {
        // Waiting for the thumbnail: three dots in the middle of the picture area.
        const QPoint centre = pictureArea(option.rect).center();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option.palette.color(QPalette::PlaceholderText));
        for (int dot = -1; dot <= 1; ++dot)
            painter->drawEllipse(QPointF(centre.x() + dot * 7, centre.y()), 2.2, 2.2);
    }
    const QFont font = nameFont(option.font);
    painter->setFont(font);
    // The dots leave the painter without a pen, so one must be set before the text. The Active
    // group keeps the edit colour the same in an inactive window.
    painter->setPen(isEdited(index) ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                    : option.palette.color(QPalette::Text));
    painter->drawText(nameRect(option.rect), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                      displayedName(index, option.rect, option.font));
}

} // namespace corvelle
