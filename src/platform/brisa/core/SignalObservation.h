#pragma once

#include <QList>
#include <QMetaObject>

namespace brisa {

// The connections an object made to follow others' signals, ended together: on stop() and when
// the observation is destroyed. For an owner that starts and stops following (a section shown and
// hidden); each connection should also name the owner as its context, so that a signal never
// reaches it once it is gone. Used on one thread.
class SignalObservation {
public:
    SignalObservation() = default;
    ~SignalObservation();
    SignalObservation(const SignalObservation&) = delete;
    SignalObservation& operator=(const SignalObservation&) = delete;

    SignalObservation& operator<<(const QMetaObject::Connection& connection);
    void stop();
    bool isObserving() const { return !connections_.isEmpty(); }

private:
    QList<QMetaObject::Connection> connections_;
};

} // namespace brisa
