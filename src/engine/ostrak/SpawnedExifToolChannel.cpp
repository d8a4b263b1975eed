/*
 * Runs a program through QProcess and passes bytes to and from it. A channel comes only from
 * start, once the process has started. With no event loop running, QProcess moves bytes only
 * inside its wait calls, so wait both pushes queued input on and fetches the output that read then
 * takes. quit asks the program to end; kill, which the destructor also calls, forces it.
 */
#include "engine/ostrak/SpawnedExifToolChannel.h"

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace ostrak {

namespace {

constexpr auto killTimeout = std::chrono::seconds(5);

} // namespace

SpawnedExifToolChannel::SpawnedExifToolChannel(std::unique_ptr<QProcess> process)
    : process_(std::move(process))
    , processId_(process_->processId())
{
}

SpawnedExifToolChannel::~SpawnedExifToolChannel()
{
    kill();
}

std::unique_ptr<SpawnedExifToolChannel> SpawnedExifToolChannel::start(const QString& program, const QStringList& arguments,
                                                                       std::chrono::milliseconds timeout, QString& reason)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
#ifdef Q_OS_LINUX
    // At end of input a -stay_open ExifTool polls forever; if this program dies without
    // closing it, the child must die too rather than linger.
    const pid_t parent = getpid();
    process->setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no signal would ever come; a
        // changed parent id tells.
        if (getppid() != parent)
            _exit(127);
    });
#endif
    process->start();
    if (!process->waitForStarted(int(timeout.count()))) {
        reason = process->errorString();
        return nullptr;
    }
    return std::unique_ptr<SpawnedExifToolChannel>(new SpawnedExifToolChannel(std::move(process)));
}

qint64 SpawnedExifToolChannel::processId() const
{
    // Kept from the start, since QProcess answers 0 once the process has ended.
    return processId_;
}

bool SpawnedExifToolChannel::isRunning() const
{
    return process_ && process_->state() == QProcess::Running;
}

void SpawnedExifToolChannel::write(const QByteArray& bytes)
{
    process_->write(bytes);
}

bool SpawnedExifToolChannel::hasPendingInput() const
{
    return process_->bytesToWrite() > 0;
}

void SpawnedExifToolChannel::read(QByteArray& output, QByteArray& error)
{
    output += process_->readAllStandardOutput();
    error += process_->readAllStandardError();
}

void SpawnedExifToolChannel::wait(int milliseconds, bool errorOnly)
{
    if (process_->bytesToWrite() > 0) {
        process_->waitForBytesWritten(milliseconds);
        return;
    }
    // waitForReadyRead watches only the current read channel; read takes both, whichever is set
    // here.
    process_->setReadChannel(errorOnly ? QProcess::StandardError : QProcess::StandardOutput);
    process_->waitForReadyRead(milliseconds);
}

ExifToolMessage SpawnedExifToolChannel::endMessage() const
{
    if (process_->exitStatus() == QProcess::CrashExit)
        return ExifToolMessage(QStringLiteral("ExifToolCrashedError"));
    return ExifToolMessage(QStringLiteral("ExifToolExitedError"), {process_->exitCode()});
}

void SpawnedExifToolChannel::kill()
{
    // Covers the destructor's call after an earlier kill or a finished quit.
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    process_->kill();
    process_->waitForFinished(int(std::chrono::milliseconds(killTimeout).count()));
}

bool SpawnedExifToolChannel::quit(const QByteArray& quitWords, std::chrono::milliseconds grace)
{
    if (process_->state() != QProcess::Running)
        return true;
    process_->write(quitWords);
    // QProcess closes the channel only after the queued words are written, so the program gets
    // them first and then the end of its input.
    process_->closeWriteChannel();
    return process_->waitForFinished(int(grace.count()));
}

} // namespace ostrak
