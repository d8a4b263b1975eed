#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filemodel/MetadataFileList.h"
#include "map/FindLocationWindowController.h"
#include "map/LocationEditWindowController.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/IndexSet.h"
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
#include <QRegularExpression>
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

// A tag of a place: a GPS tag of any family, or an address part.
bool isPlaceTag(const QString& tag)
{
    static const QRegularExpression place(
        QStringLiteral(R"(^(GPS|XMP-exif|Keys|UserData|ItemList):GPS|^(IPTC|XMP-photoshop|XMP-iptcCore):(Sub-location|City|)"
                       R"(Province-State|State|Country|Country-Primary|Location|CountryCode))"));
    return place.match(tag).hasMatch();
}

// Every tag of the file but those of its place, as it was before: one line per tag that changed.
QStringList otherTagsChanged(const test::FileTags& before, const test::FileTags& after)
{
    QStringList tags = before.keys() + after.keys();
    tags.removeDuplicates();
    QStringList changed;
    for (const QString& tag : std::as_const(tags)) {
        if (!isPlaceTag(tag) && before.value(tag) != after.value(tag))
            changed << QStringLiteral("%1: %2 -> %3").arg(tag, before.value(tag).join(u' '), after.value(tag).join(u' '));
    }
    return changed;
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

    // Copy Location on a sidecar whose XMP holds the point, Paste Location onto a movie, a song,
    // a photo and another sidecar at once, saved: each family each file holds reads back the
    // point, the QuickTime blocks to eight decimals, the XMP position as the sidecar holds it;
    // no tag but those of the place changes.
    void pastedPlaceKeepsEveryDecimal()
    {
        QTemporaryDir day;
        const QString source = test::copyFixture(day.path(), QStringLiteral("sidecar.xmp"), QStringLiteral("source.xmp"));
        test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                           QStringLiteral("-XMP-exif:GPSLatitude=%1").arg(latitude, 0, 'f', 8),
                           QStringLiteral("-XMP-exif:GPSLongitude=%1").arg(longitude, 0, 'f', 8), source});
        const QStringList xmpPosition{QStringLiteral("-n"), QStringLiteral("-s3"), QStringLiteral("-XMP-exif:GPSLatitude"),
                                      QStringLiteral("-XMP-exif:GPSLongitude")};
        const QString sourceXmp = test::exifToolText(xmpPosition + QStringList{source});
        QCOMPARE(sourceXmp, QStringLiteral("%1\n%2").arg(latitude, 0, 'f', 8).arg(longitude, 0, 'f', 8));

        struct Target {
            QString path;
            QStringList families;
        };
        const QList<Target> targets{
            {test::copyFixture(day.path(), QStringLiteral("movie.mov"), QStringLiteral("target.mov")),
             {QStringLiteral("Keys:GPSCoordinates"), QStringLiteral("UserData:GPSCoordinates"), QStringLiteral("XMP-exif")}},
            {test::copyFixture(day.path(), QStringLiteral("audio.m4a"), QStringLiteral("target.m4a")),
             {QStringLiteral("XMP-exif")}},
            {test::copyFixture(day.path(), QStringLiteral("photo.jpg"), QStringLiteral("target.jpg")),
             {QStringLiteral("GPS"), QStringLiteral("XMP-exif")}},
            {test::copyFixture(day.path(), QStringLiteral("sidecar.xmp"), QStringLiteral("target.xmp")),
             {QStringLiteral("XMP-exif")}},
        };
        QStringList paths;
        for (const Target& target : targets)
            paths << target.path;
        const QMap<QString, test::FileTags> pristine = test::readFilesTags(paths, test::TagValueForm::numbers);
        open(QStringList{source} + paths);
        window_->selectFile(source);
        window_->trigger(EditorLocationCommand::copyLocationTags);
        test::waitForTasks();
        QList<int> rows;
        for (const QString& path : std::as_const(paths))
            rows << window_->indexOf(path);
        window_->list().setSelection(brisa::IndexSet(rows));
        window_->trigger(EditorLocationCommand::pasteLocationTags);
        test::waitForTasks();
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());

        for (const Target& target : targets) {
            QVERIFY2(holdsThePoint(target.path, target.families), qPrintable(offThePoint(target.path, target.families)));
            QCOMPARE(test::exifToolText(xmpPosition + QStringList{target.path}), sourceXmp);
            const QStringList changed = otherTagsChanged(pristine[target.path],
                                                         test::readFileTags(target.path, test::TagValueForm::numbers));
            QVERIFY2(changed.isEmpty(), qPrintable(QFileInfo(target.path).fileName() + u'\n' + changed.join(u'\n')));
        }
        // The song holds the point in its QuickTime blocks as well.
        const QHash<QString, QPointF> song = test::heldPositions(targets[1].path);
        QVERIFY2(std::any_of(song.keyBegin(), song.keyEnd(), [](const QString& family) { return family.endsWith(u":GPSCoordinates"); }),
                 qPrintable(QStringList(song.keys()).join(u' ')));
    }
};

QTEST_MAIN(PlacePrecisionWindowTest)
#include "PlacePrecisionWindowTest.moc"
