#pragma once

#include <QList>
#include <QObject>

#include <functional>

namespace halvex {

// Reads the stored libraries on a thread of its own, one after the other, and hands each over to
// the main thread as it arrives, in their order, so that the window shows and answers while a
// large library is read. The managers take what was read on the main thread, as their load() does.
class LibraryLoader : public QObject {
    Q_OBJECT

public:
    // One library: runs on the loader's thread, reads the stored file and answers what hands
    // the result over to the manager, to be run on the main thread (it may throw LibraryError,
    // as the manager's load() does).
    using Read = std::function<std::function<void()>()>;
    // Runs on the main thread with each library's hand-over, in order (`index` into the reads),
    // one at a time even when it waits for the user meanwhile. False stops: the rest are not
    // handed over.
    using Arrival = std::function<bool(int index, const std::function<void()>& handOver)>;

    // The loader of the application; lives on the main thread.
    static LibraryLoader& shared();

    // Starts reading. A load still under way is forgotten: nothing more of it is handed over.
    void start(QList<Read> reads, Arrival arrival);
    // From start() until the last library was handed over, or the arrival stopped.
    bool isLoading() const { return loading_; }

Q_SIGNALS:
    // On the main thread, as isLoading() changes.
    void loadingChanged(bool loading);

private:
    LibraryLoader() = default;
    void arrived(int generation, int index, const std::function<void()>& handOver);
    void handOverArrived();
    void setLoading(bool loading);

    struct Arrived {
        int index;
        std::function<void()> handOver;
    };

    int generation_ = 0;
    int count_ = 0;
    Arrival arrival_;
    QList<Arrived> waiting_;
    bool handingOver_ = false;
    bool loading_ = false;
};

} // namespace halvex
