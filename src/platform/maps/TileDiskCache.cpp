#include "platform/maps/TileDiskCache.h"

namespace maps {

void TileDiskCache::insert(QIODevice* device)
{
    QNetworkDiskCache::insert(device);
    // The oldest go, down to nine tenths of the limit, leaving room for the next ones.
    if (cacheSize() > maximumCacheSize())
        expire();
}

} // namespace maps
