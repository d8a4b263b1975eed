#include "support/ui/InterruptedSaveReport.h"

#include "app/InterruptedSaveAlert.h"
#include "support/TaskWaits.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QMessageBox>
#include <QTest>

#include <cstdio>

namespace corvelle::test {

namespace {

constexpr char alertLine[] = "ALERT: ";

} // namespace

QString InterruptedSaveReport::print(QWidget* window, int deadline)
{
    QMessageBox* alert = nullptr;
    if (!waitUntil([&] {
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box && box->isVisible() && box->objectName() == InterruptedSaveAlert::stem)
                    alert = box;
            }
            return alert != nullptr;
        }, deadline))
        return QStringLiteral("no alert of the interrupted save");
    const QJsonObject told{{QStringLiteral("window"), alert->parentWidget() && alert->parentWidget()->window() == window},
                           {QStringLiteral("text"), alert->text()},
                           {QStringLiteral("informative"), alert->informativeText()},
                           {QStringLiteral("details"), alert->detailedText()}};
    // With CORVELLE_LOOK_DIR set (a run on a display of its own), the alert as it shows.
    if (const QString look = qEnvironmentVariable("CORVELLE_LOOK_DIR"); !look.isEmpty()) {
        QTest::qWait(500);
        alert->grab().save(QDir(look).filePath(QStringLiteral("interrupted-save-alert.png")));
        window->grab().save(QDir(look).filePath(QStringLiteral("interrupted-save-window.png")));
    }
    std::fprintf(stdout, "%s%s\n", alertLine, QJsonDocument(told).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return {};
}

QJsonObject InterruptedSaveReport::in(const QString& said)
{
    const qsizetype at = said.indexOf(QLatin1String(alertLine));
    if (at < 0)
        return {};
    const QString line = said.mid(at + qsizetype(qstrlen(alertLine))).section(QLatin1Char('\n'), 0, 0);
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

} // namespace corvelle::test
