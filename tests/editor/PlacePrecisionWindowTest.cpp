#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "map/FindLocationWindowController.h"
#include "map/LocationEditWindowController.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorLocationCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace corvelle;

namespace {

// A point whose eighth decimal counts: five decimals would put it about 0.4 m off.
constexpr double latitude = 12.34567891;
constexpr double longitude = -0.00012345;
// How far a family read back may lie from the point, in degrees.
constexpr double tolerance = 5e-8;

// Each family that holds a position, with what it reads when it lies off the point; empty when
// every one holds it. `families` must all hold one.
QString offThePoint(const QString& path, const QStringList& families)
{
    const QHash<QString, QPointF> positions = test::heldPositions(path);
    QStringList off;
    for (const QString& family : families) {
        if (!positions.contains(family))
            off << family + QStringLiteral(": none");
    }
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        if (std::abs(it.value().x() - latitude) > tolerance || std::abs(it.value().y() - longitude) > tolerance)
            off << QStringLiteral("%1: %2 %3").arg(it.key()).arg(it.value().x(), 0, 'f', 9).arg(it.value().y(), 0, 'f', 9);
    }
    return QFileInfo(path).fileName() + QStringLiteral(" ") + off.join(QStringLiteral("; "));
}

bool holdsThePoint(const QString& path, const QStringList& families)
{
    return offThePoint(path, families) == QFileInfo(path).fileName() + QStringLiteral(" ");
}

} // namespace

// A position handed to a movie as a place (Find Location > Edit > Set Location) is saved into its
// QuickTime blocks to the hundred-millionth of a degree; a direction typed for it is saved in its
// Keys block. The file is read back with ExifTool.
class PlacePrecisionWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::EditorWindowDriver> window_;

    void open(const QStringList& paths)
    {
        window_ = test::EditorWindowDriver::showNew();
        window_->addFiles(paths);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // No tile server: Find Location draws its base map.
        brisa::UserDefaults::standard().set(Settings::mapStandardTileURLTemplate(), QString());
    }

    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    // Find Location > Edit on a movie: the point typed to eight decimals and a direction of 7
    // degrees, Set Location, saved. The movie holds both; the sheet shows the direction again.
    void findLocationSetsPointAndDirection()
    {
        QTemporaryDir day;
        const QString clip = test::copyFixture(day.path(), QStringLiteral("movie.mov"), QStringLiteral("clip.mov"));
        open({clip});
        window_->selectFile(clip);

        const auto setLocation = [this](const QString& latitudeText, const QString& longitudeText, const QString& direction) {
            window_->trigger(EditorLocationCommand::searchLocation);
            FindLocationWindowController* find = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((find = window_->sheet<FindLocationWindowController>()), 20000);
            find->editCurrentLocationAction()->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(find->locationEditSheet() && find->locationEditSheet()->isVisible(), 20000);
            LocationEditWindowController* edit = find->locationEditSheet();
            edit->latitudeField()->setText(latitudeText);
            edit->longitudeField()->setText(longitudeText);
            edit->directionField()->setText(direction);
            QVERIFY(edit->applyButton()->isEnabled());
            edit->applyButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!find->locationEditSheet(), 20000);
            QCOMPARE(find->location()->direction().has_value(), !direction.isEmpty());
            find->setButton()->click();
            test::waitForTasks();
            window_->saveAll();
            QCOMPARE(window_->saveMessages(), QStringList());
        };

        setLocation(QString::number(latitude, 'f', 8), QString::number(longitude, 'f', 8), QStringLiteral("7"));
        if (QTest::currentTestFailed())
            return;
        const QStringList families{QStringLiteral("Keys:GPSCoordinates"), QStringLiteral("UserData:GPSCoordinates")};
        QVERIFY2(holdsThePoint(clip, families), qPrintable(offThePoint(clip, families)));
        QCOMPARE(test::exifToolText({QStringLiteral("-n"), QStringLiteral("-s3"), QStringLiteral("-Keys:CameraDirection"), clip}),
                 QStringLiteral("7"));

        // The place read again shows its direction; a place set without one takes it away.
        window_->trigger(EditorLocationCommand::searchLocation);
        FindLocationWindowController* find = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((find = window_->sheet<FindLocationWindowController>()), 20000);
        QCOMPARE(find->location()->direction(), std::optional<double>(7));
        find->cancelButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window_->sheet<FindLocationWindowController>(), 20000);

        setLocation(QString::number(latitude, 'f', 8), QString::number(longitude, 'f', 8), QString());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(test::exifToolText({QStringLiteral("-n"), QStringLiteral("-s3"), QStringLiteral("-Keys:CameraDirection"), clip}),
                 QString());
        QVERIFY2(holdsThePoint(clip, families), qPrintable(offThePoint(clip, families)));
    }
};

QTEST_MAIN(PlacePrecisionWindowTest)
#include "PlacePrecisionWindowTest.moc"
