#include "app/FirstExposureReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace corvelle {

void FirstExposureReport::installIfAsked()
{
    if (!qEnvironmentVariableIsSet(environmentName))
        return;
    QCoreApplication::instance()->installEventFilter(new FirstExposureReport(QCoreApplication::instance()));
}

bool FirstExposureReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose) {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isExposed()) {
            // The caller measures from its exec to this line; the time is for a reader of a log.
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "%s %lld.%03ld\n", marker, static_cast<long long>(now.tv_sec), now.tv_nsec / 1000000);
            std::fflush(stderr);
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvelle
