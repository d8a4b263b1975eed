/*
 * Runs the editor's flip, turn, thumbnail and cover art commands on a mixed set of files and
 * checks the saved files with ExifTool. Templates are prepared once from the list of starts; each
 * data row copies them to a fresh folder, opens them together in one window, performs its commands
 * on the whole selection and saves. The results are compared as space-separated strings whose
 * positions follow the order of that list, so list, file names and expected strings must change
 * together. Tags outside the commands' reach are read before and after and must be equal.
 */
#include "app/settings/SupportedFileKinds.h"
#include "editing/EditionValueCommand.h"
#include "editing/TagEditingWindowController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QtTest>

using namespace corvelle;

namespace {

// Milliseconds allowed for one ExifTool run; on running out the call counts as failed.
constexpr int taskTimeout = 60000;

// The files every row starts from, as the program opens them: an EXV photo sidecar for each
// stored EXIF orientation (1 to 8, none, and 9, which names no orientation), a MOV and an MP4
// movie for each track turn and one turned by 45°, a song with cover art and an XMP sidecar.
// Written once with ExifTool; the EXV sidecars hold the photo fixture's metadata.
struct Start {
    const char* fixture;
    // When given, ExifTool converts the fixture to this format; otherwise the fixture is copied as
    // it is and keeps its own suffix.
    const char* extension;
    // Changes ExifTool makes to the template after it is created; with none, that second run is
    // skipped.
    QStringList arguments;
};

// The order is part of the contract: a start's index goes into its file name and decides its place
// in the expected strings. Photo sidecars are 0 to 9, MOV movies 10 to 13, MP4 movies 14 to 18,
// the song 19 and the XMP sidecar 20.
const QList<Start>& starts()
{
    static const QList<Start> list = [] {
        QList<Start> result;
        for (int exif = 1; exif <= 8; ++exif)
            result.append({"photo.jpg", "exv", {QStringLiteral("-IFD0:Orientation=%1").arg(exif)}});
        // An assignment without a value deletes the tag, which gives the sidecar that states no
        // orientation.
        result.append({"photo.jpg", "exv", {QStringLiteral("-IFD0:Orientation=")}});
        result.append({"photo.jpg", "exv", {QStringLiteral("-IFD0:Orientation=9")}});
        for (const char* fixture : {"movie.mov", "movie.mp4"}) {
            for (int turn : {0, 90, 180, 270})
                result.append({fixture, "", {QStringLiteral("-Rotation=%1").arg(turn)}});
        }
        // Only MP4 gets the 45° turn, so there are five MP4 starts against four MOV ones; the
        // comparison of the MOV values allows for that.
        result.append({"movie.mp4", "", {QStringLiteral("-Rotation=45")}});
        result.append({"audio.m4a", "", {}});
        result.append({"sidecar.xmp", "", {}});
        return result;
    }();
    return list;
}

// The two-digit index keeps names unique, since many starts share a fixture: index 0 gives
// "00-photo.exv", index 10 gives "10-movie.mov". The suffix matters too, as the test sorts its
// results by it.
QString startName(int index)
{
    const Start& start = starts().at(index);
    const QString fixture = QString::fromLatin1(start.fixture);
    return QStringLiteral("%1-%2").arg(index, 2, 10, QLatin1Char('0'))
        .arg(*start.extension ? QFileInfo(fixture).completeBaseName() + u'.' + QLatin1String(start.extension) : fixture);
}

// False when ExifTool does not start, runs out of time or exits with an error; `output` is then
// left untouched.
bool runExifTool(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), arguments);
    if (!exiftool.waitForFinished(taskTimeout) || exiftool.exitCode() != 0)
        return false;
    if (output)
        *output = exiftool.readAllStandardOutput();
    return true;
}

// Each file's tags as ExifTool reads them back (numbers unconverted), without the ones an
// orientation command may change (EXIF orientation and thumbnail, a track's matrix, the song's
// cover) and without the File group's description of the image.
QMap<QString, test::FileTags> readOtherTags(const QStringList& paths)
{
    // The File and IFD1 groups are dropped whole, the other tags by exact name. Track numbers are
    // matched by pattern because the matrix may sit in any track of a movie. Whatever this
    // expression matches escapes the final before-and-after comparison, so widening it weakens the
    // test.
    static const QRegularExpression changing(
        QStringLiteral("^(File|IFD1):|^IFD0:Orientation$|^Track\\d+:MatrixStructure$|^ItemList:CoverArt$"));
    QMap<QString, test::FileTags> read = test::readFilesTags(paths, test::TagValueForm::numbers);
    for (test::FileTags& others : read)
        others.removeIf([](const auto& tag) { return changing.match(tag.key()).hasMatch(); });
    return read;
}

} // namespace

class EditorOrientationCommandsTest : public QObject {
    Q_OBJECT

private:
    // Filled once in initTestCase() and only copied from afterwards, so each row starts from the
    // same files.
    QTemporaryDir templates_;
    // Recreated for each row; emplacing a new one deletes the former folder with its files.
    std::optional<QTemporaryDir> folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;


private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(templates_.isValid());
        // The kinds of files the program opens.
        halvex::KitSettings::shared().setSupportedMediaTypes(halvex::MediaType::types(supportedFileKinds()));
        for (int index = 0; index < starts().size(); ++index) {
            const Start& start = starts().at(index);
            const QString path = templates_.filePath(startName(index));
            // With -o ExifTool writes a new file and takes its format from the target's suffix,
            // here a metadata-only EXV made from a JPEG.
            if (*start.extension)
                QVERIFY(runExifTool({QStringLiteral("-q"), QStringLiteral("-o"), path, test::fixturePath(QString::fromLatin1(start.fixture))}));
            else
                test::copyFixture(templates_.path(), QString::fromLatin1(start.fixture), startName(index));
            // -n makes ExifTool take the values as raw numbers, which the orientation 9 needs
            // because it has no name. -overwrite_original keeps backup copies out of the template
            // folder.
            if (!start.arguments.isEmpty())
                QVERIFY(runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-overwrite_original")}
                                    + start.arguments + QStringList{path}));
        }
    }

    void cleanup()
    {
        // The window goes before the folder that holds its open files. Finished tasks live in a
        // shared manager and would otherwise carry over into the next row.
        window_.reset();
        folder_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    // Each command over every kind of file at once, saved and read back with ExifTool: what
    // the photo sidecars' EXIF orientation and thumbnail, the movies' track turn and the song's
    // cover art then are. A command of one family leaves the other family's tag alone; an
    // orientation the file does not state counts as normal.
    void commandsOverEveryStoredOrientation_data()
    {
        QTest::addColumn<QList<CommandHandle>>("commands");
        // From the photo sidecars stored 1 to 8, then without orientation, then 9.
        QTest::addColumn<QString>("photos");
        // From the movies turned 0, 90, 180 and 270 (MOV and MP4 alike), then 45.
        QTest::addColumn<QString>("movies");
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<bool>("coverArt");

        // One entry per photo sidecar in start order; "-" stands for a tag that is absent from the
        // file.
        const QString photosKept = QStringLiteral("1 2 3 4 5 6 7 8 - 9");
        const QString moviesKept = QStringLiteral("0 90 180 270 45");
        // A horizontal flip swaps 1 with 2, 3 with 4, 5 with 6 and 7 with 8. The last two entries,
        // no orientation and 9, are treated as 1 and so become 2.
        const QString flippedH = QStringLiteral("2 1 4 3 6 5 8 7 2 2");
        const QString flippedV = QStringLiteral("4 3 2 1 8 7 6 5 4 4");
        // A left turn runs through the cycles 1, 8, 3, 6 and 2, 5, 4, 7; a right turn runs through
        // the same cycles backwards.
        const QString turnedL = QStringLiteral("8 5 6 7 4 1 2 3 8 8");
        const QString turnedR = QStringLiteral("6 7 8 5 2 3 4 1 6 6");
        // A movie's track can be turned but not mirrored: a flip leaves its turn.
        const QString movieL = QStringLiteral("270 0 90 180 270");
        // Adds 90 modulo 360, so 270 becomes 0. The 45° movie is treated as unturned and becomes
        // 90, not 135.
        const QString movieR = QStringLiteral("90 180 270 0 90");

        using L = QList<CommandHandle>;
        QTest::newRow("EXIF flip horizontally")
            << L{EditorImageCommand::exifHorizontalFlip} << flippedH << moviesKept << true << true;
        QTest::newRow("EXIF flip vertically")
            << L{EditorImageCommand::exifVerticalFlip} << flippedV << moviesKept << true << true;
        QTest::newRow("EXIF turn left") << L{EditorImageCommand::exifRotateLeft} << turnedL << moviesKept << true
                                        << true;
        QTest::newRow("EXIF turn right") << L{EditorImageCommand::exifRotateRight} << turnedR << moviesKept << true
                                         << true;
        // The left turn applied twice: 1 goes to 8 and then to 3, 5 goes to 4 and then to 7.
        QTest::newRow("EXIF turn left twice")
            << L{EditorImageCommand::exifRotateLeft, EditorImageCommand::exifRotateLeft} << "3 4 1 2 7 8 5 6 3 3"
            << moviesKept << true << true;
        // Two flips cancel out for 1 to 8, but the last two sidecars end with a stated 1 (none or
        // 9, then 4, then 1) instead of their starting value.
        QTest::newRow("EXIF flip twice") << L{EditorImageCommand::exifVerticalFlip,
                                              EditorImageCommand::exifVerticalFlip}
                                         << "1 2 3 4 5 6 7 8 1 1" << moviesKept << true << true;
        QTest::newRow("movie flip horizontally")
            << L{EditorImageCommand::quicktimeHorizontalFlip} << photosKept << moviesKept << true << true;
        QTest::newRow("movie flip vertically")
            << L{EditorImageCommand::quicktimeVerticalFlip} << photosKept << moviesKept << true << true;
        QTest::newRow("movie turn left") << L{EditorImageCommand::quicktimeRotateLeft} << photosKept << movieL << true
                                         << true;
        QTest::newRow("movie turn right")
            << L{EditorImageCommand::quicktimeRotateRight} << photosKept << movieR << true << true;
        QTest::newRow("movie turn right twice")
            << L{EditorImageCommand::quicktimeRotateRight, EditorImageCommand::quicktimeRotateRight} << photosKept
            << "180 270 0 90 180" << true << true;
        // Opposite turns restore the right angles, while 45 goes to 270 and then to 0, so its odd
        // angle is lost.
        QTest::newRow("movie turn left then right")
            << L{EditorImageCommand::quicktimeRotateLeft, EditorImageCommand::quicktimeRotateRight} << photosKept
            << "0 90 180 270 0" << true << true;
        // The plain family: EXIF for the photo sidecars, the track for the movies.
        QTest::newRow("flip horizontally")
            << L{EditorImageCommand::horizontalFlip} << flippedH << moviesKept << true << true;
        QTest::newRow("flip vertically") << L{EditorImageCommand::verticalFlip} << flippedV << moviesKept << true
                                         << true;
        QTest::newRow("turn left") << L{EditorImageCommand::rotateLeft} << turnedL << movieL << true << true;
        QTest::newRow("turn right") << L{EditorImageCommand::rotateRight} << turnedR << movieR << true << true;
        // A full circle brings back 1 to 8 and the right angles; the starts without a valid
        // orientation end at 1 and the 45° movie at 0.
        QTest::newRow("turn right four times") << L{EditorImageCommand::rotateRight, EditorImageCommand::rotateRight,
                                                    EditorImageCommand::rotateRight, EditorImageCommand::rotateRight}
                                               << "1 2 3 4 5 6 7 8 1 1"
                                               << "0 90 180 270 0" << true << true;
        QTest::newRow("clear thumbnail") << L{EditorImageCommand::clearEXIFThumbnail} << photosKept << moviesKept
                                         << false << true;
        QTest::newRow("clear then restore thumbnail")
            << L{EditorImageCommand::clearEXIFThumbnail, EditorImageCommand::restoreEXIFThumbnail} << photosKept
            << moviesKept << true << true;
        // Cleared in the sheet the command opens.
        QTest::newRow("cover art") << L{EditorImageCommand::editQuicktimeCovertArt} << photosKept << moviesKept << true
                                   << false;
    }

    void commandsOverEveryStoredOrientation()
    {
        QFETCH(QList<CommandHandle>, commands);
        QFETCH(QString, photos);
        QFETCH(QString, movies);
        QFETCH(bool, thumbnails);
        QFETCH(bool, coverArt);

        folder_.emplace();
        QStringList paths;
        for (int index = 0; index < starts().size(); ++index) {
            paths << folder_->filePath(startName(index));
            QVERIFY(QFile::copy(templates_.filePath(startName(index)), paths.last()));
        }
        const QMap<QString, test::FileTags> before = readOtherTags(paths);
        // A file missing from the read would later be compared as an empty set of tags, so it has
        // to show up here.
        QCOMPARE(before.size(), paths.size());
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
        window_->addFiles(paths);
        window_->controller().setContentSection(EditorContentSection::tags);
        QVERIFY(window_->perform(EditorFileCommand::selectAllFiles));

        for (const CommandHandle command : commands) {
            QVERIFY(window_->perform(command));
            // This command only opens a sheet; the clearing is done by a click on the sheet's own
            // button, and the row goes on once the sheet has closed.
            if (command == EditorImageCommand::editQuicktimeCovertArt) {
                TagEditingWindowController* sheet = nullptr;
                QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
                auto* clear = test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::clearValues);
                QVERIFY(clear && clear->isEnabled());
                QTest::mouseClick(clear, Qt::LeftButton);
                QTRY_VERIFY(!window_->attachedSheet());
            }
            // In rows with several commands, each one has to build on the finished result of the
            // one before.
            test::waitForTasks();
        }
        // Every edit lands: nothing is staged that a file cannot hold.
        halvex::TaskManager::shared().clearFinishedTasks();
        // A refused save is not a failure in itself, since a row such as clear then restore may
        // leave nothing to write. The check that no edited file remains to be saved settles it.
        if (window_->perform(EditorFileCommand::saveSelectedFiles))
            test::waitForTasks();
        // The list was emptied just before saving, so a message found here comes from the save.
        for (const auto& task : halvex::TaskManager::shared().tasks()) {
            for (const halvex::TaskMessage& message : task->messages())
                QFAIL(qPrintable(message.filePath + u' ' + message.reason.key + u' ' + message.reason.arguments.value(1).toString()));
        }
        QVERIFY(
            !window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles)));

        QByteArray json;
        // One run reads all files. Without -b, ExifTool gives binary tags such as the thumbnail as
        // a short placeholder text, which is enough because only their presence is checked.
        QVERIFY(runExifTool(QStringList{QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-IFD0:Orientation"),
                                        QStringLiteral("-Composite:Rotation"), QStringLiteral("-IFD1:ThumbnailImage"),
                                        QStringLiteral("-ItemList:CoverArt")}
                                + paths,
                            &json));
        QMap<QString, QJsonObject> read;
        for (const QJsonValue& file : QJsonDocument::fromJson(json).array())
            read.insert(file[u"SourceFile"_qs].toString(), file.toObject());
        // Turns a missing tag into the "-" used in the expected strings; numbers become plain text
        // such as "90".
        const auto value = [&read](const QString& path, const QString& key) {
            const QJsonValue found = read.value(path).value(key);
            return found.isUndefined() ? QStringLiteral("-") : found.toVariant().toString();
        };
        QStringList photoValues, movieValues, mp4Values;
        // The thumbnail flag starts true and holds only while each photo sidecar has one; the
        // cover flag starts false and is set by the single song.
        bool thumbnailsSeen = true, coverSeen = false;
        for (const QString& path : paths) {
            const QString suffix = QFileInfo(path).suffix();
            if (suffix == u"exv") {
                photoValues << value(path, u"Orientation"_qs);
                thumbnailsSeen = thumbnailsSeen && value(path, u"ThumbnailImage"_qs) != u"-";
            } else if (suffix == u"m4a") {
                coverSeen = value(path, u"CoverArt"_qs) != u"-";
            } else if (suffix == u"mov" || suffix == u"mp4") {
                (suffix == u"mov" ? movieValues : mp4Values) << value(path, u"Rotation"_qs);
            }
        }
        QCOMPARE(photoValues.join(u' '), photos);
        // MOV movies have no 45° start, so only the first four entries apply: "270 0 90 180 270"
        // is cut to "270 0 90 180".
        QCOMPARE(movieValues.join(u' '), movies.section(u' ', 0, 3));
        QCOMPARE(mp4Values.join(u' '), movies);
        QCOMPARE(thumbnailsSeen, thumbnails);
        QCOMPARE(coverSeen, coverArt);

        // Nothing else of any file changed.
        const QMap<QString, test::FileTags> after = readOtherTags(paths);
        // Differences are gathered over all files before failing, so one run reports them all. The
        // XMP sidecar, which none of the value lists include, is checked here.
        QStringList changed;
        for (const QString& path : paths) {
            for (const QString& difference : test::tagDifferences(before.value(path), after.value(path), {}))
                changed << QFileInfo(path).fileName() + u' ' + difference;
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    }
};

QTEST_MAIN(EditorOrientationCommandsTest)
#include "EditorOrientationCommandsTest.moc"
