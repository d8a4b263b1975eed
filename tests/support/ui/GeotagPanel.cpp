#include "support/ui/GeotagPanel.h"

#include "editor/EditorWindowController.h"
#include "editor/GeotagsSyncViewController.h"
#include "sectionkit/EditorLocationCommand.h"
#include "support/TaskWaits.h"
#include "support/ui/EditorWindowDriver.h"
#include "widgets/TextLocalizer.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace corvelle::test {

void geotagThroughPanel(EditorWindowDriver& window, const QString& track, const GeotagInstantCase& testCase)
{
    window.trigger(EditorLocationCommand::importGeotags);
    QFileDialog* panel = window.shownPanel();
    QVERIFY(panel);
    auto* fields = panel->findChild<GeotagsSyncViewController*>();
    QVERIFY(fields);
    // The one line that says which files the zone applies to.
    QCOMPARE(fields->zoneNote()->text(), localizedString(QStringLiteral("GeotagsSyncZoneNote")));
    QVERIFY(!fields->zoneNote()->isHidden());
    if (testCase.typedHours.isEmpty()) {
        // The panel starts at the zone of the day it opens: the case's day of tagging.
        if (testCase.presetZone != QDateTime::currentDateTime().offsetFromUtc())
            fields->setUpOffsetFields(testCase.presetZone);
    } else {
        fields->hhTextField()->selectAll();
        QTest::keyClicks(fields->hhTextField(), testCase.typedHours);
        fields->mmTextField()->selectAll();
        QTest::keyClicks(fields->mmTextField(), QStringLiteral("0"));
    }
    window.chooseInPanel(track);
    waitForTasks();
}

} // namespace corvelle::test
