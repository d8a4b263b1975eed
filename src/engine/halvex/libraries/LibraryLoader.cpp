#include "engine/halvex/libraries/LibraryLoader.h"

#include "platform/brisa/core/MainThread.h"

#include <QThread>

namespace halvex {

LibraryLoader& LibraryLoader::shared()
{
    // Never deleted: its thread may still read when the application ends.
    static LibraryLoader* const loader = new LibraryLoader();
    return *loader;
}

void LibraryLoader::start(QList<Read> reads, Arrival arrival)
{
    BRISA_ASSERT_MAIN_THREAD("LibraryLoader::start");
    const int generation = ++generation_;
    count_ = int(reads.size());
    arrival_ = std::move(arrival);
    waiting_.clear();
    if (reads.isEmpty()) {
        setLoading(false);
        return;
    }
    setLoading(true);
    QThread* thread = QThread::create([this, generation, reads = std::move(reads)] {
        for (int index = 0; index < reads.size(); ++index) {
            const std::function<void()> handOver = reads.at(index)();
            QMetaObject::invokeMethod(
                this, [this, generation, index, handOver] { arrived(generation, index, handOver); }, Qt::QueuedConnection);
        }
    });
    thread->setObjectName(QStringLiteral("Libraries"));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void LibraryLoader::arrived(int generation, int index, const std::function<void()>& handOver)
{
    if (generation != generation_ || !loading_)
        return;
    waiting_.append({index, handOver});
    handOverArrived();
}

void LibraryLoader::handOverArrived()
{
    // An alert about one library runs its own event loop, in which the next may arrive: it
    // waits for the first to be done.
    if (handingOver_)
        return;
    handingOver_ = true;
    const int generation = generation_;
    while (!waiting_.isEmpty() && generation == generation_) {
        const Arrived next = waiting_.takeFirst();
        const bool goOn = arrival_(next.index, next.handOver);
        if (generation != generation_)
            break;
        if (!goOn || next.index + 1 >= count_) {
            waiting_.clear();
            setLoading(false);
            break;
        }
    }
    handingOver_ = false;
    // What a new load brought meanwhile.
    if (!waiting_.isEmpty() && loading_)
        handOverArrived();
}

void LibraryLoader::setLoading(bool loading)
{
    if (loading == loading_)
        return;
    loading_ = loading;
    Q_EMIT loadingChanged(loading);
}

} // namespace halvex
