#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorFileCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/TaskListDriver.h"
#include "widgets/TextLocalizer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

// A count as the window writes it ("1,720 of 2,000 files"): the files done and all of them; none
// when the text is no such count.
struct Count {
    int done = -1;
    int total = -1;
};

Count readCount(const QString& text)
{
    static const QRegularExpression counted(QStringLiteral("^([\\d,]+) of ([\\d,]+) files$"));
    const QRegularExpressionMatch match = counted.match(text);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).remove(u',').toInt(), match.captured(2).remove(u',').toInt()};
}

// What the window showed of the save at one moment.
struct Sample {
    QString button;
    QString row;
    // The files done by then, read after both.
    int doneSince = 0;
};

} // namespace

// A save of many files through File > Save All, watched as it goes with the Tasks list open: at
// each step the Tasks button and the save's row in the list tell the same count, in full; the
// save's end says how many files it wrote, and every file read back holds the value.
class LargeSaveProgressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonAndRowCountAlike()
    {
        // Enough files that the count reaches four digits with its separator, and the save lasts
        // long enough to be watched.
        constexpr int files = 1200;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList paths;
        for (int i = 0; i < files; ++i)
            paths << test::copyFixture(folder.path(), QStringLiteral("movie.mp4"), QStringLiteral("clip-%1.mp4").arg(i, 4, 10, QLatin1Char('0')));
        test::EditorWindowDriver window;
        window.open(paths);
        if (QTest::currentTestFailed())
            return;
        const ostrak::TagName title = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));
        for (const MetadataFilePointer& file : window.list().files())
            QVERIFY(file->editor()->setValue(QStringLiteral("Many at once"), title));

        halvex::TaskManager::shared().clearFinishedTasks();
        window.trigger(EditorFileCommand::saveAllEditedFiles);
        std::shared_ptr<halvex::SaveTagEditorsTask> save;
        QTRY_VERIFY((save = test::TaskListDriver::last<halvex::SaveTagEditorsTask>()));
        test::TaskListDriver list(window.controller());
        list.open();
        if (QTest::currentTestFailed())
            return;

        // Each time the save moves, once the window has taken the move: both figures then, and
        // the files done after they were read.
        QList<Sample> samples;
        const auto sample = [&](const std::shared_ptr<halvex::AbstractTask>& task) {
            if (task != save || save->status() != halvex::AbstractTask::Status::running)
                return;
            Sample taken{list.buttonCount(), test::TaskListDriver::row(save).progress, 0};
            taken.doneSince = save->completedCount();
            samples << taken;
        };
        halvex::TaskManager& manager = halvex::TaskManager::shared();
        const QMetaObject::Connection progressed = connect(&manager, &halvex::TaskManager::taskProgressed, this, sample);
        QTRY_VERIFY_WITH_TIMEOUT(save->isDone(), 180000);
        disconnect(progressed);
        QCOMPARE(save->status(), halvex::AbstractTask::Status::finished);

        // The row reads the count as it draws, a moment after the button took it: never fewer
        // files, never more than were done by then, and the same total.
        int midway = 0;
        for (const Sample& taken : std::as_const(samples)) {
            const Count button = readCount(taken.button);
            const Count row = readCount(taken.row);
            const QString seen = QStringLiteral("button “%1”, row “%2”").arg(taken.button, taken.row);
            QVERIFY2(button.total == files && row.total == files, qPrintable(seen));
            QVERIFY2(button.done <= row.done && row.done <= taken.doneSince, qPrintable(seen));
            if (button.done >= 1000 && button.done < files)
                ++midway;
        }
        // The save was seen with a count of four digits.
        QVERIFY2(midway > 0, qPrintable(QString::number(samples.size())));

        // Its end tells how many files it wrote, in its row.
        const QString written = localizedString(QStringLiteral("SaveTagEditorsTaskWrittenDescription"), {qlonglong(files)});
        QTRY_COMPARE(test::TaskListDriver::row(save).description, written);
        QVERIFY(save->messages().isEmpty());
        test::TaskListDriver::close();

        const QMap<QString, test::FileTags> saved = test::readFilesTags(paths);
        QCOMPARE(saved.size(), files);
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        for (auto file = saved.cbegin(); file != saved.cend(); ++file) {
            const QStringList differences =
                test::tagDifferences(pristine, file.value(), {{QStringLiteral("ItemList:Title"), QStringLiteral("Many at once")}});
            QVERIFY2(differences.isEmpty(), qPrintable(file.key() + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(LargeSaveProgressTest)
#include "LargeSaveProgressTest.moc"
