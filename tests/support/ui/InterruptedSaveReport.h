#pragma once

#include <QJsonObject>
#include <QString>

class QWidget;

namespace corvelle::test {

// The alert of an interrupted save as a start of the program (a child of the test) shows it,
// handed to the test as one line of the child's output.
class InterruptedSaveReport {
public:
    // In the child: waits for the alert over `window`, then prints it ("window": over that window,
    // "text", "informative", "details"). Empty, or why there is none.
    static QString print(QWidget* window, int deadline);
    // In the test: the alert that a child printed in `said`; empty when it printed none.
    static QJsonObject in(const QString& said);
};

} // namespace corvelle::test
