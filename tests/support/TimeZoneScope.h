/*
 * Changes TZ for the life of an object and puts the earlier state back; nested scopes must end in
 * reverse order.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace corvelle::test {

// Sets the process's time zone for a while, and back.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const QByteArray& zone)
        : previous_(qgetenv("TZ"))
        , hadOne_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        // An unset TZ and an empty one differ, though qgetenv() returns empty for both.
        if (hadOne_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    QByteArray previous_;
    bool hadOne_;
};

} // namespace corvelle::test
