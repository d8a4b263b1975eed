/*
 * Writes the given script as an executable file into a temporary folder that lasts as long as the
 * object.
 */
#include "support/ExifToolStandIn.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace corvelle::test {

ExifToolStandIn::ExifToolStandIn(const QString& script)
{
    const QString exifTool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exifTool.isEmpty() || !folder_.isValid())
        return;
    QFile file(program());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QString(script).replace(QStringLiteral("%1"), exifTool).toUtf8());
    file.close();
    // The only place valid_ becomes true: each early return above leaves it false, as does a
    // failure to set the permission.
    valid_ = file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

QString ExifToolStandIn::program() const
{
    return QDir(folder_.path()).filePath(QStringLiteral("exiftool"));
}

} // namespace corvelle::test
