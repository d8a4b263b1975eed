#include "editor/EditorWindowController.h"
#include "editor/GeotagsSyncViewController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorLocationCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/GeotagInstantCases.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace corvelle;
using test::GeotagInstantCase;

namespace {

// The computer is in Zürich, set before any window or ExifTool process starts.
[[maybe_unused]] const bool inZurich = test::putClockInGeotagInstantZone();

// A photo whose DateTimeOriginal (12:03:30 on a summer day) states no zone: the zone typed
// places it.
GeotagInstantCase photoWithoutZone()
{
    for (const auto& [name, testCase] : test::geotagInstantCases()) {
        if (name.startsWith(QLatin1String("photo without zone, summer")) && testCase.typedHours == QLatin1String("0"))
            return testCase;
    }
    return {};
}

} // namespace

// Location > Geotag from Track Log..., the zone of the camera clock typed in the panel: a field
// that is no whole number in its range stays as typed, is named under the fields, and the panel
// imports nothing while it is so; typed again, the photo lands at the instant the zone typed
// gives ("-0" hours and 30 minutes is half an hour west), read back from the file.
class GeotagsSyncViewControllerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(inZurich);
        QVERIFY(folder_.isValid());
        brisa::UserDefaults::standard().set(Settings::editionFileModifyDateUpdate(), FileModifyDateUpdateUserChoice::updateManually);
    }

    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    void unreadableZoneImportsNothing_data()
    {
        QTest::addColumn<int>("field"); // hours, minutes, seconds
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fieldName");
        QTest::newRow("hours with a letter") << 0 << "5h" << "hours";
        QTest::newRow("a letter O for a zero") << 0 << "O" << "hours";
        QTest::newRow("hours past any zone") << 0 << "25" << "hours";
        QTest::newRow("minutes with a fraction") << 1 << "1.5" << "minutes";
        QTest::newRow("minutes of an hour and more") << 1 << "90" << "minutes";
        QTest::newRow("seconds as a sign alone") << 2 << "-" << "seconds";
    }

    void unreadableZoneImportsNothing()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, fieldName);
        GeotagInstantCase testCase = photoWithoutZone();
        QVERIFY(!testCase.fixture.isEmpty());
        QTemporaryDir day;
        const QString file = test::prepareGeotagInstantFile(day.path(), QStringLiteral("shot.jpg"), testCase);
        const QString track = test::writeGeotagInstantTrack(day.path());
        const test::FileTags pristine = test::readFileTags(file, test::TagValueForm::numbers);
        window_ = test::EditorWindowDriver::showNew();
        window_->addFiles({file});
        window_->list().setSelection(brisa::IndexSet{0});

        window_->trigger(EditorLocationCommand::importGeotags);
        const QPointer<QFileDialog> panel = window_->shownPanel();
        QVERIFY(panel);
        auto* fields = panel->findChild<GeotagsSyncViewController*>();
        QVERIFY(fields);
        QVERIFY(!fields->problemLabel()->isVisibleTo(panel));
        const QList<QLineEdit*> edits{fields->hhTextField(), fields->mmTextField(), fields->ssTextField()};
        type(edits.at(field), typed);
        QCOMPARE(edits.at(field)->text(), typed);
        QVERIFY(fields->problemLabel()->isVisibleTo(panel));
        const QString problem = fields->problemLabel()->text();
        QVERIFY2(problem.contains(QStringLiteral("“%1”").arg(typed)) && problem.contains(fieldName), qPrintable(problem));

        // Its Import button is off, also once a track is chosen; chosen all the same, the panel
        // stays open and nothing is geotagged.
        QPushButton* import = nullptr;
        auto* buttons = panel->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                import = qobject_cast<QPushButton*>(button);
        }
        QVERIFY(import);
        QVERIFY(!import->isEnabled());
        panel->selectFile(track);
        QVERIFY(!import->isEnabled());
        window_->chooseInPanel(track);
        QVERIFY(panel->isVisible());
        QVERIFY(!import->isEnabled());
        QCOMPARE(edits.at(field)->text(), typed);
        test::waitForTasks();
        CORVELLE_VERIFY_TAGS(pristine, test::readFileTags(file, test::TagValueForm::numbers), {});

        // Half an hour west, its hours typed as "-0": the photo's clock read at UTC-00:30.
        type(edits.at(0), QStringLiteral("-0"));
        type(edits.at(1), QStringLiteral("30"));
        type(edits.at(2), QString());
        QVERIFY(!fields->problemLabel()->isVisibleTo(panel));
        QVERIFY(import->isEnabled());
        testCase.instant = testCase.instant.addSecs(30 * 60);
        window_->chooseInPanel(track);
        QTRY_VERIFY(!panel || !panel->isVisible());
        test::waitForTasks();
        QCOMPARE(window_->alertTexts(), QStringList());
        CORVELLE_VERIFY_TAGS(pristine, test::readFileTags(file, test::TagValueForm::numbers),
                             test::geotagInstantExpected(testCase, pristine));
    }
};

QTEST_MAIN(GeotagsSyncViewControllerTest)
#include "GeotagsSyncViewControllerTest.moc"
