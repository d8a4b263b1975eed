/*
 * Checks how edits to tags are gathered into a history and announced. An edition, run directly or
 * as a task, changes some of three in-memory editors; EditionManager then emits historyFlushed
 * once, with a HistoryEdition naming the changed tags of each editor. The tests compare that
 * record with a table, query one built by hand, and check that the flush comes before the task
 * manager reports the task as removed.
 */
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/HistoryEdition.h"
#include "engine/halvex/tags/LocationTagNames.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagValueMarker.h"

#include "EditionTestSupport.h"

#include "support/DropEdits.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace halvex;
using ostrak::TagName;
using EditorPtr = std::shared_ptr<TagEditor>;
using Editors = QList<EditorPtr>;
using Edition = std::function<void(const Editors&)>;
// Per editor index, the names the flush must report for it.
using Reported = QMap<int, QStringList>;

// Lets a table row carry the code to run as a column, so one test body serves every way of
// editing.
Q_DECLARE_METATYPE(Edition)

namespace {

TagName tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

// The positions are the keys used in Reported: 0 has the make A, 1 has the make B and a latitude,
// 2 has no tags. New editors for each row keep the edits of one row out of the next.
Editors threeEditors()
{
    return {
        test::memoryEditor(QStringLiteral("a.jpg"), {{QStringLiteral("IFD0:Make"), QStringLiteral("A")}}),
        test::memoryEditor(QStringLiteral("b.jpg"), {{QStringLiteral("IFD0:Make"), QStringLiteral("B")},
                                                     {QStringLiteral("GPS:GPSLatitude"), QStringLiteral("47.1")}}),
        test::memoryEditor(QStringLiteral("c.jpg")),
    };
}

// Keeps the order of the names, so the comparisons below check order as well as content.
QStringList rawNames(const QList<TagName>& names)
{
    QStringList raws;
    for (const TagName& name : names)
        raws.append(name.rawValue());
    return raws;
}

} // namespace

class EditionManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One flush per applied edition, on the main thread, naming what changed where; none for an
    // edition that changed nothing. A direct edition's flush arrives before the call returns.
    void flushes_data()
    {
        QTest::addColumn<bool>("inTask");
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<Reported>("reported");

        // Sets the make everywhere, clears the latitude of the second editor, then gives the first
        // its old make again. The first is still reported: what counts is that its value changed
        // on the way, not that it ends up where it began.
        const Edition listEdits = [](const Editors& editors) {
            TagEditorList(editors).setValue(QStringLiteral("Z"), tag(u"IFD0:Make"_qs));
            TagEditorList{editors[1]}.setValue(TagValueClear, tag(u"GPS:GPSLatitude"_qs));
            TagEditorList{editors[0]}.setValue(QStringLiteral("A"), tag(u"IFD0:Make"_qs)); // back to the file's
        };
        const Reported listReported{{0, {u"IFD0:Make"_qs}}, {1, {u"IFD0:Make"_qs, u"GPS:GPSLatitude"_qs}},
                                    {2, {u"IFD0:Make"_qs}}};
        // Three ways to touch a tag without changing it: restoring one that has no edit, setting
        // the value it already has, and copying.
        const Edition nothing = [](const Editors& editors) {
            TagEditorList(editors).setValue(TagValueRestore, tag(u"IFD0:Make"_qs));
            TagEditorList{editors[0]}.setValue(QStringLiteral("A"), tag(u"IFD0:Make"_qs)); // the file's value
            TagEditorList{editors[0]}.copyTags(QList<TagName>{tag(u"IFD0:Make"_qs)});
        };

        QTest::newRow("task") << true << listEdits << listReported;
        QTest::newRow("task changing nothing") << true << nothing << Reported();
        // Clearing the latitude changes something only in the second editor, the one that has it,
        // so the other two report the model alone.
        QTest::newRow("direct list edit") << false << Edition([](const Editors& editors) {
            TagEditorList(editors).setValues({{tag(u"IFD0:Model"_qs), u"M"_qs}, {tag(u"GPS:GPSLatitude"_qs), std::nullopt}});
        }) << Reported{{0, {u"IFD0:Model"_qs}}, {1, {u"GPS:GPSLatitude"_qs, u"IFD0:Model"_qs}}, {2, {u"IFD0:Model"_qs}}};
        QTest::newRow("direct scope around several edits") << false << Edition([listEdits](const Editors& editors) {
            // Holds back the flush of each call inside until it goes out of scope, so several
            // edits arrive as one record.
            EditionManager::Scope edition;
            listEdits(editors);
        }) << listReported;
        QTest::newRow("lone editor call") << false << Edition([](const Editors& editors) {
            editors[2]->setValue(QStringLiteral("C"), tag(u"IFD0:Make"_qs));
        }) << Reported{{2, {u"IFD0:Make"_qs}}};
        // Only the second editor has a latitude, so it is the only one reported.
        QTest::newRow("forced value") << false << Edition([](const Editors& editors) {
            TagEditorList(editors).forceValues({tag(u"GPS:GPSLatitude"_qs)});
        }) << Reported{{1, {u"GPS:GPSLatitude"_qs}}};
        QTest::newRow("restore all") << true << Edition([](const Editors& editors) {
            // A scope inside a task's edition must not add a flush of its own: the edits still
            // arrive as one.
            EditionManager::Scope outer;
            editors[1]->setValue(QStringLiteral("X"), tag(u"IFD0:Make"_qs));
            editors[1]->setValue(QStringLiteral("Y"), tag(u"IFD0:Model"_qs));
            // Takes back both values just set, yet their names stay in the record, since handlers
            // must learn that these tags moved.
            dropEdits(*editors[1]);
            editors[0]->setValue(QStringLiteral("Q"), tag(u"IFD0:Model"_qs));
        }) << Reported{{1, {u"IFD0:Make"_qs, u"IFD0:Model"_qs}}, {0, {u"IFD0:Model"_qs}}};
    }

    void flushes()
    {
        QFETCH(bool, inTask);
        QFETCH(Edition, edition);
        QFETCH(Reported, reported);

        const Editors editors = threeEditors();
        // Must exist before the edition runs, or a direct edition's flush would be missed.
        test::FlushRecorder flushes;
        // Handlers read the editors: the values must be in place when the flush arrives.
        const TagName make = tag(u"IFD0:Make"_qs);
        QStringList makesSeen;
        // As the context object it ends the connection when it is destroyed. It is declared after
        // the locals the handler refers to, so it goes first and the handler cannot outlive them.
        QObject receiver;
        connect(&EditionManager::shared(), &EditionManager::historyFlushed, &receiver, [&] {
            for (const EditorPtr& editor : editors)
                makesSeen.append(editor->currentValue(make).value_or(QString()));
        });

        if (inTask) {
            // The lambda holds copies of the list and the edition, so it does not depend on this
            // function's locals.
            test::runEdition([editors, edition] { edition(editors); });
        } else {
            edition(editors);
        }
        QVERIFY(flushes.allWell());
        QCOMPARE(flushes.editions().size(), reported.isEmpty() ? 0 : 1);
        if (reported.isEmpty())
            return;
        const HistoryEdition history = flushes.editions().first();
        // Together with the loop below this excludes extra editors: the number of entries must
        // match, and so must the names for each position.
        QCOMPARE(history.entries().size(), reported.size());
        for (int i = 0; i < editors.size(); ++i) {
            // For an editor that is not in the table value() gives an empty list, so its record
            // must be empty too.
            QCOMPARE(rawNames(history.tagNames({editors[i]})), reported.value(i));
            QCOMPARE(history.hasEditions({editors[i]}), reported.contains(i));
        }
        QStringList makesNow;
        for (const EditorPtr& editor : editors)
            makesNow.append(editor->currentValue(make).value_or(QString()));
        // Equal lists prove two things: the values were already in place when the handler ran, and
        // it ran once, since a second flush would have added three more makes.
        QCOMPARE(makesSeen, makesNow);
    }

    void queries()
    {
        const Editors editors = threeEditors();
        HistoryEdition history;
        history.add(*editors[0], {tag(u"IFD0:Make"_qs), tag(u"IFD0:Model"_qs)});
        history.add(*editors[1], {LocationTagNames::xmpLocationTagNames().first(), tag(u"IFD0:Make"_qs)});
        // Adds to an editor already recorded and repeats its make, so the queries below can show
        // that names are merged and not listed twice.
        history.add(*editors[0], {tag(u"IFD0:Make"_qs), tag(u"XMP-dc:Title"_qs)});

        QCOMPARE(rawNames(history.tagNames({editors[0]})), QStringList({u"IFD0:Make"_qs, u"IFD0:Model"_qs, u"XMP-dc:Title"_qs}));
        // The result follows the order in which the history was filled, not the order of the
        // editors asked for: the first editor's names lead although it is named second, and the
        // shared make appears once.
        QCOMPARE(rawNames(history.tagNames({editors[1], editors[0]})),
                 QStringList({u"IFD0:Make"_qs, u"IFD0:Model"_qs, u"XMP-dc:Title"_qs, LocationTagNames::xmpLocationTagNames().first().rawValue()}));
        QVERIFY(history.tagNames({editors[2]}).isEmpty());

        // One matching editor in the list is enough; an empty list, two lines on, matches nothing.
        QVERIFY(history.hasEditions({editors[2], editors[1]}));
        QVERIFY(!history.hasEditions({editors[2]}));
        QVERIFY(!history.hasEditions({}));
        QVERIFY(history.hasEditions({editors[0]}, {tag(u"XMP-dc:Title"_qs)}));
        // The name must belong to the editor asked about: the title is in the history, but under
        // the first editor.
        QVERIFY(!history.hasEditions({editors[1]}, {tag(u"XMP-dc:Title"_qs)}));

        QVERIFY(history.hasLocationEditions({editors[1]}));
        QVERIFY(!history.hasLocationEditions({editors[0], editors[2]}));

        // Matched by identity: an editor over the same file is another editor.
        const EditorPtr twin = test::memoryEditor(QStringLiteral("a.jpg"), {{QStringLiteral("IFD0:Make"), QStringLiteral("A")}});
        QVERIFY(!history.hasEditions({twin}));
    }

    // The flush of a task comes before the signal that the task is done.
    void flushBeforeTaskRemoval()
    {
        const Editors editors = threeEditors();
        // Both handlers append to the same list, so its order is the order in which the signals
        // arrived. The exact comparison at the end also excludes a second flush or removal.
        QStringList order;
        QObject receiver;
        connect(&EditionManager::shared(), &EditionManager::historyFlushed, &receiver, [&] { order << u"flush"_qs; });
        connect(&TaskManager::shared(), &TaskManager::taskRemoved, &receiver, [&] { order << u"removed"_qs; });
        test::runEdition([list = TagEditorList(editors)] { list.setValue(u"new"_qs, tag(u"IFD0:Make"_qs)); });
        QCOMPARE(order, QStringList({u"flush"_qs, u"removed"_qs}));
    }
};

QTEST_GUILESS_MAIN(EditionManagerTest)
#include "EditionManagerTest.moc"
