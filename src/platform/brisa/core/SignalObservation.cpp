/*
 * Collects connection handles and disconnects them in one pass. Emptying the list afterwards makes
 * a repeated stop harmless and lets the owner start collecting again.
 */
#include "platform/brisa/core/SignalObservation.h"

#include <QObject>

namespace brisa {

SignalObservation::~SignalObservation()
{
    stop();
}

SignalObservation& SignalObservation::operator<<(const QMetaObject::Connection& connection)
{
    connections_ << connection;
    return *this;
}

void SignalObservation::stop()
{
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        QObject::disconnect(connection);
    connections_.clear();
}

} // namespace brisa
