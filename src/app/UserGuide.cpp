/*
 * Copies the guide page out of the program's resources into the cache folder and starts xdg-open
 * on the copy. If the copy fails, the opener cannot start, or it ends with an error, the shared
 * guide window is shown instead. open() does not wait for the opener: the outcome arrives later
 * through the process's signals.
 */
#include "app/UserGuide.h"

#include "app/UserGuideWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvelle {

QUrl UserGuide::writeToCache()
{
    QFile guide(QStringLiteral(":/help/guide.html"));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    if (!QDir().mkpath(folder))
        return {};
    // QSaveFile replaces guide.html only on commit, so a failed write leaves an earlier copy
    // whole.
    QSaveFile file(folder + QStringLiteral("/guide.html"));
    const QByteArray bytes = guide.readAll();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return QUrl::fromLocalFile(file.fileName());
}

void UserGuide::open()
{
    const QUrl url = writeToCache();
    if (url.isEmpty()) {
        UserGuideWindow::showShared();
        return;
    }
    // The desktop's opener answers whether a browser took the page, which QDesktopServices
    // does not pass on: it only says the opener started.
    auto* opener = new QProcess(qApp);
    QObject::connect(opener, &QProcess::finished, opener, [opener](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0)
            UserGuideWindow::showShared();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError error) {
        // A crash also sends finished, which handles it; only a failed start has no other signal.
        if (error != QProcess::FailedToStart)
            return;
        UserGuideWindow::showShared();
        opener->deleteLater();
    });
    opener->start(QStringLiteral("xdg-open"), {url.toString()});
}

} // namespace corvelle
