#include "engine/ostrak/TagDatabaseLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace ostrak {

namespace {

// Never destroyed, as the loader itself: its thread may still take them while the program ends
// and its statics go.
QMutex& mutex()
{
    static auto* const lock = new QMutex;
    return *lock;
}

QWaitCondition& publishedCondition()
{
    static auto* const condition = new QWaitCondition;
    return *condition;
}

// Set once and never freed: every reference handed out stays good until the program ends.
std::atomic<const TagDatabase*> published {nullptr};
// A background load is under way (guarded by the mutex).
bool loading = false;
// The application object is going: a load under way stops, as nobody will use its list.
std::atomic<bool> ending {false};
// The thread of the background load; only the main thread touches it.
QPointer<QThread> loadingThread;

// The program's end, before its statics go: a load still under way would read them while they
// are destroyed. Its ExifTool is stopped and the thread waited for, which takes a tenth of a
// second; one stuck longer than any load is left to end with the process.
void endLoading()
{
    ending = true;
    if (loadingThread)
        loadingThread->wait(QDeadlineTimer(10'000));
}

void logProblems(const TagDatabase& database)
{
    if (!database.errorString().isEmpty())
        qWarning("Tag database: %s", qPrintable(database.errorString()));
}

const TagDatabase& publish(const TagDatabase& database)
{
    auto* stored = new TagDatabase(database);
    QMutexLocker lock(&mutex());
    published.store(stored, std::memory_order_release);
    loading = false;
    publishedCondition().wakeAll();
    return *stored;
}

} // namespace

TagDatabaseLoader& TagDatabaseLoader::shared()
{
    // Never deleted: its thread may still run when the application ends.
    static TagDatabaseLoader* const loader = new TagDatabaseLoader();
    return *loader;
}

void TagDatabaseLoader::start(const TagDatabase::Options& options)
{
    {
        QMutexLocker lock(&mutex());
        if (loading || published.load(std::memory_order_acquire))
            return;
        loading = true;
    }
    setState(State::Loading, TagDatabase());
    static const bool endsWithTheApplication = [] {
        qAddPostRoutine(endLoading);
        return true;
    }();
    Q_UNUSED(endsWithTheApplication);
    TagDatabase::Options abandoning = options;
    abandoning.abandoned = [] { return ending.load(); };
    QThread* thread = QThread::create([this, options = std::move(abandoning)] {
        TagDatabase database = TagDatabase::load(options);
        if (ending) {
            publish(database);
            return;
        }
        logProblems(database);
        if (database.origin() == TagDatabase::Origin::Unavailable) {
            // A killed or briefly broken ExifTool often works at once the second time.
            QMetaObject::invokeMethod(this, [this, database] { setState(State::Retrying, database); }, Qt::QueuedConnection);
            database = TagDatabase::load(options);
            if (!ending)
                logProblems(database);
        }
        publish(database);
        const bool failed = database.origin() == TagDatabase::Origin::Unavailable;
        QMetaObject::invokeMethod(
            this, [this, database, failed] { setState(failed ? State::Failed : State::Ready, failed ? database : TagDatabase()); },
            Qt::QueuedConnection);
    });
    thread->setObjectName(QStringLiteral("Tag database"));
    loadingThread = thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

TagDatabaseLoader::State TagDatabaseLoader::state() const
{
    return state_;
}

TagDatabase TagDatabaseLoader::failedAttempt() const
{
    return failedAttempt_;
}

void TagDatabaseLoader::setState(State state, const TagDatabase& failed)
{
    state_ = state;
    failedAttempt_ = failed;
    Q_EMIT stateChanged(state);
}

const TagDatabase& TagDatabaseLoader::database()
{
    if (const TagDatabase* database = published.load(std::memory_order_acquire))
        return *database;
    QMutexLocker lock(&mutex());
    // The interface asks isDatabaseReady() or whenReady() first: a window that got here would
    // freeze until ExifTool has listed its tags.
    if (const QCoreApplication* application = QCoreApplication::instance();
        loading && application && QThread::currentThread() == application->thread())
        qWarning("Tag database: the main thread waits for the list of tags");
    while (loading)
        publishedCondition().wait(&mutex());
    if (const TagDatabase* database = published.load(std::memory_order_acquire))
        return *database;
    // No load began: this caller loads it, and any other waits for the lock meanwhile.
    const TagDatabase loaded = TagDatabase::load();
    logProblems(loaded);
    auto* stored = new TagDatabase(loaded);
    published.store(stored, std::memory_order_release);
    return *stored;
}

bool TagDatabaseLoader::isDatabaseReady()
{
    return published.load(std::memory_order_acquire) != nullptr;
}

void TagDatabaseLoader::whenReady(QObject* context, std::function<void()> ready)
{
    if (isDatabaseReady()) {
        ready();
        return;
    }
    // Without an application that started it, the load begins here, in the background.
    shared().start();
    // The connection ends with its first call, or with the context.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&shared(), &TagDatabaseLoader::stateChanged, context,
                          [connection, ready = std::move(ready)](State) {
                              if (!isDatabaseReady())
                                  return;
                              QObject::disconnect(*connection);
                              ready();
                          });
}

} // namespace ostrak
