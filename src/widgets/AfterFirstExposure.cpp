/*
 * Holds work back until a window is exposed, then hands it to the event loop. Calls from other
 * threads are first queued to the application's thread, so the list of waiting work is touched
 * there alone. One event filter on the application collects the work and retires after the first
 * exposure.
 */
#include "widgets/AfterFirstExposure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <atomic>

namespace corvelle {

namespace {

std::atomic<bool> exposed = false;

} // namespace

AfterFirstExposure::AfterFirstExposure(QObject* parent) : QObject(parent) {}

AfterFirstExposure*& AfterFirstExposure::waiting()
{
    static AfterFirstExposure* filter = nullptr;
    return filter;
}

void AfterFirstExposure::run(std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object the work is dropped.
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [work = std::move(work)]() mutable { run(std::move(work)); }, Qt::QueuedConnection);
        return;
    }
    if (exposed) {
        QTimer::singleShot(0, app, std::move(work));
        return;
    }
    AfterFirstExposure*& filter = waiting();
    if (!filter) {
        filter = new AfterFirstExposure(app);
        app->installEventFilter(filter);
    }
    filter->work_.push_back(std::move(work));
}

bool AfterFirstExposure::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose) {
        const auto* window = qobject_cast<QWindow*>(watched);
        // Qt also sends expose events when a window becomes hidden, hence the isExposed() check.
        if (window && window->isExposed() && !exposed) {
            exposed = true;
            QCoreApplication* app = QCoreApplication::instance();
            app->removeEventFilter(this);
            waiting() = nullptr;
            // After the exposure has been handled, which draws the window.
            for (std::function<void()>& work : work_)
                QTimer::singleShot(0, app, std::move(work));
            work_.clear();
            // Deletion is deferred because this object's own method is still running.
            deleteLater();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvelle
