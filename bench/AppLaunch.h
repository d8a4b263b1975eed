// Starting the application itself as a user does, in a home folder of its own, and reading what
// its process and its children hold: shared by the start-up benchmarks.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <memory>

namespace bench {

// The program beside the benchmarks' folder (build/corvelle for build/bench/bench_*).
inline QString applicationPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../corvelle"));
}

// The environment of a user whose home is `home`: its own settings, data, cache and runtime
// folders, no display (offscreen), and the line at the window's first exposure.
inline QProcessEnvironment homeEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"config", "data", "cache", "run"})
        QDir().mkpath(home + QLatin1Char('/') + QLatin1String(name));
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CORVELLE_REPORT_FIRST_EXPOSURE"), QStringLiteral("1"));
    return environment;
}

// The tag database's cache file of that home.
inline QString tagDatabaseCache(const QString& home)
{
    return home + QStringLiteral("/cache/Corvelle/tag-database.bin");
}

// One run of the application, from its exec to its window's first exposure.
struct Launch {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    double secondsToWindow = -1; // -1: the window never showed

    // Starts the application with `arguments` and waits for its window (up to two minutes).
    bool start(const QString& home, const QStringList& arguments = {})
    {
        process->setProcessEnvironment(homeEnvironment(home));
        process->setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process->start(applicationPath(), arguments);
        QByteArray error;
        const QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired() && process->state() != QProcess::NotRunning) {
            process->waitForReadyRead(50);
            error += process->readAllStandardError();
            if (error.contains("corvelle: first window exposed")) {
                secondsToWindow = timer.nsecsElapsed() / 1e9;
                return true;
            }
        }
        return false;
    }

    void stop()
    {
        if (process->state() == QProcess::NotRunning)
            return;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished();
        }
    }

    ~Launch() { stop(); }
};

// The processes under `pid` (its children, theirs, ...), from /proc.
inline QList<qint64> descendants(qint64 pid)
{
    QHash<qint64, QList<qint64>> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 id = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] != "Z")
            children[fields[1].toLongLong()].append(id);
    }
    QList<qint64> found;
    QList<qint64> pending{pid};
    while (!pending.isEmpty()) {
        for (const qint64 child : children.value(pending.takeFirst())) {
            found << child;
            pending << child;
        }
    }
    return found;
}

// A process's resident size in KiB.
inline qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The first part of a process's command line, its words joined by spaces.
inline QString commandLine(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.read(120).replace('\0', ' ')).trimmed();
}

// ExifTool processes and tag readers (Perl) among the descendants of `pid`.
inline QStringList exifToolProcesses(qint64 pid)
{
    QStringList found;
    for (const qint64 child : descendants(pid)) {
        const QString line = commandLine(child);
        const QString program = line.section(QLatin1Char(' '), 0, 0);
        if (program == QLatin1String("perl") || program.endsWith(QLatin1String("/perl")) || line.contains(QLatin1String("exiftool")))
            found << line;
    }
    return found;
}

// Waits until the file exists (up to `ms`).
inline bool waitForFile(const QString& path, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace bench
