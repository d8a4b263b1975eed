#include "engine/ostrak/TagReaderForker.h"

#include "engine/ostrak/ExifToolProcess.h"
#include "engine/ostrak/ForkedReaderChannel.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace ostrak {

namespace {

using namespace std::chrono_literals;

// The forker's quit at the end of its input, before it is killed.
constexpr auto stopGrace = 2s;
// A forked reader's first steps are three opens.
constexpr auto connectPause = 1ms;

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// The private folder of one reader's pipes; removed, with them, when the reader has opened them.
class PipeFolder {
public:
    bool create(QString& reason)
    {
        QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/corvelle-reader-XXXXXX";
        if (pattern.contains('\n')) {
            reason = QStringLiteral("the temporary folder's name holds a line break");
            return false;
        }
        if (!::mkdtemp(pattern.data())) {
            reason = systemError("mkdtemp");
            return false;
        }
        path_ = pattern;
        for (const char* name : {"/in", "/out", "/err"}) {
            if (::mkfifo(QByteArray(path_ + name).constData(), 0600) != 0) {
                reason = systemError("mkfifo");
                return false;
            }
        }
        return true;
    }

    QByteArray path(const char* name) const { return QByteArray(path_ + name); }
    const QByteArray& path() const { return path_; }

    ~PipeFolder()
    {
        if (path_.isEmpty())
            return;
        for (const char* name : {"/in", "/out", "/err"})
            ::unlink(QByteArray(path_ + name).constData());
        ::rmdir(path_.constData());
    }

private:
    QByteArray path_;
};

int openPipe(const QByteArray& path, int mode)
{
    int descriptor;
    do
        descriptor = ::open(path.constData(), mode | O_NONBLOCK | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

void closeDescriptor(int& descriptor)
{
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

// Whether a reader that had opened its end of `output` has closed it again (it ended).
// A write to a pipe whose reader has ended fails rather than ending this program (as Qt's own
// process pipes have it).
void ignoreBrokenPipes()
{
    static const bool ignored = [] {
        struct sigaction current {};
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGPIPE, &ignore, nullptr);
        }
        return true;
    }();
    Q_UNUSED(ignored);
}

bool hungUp(int output)
{
    pollfd descriptor{output, POLLIN, 0};
    return ::poll(&descriptor, 1, 0) > 0 && (descriptor.revents & POLLHUP) && !(descriptor.revents & POLLIN);
}

} // namespace

TagReaderForker::TagReaderForker(QString program, QStringList arguments)
    : program_(std::move(program))
    , arguments_(std::move(arguments))
{
}

TagReaderForker::~TagReaderForker()
{
    stop();
}

QString TagReaderForker::defaultProgram()
{
    return ExifToolProcess::tagReaderProgram();
}

QStringList TagReaderForker::defaultArguments()
{
    QStringList arguments = ExifToolProcess::tagReaderArguments();
    if (!arguments.isEmpty())
        arguments << QStringLiteral("--") << QStringLiteral("forker");
    return arguments;
}

qint64 TagReaderForker::processId() const
{
    QMutexLocker lock(&mutex_);
    return state_ == State::Running && !stopping_ ? processId_ : 0;
}

std::unique_ptr<ForkedReaderChannel> TagReaderForker::fork(QDeadlineTimer deadline, QString& reason)
{
    ignoreBrokenPipes();
    PipeFolder folder;
    if (!folder.create(reason))
        return nullptr;
    // Read ends first: the reader's opens for writing then return at once.
    int output = openPipe(folder.path("/out"), O_RDONLY);
    int error = openPipe(folder.path("/err"), O_RDONLY);
    const auto fail = [&](QString why) {
        closeDescriptor(output);
        closeDescriptor(error);
        reason = std::move(why);
        return nullptr;
    };
    if (output < 0 || error < 0)
        return fail(systemError("open"));

    QByteArray answer;
    {
        QMutexLocker lock(&mutex_);
        if (!ensureRunning(deadline, reason))
            return fail(reason);
        if (!exchange("fork " + folder.path() + '\n', answer, deadline)) {
            stopLocked();
            return fail(QStringLiteral("the forker did not answer"));
        }
    }
    const qint64 reader = answer.toLongLong();
    if (reader <= 0)
        return fail(QStringLiteral("the forker could not fork"));

    // Open once the reader waits on it, which it does after opening its outputs.
    int input = -1;
    for (;;) {
        input = openPipe(folder.path("/in"), O_WRONLY);
        if (input >= 0 || errno != ENXIO || deadline.hasExpired() || hungUp(output))
            break;
        std::this_thread::sleep_for(connectPause);
    }
    if (input < 0) {
        kill(reader, stopGrace);
        return fail(QStringLiteral("the forked reader did not open its input"));
    }
    return std::make_unique<ForkedReaderChannel>(*this, reader, input, output, error);
}

bool TagReaderForker::kill(qint64 readerId, std::chrono::milliseconds timeout)
{
    QMutexLocker lock(&mutex_);
    waitWhileChanging();
    if (state_ != State::Running)
        return false;
    QByteArray answer;
    if (!exchange("kill " + QByteArray::number(readerId) + '\n', answer, QDeadlineTimer(timeout))) {
        stopLocked();
        return false;
    }
    return answer == "done";
}

void TagReaderForker::stop()
{
    QMutexLocker lock(&mutex_);
    stopLocked();
    failed_ = false;
}

void TagReaderForker::stopLocked()
{
    // One stop at a time; a start under way is let finish first.
    waitWhileChanging();
    if (state_ == State::Stopped)
        return;
    stopping_ = true;
    // Its end of input ends it; the kill is for one that does not listen.
    closeDescriptor(command_);
    const QDeadlineTimer deadline(stopGrace);
    while (state_ != State::Ended && changed_.wait(&mutex_, deadline)) {
    }
    if (state_ != State::Ended && processId_ > 0) {
        // Not reaped yet (run() marks the end first), so the id is still the forker's.
        ::kill(pid_t(processId_), SIGKILL);
        while (state_ != State::Ended)
            changed_.wait(&mutex_);
    }
    // run() takes the lock no more once the forker has ended.
    if (thread_.joinable())
        thread_.join();
    closeDescriptor(answer_);
    answerBuffer_.clear();
    processId_ = 0;
    state_ = State::Stopped;
    stopping_ = false;
    changed_.wakeAll();
}

bool TagReaderForker::ensureRunning(QDeadlineTimer deadline, QString& reason)
{
    waitWhileChanging();
    if (state_ == State::Running)
        return true;
    if (failed_) {
        reason = QStringLiteral("the forker failed to start before");
        return false;
    }
    stopLocked();
    const QString program = QStandardPaths::findExecutable(program_);
    if (program.isEmpty() || arguments_.isEmpty()) {
        failed_ = true;
        reason = QStringLiteral("%1 was not found").arg(program_);
        return false;
    }
    QList<QByteArray> arguments;
    for (const QString& argument : arguments_)
        arguments << argument.toLocal8Bit();
    state_ = State::Starting;
    thread_ = std::thread(&TagReaderForker::run, this, QFile::encodeName(program), std::move(arguments));
    while (state_ == State::Starting)
        changed_.wait(&mutex_);
    QByteArray ready;
    const bool started = state_ == State::Spawned && readLine(ready, deadline) && ready == "ready";
    // A forker that did not say it is ready is stopped below as a running one.
    if (state_ == State::Spawned)
        state_ = State::Running;
    changed_.wakeAll();
    if (!started) {
        failed_ = true;
        reason = QStringLiteral("the forker did not start");
        stopLocked();
        return false;
    }
    return true;
}

void TagReaderForker::waitWhileChanging()
{
    while (state_ == State::Starting || state_ == State::Spawned || stopping_)
        changed_.wait(&mutex_);
}

bool TagReaderForker::exchange(const QByteArray& command, QByteArray& answer, QDeadlineTimer deadline)
{
    qsizetype done = 0;
    while (done < command.size()) {
        const ssize_t written = ::write(command_, command.constData() + done, size_t(command.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return readLine(answer, deadline);
}

bool TagReaderForker::readLine(QByteArray& line, QDeadlineTimer deadline)
{
    for (;;) {
        const qsizetype end = answerBuffer_.indexOf('\n');
        if (end >= 0) {
            line = answerBuffer_.left(end);
            answerBuffer_.remove(0, end + 1);
            return true;
        }
        pollfd descriptor{answer_, POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 100)));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0) {
            char buffer[256];
            const ssize_t count = ::read(answer_, buffer, sizeof buffer);
            if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN))
                return false;
            if (count > 0)
                answerBuffer_.append(buffer, count);
            continue;
        }
        if (deadline.hasExpired())
            return false;
    }
}

void TagReaderForker::run(QByteArray program, QList<QByteArray> arguments)
{
    // Everything the child needs is made before the fork: after it, only calls that are safe
    // in the child of a threaded program.
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    pid_t child = -1;
    if (::pipe2(input, O_CLOEXEC) == 0 && ::pipe2(output, O_CLOEXEC) == 0) {
        const pid_t parent = ::getpid();
        child = ::fork();
        if (child == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::dup2(output[1], STDOUT_FILENO);
            struct sigaction action {};
            action.sa_handler = SIG_DFL;
            ::sigaction(SIGPIPE, &action, nullptr);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // It ends with this program (its readers end at the end of their input).
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    closeDescriptor(input[0]);
    closeDescriptor(output[1]);
    {
        QMutexLocker lock(&mutex_);
        if (child > 0) {
            processId_ = child;
            command_ = input[1];
            answer_ = output[0];
            state_ = State::Spawned;
        } else {
            closeDescriptor(input[1]);
            closeDescriptor(output[0]);
            state_ = State::Ended;
        }
        changed_.wakeAll();
    }
    if (child <= 0)
        return;
    // Waited for without reaping, so that its id stays its own until it is marked as ended.
    siginfo_t info;
    while (::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    {
        QMutexLocker lock(&mutex_);
        state_ = State::Ended;
        changed_.wakeAll();
    }
    ::waitpid(child, nullptr, 0);
}

} // namespace ostrak
