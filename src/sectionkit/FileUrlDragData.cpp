/*
 * Filters a drag's URLs down to local files; null data, or data without URLs, gives an empty list.
 */
#include "sectionkit/FileUrlDragData.h"

#include <QMimeData>

namespace corvelle {

QList<QUrl> FileUrlDragData::localFileUrls(const QMimeData* data)
{
    QList<QUrl> urls;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                urls << url;
        }
    }
    return urls;
}

} // namespace corvelle
