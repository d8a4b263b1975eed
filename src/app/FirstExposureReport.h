#pragma once

#include <QObject>

namespace corvelle {

// Prints one line on the error output when the first window of the application is on screen
// (its first expose), for start-up measurements: installed only when the environment variable
// CORVELLE_REPORT_FIRST_EXPOSURE is set, and removed after the line.
class FirstExposureReport : public QObject {
    Q_OBJECT

public:
    static constexpr const char* environmentName = "CORVELLE_REPORT_FIRST_EXPOSURE";
    // The line starts so; the monotonic clock's seconds follow.
    static constexpr const char* marker = "corvelle: first window exposed";

    // Watches the application's windows when the environment asks for it.
    static void installIfAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace corvelle
