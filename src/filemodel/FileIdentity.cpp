#include "filemodel/FileIdentity.h"

#include <QDir>
#include <QFileInfo>

namespace corvelle {

QString FileIdentity::key(const QUrl& url)
{
    if (!url.isLocalFile())
        return url.toString();
    const QFileInfo info(url.toLocalFile());
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString FileIdentity::pathKey(const QUrl& url)
{
    if (!url.isLocalFile())
        return url.toString();
    // absoluteFilePath() only joins the working folder to a relative path.
    return QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
}

} // namespace corvelle
