#include "engine/ostrak/WriteJournal.h"

#include "engine/ostrak/DetachedThreads.h"
#include "engine/ostrak/WriteCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace ostrak {

WriteJournal& WriteJournal::shared()
{
    static WriteJournal journal;
    return journal;
}

void WriteJournal::setPath(const QString& path)
{
    QMutexLocker locker(&mutex_);
    path_ = path;
}

QString WriteJournal::path() const
{
    QMutexLocker locker(&mutex_);
    return path_;
}

void WriteJournal::enter(const QString& folder)
{
    // A name the list cannot carry is not listed: one folder a line.
    if (folder.contains(QLatin1Char('\n')))
        return;
    QMutexLocker locker(&mutex_);
    if (path_.isEmpty())
        return;
    if (underWay_[folder]++ == 0 && !earlier_.contains(folder))
        store();
}

void WriteJournal::leave(const QString& folder)
{
    QMutexLocker locker(&mutex_);
    const auto entry = underWay_.find(folder);
    if (entry == underWay_.end())
        return;
    if (--*entry > 0)
        return;
    underWay_.erase(entry);
    if (!earlier_.contains(folder))
        store();
}

void WriteJournal::clearEarlierRuns()
{
    QStringList folders;
    {
        QMutexLocker locker(&mutex_);
        if (path_.isEmpty())
            return;
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString folder = QString::fromUtf8(line);
            if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
                earlier_.insert(folder);
        }
        folders = earlier_.values();
    }
    for (const QString& folder : std::as_const(folders)) {
        // A share that does not answer holds only its own thread; its folder stays listed.
        DetachedThreads::run([this, folder] {
            if (QFileInfo(folder).isDir() && !WriteCopies::removeLeftovers(folder))
                return;
            QMutexLocker locker(&mutex_);
            earlier_.remove(folder);
            store();
        });
    }
}

QStringList WriteJournal::listed() const
{
    QMutexLocker locker(&mutex_);
    QSet<QString> folders = earlier_;
    for (auto entry = underWay_.cbegin(); entry != underWay_.cend(); ++entry)
        folders.insert(entry.key());
    QStringList sorted = folders.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void WriteJournal::store() const
{
    if (path_.isEmpty())
        return;
    QSet<QString> folders = earlier_;
    for (auto entry = underWay_.cbegin(); entry != underWay_.cend(); ++entry)
        folders.insert(entry.key());
    if (folders.isEmpty()) {
        QFile::remove(path_);
        return;
    }
    QStringList sorted = folders.values();
    std::sort(sorted.begin(), sorted.end());
    // A list that cannot be written costs only the clearing at the next start.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(sorted.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.commit();
}

} // namespace ostrak
