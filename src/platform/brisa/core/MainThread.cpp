/*
 * Compares the calling thread with the one owning the application object, looked up at each call.
 */
#include "platform/brisa/core/MainThread.h"

#include <QCoreApplication>
#include <QThread>

namespace brisa {

bool isMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace brisa
