#include "support/ui/CommandWalk.h"

#include <QtTest>

using namespace corvelle;

// Every command of the editor window over a folder row, over files of several kinds selected
// together, over files none of which is selected and over no file (CommandWalk).
class CommandWalkSelectionsTest : public QObject {
    Q_OBJECT

    static void kinds()
    {
        test::CommandWalk::addColumns();
        // A folder row holding an MP3 as well: a command over the row leaves the MP3 and says so.
        test::CommandWalk::addKind("folder row", {QStringLiteral("photo.jpg"), QStringLiteral("audio.mp3")}, true);
        const QStringList mixed{QStringLiteral("photo.jpg"), QStringLiteral("audio.mp3"), QStringLiteral("movie.mov")};
        test::CommandWalk::addKind("mixed", mixed);
        test::CommandWalk::addKind("M4A and MP3", {QStringLiteral("audio.m4a"), QStringLiteral("audio.mp3")});
        test::CommandWalk::addKind("no selection", mixed, false, true);
        test::CommandWalk::addKind("no file", {});
    }

private Q_SLOTS:
    void initTestCase() { test::CommandWalk::prepare(); }
    void cleanup() { test::CommandWalk::cleanup(); }

    void eachCommandOffSaysWhy_data() { kinds(); }
    void eachCommandOffSaysWhy() { test::CommandWalk::eachCommandOffSaysWhy(); }

    void eachCommandOnActs_data() { kinds(); }
    void eachCommandOnActs() { test::CommandWalk::eachCommandOnActs(); }
};

QTEST_MAIN(CommandWalkSelectionsTest)
#include "CommandWalkSelectionsTest.moc"
