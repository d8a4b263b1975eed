#pragma once

#include "engine/ostrak/ExifToolMessage.h"

#include <QByteArray>

#include <chrono>

namespace ostrak {

// The pipes of one running ExifTool process or tag reader, as ExifToolProcess drives them: its
// standard input, output and error output. Used by one thread at a time.
class ExifToolChannel {
public:
    virtual ~ExifToolChannel() = default;

    // The operating system's id of the process.
    virtual qint64 processId() const = 0;
    // False once the process has ended (or closed its output for good).
    virtual bool isRunning() const = 0;

    // Queues bytes for its standard input and writes what the pipe takes now.
    virtual void write(const QByteArray& bytes) = 0;
    virtual bool hasPendingInput() const = 0;
    // Appends what has arrived on each output.
    virtual void read(QByteArray& output, QByteArray& error) = 0;
    // Waits up to `milliseconds` for queued input to be taken or for something to read (on
    // the error output only when `errorOnly`).
    virtual void wait(int milliseconds, bool errorOnly) = 0;

    // Why it is no longer running: the crash or exit message.
    virtual ExifToolMessage endMessage() const = 0;

    // Ends it now and waits until it is gone.
    virtual void kill() = 0;
    // Writes `quitWords`, closes its input and waits up to `grace` for it to end; false when it
    // is still running.
    virtual bool quit(const QByteArray& quitWords, std::chrono::milliseconds grace) = 0;
};

} // namespace ostrak
