#pragma once

#include "engine/ostrak/ExifToolChannel.h"

namespace ostrak {

class TagReaderForker;

// A tag reader forked by a TagReaderForker, driven through the pipes it was handed: the reader
// is the forker's child, not this program's, so it is ended through the forker.
class ForkedReaderChannel : public ExifToolChannel {
public:
    // Takes the descriptors: `input` for writing, `output` and `error` for reading, all
    // non-blocking.
    ForkedReaderChannel(TagReaderForker& forker, qint64 processId, int input, int output, int error);
    ~ForkedReaderChannel() override;
    ForkedReaderChannel(const ForkedReaderChannel&) = delete;
    ForkedReaderChannel& operator=(const ForkedReaderChannel&) = delete;

    qint64 processId() const override;
    bool isRunning() const override;
    void write(const QByteArray& bytes) override;
    bool hasPendingInput() const override;
    void read(QByteArray& output, QByteArray& error) override;
    void wait(int milliseconds, bool errorOnly) override;
    ExifToolMessage endMessage() const override;
    void kill() override;
    bool quit(const QByteArray& quitWords, std::chrono::milliseconds grace) override;

private:
    void flushInput();
    void closeInput();
    // Reads what one descriptor has; closes it at its end.
    void drain(int& descriptor, QByteArray& into);
    // Reads and drops until both outputs end or `milliseconds` pass; true when they ended.
    bool waitForEnd(int milliseconds);
    void closeAll();

    TagReaderForker& forker_;
    qint64 processId_;
    int input_;
    int output_;
    int error_;
    QByteArray pendingInput_;
};

} // namespace ostrak
