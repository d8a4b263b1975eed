#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvelle::test {

// A program named "exiftool" in a temporary folder of its own, standing in for ExifTool: a shell
// script, in which "%1" is the real ExifTool's path, to hand on to it what the script does not
// answer itself.
class ExifToolStandIn {
public:
    explicit ExifToolStandIn(const QString& script);

    // False when the stand-in could not be made (no ExifTool installed, an unwritable folder).
    bool isValid() const { return valid_; }
    // The stand-in's path, for ExifToolPool::setExecutable().
    QString program() const;
    // Its folder, to put first on PATH or to leave signals in.
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    bool valid_ = false;
};

} // namespace corvelle::test
