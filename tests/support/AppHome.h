#pragma once

#include <QDir>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace corvelle::test {

// A home of the program's own for the runs of it that a test starts: its config, data, cache and
// runtime folders (the runtime one the user's alone, as the system makes it) and a folder in which
// the test and its runs leave each other signals, all in a temporary folder that goes with it.
// What one run leaves there the next start finds.
class AppHome {
public:
    AppHome();
    AppHome(const AppHome&) = delete;
    AppHome& operator=(const AppHome&) = delete;

    // Whether every folder was made.
    bool isValid() const { return valid_; }
    QString path() const { return folder_.path(); }
    QDir dir() const { return QDir(folder_.path()); }
    QDir signalFolder() const;

    // The system's environment with HOME and the XDG folders in this home; with `offscreen`, the
    // program shows its windows on no display.
    QProcessEnvironment environment(bool offscreen = true) const;

private:
    QTemporaryDir folder_;
    bool valid_ = false;
};

} // namespace corvelle::test
