/*
 * Carries an alert from a child process to the test that started it, then checks what it said.
 * reportAlert() runs in the child and prints the alert as one line, a prefix followed by JSON.
 * reportedAlert() finds that line in the captured output, and interruptedSaveFaults() compares its
 * details with the bytes now on the share.
 */
#include "support/ui/InterruptedSaveReport.h"

#include "support/FuseMount.h"
#include "support/TaskWaits.h"
#include "widgets/TextLocalizer.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <cstdio>

namespace corvelle::test {

namespace {

// Writer and reader both build their prefix from this, so they must change together. The colon
// ends the stem: looking for "Save" does not match a line for "SaveAll".
const QString linePrefix = QStringLiteral("ALERT %1: ");

} // namespace

QString reportAlert(const QString& stem, QWidget* window, int deadline)
{
    // Each alert is reported once: a second report of a stem waits for a new alert.
    static QSet<const QMessageBox*> reported;
    // The waits below let events run, which may delete the box; the pointer then becomes null
    // instead of dangling.
    QPointer<QMessageBox> alert;
    if (!waitUntil([&] {
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // When several unreported boxes match, the last one found is taken and the others
                // are left for later calls.
                if (box && box->isVisible() && box->objectName() == stem && !reported.contains(box))
                    alert = box;
            }
            return !alert.isNull();
        }, deadline))
        return QStringLiteral("no alert %1").arg(stem);
    reported.insert(alert);
    // The texts are read before the picture is taken, because the alert may be gone after that
    // wait and the line must still be printed.
    const QJsonObject told{{QStringLiteral("window"), window && alert->parentWidget() && alert->parentWidget()->window() == window},
                           {QStringLiteral("text"), alert->text()},
                           {QStringLiteral("informative"), alert->informativeText()},
                           {QStringLiteral("details"), alert->detailedText()}};
    if (const QString look = qEnvironmentVariable("CORVELLE_LOOK_DIR"); !look.isEmpty()) {
        QTest::qWait(500);
        if (alert)
            alert->grab().save(QDir(look).filePath(stem + QStringLiteral(".png")));
    }
    // Compact JSON escapes the line breaks inside the texts, so the report stays on one line and
    // the reader can cut at the first line end.
    std::fprintf(stdout, "%s%s\n", qPrintable(linePrefix.arg(stem)), QJsonDocument(told).toJson(QJsonDocument::Compact).constData());
    // Output to a pipe is buffered; flushing lets the test see the line even if the child is
    // killed afterwards.
    std::fflush(stdout);
    return {};
}

QJsonObject reportedAlert(const QString& said, const QString& stem)
{
    const QString prefix = linePrefix.arg(stem);
    // The first report of the stem is the one read, even if the child printed more.
    const qsizetype at = said.indexOf(prefix);
    if (at < 0)
        return {};
    return QJsonDocument::fromJson(said.mid(at + prefix.size()).section(QLatin1Char('\n'), 0, 0).toUtf8()).object();
}

QStringList interruptedSaveFaults(const QJsonObject& told, const FuseMount& share, const QStringList& names,
                                  const QByteArray& original, const QString& title, int* written)
{
    QStringList faults;
    const QString details = told.value(QStringLiteral("details")).toString();
    const QString editLine = localizedString(QStringLiteral("InterruptedSaveEditLine"), {QStringLiteral("ItemList:Title"), title});
    if (details.count(editLine) != names.size())
        faults << QStringLiteral("the edit is named %1 times for %2 files").arg(details.count(editLine)).arg(names.size());
    int newValues = 0;
    for (const QString& name : names) {
        // The bytes decide which line is expected: with three names and one file still equal to
        // the original, one old-values line and two new-values lines are looked for, and the count
        // is 2.
        const bool kept = share.fileBytes(name) == original;
        newValues += kept ? 0 : 1;
        const QString line = localizedString(kept ? QStringLiteral("InterruptedSaveFileOldValues") : QStringLiteral("InterruptedSaveFileNewValues"),
                                             {share.filePath(name)});
        if (!details.contains(line))
            faults << QStringLiteral("not told: ") + line;
    }
    if (written)
        *written = newValues;
    // The full details are added only beside a fault, so an empty list still means that everything
    // matched.
    if (!faults.isEmpty())
        faults << QStringLiteral("details:\n") + details;
    return faults;
}

} // namespace corvelle::test
