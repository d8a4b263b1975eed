/*
 * Talks to a reader process over three non-blocking pipes. Input is queued in pendingInput_ and
 * pushed out by write, and again by wait once the pipe has room; both outputs are read until they
 * would block. A descriptor of -1 marks a closed pipe, and both outputs being closed is taken as
 * the end of the process, so kill and quit keep reading them to learn of it.
 */
#include "engine/ostrak/ForkedReaderChannel.h"

#include "engine/ostrak/TagReaderForker.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace ostrak {

namespace {

constexpr auto killTimeout = std::chrono::seconds(5);

} // namespace

ForkedReaderChannel::ForkedReaderChannel(TagReaderForker& forker, qint64 processId, int input, int output, int error)
    : forker_(forker)
    , processId_(processId)
    , input_(input)
    , output_(output)
    , error_(error)
{
}

ForkedReaderChannel::~ForkedReaderChannel()
{
    kill();
}

qint64 ForkedReaderChannel::processId() const
{
    return processId_;
}

bool ForkedReaderChannel::isRunning() const
{
    // Its outputs end only when it does.
    return output_ >= 0 || error_ >= 0;
}

void ForkedReaderChannel::write(const QByteArray& bytes)
{
    pendingInput_ += bytes;
    flushInput();
}

bool ForkedReaderChannel::hasPendingInput() const
{
    return !pendingInput_.isEmpty();
}

void ForkedReaderChannel::flushInput()
{
    while (!pendingInput_.isEmpty() && input_ >= 0) {
        const ssize_t written = ::write(input_, pendingInput_.constData(), size_t(pendingInput_.size()));
        if (written > 0) {
            pendingInput_.remove(0, written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // Its input is gone (it ended): what was queued cannot be taken.
        pendingInput_.clear();
        closeInput();
    }
}

void ForkedReaderChannel::closeInput()
{
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
}

void ForkedReaderChannel::drain(int& descriptor, QByteArray& into)
{
    char buffer[65536];
    while (descriptor >= 0) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // Nothing more for now. A count of zero or any other error goes on to the close below, and
        // that is how isRunning learns of the end.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        ::close(descriptor);
        descriptor = -1;
    }
}

void ForkedReaderChannel::read(QByteArray& output, QByteArray& error)
{
    drain(output_, output);
    drain(error_, error);
}

void ForkedReaderChannel::wait(int milliseconds, bool errorOnly)
{
    pollfd descriptors[3];
    nfds_t count = 0;
    const bool writing = !pendingInput_.isEmpty() && input_ >= 0;
    // Placed first, so that descriptors[0] below is the input whenever `writing` is true.
    if (writing)
        descriptors[count++] = {input_, POLLOUT, 0};
    // Left out for errorOnly: output nobody reads yet would make poll return at once, time after
    // time.
    if (!errorOnly && output_ >= 0)
        descriptors[count++] = {output_, POLLIN, 0};
    if (error_ >= 0)
        descriptors[count++] = {error_, POLLIN, 0};
    // With nothing to watch, poll would just sleep for the whole time.
    if (count == 0)
        return;
    // Any event counts, an error or hang-up too: the write then fails and flushInput drops the
    // queue, where a test for POLLOUT alone could meet the same event again and again.
    if (::poll(descriptors, count, milliseconds) > 0 && writing && descriptors[0].revents != 0)
        flushInput();
}

ExifToolMessage ForkedReaderChannel::endMessage() const
{
    // The forker reaps it: how it ended is not known here.
    return ExifToolMessage(QStringLiteral("ExifToolCrashedError"));
}

bool ForkedReaderChannel::waitForEnd(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    QByteArray dropped;
    for (;;) {
        dropped.clear();
        // Read even though nobody wants it: a reader blocked on a full pipe could not end.
        read(dropped, dropped);
        if (!isRunning())
            return true;
        if (deadline.hasExpired())
            return false;
        pollfd descriptors[2];
        nfds_t count = 0;
        if (output_ >= 0)
            descriptors[count++] = {output_, POLLIN, 0};
        if (error_ >= 0)
            descriptors[count++] = {error_, POLLIN, 0};
        ::poll(descriptors, count, int(std::min<qint64>(deadline.remainingTime(), 100)));
    }
}

void ForkedReaderChannel::closeAll()
{
    closeInput();
    for (int* descriptor : {&output_, &error_}) {
        if (*descriptor >= 0) {
            ::close(*descriptor);
            *descriptor = -1;
        }
    }
    pendingInput_.clear();
}

// A second call, such as the destructor's after an explicit one, finds the outputs closed and
// signals nobody.
void ForkedReaderChannel::kill()
{
    closeInput();
    QByteArray dropped;
    // A reader that has ended already shows it here, and then its process id is not used at all.
    read(dropped, dropped);
    if (isRunning() && !forker_.kill(processId_, killTimeout)) {
        // Not a reader of the running forker: its own forker is gone, and the reader is no
        // longer anyone's to reap here. Its outputs still open, it has not ended, so its id is
        // still its own.
        read(dropped, dropped);
        if (isRunning())
            ::kill(pid_t(processId_), SIGKILL);
        waitForEnd(int(std::chrono::milliseconds(killTimeout).count()));
    }
    // Also when the wait above ran out, so that isRunning answers false from here on.
    closeAll();
}

bool ForkedReaderChannel::quit(const QByteArray& quitWords, std::chrono::milliseconds grace)
{
    if (!isRunning()) {
        closeAll();
        return true;
    }
    write(quitWords);
    // The words are a few bytes: an empty pipe takes them at once.
    const QDeadlineTimer deadline(grace);
    while (hasPendingInput() && input_ >= 0 && !deadline.hasExpired())
        wait(int(std::min<qint64>(deadline.remainingTime(), 100)), true);
    closeInput();
    // With the grace used up this waits 0 ms, which still reads the outputs once and sees whether
    // they ended.
    return waitForEnd(int(deadline.remainingTime()));
}

} // namespace ostrak
