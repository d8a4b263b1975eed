#pragma once

#include "support/ExifToolStandIn.h"

#include <QString>

namespace corvelle::test {

// A stand-in for ExifTool that writes each title (XMP-dc:Title, Keys:Title) otherwise than it is
// asked to, with ", as ExifTool made it" after it, and hands everything else to the real
// ExifTool unchanged: a save whose file then holds another value than the window showed.
class ConvertingExifTool {
public:
    static QString madeSuffix() { return QStringLiteral(", as ExifTool made it"); }

    ConvertingExifTool();

    bool isValid() const { return standIn_.isValid(); }
    // The stand-in's path, for ExifToolPool::setExecutable().
    QString program() const { return standIn_.program(); }

private:
    ExifToolStandIn standIn_;
};

} // namespace corvelle::test
