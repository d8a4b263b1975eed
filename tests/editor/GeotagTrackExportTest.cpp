#include "editor/EditorWindowController.h"
#include "engine/halvex/tasks/TaskManager.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "support/TestEnvironment.h"
#include "support/ui/SectionViewStandIn.h"
#include "sectionkit/EditorLocationCommand.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

struct Position {
    double latitude;
    double longitude;
};

// The root element of the file and its positions, in file order, as the format keeps them: a
// GPX track point's attributes, a KML point's "longitude,latitude,altitude".
std::pair<QString, QList<Position>> readTrack(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QString root;
    QList<Position> positions;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (root.isEmpty())
            root = xml.name().toString();
        if (xml.name() == QLatin1String("trkpt")) {
            positions.append({xml.attributes().value(QLatin1String("lat")).toDouble(),
                              xml.attributes().value(QLatin1String("lon")).toDouble()});
        } else if (xml.name() == QLatin1String("coordinates")) {
            const QStringList parts = xml.readElementText().trimmed().split(QLatin1Char(','));
            if (parts.size() >= 2)
                positions.append({parts.at(1).toDouble(), parts.at(0).toDouble()});
        }
    }
    return {xml.hasError() ? QStringLiteral("unreadable: ") + xml.errorString() : root, positions};
}

} // namespace

// Export KML Track and Export GPX Track, from the window's commands through their save panels:
// each writes the kind of file its name says, under that suffix, with the positions of the
// selected files.
class GeotagTrackExportTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::unique_ptr<EditorWindowController> controller_;

    MetadataFileList& list() const { return *controller_->metadataFileList(); }

    void waitForTasks() { QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout); }

    QFileDialog* shownPanel() const
    {
        for (QFileDialog* panel : controller_->window()->findChildren<QFileDialog*>()) {
            if (panel->isVisible())
                return panel;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    void init()
    {
        brisa::UserDefaults::standard().setObject(Settings::lastContentSection().name(), {});
        controller_ = std::make_unique<EditorWindowController>();
        controller_->window()->show();
    }

    void cleanup()
    {
        waitForTasks();
        controller_.reset();
    }

    void exportWritesTheTrackItsNameSays_data()
    {
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QString>("typed");    // the name typed in the panel; empty: the one proposed
        QTest::addColumn<QString>("written");  // the file then written
        QTest::addColumn<QString>("root");
        QTest::newRow("KML, name proposed") << CommandHandle(EditorLocationCommand::exportKMLGeotags) << ""
                                            << "geotags.kml"
                                            << "kml";
        QTest::newRow("GPX, name proposed") << CommandHandle(EditorLocationCommand::exportGPXGeotags) << ""
                                            << "geotags.gpx"
                                            << "gpx";
        QTest::newRow("KML, name without suffix") << CommandHandle(EditorLocationCommand::exportKMLGeotags) << "places"
                                                  << "places.kml"
                                                  << "kml";
        QTest::newRow("GPX, name without suffix") << CommandHandle(EditorLocationCommand::exportGPXGeotags) << "places"
                                                  << "places.gpx"
                                                  << "gpx";
        QTest::newRow("KML, other suffix typed")
            << CommandHandle(EditorLocationCommand::exportKMLGeotags) << "places.gpx"
            << "places.gpx.kml"
            << "kml";
        QTest::newRow("GPX, other suffix typed")
            << CommandHandle(EditorLocationCommand::exportGPXGeotags) << "places.kml"
            << "places.kml.gpx"
            << "gpx";
    }

    void exportWritesTheTrackItsNameSays()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, root);
        QTemporaryDir files;
        QTemporaryDir out;
        controller_->addFiles({QUrl::fromLocalFile(corvelle::test::copyFixture(files.path(), QStringLiteral("photo.jpg"))),
                               QUrl::fromLocalFile(corvelle::test::copyFixture(files.path(), QStringLiteral("movie.mp4"))),
                               QUrl::fromLocalFile(corvelle::test::copyFixture(files.path(), QStringLiteral("movie.mov")))});
        QTRY_COMPARE_WITH_TIMEOUT(list().files().size(), 3, taskTimeout);
        waitForTasks();
        list().selectAllFiles();

        const qsizetype tasksBefore = halvex::TaskManager::shared().tasks().size();
        QAction* action = controller_->commandAction(command);
        QVERIFY(action);
        controller_->refreshCommandActions();
        QVERIFY(action->isEnabled());
        action->trigger();
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = shownPanel()) != nullptr);
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        panel->setDirectory(out.path());
        if (!typed.isEmpty())
            panel->selectFile(typed);
        QMetaObject::invokeMethod(panel, "accept");
        // The panel hands its file over once it is gone; the export is queued then.
        QTRY_VERIFY_WITH_TIMEOUT(halvex::TaskManager::shared().tasks().size() > tasksBefore, taskTimeout);
        waitForTasks();

        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{written});
        const auto [rootElement, positions] = readTrack(out.filePath(written));
        QCOMPARE(rootElement, root);
        // The three files' positions, each once.
        const QList<Position> expected{{47.3769, 8.5417}, {48.8584, 2.2945}, {40.6892, -74.0445}};
        QCOMPARE(positions.size(), expected.size());
        for (const Position& position : expected) {
            const bool found = std::any_of(positions.begin(), positions.end(), [&](const Position& each) {
                return std::abs(each.latitude - position.latitude) < 1e-4 && std::abs(each.longitude - position.longitude) < 1e-4;
            });
            QVERIFY2(found, qPrintable(QStringLiteral("%1, %2").arg(position.latitude).arg(position.longitude)));
        }
    }
};

QTEST_MAIN(GeotagTrackExportTest)
#include "GeotagTrackExportTest.moc"
