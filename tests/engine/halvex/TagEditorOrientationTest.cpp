/*
 * Checks flips and turns of photos and movies from the staged edit in a TagEditor down to what
 * ExifTool reads in the saved file. A typical test copies a fixture, opens an editor on it, stages
 * an orientation, saves, and compares a fresh ExifTool reading with the expected number. Photos
 * carry the eight EXIF orientations, while a movie track holds a turn without a mirror, so movie
 * tests also check the result that reports the lost mirror. The fixtures' starting points matter
 * throughout: photo.jpg is at EXIF 6, movie.mov is turned by 90 and movie.mp4 is upright.
 */
#include "engine/halvex/tags/TagEditorOrientation.h"

#include "EndToEndTestSupport.h"

#include <QTest>

using namespace halvex;
using ostrak::TagName;

namespace {

using Operation = OrientationEditResult (*)(TagEditor&);

// Turns one letter of a test row into a call. Letters other than "h", "v" and "l" fall to the
// default and turn right, so rows must keep to the four known letters: a mistyped one would not
// fail by itself.
Operation operation(char letter)
{
    switch (letter) {
    case 'h':
        return &horizontalFlipOrientation;
    case 'v':
        return &verticalFlipOrientation;
    case 'l':
        return &rotateLeftOrientation;
    default:
        return &rotateRightOrientation;
    }
}

const TagName exifOrientationTag(QStringLiteral("IFD0"), QStringLiteral("Orientation"));
const TagName rotationTag(QStringLiteral("Composite"), QStringLiteral("Rotation"));

} // namespace

class TagEditorOrientationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each data row as well as each plain test, so a row never sees a
    // file that an earlier row saved. If the check fails, the test function is not run.
    void init()
    {
        files_.emplace();
        QVERIFY(files_->isValid());
    }

    void cleanup() { files_.reset(); }

    // A sequence of the plain operations ("h" flip horizontally, "v" vertically, "l" and "r"
    // turn left and right): images change their EXIF orientation, movies their track rotation.
    void plainSequences_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected"); // as ExifTool reads it (-n); empty: the file is not edited

        const QString photo = QStringLiteral("photo.jpg"); // EXIF 6
        const QString orientation = QStringLiteral("IFD0:Orientation");
        // An operation works on the orientation staged so far, not on the file. Four right turns
        // go 6, 3, 8, 1, 6 and end at the stored number, which must leave no edit.
        QTest::newRow("turn right four times") << photo << "rrrr" << orientation << QString();
        QTest::newRow("turn left then right") << photo << "lr" << orientation << QString();
        QTest::newRow("flip twice") << photo << "hh" << orientation << QString();
        QTest::newRow("turn right") << photo << "r" << orientation << "3";
        QTest::newRow("turn left to normal") << photo << "l" << orientation << "1";
        QTest::newRow("flip horizontally") << photo << "h" << orientation << "5";
        QTest::newRow("flip vertically") << photo << "v" << orientation << "7";
        // From 6 the vertical flip gives 7, the first right turn 4 and the second 5. The mirror
        // stays through the turns, so the order of the letters matters.
        QTest::newRow("flip then turn") << photo << "vrr" << orientation << "5";

        const QString rotation = QStringLiteral("Composite:Rotation");
        QTest::newRow("movie turned right") << QStringLiteral("movie.mov") << "r" << rotation << "180"; // from 90
        QTest::newRow("movie turned left") << QStringLiteral("movie.mov") << "l" << rotation << "0";
        QTest::newRow("movie turned right four times") << QStringLiteral("movie.mp4") << "rrrr" << rotation << QString();
        QTest::newRow("movie turned left from normal") << QStringLiteral("movie.mp4") << "l" << rotation << "270";
    }

    void plainSequences()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, operations);
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        const QString path = files_->copy(fixture);
        const auto editor = files_->open(path);
        // Read before anything is staged: rows with an empty expectation compare the file with
        // this value after the save.
        const QString before = test::EndToEnd::read(path, {tag}, true);
        for (const QChar letter : operations)
            operation(letter.toLatin1())(*editor);

        // A sequence that returns to the stored orientation must drop its edit rather than stage
        // an equal value. The save still runs with nothing staged and must report no error.
        QCOMPARE(editor->hasEdits(), !expected.isEmpty());
        QCOMPARE(files_->save({editor}), QString());
        QCOMPARE(test::EndToEnd::read(path, {tag}, true), expected.isEmpty() ? before : expected);
        // The other family is never touched.
        if (tag == u"IFD0:Orientation")
            QCOMPARE(test::EndToEnd::read(path, {QStringLiteral("Composite:Rotation")}), QStringLiteral("-"));
    }

    // A movie's track can be turned, not mirrored: the nearest turn is kept and the result says so.
    void movieMirrorsAreDropped_data()
    {
        QTest::addColumn<int>("exifNumber");
        // Results travel as int so that a failing comparison prints their numbers.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("rotation");
        QTest::newRow("turn") << 8 << int(OrientationEditResult::changed) << "270";
        // EXIF 7 is a mirror with a turn of 90 and EXIF 5 a mirror with a turn of 270; just the
        // turn reaches the track. The outcome also hangs on the turn the track had: mirrorVertical
        // leaves this upright movie at 0, but takes movie.mov from 90 to 180 in
        // plainFlipOfAMovieKeepsItsTurn.
        QTest::newRow("mirrored and turned 90") << 7 << int(OrientationEditResult::mirrorDropped) << "90";
        QTest::newRow("mirrored and turned 270") << 5 << int(OrientationEditResult::mirrorDropped) << "270";
        // A flip of an unturned movie leaves it unturned.
        QTest::newRow("mirrored vertically") << 4 << int(OrientationEditResult::mirrorDropped) << "0";
        QTest::newRow("mirror alone") << 2 << int(OrientationEditResult::mirrorDropped) << "0";
        QTest::newRow("already so") << 1 << int(OrientationEditResult::unchanged) << "0";
    }

    void movieMirrorsAreDropped()
    {
        QFETCH(int, exifNumber);
        QFETCH(int, result);
        QFETCH(QString, rotation);
        const QString path = files_->copy(QStringLiteral("movie.mp4"));
        const auto editor = files_->open(path);
        // The optional is dereferenced unchecked, so a row's number must be a valid EXIF
        // orientation, 1 to 8.
        QCOMPARE(int(setQuicktimeOrientation(*editor, *ExifOrientation::fromExifNumber(exifNumber))), result);
        QCOMPARE(files_->save({editor}), QString());
        QCOMPARE(test::EndToEnd::read(path, {QStringLiteral("Composite:Rotation")}), rotation);
        // The editor that was saved must agree with the file, without being opened again.
        QCOMPARE(quicktimeOrientation(*editor), ExifOrientation::fromQuicktimeRotation(rotation.toInt()));

        // The message is built from the editor alone, whatever the edit returned, so rows that
        // dropped no mirror check it too.
        const TaskMessage message = orientationMirrorDroppedMessage(*editor);
        QCOMPARE(message.severity, TaskMessage::Severity::warning);
        QCOMPARE(message.filePath, path);
    }

    void plainFlipOfAMovieKeepsItsTurn()
    {
        const auto editor = files_->open(files_->copy(QStringLiteral("movie.mov")));
        // The result says mirrorDropped although nothing is staged, so callers cannot take it as a
        // sign that the file will change. hasEdits() tells that.
        QCOMPARE(horizontalFlipOrientation(*editor), OrientationEditResult::mirrorDropped);
        QVERIFY(!editor->hasEdits());
        QCOMPARE(verticalFlipOrientation(*editor), OrientationEditResult::mirrorDropped);
        QVERIFY(!editor->hasEdits());
        QCOMPARE(quicktimeOrientation(*editor), ExifOrientation(ExifOrientation::rotate90));
        // A mirror with another turn turns the track.
        QCOMPARE(setQuicktimeOrientation(*editor, ExifOrientation::mirrorVertical), OrientationEditResult::mirrorDropped);
        QCOMPARE(quicktimeOrientation(*editor), ExifOrientation(ExifOrientation::rotate180));
    }

    // The EXIF and QuickTime families each edit their own tag only, in a file that can hold it,
    // and read back their edits.
    void familiesStayApart()
    {
        const auto editor = files_->open(files_->copy(QStringLiteral("movie.mov")));
        // An orientation the file does not hold reads as normal, not as an error.
        QCOMPARE(exifOrientation(*editor), ExifOrientation(ExifOrientation::normal));
        QCOMPARE(quicktimeOrientation(*editor), ExifOrientation(ExifOrientation::rotate90));
        // A movie has no EXIF block: the edit could never be saved.
        QCOMPARE(setExifOrientation(*editor, ExifOrientation::rotate180), OrientationEditResult::noExifOrientation);
        QVERIFY(!editor->hasEdits());
        QCOMPARE(setQuicktimeOrientation(*editor, ExifOrientation::rotate180), OrientationEditResult::changed);
        QCOMPARE(editor->editedTags(), QList<TagName>{rotationTag});
        QCOMPARE(quicktimeOrientation(*editor), ExifOrientation(ExifOrientation::rotate180));
        QCOMPARE(exifOrientation(*editor), ExifOrientation(ExifOrientation::normal));

        const auto photo = files_->open(files_->copy(QStringLiteral("photo.jpg")));
        // A picture has no track to turn.
        QCOMPARE(setQuicktimeOrientation(*photo, ExifOrientation::rotate90), OrientationEditResult::noVideoTrack);
        QVERIFY(!photo->hasEdits());
        // Writing the orientation the file has stages nothing.
        QCOMPARE(setExifOrientation(*photo, ExifOrientation::rotate90), OrientationEditResult::unchanged);
        QVERIFY(!photo->hasEdits());
        QCOMPARE(setExifOrientation(*photo, ExifOrientation::rotate180), OrientationEditResult::changed);
        QCOMPARE(photo->editedTags(), QList<TagName>{exifOrientationTag});
        QCOMPARE(exifOrientation(*photo), ExifOrientation(ExifOrientation::rotate180));
    }

    void exifThumbnail()
    {
        const QString path = files_->copy(QStringLiteral("photo.jpg"));
        const auto editor = files_->open(path);
        QVERIFY(clearExifThumbnail(*editor));
        QVERIFY(restoreExifThumbnail(*editor));
        // Restoring takes the staged deletion back, so the editor has nothing to save and a second
        // restore returns false.
        QVERIFY(!editor->hasEdits());
        QVERIFY(!restoreExifThumbnail(*editor));

        QVERIFY(clearExifThumbnail(*editor));
        QCOMPARE(files_->save({editor}), QString());
        // "-" stands for a tag the file does not have. The Make must survive, since clearing the
        // thumbnail may not take the rest of the EXIF data with it.
        QCOMPARE(test::EndToEnd::read(path, {QStringLiteral("ThumbnailImage")}), QStringLiteral("-"));
        QCOMPARE(test::EndToEnd::read(path, {QStringLiteral("IFD0:Make")}), QStringLiteral("Corvelle"));
        // Nothing left to clear.
        QVERIFY(!clearExifThumbnail(*editor));
    }

private:
    // Optional so that init() can build new files for a row and cleanup() can drop them before the
    // next one.
    std::optional<test::EndToEnd> files_;
};

QTEST_GUILESS_MAIN(TagEditorOrientationTest)
#include "TagEditorOrientationTest.moc"
