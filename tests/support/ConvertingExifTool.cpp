#include "support/ConvertingExifTool.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace corvelle::test {

ConvertingExifTool::ConvertingExifTool()
{
    const QString exifTool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exifTool.isEmpty() || !folder_.isValid())
        return;
    QFile script(program());
    if (!script.open(QIODevice::WriteOnly))
        return;
    // The arguments of a running ExifTool come in on its standard input, a line each.
    script.write(QStringLiteral("#!/bin/bash\n"
                                "exec '%1' \"$@\" < <(while IFS= read -r line; do\n"
                                "    case \"$line\" in -XMP-dc:Title=*|-Keys:Title=*) line=\"$line%2\";; esac\n"
                                "    printf '%s\\n' \"$line\"\n"
                                "done)\n")
                     .arg(exifTool, madeSuffix())
                     .toUtf8());
    script.close();
    valid_ = script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

QString ConvertingExifTool::program() const
{
    return QDir(folder_.path()).filePath(QStringLiteral("exiftool"));
}

} // namespace corvelle::test
