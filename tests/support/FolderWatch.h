#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>

namespace corvelle::test {

// Looks at a folder's names every 100 ms while the test's event loop runs (QTRY_..., qWait),
// hidden names included, and keeps when each name was first seen, or seen again after it went:
// what a program made there, and when, as a user watching the folder would see it.
class FolderWatch : public QObject {
public:
    // `names` lists the folder as it is now; it must answer at once (FuseMount::fileNames()).
    explicit FolderWatch(std::function<QStringList()> names);

    // The names seen to appear at or after `since`, each as "NAME (+N ms)", N counted from
    // `since`. A look every 100 ms sees a name up to that late.
    QStringList appearedSince(std::chrono::steady_clock::time_point since) const;
    // The names now held whose first character is a dot.
    QStringList hiddenNames() const;

    static constexpr std::chrono::milliseconds interval {100};

private:
    void look();

    std::function<QStringList()> names_;
    QTimer timer_;
    QStringList held_;
    QList<std::pair<QString, std::chrono::steady_clock::time_point>> appeared_;
};

} // namespace corvelle::test
