#include "EndToEndTestSupport.h"
#include "engine/halvex/dates/AllDatesEdition.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/halvex/tasks/ReportingEditionTask.h"

#include <QTest>

#include <algorithm>

using namespace halvex;
using halvex::test::EndToEnd;
using ostrak::TagName;

namespace {

TagName tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

// The values the editor stages, by tag, but for `left`.
AllDatesEdition::Planned stagedBy(const TagEditor& editor, const TagName& left)
{
    AllDatesEdition::Planned staged;
    for (const TagName& edited : editor.editedTags()) {
        if (edited != left)
            staged.append({edited, editor.currentValue(edited).value_or(QString())});
    }
    std::sort(staged.begin(), staged.end());
    return staged;
}

} // namespace

class AllDatesEditionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Selecting one moment for all dates moves every date tag and nothing else: the zone
    // offset, the place and the text keep their values once saved.
    void updateTouchesOnlyDates()
    {
        EndToEnd files;
        const QString path = files.copy(QStringLiteral("photo.jpg"));
        const auto editor = files.open(path);
        QVERIFY(editor);
        const QStringList others{QStringLiteral("ExifIFD:OffsetTimeOriginal"), QStringLiteral("IPTC:City"),
                                 QStringLiteral("XMP-dc:Title"), QStringLiteral("IFD0:Make"), QStringLiteral("GPS:GPSLatitude")};
        const QString before = EndToEnd::read(path, others);

        const QDateTime when(QDate(2001, 2, 3), QTime(4, 5, 6));
        QVERIFY(AllDatesEdition::update(*editor, DateEdition::select(DateValues(when))));
        for (const TagName& edited : editor->editedTags()) {
            const auto item = edited.item();
            QVERIFY2(item && item->type().isDateTimeOrPartial(), qPrintable(edited.rawValue()));
        }
        QCOMPARE(files.save({editor}), QString());
        QCOMPARE(EndToEnd::read(path, {QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("ExifIFD:CreateDate")}),
                 QStringLiteral("2001:02:03 04:05:06\n2001:02:03 04:05:06"));
        QCOMPARE(EndToEnd::read(path, others), before);
    }

    // Synchronising copies the chosen date into the other date tags; a file without the chosen
    // tag is left alone, and the chosen tag itself is never rewritten.
    void syncCopiesTheChosenDate()
    {
        EndToEnd files;
        const QString dated = files.copy(QStringLiteral("photo.jpg"), QStringLiteral("dated.jpg"));
        const QString undated = files.copy(QStringLiteral("photo.jpg"), QStringLiteral("undated.jpg"));
        EndToEnd::exifTool({QStringLiteral("-ExifIFD:DateTimeOriginal="), undated});
        EndToEnd::exifTool({QStringLiteral("-ExifIFD:CreateDate=2020:01:01 00:00:00"), dated});
        const QList<std::shared_ptr<TagEditor>> editors = files.open(QStringList{dated, undated});
        QCOMPARE(editors.size(), 2);
        const TagName chosen = tag(QStringLiteral("ExifIFD:DateTimeOriginal"));

        QVERIFY(AllDatesEdition::sync(*editors[0], chosen));
        QVERIFY(!editors[0]->isEdited(chosen));
        // With the zone the photo states beside the chosen date, which the save writes beside this one.
        QCOMPARE(editors[0]->currentValue(tag(QStringLiteral("ExifIFD:CreateDate"))), QStringLiteral("2022:07:14 18:45:12+02:00"));
        for (const TagName& edited : editors[0]->editedTags())
            QVERIFY2(edited.item() && edited.item()->type().isDateTimeOrPartial(), qPrintable(edited.rawValue()));

        QVERIFY(!AllDatesEdition::sync(*editors[1], chosen));
        QVERIFY(!editors[1]->hasEdits());

        QCOMPARE(files.save(editors), QString());
        QCOMPARE(EndToEnd::read(dated, {QStringLiteral("ExifIFD:CreateDate"), QStringLiteral("ExifIFD:OffsetTimeDigitized"),
                                        QStringLiteral("ExifIFD:OffsetTimeOriginal")}),
                 QStringLiteral("2022:07:14 18:45:12\n+02:00\n+02:00"));
    }

    // A date command says first what it will stage, so that ExifTool judges the dates of all the
    // files at once: what it says is what it stages, date for date. Dates distinct from file to
    // file (a movie's header dates each need a trial) are then tried in one write a file, not one
    // a date.
    void plansAreWhatTheCommandsStage_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addRow("synchronise") << true;
        QTest::addRow("shift") << false;
    }

    void plansAreWhatTheCommandsStage()
    {
        QFETCH(bool, sync);
        EndToEnd files;
        QStringList paths;
        for (int i = 0; i < 4; ++i)
            paths << files.copy(QStringLiteral("movie.mov"), QStringLiteral("take %1.mov").arg(i));
        paths << files.copy(QStringLiteral("photo.jpg"));
        const QList<std::shared_ptr<TagEditor>> editors = files.open(paths);
        QCOMPARE(editors.size(), paths.size());
        const TagName chosen = tag(QStringLiteral("XMP-xmp:CreateDate"));
        for (qsizetype i = 0; i < editors.size(); ++i) {
            QVERIFY(editors[i]->setValue(QStringLiteral("2021:09:0%1 06:12:09+05:00").arg(i + 1), chosen));
            if (!sync) {
                // Distinct dates to shift.
                QVERIFY(AllDatesEdition::sync(*editors[i], chosen));
            }
        }
        QList<AllDatesEdition::Planned> plans;
        const DateEdition shift = DateEdition::shift(DateValues(std::nullopt, std::nullopt, std::nullopt, 1, 0, 0));
        for (const auto& editor : editors) {
            const AllDatesEdition::Planned planned = sync ? AllDatesEdition::plannedSync(*editor, chosen)
                                                    : AllDatesEdition::plannedUpdate(*editor, shift);
            QVERIFY(!planned.isEmpty());
            plans.append(planned);
        }
        const int trials = ValueJudge::shared().trialCount();
        const auto task = std::make_shared<ReportingEditionTask>(
            TagEditorList(editors),
            [&](TagEditor& editor) -> std::optional<TaskMessage> {
                if (sync)
                    AllDatesEdition::sync(editor, chosen);
                else
                    AllDatesEdition::update(editor, shift);
                return std::nullopt;
            },
            [&](const TagEditor& editor) {
                return sync ? AllDatesEdition::plannedSync(editor, chosen) : AllDatesEdition::plannedUpdate(editor, shift);
            });
        test::runTask(task);
        QVERIFY(task->messages().isEmpty());
        for (qsizetype i = 0; i < editors.size(); ++i) {
            AllDatesEdition::Planned planned = plans[i];
            std::sort(planned.begin(), planned.end());
            QCOMPARE(stagedBy(*editors[i], sync ? chosen : TagName()), planned);
        }
        // No more than one write a file, and one for the first date of each form (which spares
        // the others of its form a trial when ExifTool keeps it as it is).
        const int tried = ValueJudge::shared().trialCount() - trials;
        QVERIFY2(tried <= 2 * int(editors.size()), qPrintable(QStringLiteral("%1 trials").arg(tried)));
    }
};

QTEST_GUILESS_MAIN(AllDatesEditionTest)
#include "AllDatesEditionTest.moc"
