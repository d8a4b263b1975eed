#pragma once

#include <QDir>
#include <QString>

namespace corvelle {
class AppController;
} // namespace corvelle

namespace corvelle::test {

// The first steps of a test program's child run as the program itself, against movies on a
// share: the share's files opened in the editor window, `title` staged on each, "staged" said in
// `signalFolder`; once the test says "save" there, all of them saved. Empty, or why the child
// could not go on.
QString saveTitleOnShare(AppController& controller, const QDir& share, const QDir& signalFolder, const QString& title,
                         int deadline);

} // namespace corvelle::test
