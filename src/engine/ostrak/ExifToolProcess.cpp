#include "engine/ostrak/ExifToolProcess.h"

#include "engine/ostrak/ExifToolCommand.h"
#include "engine/ostrak/ForkedReaderChannel.h"
#include "engine/ostrak/SpawnedExifToolChannel.h"
#include "engine/ostrak/TagReaderForker.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>

namespace ostrak {

namespace {

using namespace std::chrono_literals;

// Long enough for a slow start, short enough that aborts and deaths are seen promptly.
constexpr auto waitSlice = 100ms;
constexpr auto startTimeout = 10s;

int waitMilliseconds(const QDeadlineTimer& deadline)
{
    const qint64 remaining = deadline.remainingTime();
    return int(std::clamp<qint64>(remaining, 0, waitSlice.count()));
}

// Parses the last line of the error output when it is "{readyN STATUS}"; -1 otherwise.
int errorMarkerStatus(const QByteArray& error, const QByteArray& prefix)
{
    if (!error.endsWith("}\n"))
        return -1;
    const qsizetype start = error.lastIndexOf('\n', error.size() - 2) + 1;
    if (error.mid(start, prefix.size()) != prefix)
        return -1;
    bool ok = false;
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

ExifToolProcess::ExifToolProcess(TagReaderForker& forker)
    : ExifToolProcess(tagReaderProgram(), tagReaderArguments())
{
    forker_ = &forker;
}

ExifToolProcess::~ExifToolProcess()
{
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
    static const QStringList arguments = [] {
        QFile script(QStringLiteral(":/engine/tag-reader.pl"));
        if (!script.open(QIODevice::ReadOnly))
            return QStringList();
        return QStringList{QStringLiteral("-e"), QString::fromUtf8(script.readAll())};
    }();
    return arguments;
}

QString ExifToolProcess::tagReaderRefusal()
{
    return QStringLiteral("Error: The tag reader takes only ");
}

void ExifToolProcess::setProgram(const QString& program)
{
    if (program == program_)
        return;
    shutdown();
    program_ = program;
}

bool ExifToolProcess::isRunning() const
{
    return channel_ && channel_->isRunning();
}

qint64 ExifToolProcess::processId() const
{
    return isRunning() ? channel_->processId() : 0;
}

void ExifToolProcess::abort()
{
    aborted_ = true;
}

bool ExifToolProcess::ensureStarted(ExifToolResult& failure)
{
    if (isRunning())
        return true;
    channel_.reset();
    QString reason;
    if (forker_) {
        channel_ = forker_->fork(QDeadlineTimer(startTimeout), reason);
        if (channel_)
            return true;
        // Started on its own below, as without a forker.
        qInfo("Tag reader: not forked (%s)", qPrintable(reason));
    }
    channel_ = SpawnedExifToolChannel::start(program_, startArguments_, startTimeout, reason);
    if (channel_)
        return true;
    failure = ExifToolResult::failure(ExifToolResult::State::FailedToStart,
                                      ExifToolMessage(QStringLiteral("ExifToolNotStartedError"), {program_, reason}));
    return false;
}

void ExifToolProcess::kill()
{
    if (!channel_)
        return;
    channel_->kill();
    channel_.reset();
}

ExifToolResult ExifToolProcess::execute(const ExifToolRequest& request)
{
    using State = ExifToolResult::State;
    if (aborted_)
        return ExifToolResult::failure(State::Cancelled, ExifToolMessage(QStringLiteral("ExifToolCancelledError")));

    const ExifToolCommand command(request, nextSequence_++);
    if (!command.isValid())
        return ExifToolResult::failure(State::InvalidRequest, command.error());

    ExifToolResult result;
    if (!ensureStarted(result))
        return result;

    const QDeadlineTimer deadline(request.timeout);
    const QByteArray outputMarker = command.outputMarker();
    const QByteArray errorPrefix = command.errorMarkerPrefix();
    QByteArray output;
    QByteArray error;
    int status = -1;
    // A failed request keeps what ExifTool said before it failed.
    const auto fail = [&](State state, ExifToolMessage message) {
        result = ExifToolResult::failure(state, std::move(message));
        result.output = output;
        result.errorOutput = QString::fromUtf8(error);
        return result;
    };
    channel_->write(command.bytes());

    for (;;) {
        channel_->read(output, error);
        if (status < 0)
            status = errorMarkerStatus(error, errorPrefix);
        const bool outputDone = output.endsWith(outputMarker);
        if (outputDone && status >= 0)
            break;

        if (aborted_) {
            kill();
            return fail(State::Cancelled, ExifToolMessage(QStringLiteral("ExifToolCancelledError")));
        }
        if (!channel_->isRunning()) {
            // Whatever it wrote before it died was read above.
            const ExifToolMessage ended = channel_->endMessage();
            kill();
            return fail(State::Crashed, ended);
        }
        if (deadline.hasExpired()) {
            kill();
            const auto seconds = std::chrono::ceil<std::chrono::seconds>(request.timeout).count();
            return fail(State::TimedOut, ExifToolMessage(QStringLiteral("ExifToolTimedOutError"), {qlonglong(seconds)}));
        }
        channel_->wait(waitMilliseconds(deadline), outputDone);
    }

    output.chop(outputMarker.size());
    error.truncate(error.lastIndexOf('\n', error.size() - 2) + 1);
    result.state = State::Finished;
    result.exitStatus = status;
    result.output = std::move(output);
    result.errorOutput = QString::fromUtf8(error);
    result.parseSummary();
    return result;
}

void ExifToolProcess::shutdown(std::chrono::milliseconds grace)
{
    if (!channel_)
        return;
    if (channel_->isRunning() && channel_->quit("-stay_open\nFalse\n", grace)) {
        channel_.reset();
        return;
    }
    kill();
}

} // namespace ostrak
