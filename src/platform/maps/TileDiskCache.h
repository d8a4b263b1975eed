#pragma once

#include <QNetworkDiskCache>

namespace maps {

// An HTTP disk cache that holds no more than its maximum size: QNetworkDiskCache makes room only
// before it stores a download, so the download itself took it past the limit until the next one.
class TileDiskCache : public QNetworkDiskCache {
    Q_OBJECT

public:
    using QNetworkDiskCache::QNetworkDiskCache;

    void insert(QIODevice* device) override;
};

} // namespace maps
