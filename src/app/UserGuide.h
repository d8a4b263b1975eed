#pragma once

#include <QString>
#include <QUrl>

namespace corvelle {

// The short user guide shipped inside the program, shown in the desktop's browser, or in a
// window of the program's own when no browser takes it.
class UserGuide {
public:
    // Writes the guide into the cache folder (a browser cannot read the program's resources)
    // and answers its file URL; empty when it could not be written.
    static QUrl writeToCache();
    // Hands the guide to the desktop's opener; when it cannot start, or says that nothing took
    // the page, the guide's own window shows it instead.
    static void open();
};

} // namespace corvelle
