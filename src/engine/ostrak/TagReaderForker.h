#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <chrono>
#include <memory>
#include <thread>

namespace ostrak {

class ForkedReaderChannel;

// One tag reader process that loads ExifTool's library once and forks the readers the pool
// asks for, so that a reader is ready in a few milliseconds rather than after its own load.
//
// A forked reader talks to this program through three named pipes in a private folder, opened
// before the folder is removed. It is the forker's child: the forker reaps it and ends it on
// request (kill()). The forker ends at the end of its input (stop()), or with this program;
// readers it made go on until their own input ends.
//
// Thread-safe: the pool's workers fork their readers from their own threads. The forker is
// started and waited for by a thread of its own, so that it does not end with the worker
// thread that happened to start it.
class TagReaderForker {
public:
    explicit TagReaderForker(QString program = defaultProgram(), QStringList arguments = defaultArguments());
    ~TagReaderForker();
    TagReaderForker(const TagReaderForker&) = delete;
    TagReaderForker& operator=(const TagReaderForker&) = delete;

    static QString defaultProgram();
    // The tag reader's own arguments with the word that makes it a forker.
    static QStringList defaultArguments();

    // A new reader, or null with `reason` set (the forker cannot start, or cannot fork). After
    // a failed start no start is tried again until stop().
    std::unique_ptr<ForkedReaderChannel> fork(QDeadlineTimer deadline, QString& reason);

    // Ends a reader it forked and waits until it is gone; false when the forker does not run or
    // the reader is not one of its running readers (it was made by an earlier forker).
    bool kill(qint64 readerId, std::chrono::milliseconds timeout);

    // Ends the forker (not its readers). A later fork() starts it again.
    void stop();

    // The forker's id, 0 when it does not run.
    qint64 processId() const;

private:
    // With mutex_ held.
    bool ensureRunning(QDeadlineTimer deadline, QString& reason);
    // Writes a command and reads its one-line answer; with mutex_ held.
    bool exchange(const QByteArray& command, QByteArray& answer, QDeadlineTimer deadline);
    bool readLine(QByteArray& line, QDeadlineTimer deadline);
    // Runs on thread_: starts the forker, then waits for its end and reaps it.
    void run(QByteArray program, QList<QByteArray> arguments);
    void stopLocked();
    // Waits, with mutex_ held, while another thread starts or stops the forker.
    void waitWhileChanging();

    const QString program_;
    const QStringList arguments_;
    mutable QMutex mutex_;
    QWaitCondition changed_;
    std::thread thread_;
    // Starting until run() has forked it, Spawned until it says it is ready.
    enum class State { Stopped, Starting, Spawned, Running, Ended } state_ = State::Stopped;
    // A stop is under way (it waits for the forker's end with the lock released).
    bool stopping_ = false;
    bool failed_ = false;
    qint64 processId_ = 0;
    int command_ = -1;
    int answer_ = -1;
    QByteArray answerBuffer_;
};

} // namespace ostrak
