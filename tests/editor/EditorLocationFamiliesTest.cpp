#include "editor/EditorWindowController.h"
#include "editor/GeotagsSyncViewController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/ostrak/ETSettings.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "map/EditorMapBarController.h"
#include "map/EditorMapSidebarController.h"
#include "map/EditorMapViewController.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/maps/SyncRegionMapView.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/TileServerStandIn.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

// ExifTool's output for a change to a template, which must succeed.
QByteArray runExifTool(const QStringList& arguments)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), arguments);
    if (!exiftool.waitForFinished(taskTimeout) || exiftool.exitCode() != 0)
        qFatal("exiftool failed: %s", qPrintable(arguments.join(u' ')));
    return exiftool.readAllStandardOutput();
}

// The saved file's tags, read as numbers, against the pristine copy's: the expected tags hold
// exactly their values, every other tag is as it was. One line per difference.
QStringList differences(const test::FileTags& pristine, const QString& path, const QMap<QString, QString>& expected)
{
    QHash<QString, QJsonValue> wanted;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        wanted.insert(it.key(), it.value());
    return test::tagDifferences(pristine, test::readFileTags(path, test::TagValueForm::numbers), wanted);
}

// The photo the places come from: EXIF GPS and a full IPTC address, no XMP.
const QString photoPosition = QStringLiteral("47.3769 8.5417 408");
const QMap<QString, QString>& photoAddressInXmp()
{
    static const QMap<QString, QString> tags{
        {QStringLiteral("XMP-iptcCore:Location"), QStringLiteral("Limmatquai")},
        {QStringLiteral("XMP-photoshop:City"), QStringLiteral("Zürich")},
        {QStringLiteral("XMP-photoshop:State"), QStringLiteral("Zürich")},
        {QStringLiteral("XMP-photoshop:Country"), QStringLiteral("Switzerland")},
        {QStringLiteral("XMP-iptcCore:CountryCode"), QStringLiteral("CHE")},
    };
    return tags;
}

// The point of the GPS track at the movies' time, as ExifTool interpolates it.
const QString trackPosition = QStringLiteral("48.859 2.295 35.5");

} // namespace

class EditorLocationFamiliesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir templates_;
    std::optional<QTemporaryDir> folder_;
    std::unique_ptr<test::TileServerStandIn> server_;
    std::unique_ptr<test::EditorWindowDriver> window_;


    EditorMapViewController* section() const
    {
        return qobject_cast<EditorMapViewController*>(window_->controller().editorViewController());
    }

    QString copyTemplate(const QString& name)
    {
        const QString target = folder_->filePath(name);
        QFile::copy(templates_.filePath(name), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Opens the files in this order in the map section; none selected.
    void open(const QStringList& paths)
    {
        window_->addFiles(paths);
        window_->controller().setContentSection(EditorContentSection::map);
        QTRY_VERIFY(section() && section()->mapSidebarController());
    }

    // The selection of the one file at `path`.
    brisa::IndexSet only(const QString& path) const
    {
        for (int row = 0; row < window_->list().files().size(); ++row) {
            if (window_->list().files()[row]->url().toLocalFile() == path)
                return brisa::IndexSet{row};
        }
        return {};
    }

    static QStringList shownAlerts()
    {
        QStringList texts;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* alert = qobject_cast<QMessageBox*>(widget);
            if (alert && alert->isVisible())
                texts << alert->text() + u' ' + alert->informativeText();
        }
        return texts;
    }

    // What the destination holds after the place is written: the photo's position and address
    // in the families it takes.
    static QMap<QString, QString> placeWritten(const QString& destination)
    {
        QMap<QString, QString> expected = photoAddressInXmp();
        if (destination == u"sidecar.xmp") {
            expected.insert(QStringLiteral("XMP-exif:GPSLatitude"), QStringLiteral("47.3769"));
            expected.insert(QStringLiteral("XMP-exif:GPSLongitude"), QStringLiteral("8.5417"));
            expected.insert(QStringLiteral("XMP-exif:GPSAltitude"), QStringLiteral("408"));
            expected.insert(QStringLiteral("XMP-exif:GPSAltitudeRef"), QStringLiteral("0"));
        } else {
            for (const QString& block : quickTimeBlocks(destination))
                expected.insert(block + QStringLiteral(":GPSCoordinates"), photoPosition);
        }
        return expected;
    }

    // The blocks a movie's position goes to: those it holds one in, or those preferred.
    static QStringList quickTimeBlocks(const QString& destination)
    {
        if (destination == u"movie-noplace.mp4")
            return ostrak::ETSettings::shared().quickTimeGroupsToWrite(QStringLiteral("GPSCoordinates"));
        return {QStringLiteral("Keys"), QStringLiteral("UserData")};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(templates_.isValid());
        for (const char* fixture : {"photo.jpg", "movie.mp4", "movie.mov", "sidecar.xmp"})
            test::copyFixture(templates_.path(), QString::fromLatin1(fixture));
        const QString photo = templates_.filePath(QStringLiteral("photo.jpg"));
        runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-charset"),
                     QStringLiteral("iptc=UTF8"), QStringLiteral("-XMP:all="), QStringLiteral("-IPTC:Sub-location=Limmatquai"),
                     QStringLiteral("-IPTC:Province-State=Zürich"), QStringLiteral("-IPTC:Country-PrimaryLocationCode=CHE"), photo});
        test::copyFixture(templates_.path(), QStringLiteral("movie.mp4"), QStringLiteral("movie-noplace.mp4"));
        runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-Keys:GPSCoordinates="),
                     QStringLiteral("-UserData:GPSCoordinates="), templates_.filePath(QStringLiteral("movie-noplace.mp4"))});
        // The track covers the time of the MP4 movies; the MOV movie is set to it.
        runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-api"), QStringLiteral("QuickTimeUTC"),
                     QStringLiteral("-QuickTime:CreateDate=2024:05:01 10:00:00Z"), templates_.filePath(QStringLiteral("movie.mov"))});
    }

    void init()
    {
        folder_.emplace();
        QVERIFY(folder_->isValid());
        server_ = std::make_unique<test::TileServerStandIn>();
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        defaults.set(Settings::mapStandardTileURLTemplate(), server_->urlTemplate());
        defaults.set(Settings::mapImageryTileURLTemplate(), QString());
        defaults.set(Settings::mapEditingSidebarState(), EditingSidebarState::enabled);
        halvex::TagPasteboard::shared().setCopiedTags({});
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show(QSize(1000, 600));
    }

    void cleanup()
    {
        window_.reset();
        server_.reset();
        folder_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    // A photo's place (EXIF GPS and an IPTC address) into files that hold neither family, by each
    // command that takes it from another file, then saved: the movies get it in their QuickTime
    // blocks and XMP, the sidecar in XMP, and nothing else of theirs changes.
    void placeFromAPhoto_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("destination");
        for (const char* command : {"Location from Another File", "Paste Location", "sidebar Paste"}) {
            for (const char* destination : {"movie.mp4", "movie.mov", "movie-noplace.mp4", "sidecar.xmp"})
                QTest::addRow("%s into %s", command, destination) << QString::fromLatin1(command) << QString::fromLatin1(destination);
        }
    }

    void placeFromAPhoto()
    {
        QFETCH(QString, command);
        QFETCH(QString, destination);
        const QString photo = copyTemplate(QStringLiteral("photo.jpg"));
        const QString file = copyTemplate(destination);
        const test::FileTags pristine = test::readFileTags(file, test::TagValueForm::numbers);
        open({photo, file});
        if (QTest::currentTestFailed())
            return;

        if (command == u"Location from Another File") {
            window_->list().setSelection(only(file));
            QVERIFY(window_->perform(EditorLocationCommand::importLocation));
            QFileDialog* panel = window_->shownPanel();
            QVERIFY(panel);
            panel->selectFile(photo);
            QMetaObject::invokeMethod(panel, "accept");
            QTRY_VERIFY_WITH_TIMEOUT(window_->controller().hasUnsavedChanges(), taskTimeout);
        } else {
            window_->list().setSelection(only(photo));
            QVERIFY(window_->perform(EditorLocationCommand::copyLocationTags));
            test::waitForTasks();
            window_->list().setSelection(only(file));
            if (command == u"Paste Location") {
                QVERIFY(window_->perform(EditorLocationCommand::pasteLocationTags));
            } else {
                EditorMapSidebarController* sidebar = section()->mapSidebarController();
                QTRY_VERIFY(sidebar->pasteButton()->isEnabled());
                sidebar->pasteButton()->click();
            }
        }
        test::waitForTasks();
        QVERIFY(window_->perform(EditorFileCommand::saveSelectedFiles));
        test::waitForTasks();
        QCOMPARE(shownAlerts(), QStringList());
        QVERIFY(!window_->controller().hasUnsavedChanges());

        const QStringList found = differences(pristine, file, placeWritten(destination));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Geotag from Track Log on movies with and without a place of their own: the track's point
    // goes into XMP and into every QuickTime block the movie holds a place in (Keys at least),
    // written at once; the sidebar, the pin and the map's information field show it as soon as
    // the task ends, without selecting the file again.
    void geotagMovies_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("MP4 with a place") << u"movie.mp4"_qs << QStringList{u"Keys"_qs, u"UserData"_qs};
        QTest::newRow("MOV with a place elsewhere") << u"movie.mov"_qs << QStringList{u"Keys"_qs, u"UserData"_qs};
        QTest::newRow("MP4 without a place") << u"movie-noplace.mp4"_qs << QStringList{u"Keys"_qs};
    }

    void geotagMovies()
    {
        QFETCH(QString, destination);
        QFETCH(QStringList, blocks);
        const QString file = copyTemplate(destination);
        const test::FileTags pristine = test::readFileTags(file, test::TagValueForm::numbers);
        open({file});
        if (QTest::currentTestFailed())
            return;
        window_->list().setSelection(brisa::IndexSet{0});
        EditorMapSidebarController* sidebar = section()->mapSidebarController();

        QVERIFY(window_->perform(EditorLocationCommand::importGeotags));
        QFileDialog* panel = window_->shownPanel();
        QVERIFY(panel);
        panel->selectFile(test::fixturePath(QStringLiteral("track.gpx")));
        QMetaObject::invokeMethod(panel, "accept");
        QTRY_VERIFY_WITH_TIMEOUT(sidebar->coordinateDDdddddField()->text().startsWith(u"48.859"_qs), taskTimeout);
        test::waitForTasks();
        QCOMPARE(shownAlerts(), QStringList());
        QVERIFY(!window_->controller().hasUnsavedChanges());

        QVERIFY2(section()->mapBarController()->informationTextField()->text().contains(u"48"_qs),
                 qPrintable(section()->mapBarController()->informationTextField()->text()));
        const QList<maps::MapAnnotation> pins = section()->mapView()->annotations();
        QCOMPARE(pins.size(), 1);
        QVERIFY(std::abs(pins.first().coordinate.latitude() - 48.859) < 1e-6);
        QVERIFY(std::abs(pins.first().coordinate.longitude() - 2.295) < 1e-6);

        QMap<QString, QString> expected{
            {QStringLiteral("XMP-exif:GPSLatitude"), QStringLiteral("48.859")},
            {QStringLiteral("XMP-exif:GPSLongitude"), QStringLiteral("2.295")},
            {QStringLiteral("XMP-exif:GPSAltitude"), QStringLiteral("35.5")},
            {QStringLiteral("XMP-exif:GPSAltitudeRef"), QStringLiteral("0")},
        };
        for (const QString& block : std::as_const(blocks))
            expected.insert(block + QStringLiteral(":GPSCoordinates"), trackPosition);
        const QStringList found = differences(pristine, file, expected);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_MAIN(EditorLocationFamiliesTest)
#include "EditorLocationFamiliesTest.moc"
