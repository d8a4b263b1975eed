#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace corvelle::test {

class FuseMount;

// What a start of the program told of a save an earlier run left unfinished, read across the
// processes: the child run as the program waits for an alert and prints it on its output as one
// line; the test finds that line in what the child said and checks the files it names.

// In the child: until an alert whose object name is `stem` shows (one not reported yet), for
// `deadline` ms at the most; then prints it (its text, informative text and details, and
// whether it stands over `window`). Empty, or why none was reported. With CORVELLE_LOOK_DIR set
// (a run on a display of its own), the alert is also saved as a picture there.
QString reportAlert(const QString& stem, QWidget* window, int deadline);

// In the test: the alert of `stem` that the child reported in `said` (empty when none was):
// "window", "text", "informative" and "details".
QJsonObject reportedAlert(const QString& said, const QString& stem);

// The faults of an interrupted save's alert against the share: each of `names` named in the
// details with what it holds (its old values when its bytes are still `original`, the new ones
// otherwise), and with the title `title` being saved. `written`, when given, counts the files
// that hold the new ones.
QStringList interruptedSaveFaults(const QJsonObject& told, const FuseMount& share, const QStringList& names,
                                  const QByteArray& original, const QString& title, int* written = nullptr);

} // namespace corvelle::test
