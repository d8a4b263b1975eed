/*
 * Runs requests one after another through a child process that stays alive between them, talking
 * over its standard input, output and error. execute() is the centre: it builds a numbered
 * command, has the process started if none runs, writes the command and reads both channels until
 * each has shown its end marker. A cancellation, timeout or process death during an answer drops
 * process_, so the next request begins with a new process and no leftover output. Apart from the
 * atomic abort flag the state is unguarded and belongs to the calling thread.
 */
#include "engine/ostrak/ExifToolProcess.h"

#include "engine/ostrak/ExifToolCommand.h"
#include "engine/ostrak/WriteStop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <optional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace ostrak {

namespace {

using namespace std::chrono_literals;

// Long enough for a slow start, short enough that aborts and deaths are seen promptly.
constexpr auto waitSlice = 100ms;
constexpr auto startTimeout = 10s;
constexpr auto killTimeout = 5s;

// Caps one wait at a slice without passing the deadline: 5000 ms left gives 100, 40 left gives 40,
// and an expired deadline 0.
int waitMilliseconds(const QDeadlineTimer& deadline)
{
    const qint64 remaining = deadline.remainingTime();
    return int(std::clamp<qint64>(remaining, 0, waitSlice.count()));
}

// Parses the last line of the error output when it is "{readyN STATUS}"; -1 otherwise.
int errorMarkerStatus(const QByteArray& error, const QByteArray& prefix)
{
    // A marker that has arrived only in part lacks this ending and gives -1; the caller tries
    // again after reading more.
    if (!error.endsWith("}\n"))
        return -1;
    // The search skips the final newline. When the marker is the only line nothing is found, and
    // -1 + 1 puts the start at 0.
    const qsizetype start = error.lastIndexOf('\n', error.size() - 2) + 1;
    if (error.mid(start, prefix.size()) != prefix)
        return -1;
    bool ok = false;
    // With the prefix "{ready7 " (8 bytes) and the error output "{ready7 1}\n" (11 bytes), this
    // takes 11 - 2 - 0 - 8 = 1 byte, the status "1".
    const int status = error.mid(start + prefix.size(), error.size() - 2 - start - prefix.size()).toInt(&ok);
    return ok ? status : -1;
}

} // namespace

ExifToolProcess::ExifToolProcess(QString program)
    : ExifToolProcess(std::move(program), startArguments())
{
}

ExifToolProcess::ExifToolProcess(QString program, QStringList startArguments)
    : program_(std::move(program))
    , startArguments_(std::move(startArguments))
{
}

ExifToolProcess::~ExifToolProcess()
{
    // Can block for the default grace and then for killTimeout, if the process neither quits nor
    // dies promptly.
    shutdown();
}

QString ExifToolProcess::defaultProgram()
{
    return QStringLiteral("exiftool");
}

QStringList ExifToolProcess::startArguments()
{
    return {QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"), QStringLiteral("-"),
            QStringLiteral("-common_args"), QStringLiteral("-charset"), QStringLiteral("filename=UTF8")};
}

QString ExifToolProcess::tagReaderProgram()
{
    return QStringLiteral("perl");
}

QStringList ExifToolProcess::tagReaderArguments()
{
    // One program, its parts in the order they are run: what a part uses comes before it.
    static const QStringList arguments = [] {
        // Built once, on the first call, and kept, an empty list included: one part that cannot be
        // opened makes the whole reader unavailable.
        QByteArray program;
        for (const char* part : {"tag-reader.pl", "tag-reader-read.pl", "tag-reader-write.pl", "tag-reader-trials.pl",
                                 "tag-reader-commands.pl"}) {
            QFile script(QStringLiteral(":/engine/") + QLatin1String(part));
            if (!script.open(QIODevice::ReadOnly))
                return QStringList();
            program += script.readAll();
            // Keeps the last line of one part from running into the first line of the next.
            if (!program.endsWith('\n'))
                program += '\n';
        }
        return QStringList{QStringLiteral("-e"), QString::fromUtf8(program)};
    }();
    return arguments;
}

QString ExifToolProcess::tagReaderRefusal()
{
    // ExifToolPool compares the start of an answer's error output with this text to tell a refused
    // write from one that was tried.
    return QStringLiteral("Error: The tag reader takes only ");
}

void ExifToolProcess::setProgram(const QString& program)
{
    // The pool calls this before each request it gives to ExifTool, so an unchanged name must
    // leave the running process alone.
    if (program == program_)
        return;
    shutdown();
    program_ = program;
}

bool ExifToolProcess::isRunning() const
{
    return process_ && process_->state() == QProcess::Running;
}

qint64 ExifToolProcess::processId() const
{
    return isRunning() ? process_->processId() : 0;
}

void ExifToolProcess::abort()
{
    // The flag is never cleared. execute() reads it on entry and at each turn of its loop, so a
    // running request notices within about one wait slice, but not while a process is still
    // starting.
    aborted_ = true;
}

bool ExifToolProcess::ensureStarted(ExifToolResult& failure)
{
    if (isRunning())
        return true;
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program_);
    process_->setArguments(startArguments_);
#ifdef Q_OS_LINUX
    // At end of input a -stay_open ExifTool polls forever; if this program dies without
    // closing it, the child must die too rather than linger.
    const pid_t parent = getpid();
    // Runs in the child before the program is loaded. The parent may have died before prctl() took
    // effect, in which case no signal would come; a changed parent id reveals that. Linux ties the
    // signal to the thread that started the child, so that thread must outlive the process.
    process_->setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
    });
#endif
    process_->start();
    if (process_->waitForStarted(int(std::chrono::milliseconds(startTimeout).count())))
        return true;
    // Copied first, since the reset destroys the object that holds the text.
    const QString reason = process_->errorString();
    process_.reset();
    failure = ExifToolResult::failure(ExifToolResult::State::FailedToStart,
                                      ExifToolMessage(QStringLiteral("ExifToolNotStartedError"), {program_, reason}));
    return false;
}

void ExifToolProcess::kill()
{
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(int(std::chrono::milliseconds(killTimeout).count()));
    }
    process_.reset();
}

ExifToolResult ExifToolProcess::execute(const ExifToolRequest& request)
{
    using State = ExifToolResult::State;
    if (aborted_ || request.isCancelled())
        return ExifToolResult::failure(State::Cancelled, ExifToolMessage(QStringLiteral("ExifToolCancelledError")));

    // The number is used up even if the command proves invalid, and it keeps counting across
    // restarts.
    const ExifToolCommand command(request, nextSequence_++);
    if (!command.isValid())
        return ExifToolResult::failure(State::InvalidRequest, command.error());

    ExifToolResult result;
    if (!ensureStarted(result))
        return result;
    std::optional<WriteStop::Writer> writer;
    if (request.writesFiles) {
        writer.emplace(process_->processId());
        // Starting a process can take seconds, so cancellation is looked at again before any of
        // the write command is sent.
        if (request.isCancelled()) {
            kill();
            return ExifToolResult::failure(State::Cancelled, ExifToolMessage(QStringLiteral("ExifToolCancelledError")));
        }
    }

    const QDeadlineTimer deadline(request.timeout);
    const QByteArray outputMarker = command.outputMarker();
    const QByteArray errorPrefix = command.errorMarkerPrefix();
    QByteArray output;
    QByteArray error;
    int status = -1;
    // A failed request keeps what ExifTool said before it failed.
    const auto fail = [&](State state, ExifToolMessage message) {
        // Output and error are captured by reference, so the result holds whatever had been read
        // by the moment of failure.
        result = ExifToolResult::failure(state, std::move(message));
        result.output = output;
        result.errorOutput = QString::fromUtf8(error);
        return result;
    };
    process_->write(command.bytes());

    for (;;) {
        output += process_->readAllStandardOutput();
        error += process_->readAllStandardError();
        if (status < 0)
            status = errorMarkerStatus(error, errorPrefix);
        // The channels are independent and either marker may arrive first, so the answer is
        // complete only with both. This is checked before cancellation, death and timeout: an
        // answer already complete still counts.
        const bool outputDone = output.endsWith(outputMarker);
        if (outputDone && status >= 0)
            break;

        if (aborted_ || request.isCancelled()) {
            kill();
            return fail(State::Cancelled, ExifToolMessage(QStringLiteral("ExifToolCancelledError")));
        }
        if (process_->state() != QProcess::Running) {
            // Whatever it wrote before it died was read above.
            const bool crashed = process_->exitStatus() == QProcess::CrashExit;
            const int code = process_->exitCode();
            process_.reset();
            return crashed ? fail(State::Crashed, ExifToolMessage(QStringLiteral("ExifToolCrashedError")))
                           : fail(State::Crashed, ExifToolMessage(QStringLiteral("ExifToolExitedError"), {code}));
        }
        if (deadline.hasExpired()) {
            kill();
            // Rounded up for the message: a limit of 1500 ms is reported as 2 seconds.
            const auto seconds = std::chrono::ceil<std::chrono::seconds>(request.timeout).count();
            return fail(State::TimedOut, ExifToolMessage(QStringLiteral("ExifToolTimedOutError"), {qlonglong(seconds)}));
        }
        // A long command goes out over several turns, with both channels read in between, so the
        // child is not left blocked on a full pipe.
        if (process_->bytesToWrite() > 0) {
            process_->waitForBytesWritten(waitMilliseconds(deadline));
        } else {
            // waitForReadyRead() watches only the current read channel, so it is pointed at one
            // whose marker is still missing.
            process_->setReadChannel(outputDone ? QProcess::StandardError : QProcess::StandardOutput);
            process_->waitForReadyRead(waitMilliseconds(deadline));
        }
    }

    output.chop(outputMarker.size());
    // Cuts off the marker line and keeps the lines before it; if it was the only line, the length
    // becomes 0.
    error.truncate(error.lastIndexOf('\n', error.size() - 2) + 1);
    result.state = State::Finished;
    result.exitStatus = status;
    result.output = std::move(output);
    result.errorOutput = QString::fromUtf8(error);
    // Needs output and errorOutput in place, without their markers.
    result.parseSummary();
    return result;
}

void ExifToolProcess::shutdown(std::chrono::milliseconds grace)
{
    if (!process_)
        return;
    if (process_->state() == QProcess::Running) {
        // Closing the channel after the quit command also gives the child an end of input. If it
        // has not ended within the grace, kill() below finishes it; after a clean end process_ is
        // null and kill() does nothing.
        process_->write("-stay_open\nFalse\n");
        process_->closeWriteChannel();
        if (process_->waitForFinished(int(grace.count())))
            process_.reset();
    }
    kill();
}

} // namespace ostrak
