#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tasks/FolderExportGeotagTask.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/FileTagsReadBack.h"
#include "support/OtherPrograms.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/SectionViewStandIn.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

enum class Confirm { returnKey, button };

struct Expected {
    QString name;
    double latitude;
    double longitude;
    double elevation;
    QString time; // UTC, as gpsbabel writes it
};

// A name of 240 bytes in UTF-8.
QString longName()
{
    return QString(118, QChar(0x0436)) + QStringLiteral(".jpg");
}

// The files of the track, in the order of their dates (which is not their names' order), each
// named as a user may name a file.
const QList<Expected>& trackFiles()
{
    static const QList<Expected> files{
        {longName(), 43.2965, 5.3698, 12, QStringLiteral("2021/09/03 04:12:00")},
        {QStringLiteral("quai\nSaint-Antoine.jpg"), 45.764043, 4.835659, 20, QStringLiteral("2022/07/14 16:45:12")},
        {QStringLiteral("élan \"B\" & <c>.mov"), 45.188529, 5.724524, 212, QStringLiteral("2023/08/15 13:30:00")},
        {QStringLiteral("Łódź 'x'.mp4"), 45.757814, 4.832011, 170, QStringLiteral("2024/05/01 10:00:00")},
        // Control characters, which XML cannot hold, in a terminal's colour codes and a bell.
        {QString::fromUtf8("\x1b[31mred\x1b[0m \x01" "bell\x07 ]]> &amp;.jpg"), 44.837789, 0.57918, 8,
         QStringLiteral("2024/06/01 08:00:00")},
    };
    return files;
}

// A name as the track holds it: a character XML cannot hold stands as U+FFFD.
QString nameInTrack(const QString& name)
{
    QString written = name;
    for (QChar& c : written) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = QChar(QChar::ReplacementCharacter);
    }
    return written;
}

} // namespace

Q_DECLARE_METATYPE(Confirm)

// Export KML Track and Export GPX Track, from the window's commands through their save panels,
// confirmed with Return or the panel's button: each writes the kind of file its name says, under
// that suffix, which XML and GPS programs read back as the files' dated positions in time order,
// with their elevations and names; the files without a position or a date are named.
class GeotagTrackExportTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;
    QStringList paths_;
    QString noPosition_;
    QString undated_;
    std::unique_ptr<test::EditorWindowDriver> window_;


    static QString copyWith(const QString& folder, const QString& fixture, const QString& name, const QStringList& writes)
    {
        const QString path = corvelle::test::copyFixture(folder, fixture, name);
        if (!writes.isEmpty())
            corvelle::test::runExifTool(QStringList{QStringLiteral("-overwrite_original")} + writes + QStringList{path});
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        corvelle::test::SectionViewStandIn::registerFor();
        const QString folder = files_.path();
        const auto photoPosition = [](const Expected& file) {
            return QStringList{QStringLiteral("-GPSLatitude=%1").arg(file.latitude, 0, 'f', 6), QStringLiteral("-GPSLatitudeRef=N"),
                               QStringLiteral("-GPSLongitude=%1").arg(file.longitude, 0, 'f', 6), QStringLiteral("-GPSLongitudeRef=E"),
                               QStringLiteral("-GPSAltitude=%1").arg(file.elevation), QStringLiteral("-GPSAltitudeRef=0")};
        };
        const auto moviePosition = [](const Expected& file) {
            const QString position = QStringLiteral("%1, %2, %3").arg(file.latitude, 0, 'f', 6).arg(file.longitude, 0, 'f', 6).arg(file.elevation);
            return QStringList{QStringLiteral("-Keys:GPSCoordinates=") + position, QStringLiteral("-UserData:GPSCoordinates=") + position};
        };
        const QList<Expected>& track = trackFiles();
        paths_ << copyWith(folder, QStringLiteral("photo.jpg"), track[0].name,
                           photoPosition(track[0]) + QStringList{QStringLiteral("-DateTimeOriginal=2021:09:03 06:12:00")});
        paths_ << copyWith(folder, QStringLiteral("photo.jpg"), track[1].name, photoPosition(track[1]));
        paths_ << copyWith(folder, QStringLiteral("movie.mov"), track[2].name, moviePosition(track[2]));
        paths_ << copyWith(folder, QStringLiteral("movie.mp4"), track[3].name, moviePosition(track[3]));
        paths_ << copyWith(folder, QStringLiteral("photo.jpg"), track[4].name,
                           photoPosition(track[4]) + QStringList{QStringLiteral("-DateTimeOriginal=2024:06:01 10:00:00")});
        noPosition_ = copyWith(folder, QStringLiteral("photo.jpg"), QStringLiteral("a no position.jpg"), {QStringLiteral("-GPS:All=")});
        undated_ = copyWith(folder, QStringLiteral("photo.jpg"), QStringLiteral("b undated.jpg"),
                            {QStringLiteral("-AllDates="), QStringLiteral("-OffsetTime*=")});
        paths_ << noPosition_ << undated_;
    }

    void init()
    {
        window_ = test::EditorWindowDriver::showNew();
    }

    void cleanup()
    {
        window_.reset();
    }

    void exportWritesATrackOtherProgramsRead_data()
    {
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<Confirm>("confirm");
        QTest::addColumn<QString>("typed"); // the name typed in the panel; empty: the one proposed
        QTest::addColumn<QString>("written");
        const CommandHandle kml(EditorLocationCommand::exportKMLGeotags);
        const CommandHandle gpx(EditorLocationCommand::exportGPXGeotags);
        QTest::newRow("KML, name proposed, Return") << kml << Confirm::returnKey << "" << "geotags.kml";
        QTest::newRow("KML, other suffix, Return") << kml << Confirm::returnKey << "t4.gpx" << "t4.gpx.kml";
        QTest::newRow("GPX, other suffix, Return") << gpx << Confirm::returnKey << "t4.kml" << "t4.kml.gpx";
        QTest::newRow("GPX, other suffix, button") << gpx << Confirm::button << "t4.kml" << "t4.kml.gpx";
        QTest::newRow("GPX, no suffix, Return") << gpx << Confirm::returnKey << "T5" << "T5.gpx";
    }

    void exportWritesATrackOtherProgramsRead()
    {
        QFETCH(CommandHandle, command);
        QFETCH(Confirm, confirm);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir out;
        // A file already there under the other suffix is not the one replaced.
        QFile other(out.filePath(typed.isEmpty() ? QStringLiteral("unrelated") : typed));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("kept");
        other.close();

        window_->addFiles(paths_);
        window_->list().selectAllFiles();

        const qsizetype tasksBefore = halvex::TaskManager::shared().tasks().size();
        QVERIFY(window_->perform(command));
        QFileDialog* panel = window_->shownPanel();
        QVERIFY(panel);
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        panel->setDirectory(out.path());
        auto* nameField = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameField);
        // As for a user, the name is typed into the field that has the keyboard.
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        nameField->setFocus();
        QTRY_VERIFY(nameField->hasFocus());
        if (!typed.isEmpty()) {
            nameField->selectAll();
            QTest::keyClicks(nameField, typed);
        }
        if (confirm == Confirm::returnKey) {
            QTest::keyClick(nameField, Qt::Key_Return);
        } else {
            auto* buttons = panel->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            QPushButton* accept = nullptr;
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    accept = qobject_cast<QPushButton*>(button);
            }
            QVERIFY(accept && accept->isEnabled());
            QTest::mouseClick(accept, Qt::LeftButton);
        }
        // The panel hands its file over once it is gone; the export is queued then.
        QTRY_VERIFY_WITH_TIMEOUT(halvex::TaskManager::shared().tasks().size() > tasksBefore, taskTimeout);
        test::waitForTasks();

        QStringList expectedFiles{written};
        if (!typed.isEmpty() && typed != written)
            expectedFiles << typed;
        else if (typed.isEmpty())
            expectedFiles << QStringLiteral("unrelated");
        expectedFiles.sort();
        QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name), expectedFiles);
        QCOMPARE(other.open(QIODevice::ReadOnly) ? other.readAll() : QByteArray(), QByteArray("kept"));

        const QString track = out.filePath(written);
        QCOMPARE(corvelle::test::xmlProblems(track), QString());
        QFile file(track);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY2(content.contains(written.endsWith(QLatin1String("kml"), Qt::CaseInsensitive) ? "<kml" : "<gpx"),
                 content.left(200).constData());

        QString error;
        // An XML parser reads every name as the file was named, but for what XML cannot hold.
        const auto names = corvelle::test::xmlPointNames(track, &error);
        QVERIFY2(names, qPrintable(error));
        QStringList expectedNames;
        for (const Expected& file : trackFiles())
            expectedNames << nameInTrack(file.name);
        QCOMPARE(*names, expectedNames);

        const auto points = corvelle::test::gpsbabelPoints(track, &error);
        QVERIFY2(points, qPrintable(error));
        const QList<Expected>& expected = trackFiles();
        QCOMPARE(points->size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const corvelle::test::TrackPoint& point = points->at(i);
            const Expected& file = expected.at(i);
            const QString where = QStringLiteral("point %1 (%2)").arg(i).arg(file.name);
            // gpsbabel's table writes a line break of a name as a comma.
            QCOMPARE(point.name, nameInTrack(file.name).replace(QLatin1Char('\n'), QLatin1Char(',')));
            QVERIFY2(std::abs(point.latitude - file.latitude) < 1e-5, qPrintable(where));
            QVERIFY2(std::abs(point.longitude - file.longitude) < 1e-5, qPrintable(where));
            QVERIFY2(point.elevation && std::abs(*point.elevation - file.elevation) < 1e-3, qPrintable(where));
            QCOMPARE(point.time, file.time);
        }

        // The two files left out are named, each with its reason.
        std::shared_ptr<halvex::AbstractTask> exportTask;
        for (const auto& task : halvex::TaskManager::shared().tasks()) {
            if (std::dynamic_pointer_cast<halvex::FolderExportGeotagTask>(task))
                exportTask = task;
        }
        QVERIFY(exportTask);
        QStringList named;
        for (const halvex::TaskMessage& message : exportTask->messages())
            named << message.reason.key + QLatin1Char(' ') + message.filePath;
        QCOMPARE(named, (QStringList{QStringLiteral("GeotagExportNoPositionWarning ") + noPosition_,
                                     QStringLiteral("GeotagExportNoDateWarning ") + undated_}));
    }
};

QTEST_MAIN(GeotagTrackExportTest)
#include "GeotagTrackExportTest.moc"
