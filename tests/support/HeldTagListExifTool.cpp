#include "support/HeldTagListExifTool.h"

#include "engine/ostrak/TagDatabase.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace corvelle::test {

HeldTagListExifTool::HeldTagListExifTool()
{
    const QString exifTool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exifTool.isEmpty() || !folder_.isValid())
        return;
    QFile script(program());
    if (!script.open(QIODevice::WriteOnly))
        return;
    script.write(QStringLiteral("#!/bin/sh\n"
                                "dir=$(dirname \"$0\")\n"
                                "if [ \"$1\" = -listx ]; then\n"
                                "  n=0\n"
                                "  while [ ! -e \"$dir/go\" ] && [ $n -lt 2400 ]; do sleep 0.05; n=$((n + 1)); done\n"
                                "fi\n"
                                "exec '%1' \"$@\"\n")
                     .arg(exifTool)
                     .toUtf8());
    script.close();
    if (!script.setPermissions(script.permissions() | QFileDevice::ExeOwner))
        return;
    qputenv("PATH", folder_.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    QFile::remove(ostrak::TagDatabase::defaultCacheFilePath());
    valid_ = true;
}

QString HeldTagListExifTool::program() const
{
    return QDir(folder_.path()).filePath(QStringLiteral("exiftool"));
}

void HeldTagListExifTool::release()
{
    QFile go(QDir(folder_.path()).filePath(QStringLiteral("go")));
    if (go.open(QIODevice::WriteOnly))
        go.close();
}

} // namespace corvelle::test
