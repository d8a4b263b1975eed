#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvelle::test {

// A stand-in for ExifTool that writes each title (XMP-dc:Title, Keys:Title) otherwise than it is
// asked to, with ", as ExifTool made it" after it, and hands everything else to the real
// ExifTool unchanged: a save whose file then holds another value than the window showed.
class ConvertingExifTool {
public:
    static QString madeSuffix() { return QStringLiteral(", as ExifTool made it"); }

    ConvertingExifTool();

    // False when the stand-in could not be made (no ExifTool installed, an unwritable folder).
    bool isValid() const { return valid_; }
    // The stand-in's path, for ExifToolPool::setExecutable().
    QString program() const;

private:
    QTemporaryDir folder_;
    bool valid_ = false;
};

} // namespace corvelle::test
