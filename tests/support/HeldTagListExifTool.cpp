/*
 * Puts a shell script ahead of the real ExifTool on PATH. Asked for -listx, the script polls for a
 * file named "go" in its own folder, which release() creates; 2400 sleeps of 0.05 s bound the
 * wait.
 */
#include "support/HeldTagListExifTool.h"

#include "engine/ostrak/TagDatabase.h"

#include <QDir>
#include <QFile>

namespace corvelle::test {

HeldTagListExifTool::HeldTagListExifTool()
    : standIn_(QStringLiteral("#!/bin/sh\n"
                              "dir=$(dirname \"$0\")\n"
                              "if [ \"$1\" = -listx ]; then\n"
                              "  n=0\n"
                              "  while [ ! -e \"$dir/go\" ] && [ $n -lt 2400 ]; do sleep 0.05; n=$((n + 1)); done\n"
                              "fi\n"
                              "exec '%1' \"$@\"\n"))
{
    // Leaves PATH and the tag cache untouched when there is no script to run.
    if (!standIn_.isValid())
        return;
    qputenv("PATH", standIn_.folder().toLocal8Bit() + ':' + qgetenv("PATH"));
    QFile::remove(ostrak::TagDatabase::defaultCacheFilePath());
    valid_ = true;
}

QString HeldTagListExifTool::program() const
{
    return standIn_.program();
}

void HeldTagListExifTool::release()
{
    QFile go(QDir(standIn_.folder()).filePath(QStringLiteral("go")));
    if (go.open(QIODevice::WriteOnly))
        go.close();
}

} // namespace corvelle::test
