#include "engine/ostrak/ExifToolPool.h"

#include "engine/ostrak/ExifToolProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPromise>
#include <QStandardPaths>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ostrak {

namespace {

constexpr int processCountLimit = 8;
constexpr auto processQuitGrace = std::chrono::seconds(2);
// How often a caller waiting on a request that can be cancelled looks whether it was.
constexpr auto cancelPoll = std::chrono::milliseconds(50);
// Each answer is read into buffers of some hundred kilobytes that live for one request, on the
// pool's threads. By default the C library takes fresh pages from the system for each such buffer
// and hands them back once it is freed, which on a save or an open of many files costs this
// process more than parsing the answers. Freed memory up to a few megabytes is kept for the next.
void keepFreedMemoryForReuse()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
    });
#endif
}

ExifToolResult cancelled()
{
    return ExifToolResult::failure(ExifToolResult::State::Cancelled,
                                   ExifToolMessage(QStringLiteral("ExifToolCancelledError")));
}

} // namespace

struct ExifToolPool::Job {
    ExifToolRequest request;
    QPromise<ExifToolResult> promise;
    QMutex mutex;
    QWaitCondition finished;
    bool done = false;

    // Once only: a request dropped from the queue is not finished again by a worker.
    bool finish(const ExifToolResult& result)
    {
        {
            QMutexLocker lock(&mutex);
            if (done)
                return false;
            done = true;
        }
        promise.addResult(result);
        promise.finish();
        QMutexLocker lock(&mutex);
        finished.wakeAll();
        return true;
    }
};

struct ExifToolPool::Worker {
    std::unique_ptr<ExifToolProcess> process;
    // Started on the first read of every tag; the other process on the first other request.
    std::unique_ptr<ExifToolProcess> reader;
    // ExifTool was on PATH when the reader was last started (or was to be).
    bool readerHasExifTool = false;
    // Files the running reader has read or written.
    qsizetype readerFiles = 0;
    std::unique_ptr<QThread> thread;
};

ExifToolPool::ExifToolPool(int maximumProcessCount)
    : maximumProcessCount_(std::max(1, maximumProcessCount))
    , program_(ExifToolProcess::defaultProgram())
{
    keepFreedMemoryForReuse();
}

ExifToolPool::~ExifToolPool()
{
    shutdown();
}

ExifToolPool& ExifToolPool::shared()
{
    // Never deleted, so a late caller cannot reach a destroyed pool; its processes stop with
    // the application object.
    static ExifToolPool* const pool = [] {
        auto* created = new ExifToolPool();
        qAddPostRoutine([] { ExifToolPool::shared().shutdown(); });
        return created;
    }();
    return *pool;
}

int ExifToolPool::defaultProcessCount()
{
    return std::clamp(QThread::idealThreadCount(), 1, processCountLimit);
}

int ExifToolPool::processCount() const
{
    QMutexLocker lock(&mutex_);
    return int(workers_.size());
}

void ExifToolPool::setExecutable(const QString& program)
{
    QMutexLocker lock(&mutex_);
    program_ = program;
    version_.clear();
}

QString ExifToolPool::executable() const
{
    QMutexLocker lock(&mutex_);
    return program_;
}

void ExifToolPool::setIdleRetireTime(std::chrono::milliseconds time)
{
    QMutexLocker lock(&mutex_);
    idleRetireTime_ = std::max(time, std::chrono::milliseconds(1));
    // Idle workers measure their wait again with the new time.
    jobsAvailable_.wakeAll();
}

std::chrono::milliseconds ExifToolPool::idleRetireTime() const
{
    QMutexLocker lock(&mutex_);
    return idleRetireTime_;
}

void ExifToolPool::setReaderFileLimit(qsizetype files)
{
    QMutexLocker lock(&mutex_);
    readerFileLimit_ = std::max<qsizetype>(files, 1);
}

QFuture<ExifToolResult> ExifToolPool::submit(ExifToolRequest request)
{
    return enqueue(std::move(request))->promise.future();
}

std::shared_ptr<ExifToolPool::Job> ExifToolPool::enqueue(ExifToolRequest request)
{
    auto job = std::make_shared<Job>();
    job->request = std::move(request);
    job->promise.start();

    QMutexLocker lock(&mutex_);
    if (stopping_) {
        lock.unlock();
        job->finish(cancelled());
        return job;
    }
    queue_.push_back(job);
    if (std::size_t(idleWorkers_) < queue_.size() && workers_.size() < std::size_t(maximumProcessCount_))
        startWorker();
    jobsAvailable_.wakeOne();
    return job;
}

void ExifToolPool::prestart()
{
    // The first requests of a session read files: their processes are the ones started.
    for (int index = 0; index < maximumProcessCount_; ++index) {
        ExifToolRequest request;
        request.arguments = {QStringLiteral("-ver")};
        request.readsEveryTag = true;
        submit(std::move(request));
    }
}

ExifToolResult ExifToolPool::execute(ExifToolRequest request)
{
    if (!request.cancelled)
        return submit(std::move(request)).result();
    // A request that can be cancelled is watched while it waits in the queue: once cancelled it
    // leaves the queue at once, rather than when a worker comes to it.
    const std::shared_ptr<Job> job = enqueue(std::move(request));
    {
        QMutexLocker lock(&job->mutex);
        while (!job->done && !job->request.isCancelled())
            job->finished.wait(&job->mutex, QDeadlineTimer(cancelPoll));
    }
    if (job->request.isCancelled()) {
        bool dropped = false;
        {
            QMutexLocker lock(&mutex_);
            const auto queued = std::find(queue_.begin(), queue_.end(), job);
            if (queued != queue_.end()) {
                queue_.erase(queued);
                dropped = true;
            }
        }
        if (dropped)
            job->finish(cancelled());
    }
    return job->promise.future().result();
}

QString ExifToolPool::version()
{
    {
        QMutexLocker lock(&mutex_);
        if (!version_.isEmpty())
            return version_;
    }
    ExifToolRequest request;
    request.arguments = {QStringLiteral("-ver")};
    const ExifToolResult result = execute(request);
    if (!result.succeeded())
        return {};
    QMutexLocker lock(&mutex_);
    version_ = QString::fromUtf8(result.output).trimmed();
    return version_;
}

void ExifToolPool::startWorker()
{
    reapRetired();
    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    worker->process = std::make_unique<ExifToolProcess>(program_);
    worker->reader = std::make_unique<ExifToolProcess>(ExifToolProcess::tagReaderProgram(),
                                                       ExifToolProcess::tagReaderArguments());
    worker->thread.reset(QThread::create([this, raw] { runWorker(raw); }));
    worker->thread->setObjectName(QStringLiteral("ExifTool %1").arg(workers_.size() + 1));
    worker->thread->start();
    workers_.push_back(std::move(worker));
}

void ExifToolPool::reapRetired()
{
    // Called with the lock held; a retiring thread needs the lock only before it is listed here.
    for (auto it = retired_.begin(); it != retired_.end();) {
        if ((*it)->thread->isFinished()) {
            (*it)->thread->wait();
            it = retired_.erase(it);
        } else {
            ++it;
        }
    }
}

void ExifToolPool::runWorker(Worker* worker)
{
    for (;;) {
        std::shared_ptr<Job> job;
        QString program;
        qsizetype readerFileLimit = 0;
        {
            QMutexLocker lock(&mutex_);
            ++idleWorkers_;
            QElapsedTimer idle;
            idle.start();
            while (queue_.empty() && !stopping_) {
                // Read at every turn: a new retire time counts from the start of this wait.
                const qint64 remaining = qint64(idleRetireTime_.count()) - idle.elapsed();
                if (remaining <= 0)
                    break;
                jobsAvailable_.wait(&mutex_, QDeadlineTimer(remaining));
            }
            --idleWorkers_;
            if (queue_.empty() && !stopping_) {
                // Idle for the whole retire time: this worker leaves the pool, and its processes
                // stop below, outside the lock. A later request starts a new worker.
                const auto mine = std::find_if(workers_.begin(), workers_.end(),
                                               [worker](const auto& entry) { return entry.get() == worker; });
                if (mine != workers_.end()) {
                    retired_.push_back(std::move(*mine));
                    workers_.erase(mine);
                }
                break;
            }
            if (queue_.empty())
                break;
            job = std::move(queue_.front());
            queue_.pop_front();
            program = program_;
            readerFileLimit = readerFileLimit_;
        }
        // Another program in place of ExifTool (a test's stand-in) serves every request itself.
        // Without ExifTool on PATH the reader has no library either: ExifTool's own failure to
        // start says so in plain words. PATH is searched once a process start, not at every
        // request.
        const ExifToolRequest& request = job->request;
        if (request.isCancelled()) {
            job->finish(cancelled());
            continue;
        }
        const bool readerRequest = (request.readsEveryTag || request.writesEdits || request.triesWrite || request.writesApart)
            && program == ExifToolProcess::defaultProgram()
            && !ExifToolProcess::tagReaderArguments().isEmpty();
        if (readerRequest && !worker->reader->isRunning()) {
            worker->readerHasExifTool = !QStandardPaths::findExecutable(program).isEmpty();
            worker->readerFiles = 0;
        }
        const bool byReader = readerRequest && worker->readerHasExifTool;
        if (byReader) {
            ExifToolResult result = worker->reader->execute(request);
            // A write the reader does not take, refused before anything was done.
            const bool refused = (request.writesEdits || request.writesApart) && result.isFinished()
                                 && result.errorOutput.startsWith(ExifToolProcess::tagReaderRefusal());
            if (!refused) {
                job->finish(result);
                worker->readerFiles += request.files.size();
                if (worker->readerFiles >= readerFileLimit) {
                    worker->reader->shutdown(processQuitGrace);
                    worker->readerFiles = 0;
                }
                continue;
            }
        }
        if (request.triesWrite) {
            job->finish(ExifToolResult::failure(ExifToolResult::State::InvalidRequest,
                                                ExifToolMessage(QStringLiteral("ExifToolTrialUnavailableError"))));
            continue;
        }
        if (request.writesApart) {
            job->finish(ExifToolResult::failure(ExifToolResult::State::InvalidRequest,
                                                ExifToolMessage(QStringLiteral("ExifToolWriteApartUnavailableError"))));
            continue;
        }
        worker->process->setProgram(program);
        job->finish(worker->process->execute(request));
    }
    worker->process->shutdown(processQuitGrace);
    worker->reader->shutdown(processQuitGrace);
}

void ExifToolPool::shutdown(std::chrono::milliseconds grace)
{
    std::vector<std::unique_ptr<Worker>> workers;
    std::deque<std::shared_ptr<Job>> queued;
    {
        QMutexLocker lock(&mutex_);
        if (stopping_ || (workers_.empty() && queue_.empty() && retired_.empty()))
            return;
        stopping_ = true;
        queued.swap(queue_);
        workers.swap(workers_);
        for (auto& retired : retired_)
            workers.push_back(std::move(retired));
        retired_.clear();
        jobsAvailable_.wakeAll();
    }
    for (const auto& job : queued)
        job->finish(cancelled());

    const QDeadlineTimer deadline(grace);
    for (const auto& worker : workers) {
        if (!worker->thread->wait(deadline)) {
            worker->process->abort();
            worker->reader->abort();
            worker->thread->wait();
        }
    }
    workers.clear();

    QMutexLocker lock(&mutex_);
    stopping_ = false;
}

} // namespace ostrak
