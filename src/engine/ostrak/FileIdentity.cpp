/*
 * Reduces what stat() reports of a file to the few values by which two looks at it are compared.
 */
#include "engine/ostrak/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace ostrak {

std::optional<FileIdentity> FileIdentity::of(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return of(status);
}

FileIdentity FileIdentity::of(const struct stat& status)
{
    // Filled by position, so the values must keep the order in which the header declares the
    // fields.
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size), qint64(status.st_mtim.tv_sec),
            qint64(status.st_mtim.tv_nsec)};
}

} // namespace ostrak
