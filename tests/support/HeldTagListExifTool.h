#pragma once

#include "support/ExifToolStandIn.h"

#include <QString>

namespace corvelle::test {

// A stand-in for ExifTool, put first on PATH, that holds its list of tags (-listx) back until
// release(), or until two minutes have passed, so that whatever waits for the list on the main
// thread fails a test instead of hanging it; everything else it hands to the real ExifTool. The
// tag database kept from an earlier run is removed, as on a first start.
class HeldTagListExifTool {
public:
    HeldTagListExifTool();

    // False when the stand-in could not be made (no ExifTool installed, an unwritable folder).
    bool isValid() const { return valid_; }
    QString program() const;
    // Lets the list go.
    void release();

private:
    ExifToolStandIn standIn_;
    bool valid_ = false;
};

} // namespace corvelle::test
