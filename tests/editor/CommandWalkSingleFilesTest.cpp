/*
 * Runs the shared command walk with one file selected per data row, so that a failing row names
 * the kind of file it came from. Both tests take their rows from kinds(), which has to add the
 * columns before the first row. The checks, the setup and the cleanup are in test::CommandWalk;
 * the slots here only forward to it.
 */
#include "support/ui/CommandWalk.h"

#include <QtTest>

using namespace corvelle;

// Every command of the editor window over one file of each kind selected alone (CommandWalk).
class CommandWalkSingleFilesTest : public QObject {
    Q_OBJECT

    static void kinds()
    {
        test::CommandWalk::addColumns();
        test::CommandWalk::addKind("MP4", {QStringLiteral("movie.mp4")});
        test::CommandWalk::addKind("MOV", {QStringLiteral("movie.mov")});
        test::CommandWalk::addKind("M4A", {QStringLiteral("audio.m4a")});
        test::CommandWalk::addKind("MP3", {QStringLiteral("audio.mp3")});
        test::CommandWalk::addKind("XMP sidecar", {QStringLiteral("sidecar.xmp")});
        test::CommandWalk::addKind("JPEG", {QStringLiteral("photo.jpg")});
    }

private Q_SLOTS:
    void initTestCase() { test::CommandWalk::prepare(); }
    void cleanup() { test::CommandWalk::cleanup(); }

    void eachCommandOffSaysWhy_data() { kinds(); }
    void eachCommandOffSaysWhy() { test::CommandWalk::eachCommandOffSaysWhy(); }

    void eachCommandOnActs_data() { kinds(); }
    void eachCommandOnActs() { test::CommandWalk::eachCommandOnActs(); }
};

QTEST_MAIN(CommandWalkSingleFilesTest)
#include "CommandWalkSingleFilesTest.moc"
