/*
 * Zeroes the creation time in a movie file's "mvhd" box, in place and at the same length.
 */
#include "support/MovieHeaderDates.h"

#include <QByteArray>
#include <QFile>

namespace corvelle::test {

bool unsetMovieCreation(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.readAll();
    const qsizetype at = data.indexOf("mvhd");
    if (at < 0)
        return false;
    // Version 1 of the box stores the time in 8 bytes, version 0 in 4.
    const int width = data.at(at + 4) == 1 ? 8 : 4;
    data.replace(at + 8, width, QByteArray(width, '\0'));
    return file.seek(0) && file.write(data) == data.size();
}

} // namespace corvelle::test
