#include "support/CallsUnderWay.h"

#include <QSet>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

namespace corvelle::test {

namespace {

// A call on a share that answers late lasts far longer than this.
constexpr auto lookInterval = std::chrono::milliseconds(20);

// Whether the call numbered `number` may ask a share for a request of that kind.
bool mayAsk(long number, FuseMount::Asked kind)
{
    static const QSet<long> opening{
#ifdef SYS_open
            SYS_open,
#endif
#ifdef SYS_openat2
            SYS_openat2,
#endif
            SYS_openat,
    };
    static const QSet<long> making{
#ifdef SYS_creat
            SYS_creat,
#endif
#ifdef SYS_link
            SYS_link,
#endif
#ifdef SYS_rename
            SYS_rename,
#endif
#ifdef SYS_renameat
            SYS_renameat,
#endif
#ifdef SYS_mkdir
            SYS_mkdir,
#endif
#ifdef SYS_mknod
            SYS_mknod,
#endif
#ifdef SYS_symlink
            SYS_symlink,
#endif
            SYS_linkat, SYS_renameat2, SYS_mkdirat, SYS_mknodat, SYS_symlinkat,
    };
    static const QSet<long> copying{SYS_sendfile, SYS_copy_file_range, SYS_splice};
    static const QSet<long> writing{
#ifdef SYS_creat
            SYS_creat,
#endif
            SYS_truncate, SYS_ftruncate, SYS_write, SYS_pwrite64, SYS_writev, SYS_pwritev, SYS_pwritev2,
    };
    static const QSet<long> reading{SYS_read, SYS_pread64, SYS_readv, SYS_preadv, SYS_preadv2};
    static const QSet<long> lookingUp{
#ifdef SYS_stat
            SYS_stat,
#endif
#ifdef SYS_lstat
            SYS_lstat,
#endif
#ifdef SYS_access
            SYS_access,
#endif
#ifdef SYS_readlink
            SYS_readlink,
#endif
#ifdef SYS_unlink
            SYS_unlink,
#endif
            SYS_newfstatat, SYS_statx, SYS_faccessat, SYS_readlinkat, SYS_getdents64, SYS_unlinkat,
    };
    if (opening.contains(number))
        return true;
    switch (kind) {
    case FuseMount::Asked::making:
        return making.contains(number);
    case FuseMount::Asked::writing:
        return writing.contains(number) || copying.contains(number);
    case FuseMount::Asked::reading:
        return reading.contains(number) || copying.contains(number);
    case FuseMount::Asked::lookingUp:
        // A call that makes or opens a name looks it up first.
        return lookingUp.contains(number) || making.contains(number);
    case FuseMount::Asked::other:
        // Any call on a file or a folder may look at its node, or let it go.
        return true;
    }
    return false;
}

bool isWatched(long number)
{
    return mayAsk(number, FuseMount::Asked::making) || mayAsk(number, FuseMount::Asked::writing)
        || mayAsk(number, FuseMount::Asked::reading) || mayAsk(number, FuseMount::Asked::lookingUp);
}

// A small file of /proc, read whole; empty when it cannot be.
QByteArray readSmall(const char* path)
{
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    char buffer[256];
    const ssize_t size = ::read(descriptor, buffer, sizeof buffer);
    ::close(descriptor);
    return size > 0 ? QByteArray(buffer, qsizetype(size)).trimmed() : QByteArray();
}

bool isNumber(const char* name)
{
    if (!*name)
        return false;
    for (const char* character = name; *character; ++character) {
        if (*character < '0' || *character > '9')
            return false;
    }
    return true;
}

} // namespace

CallsUnderWay::~CallsUnderWay()
{
    stop();
}

void CallsUnderWay::start(std::chrono::steady_clock::time_point until)
{
    stop();
    stopping_ = false;
    {
        const QMutexLocker lock(&mutex_);
        calls_.clear();
        lastLine_.clear();
    }
    canSee_ = readSmall("/proc/self/syscall").size() > 0;
    look();
    looker_ = std::thread([this, until] {
        while (std::chrono::steady_clock::now() < until && !stopping_) {
            std::this_thread::sleep_for(lookInterval);
            look();
        }
    });
}

void CallsUnderWay::finish()
{
    if (looker_.joinable())
        looker_.join();
}

void CallsUnderWay::stop()
{
    stopping_ = true;
    finish();
}

void CallsUnderWay::look()
{
    QHash<pid_t, QByteArray> lines;
    QHash<pid_t, std::chrono::steady_clock::time_point> seen;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return;
    while (const dirent* process = ::readdir(processes)) {
        if (!isNumber(process->d_name))
            continue;
        const QByteArray tasksPath = QByteArray("/proc/") + process->d_name + "/task";
        DIR* tasks = ::opendir(tasksPath.constData());
        if (!tasks)
            continue;
        while (const dirent* task = ::readdir(tasks)) {
            if (!isNumber(task->d_name))
                continue;
            const QByteArray path = tasksPath + '/' + task->d_name + "/syscall";
            const QByteArray line = readSmall(path.constData());
            // "running", or "-1 ..." outside a call, or the call's number and its arguments.
            const long number = std::strtol(line.constData(), nullptr, 10);
            if (line.isEmpty() || line.startsWith("running") || !isWatched(number))
                continue;
            const auto thread = pid_t(std::atoi(task->d_name));
            lines.insert(thread, line);
            seen.insert(thread, std::chrono::steady_clock::now());
        }
        ::closedir(tasks);
    }
    ::closedir(processes);

    const QMutexLocker lock(&mutex_);
    for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
        if (lastLine_.value(line.key()) != line.value()) {
            calls_.append({line.key(), line.value(), seen.value(line.key()), seen.value(line.key())});
            continue;
        }
        // The same call still: it was under way until now.
        for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
            if (call->thread == line.key()) {
                call->last = seen.value(line.key());
                break;
            }
        }
    }
    lastLine_ = lines;
}

QStringList CallsUnderWay::unexplained(const QList<FuseMount::Request>& requests,
                                       std::chrono::steady_clock::time_point since) const
{
    QList<Call> calls;
    {
        const QMutexLocker lock(&mutex_);
        calls = calls_;
    }
    QList<bool> explained(requests.size(), false);
    // The call that explained each request, by its place in `calls`.
    QList<qsizetype> explainedBy(requests.size(), -1);
    for (qsizetype callIndex = 0; callIndex < calls.size(); ++callIndex) {
        const Call& call = calls.at(callIndex);
        // A call begun from `since` on is no call under way then: it explains nothing.
        if (call.seen >= since)
            continue;
        for (qsizetype index = 0; index < requests.size(); ++index) {
            const FuseMount::Request& request = requests.at(index);
            if (!explained.at(index) && request.thread == call.thread && request.answered > call.seen
                && mayAsk(std::strtol(call.line.constData(), nullptr, 10), request.kind)) {
                explained[index] = true;
                explainedBy[index] = callIndex;
                break;
            }
        }
    }
    // The system may find the answer to a look at a name out of date and look the name up again,
    // within the same call: the thread's next looks, at the same name, while the call was still
    // seen, are that call's too.
    for (qsizetype index = 0; index < requests.size(); ++index) {
        const FuseMount::Request& looked = requests.at(index);
        if (explainedBy.at(index) < 0 || !looked.what.startsWith(QLatin1String("lookup ")))
            continue;
        const Call& call = calls.at(explainedBy.at(index));
        for (qsizetype next = index + 1; next < requests.size(); ++next) {
            const FuseMount::Request& request = requests.at(next);
            if (request.thread != looked.thread)
                continue;
            if (explained.at(next) || request.what != looked.what || request.came > call.last)
                break;
            explained[next] = true;
            explainedBy[next] = explainedBy.at(index);
        }
    }
    // A trade of two names that returns after its caller gave up is undone by the same trade:
    // the thread's next request, when it asks the very same, is that call's own undoing.
    for (qsizetype index = 0; index < requests.size(); ++index) {
        const FuseMount::Request& traded = requests.at(index);
        if (!explained.at(index) || !traded.what.startsWith(QLatin1String("rename ")))
            continue;
        for (qsizetype next = index + 1; next < requests.size(); ++next) {
            const FuseMount::Request& request = requests.at(next);
            if (request.thread != traded.thread)
                continue;
            if (!explained.at(next) && request.what == traded.what && request.came >= traded.answered)
                explained[next] = true;
            break;
        }
    }
    // A trade that returned before the bound, its caller still checking the names it traded
    // when the bound came (a look at the file, a call under way then), is undone by the same
    // trade as the thread's next: the check's own end, as above.
    for (qsizetype index = 0; index < requests.size(); ++index) {
        const FuseMount::Request& traded = requests.at(index);
        if (traded.came >= since || !traded.what.startsWith(QLatin1String("rename ")))
            continue;
        const bool checking = std::any_of(calls.cbegin(), calls.cend(), [&traded, since](const Call& call) {
            return call.thread == traded.thread && call.seen < since && call.seen >= traded.answered && call.last >= since;
        });
        if (!checking)
            continue;
        for (qsizetype next = index + 1; next < requests.size(); ++next) {
            const FuseMount::Request& request = requests.at(next);
            if (request.thread != traded.thread)
                continue;
            if (!explained.at(next) && request.what == traded.what && request.came >= since)
                explained[next] = true;
            break;
        }
    }
    // Each told with what was seen of its thread, counted from `since`.
    const auto at = [since](std::chrono::steady_clock::time_point moment) {
        if (moment == std::chrono::steady_clock::time_point::max())
            return QStringLiteral("never");
        return QStringLiteral("%1 ms").arg(std::chrono::duration_cast<std::chrono::milliseconds>(moment - since).count());
    };
    QStringList left;
    for (qsizetype index = 0; index < requests.size(); ++index) {
        const FuseMount::Request& request = requests.at(index);
        if (explained.at(index) || request.came < since)
            continue;
        QStringList seen;
        for (const Call& call : std::as_const(calls)) {
            if (call.thread == request.thread)
                seen << QStringLiteral("call %1 at %2").arg(QString::fromLatin1(call.line.left(call.line.indexOf(' '))), at(call.seen));
        }
        left << QStringLiteral("%1 (thread %2 \"%3\", came at %4, answered at %5; seen in the thread: %6)")
                        .arg(request.what)
                        .arg(request.thread)
                        .arg(request.threadName)
                        .arg(at(request.came), at(request.answered), seen.isEmpty() ? QStringLiteral("no call") : seen.join(QStringLiteral(", ")));
    }
    return left;
}

} // namespace corvelle::test
