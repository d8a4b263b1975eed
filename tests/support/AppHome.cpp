/*
 * Makes the folders once, in the constructor, and afterwards only hands out paths to them, so
 * isValid() is worth checking before a program is started with environment().
 */
#include "support/AppHome.h"

#include <QFile>

namespace corvelle::test {

AppHome::AppHome()
{
    if (!folder_.isValid())
        return;
    const QDir home = dir();
    for (const char* folder : {"config", "data", "cache", "run", "signals"}) {
        if (!home.mkpath(QString::fromLatin1(folder)))
            return;
    }
    // Mode 0700, as the XDG specification asks of a runtime folder. Only this line can set valid_,
    // so each early return above leaves it false.
    valid_ = QFile::setPermissions(home.filePath(QStringLiteral("run")),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QDir AppHome::signalFolder() const
{
    return QDir(dir().filePath(QStringLiteral("signals")));
}

QProcessEnvironment AppHome::environment(bool offscreen) const
{
    const QDir home = dir();
    // insert() replaces a value already there, so the user's own HOME and the four XDG folders set
    // below don't reach the run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    // Otherwise a QT_QPA_PLATFORM inherited from the system stays in force.
    if (offscreen)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

} // namespace corvelle::test
