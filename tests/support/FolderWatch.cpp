#include "support/FolderWatch.h"

#include <QSet>

namespace corvelle::test {

FolderWatch::FolderWatch(std::function<QStringList()> names) : names_(std::move(names))
{
    held_ = names_();
    connect(&timer_, &QTimer::timeout, this, &FolderWatch::look);
    timer_.start(interval);
}

void FolderWatch::look()
{
    const QStringList now = names_();
    const QSet<QString> before(held_.cbegin(), held_.cend());
    const auto seen = std::chrono::steady_clock::now();
    for (const QString& name : now) {
        if (!before.contains(name))
            appeared_.append({name, seen});
    }
    held_ = now;
}

QStringList FolderWatch::appearedSince(std::chrono::steady_clock::time_point since) const
{
    QStringList names;
    for (const auto& [name, seen] : appeared_) {
        if (seen >= since)
            names << QStringLiteral("%1 (+%2 ms)").arg(name).arg(std::chrono::duration_cast<std::chrono::milliseconds>(seen - since).count());
    }
    return names;
}

QStringList FolderWatch::hiddenNames() const
{
    QStringList hidden;
    for (const QString& name : names_()) {
        if (name.startsWith(QLatin1Char('.')))
            hidden << name;
    }
    return hidden;
}

} // namespace corvelle::test
