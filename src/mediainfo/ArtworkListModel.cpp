/*
 * Feeds a view from a list of artworks, with one reusable item per row that fetches its own
 * preview. setArtworks matches the number of items to the artworks and then hands them out; an
 * item's contentChanged comes back as dataChanged for its row.
 */
#include "mediainfo/ArtworkListModel.h"

#include "mediainfo/ArtworkCollectionViewItem.h"

#include <QPixmap>

namespace corvelle {

void ArtworkListModel::setArtworks(const QList<cobbin::MetadataArtwork>& artworks)
{
    // Items are kept and handed the new artworks in order: an item whose artwork stays keeps its
    // preview and fetches nothing.
    beginResetModel();
    artworks_ = artworks;
    while (items_.size() > artworks_.size())
        delete items_.takeLast();
    while (items_.size() < artworks_.size()) {
        auto* item = new ArtworkCollectionViewItem(this);
        connect(item, &ArtworkCollectionViewItem::contentChanged, this, [this, item] {
            // The row is looked up when the signal arrives; an item that is not in the list gives
            // -1 and is ignored.
            const int row = int(items_.indexOf(item));
            if (row >= 0)
                Q_EMIT dataChanged(index(row), index(row));
        });
        items_ << item;
    }
    endResetModel();
    // Runs after the reset has ended, because setRepresentedObject emits contentChanged at once
    // and dataChanged does not belong inside a reset.
    for (int row = 0; row < artworks_.size(); ++row)
        items_.at(row)->setRepresentedObject(artworks_.at(row));
}

int ArtworkListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(artworks_.size());
}

QVariant ArtworkListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ArtworkCollectionViewItem* artworkItem = items_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return artworkItem->text();
    case Qt::DecorationRole:
        // The longer side becomes 160: a 1000 by 2000 image is drawn at 80 by 160.
        if (const std::optional<QImage>& image = artworkItem->displayedImage())
            return QPixmap::fromImage(image->scaled(thumbnailSize, thumbnailSize, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
        return {};
    case Qt::ToolTipRole:
        return artworkItem->artwork() ? artworkItem->artwork()->url.toString() : QString();
    default:
        return {};
    }
}

} // namespace corvelle
