#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepDateDistributionViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editing/UpdateDatesWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editkit/DateTimeActionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/EditorTagPanelCommand.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagFilterOptionsWindowController.h"
#include "tags/TagValueTableModel.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "widgets/content/ContentValue.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <ctime>

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

// The computer's clock runs in Paris, whose offset in 1904 was its local mean time (+00:09:21):
// ExifTool then prints a movie's unset date as "1904:01:01 00:09:21+00:09", not as the epoch in
// UTC. Set before the application or any ExifTool process starts.
const bool inParis = [] {
    qputenv("TZ", "Europe/Paris");
    tzset();
    return true;
}();

const QStringList shownTags{"Keys:CreationDate", "QuickTime:CreateDate"};

// The raw seconds of each movie header date; 0 is a date that was never set.
QJsonObject readRawDates(const QString& path)
{
    return QJsonDocument::fromJson(test::runExifTool({QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1:4"),
                                                QStringLiteral("-n"), QStringLiteral("-api"),
                                                QStringLiteral("QuickTimeUTC=0"), QStringLiteral("-time:all"),
                                                QStringLiteral("-x"), QStringLiteral("System:all"), path}))
        .array().at(0).toObject();
}

// The file holds `expected` in those tags and every other tag as before.
void compareTags(const test::FileTags& after, const test::FileTags& before, const QHash<QString, QJsonValue>& expected)
{
    CORVELLE_VERIFY_TAGS(before, after, expected);
}

// A movie as some cameras write it: its creation date set, and the header's modification date and
// every track and media date left at zero (never set).
void unsetMovieDates(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray data = file.readAll();
    int unset = 0;
    for (const char* box : {"mvhd", "tkhd", "mdhd"}) {
        for (qsizetype at = data.indexOf(box); at >= 0; at = data.indexOf(box, at + 4)) {
            const bool wide = data.at(at + 4) == 1;
            const int width = wide ? 8 : 4;
            const qsizetype creation = at + 8;
            const qsizetype modification = creation + width;
            if (qstrcmp(box, "mvhd") != 0) {
                data.replace(creation, width, QByteArray(width, '\0'));
                ++unset;
            }
            data.replace(modification, width, QByteArray(width, '\0'));
            ++unset;
        }
    }
    QCOMPARE(unset, 9);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(data), data.size());
}

} // namespace

// The date commands (shift, spread, copy and paste of all tags) driven through the editor window
// on copies of movies and songs, saved through the window and read back whole by ExifTool: the
// dates hold exactly the intended instants, a date never set stays unset, and nothing else of the
// file changed.
class DateCommandsWritingTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;


    QStringList openWindow(const QStringList& fixtures, const std::function<void(const QStringList&)>& prepare = {})
    {
        window_ = std::make_unique<test::EditorWindowDriver>();
        return window_->openCopies(folder_.path(), fixtures, prepare, QStringLiteral("%1-").arg(QTest::currentDataTag()));
    }

    void trigger(CommandHandle command)
    {
        window_->trigger(command);
        test::waitForTasks();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(inParis);
        QVERIFY(folder_.isValid());
        test::chooseTagSet(shownTags);
    }

    void cleanup()
    {
        window_.reset();
        halvex::TagPasteboard::shared().setCopiedTags({});
    }

    // Date > Change All Dates > shift by six hours over a camera clip with unset dates, a song
    // whose dates are all unset and a movie whose dates are all set: only the set dates move.
    void shiftMovesOnlyTheDatesThatAreSet()
    {
        const QStringList paths = openWindow({"movie.mp4", "audio.m4a", "movie.mov"},
                                             [](const QStringList& copies) { unsetMovieDates(copies.first()); });
        QList<test::FileTags> before;
        QList<QJsonObject> rawBefore;
        for (const QString& path : paths) {
            before << test::readFileTags(path);
            rawBefore << readRawDates(path);
        }
        window_->selectFiles({0, 1, 2});
        window_->shiftAllDates(6);
        QTRY_VERIFY_WITH_TIMEOUT(window_->list().files().at(2)->editor()->hasEdits(), test::waitDeadline);
        test::waitForTasks();
        // The song has no date to move.
        QVERIFY(!window_->list().files().at(1)->editor()->hasEdits());

        // Before the save, the Edited filter shows every staged date, those the tag set leaves out
        // (the tracks' dates) included.
        trigger(EditorTagPanelCommand::showTagFilterPanel);
        TagFilterOptionsWindowController* filter = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((filter = window_->sheet<TagFilterOptionsWindowController>()) != nullptr,
                                 test::waitDeadline);
        QTest::mouseClick(filter->valueEditionSegmentControl()->button(
                              int(halvex::TagValueTableFilter::ValueEditionConstraint::edited)),
                          Qt::LeftButton);
        filter->validateSheet();
        QStringList editedRows;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     editedRows.clear();
                                     const halvex::TagValueTable::Content content = window_->table().content();
                                     for (const auto& entry : content.entries()) {
                                         if (entry.isRow())
                                             editedRows << entry.tagName()->rawValue();
                                     }
                                     return editedRows.size() >= 11;
                                 }()),
                                 test::waitDeadline);
        window_->saveAll();

        const QString clip = QStringLiteral("2024:05:01 18:00:00+02:00");
        compareTags(test::readFileTags(paths.at(0)), before.at(0),
                    {{"QuickTime:CreateDate", clip}, {"Keys:CreationDate", clip}});
        compareTags(test::readFileTags(paths.at(1)), before.at(1), {});
        const QString movie = QStringLiteral("2023:08:15 21:30:00+02:00");
        QHash<QString, QJsonValue> shifted{{"Keys:CreationDate", "2023:08:15 15:30:00-04:00"}};
        const QString set = QStringLiteral("[\"2023:08:15 15:30:00+02:00\"]");
        for (auto it = before.at(2).cbegin(); it != before.at(2).cend(); ++it) {
            if (!it.value().isEmpty() && it.value().count(set) == it.value().size())
                shifted.insert(it.key(), movie);
        }
        QCOMPARE(shifted.size(), 11);
        const QSet<QString> shownEdited(editedRows.cbegin(), editedRows.cend());
        const QList<QString> shiftedKeys = shifted.keys();
        QCOMPARE(shownEdited, QSet<QString>(shiftedKeys.cbegin(), shiftedKeys.cend()));
        compareTags(test::readFileTags(paths.at(2)), before.at(2), shifted);
        // The unset dates are still zero seconds, not the epoch moved by six hours.
        for (int file : {0, 1}) {
            const QJsonObject raw = readRawDates(paths.at(file));
            for (const QString& key : rawBefore.at(file).keys()) {
                if (rawBefore.at(file).value(key).toString() == QLatin1String("0000:00:00 00:00:00"))
                    QCOMPARE(raw.value(key).toString(), QStringLiteral("0000:00:00 00:00:00"));
            }
        }
    }

    // Date > Change All Dates > shift the years past 9999 or before the year 1: the movie's dates
    // cannot take it and stay as they were, and the task says so for the movie alone (the song has
    // no date set) instead of doing nothing in silence.
    void shiftBeyondTheYearRangeSaysSo_data()
    {
        QTest::addColumn<int>("years");
        QTest::newRow("beyond 9999") << 8000;
        QTest::newRow("before 1") << -2024;
    }

    void shiftBeyondTheYearRangeSaysSo()
    {
        QFETCH(int, years);
        const QStringList paths = openWindow({"movie.mp4", "audio.m4a"});
        window_->selectFiles({0, 1});
        halvex::TaskManager::shared().clearFinishedTasks();
        trigger(EditorImageCommand::updateAllDates);
        UpdateDatesWindowController* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = window_->sheet<UpdateDatesWindowController>()) != nullptr, test::waitDeadline);
        DateTimeActionViewController* editor = sheet->actionViewController();
        QTest::mouseClick(editor->findChild<QAbstractButton*>(QStringLiteral("shiftSegmentButton")), Qt::LeftButton);
        QSpinBox* field = editor->componentFields().at(2);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::number(years));
        QVERIFY(editor->componentButtons().at(2)->isChecked());
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        std::shared_ptr<halvex::AbstractTask> task;
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().tasks().isEmpty()
                                     && (task = halvex::TaskManager::shared().tasks().last()),
                                 test::waitDeadline);
        test::waitForTasks();
        const QList<halvex::TaskMessage> messages = task->messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().severity, halvex::TaskMessage::Severity::warning);
        QCOMPARE(messages.first().filePath, paths.at(0));
        QCOMPARE(messages.first().reason.key, QStringLiteral("AllDatesOutOfRangeWarning"));
        QVERIFY(!window_->list().files().at(0)->editor()->hasEdits());
        QVERIFY(!window_->list().files().at(1)->editor()->hasEdits());
    }

    // Date > Change All Dates > Change Components, the minutes and seconds typed as 0 over the 0
    // the fields show: typing ticks the component, so every date of the movie is set to the hour.
    void changingComponentsToTheShownNumberSetsThem()
    {
        const QStringList paths = openWindow({"movie.mov"});
        const test::FileTags before = test::readFileTags(paths.first());
        window_->selectFiles({0});
        trigger(EditorImageCommand::updateAllDates);
        UpdateDatesWindowController* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = window_->sheet<UpdateDatesWindowController>()) != nullptr, test::waitDeadline);
        DateTimeActionViewController* editor = sheet->actionViewController();
        QTest::mouseClick(editor->findChild<QAbstractButton*>(QStringLiteral("updateSegmentButton")), Qt::LeftButton);
        for (int index : {4, 5}) {
            QSpinBox* field = editor->componentFields().at(index);
            QCOMPARE(field->value(), 0);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("0"));
            QVERIFY(editor->componentButtons().at(index)->isChecked());
        }
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window_->list().files().at(0)->editor()->hasEdits(), test::waitDeadline);
        test::waitForTasks();
        window_->saveAll();
        QHash<QString, QJsonValue> expected{{"Keys:CreationDate", "2023:08:15 09:00:00-04:00"}};
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QString set = QStringLiteral("[\"2023:08:15 15:30:00+02:00\"]");
            if (!it.value().isEmpty() && it.value().count(set) == it.value().size())
                expected.insert(it.key(), QStringLiteral("2023:08:15 15:00:00+02:00"));
        }
        QCOMPARE(expected.size(), 11);
        compareTags(test::readFileTags(paths.first()), before, expected);
    }

    // Copy Tags > All Tags from a song and Paste and Merge onto a movie: the song's unset dates
    // are no values to paste, so the save goes through and the movie keeps its own dates.
    void pastingAllTagsOfASongLeavesTheMoviesDates()
    {
        const QStringList paths = openWindow({"audio.m4a", "movie.mp4"});
        const test::FileTags movieBefore = test::readFileTags(paths.at(1));
        window_->selectFiles({0});
        trigger(EditorTagCommand::copyAllStreams);
        QVERIFY(halvex::TagPasteboard::shared().hasCopiedTags());
        const auto copied = halvex::TagPasteboard::shared().copiedTags();
        for (auto it = copied.cbegin(); it != copied.cend(); ++it)
            QVERIFY2(!it.value() || !it.value()->startsWith(QLatin1String("0000:00:00")), qPrintable(it.key().rawValue()));
        window_->selectFiles({1});
        trigger(EditorTagCommand::pasteAndMergeTags);
        window_->saveAll();
        const test::FileTags movieAfter = test::readFileTags(paths.at(1));
        int dates = 0;
        for (auto it = movieBefore.cbegin(); it != movieBefore.cend(); ++it) {
            if (it.key().contains(QLatin1String("Date"))) {
                QCOMPARE(movieAfter.value(it.key()), it.value());
                ++dates;
            }
        }
        QVERIFY(dates >= 10);
    }

    // Date > Sync All Dates from a zoned date with fractions of a second, over a photo's sidecar
    // and a movie of two tracks: every date states the chosen instant in the form its tag holds,
    // EXIF's with its zone in the offset tag beside it, the movie's header and tracks' to the
    // second, and nothing else of the files changes.
    void syncStatesTheChosenInstantInEveryDate()
    {
        const QString sidecar = QDir(folder_.path()).filePath(QStringLiteral("sync-photo.exv"));
        test::runExifTool({QStringLiteral("-q"), QStringLiteral("-o"), sidecar, test::fixturePath(QStringLiteral("photo.jpg"))});
        const QString movie = test::copyFixture(folder_.path(), QStringLiteral("movie.mov"), QStringLiteral("sync-movie.mov"));
        const QString chosen = QStringLiteral("2021:09:03 06:12:09.5+05:00");
        for (const QString& path : {sidecar, movie})
            test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                               QStringLiteral("-XMP-xmp:CreateDate=") + chosen, path});
        const test::FileTags sidecarBefore = test::readFileTags(sidecar);
        const test::FileTags movieBefore = test::readFileTags(movie);
        // The photo states its original date in another zone.
        QCOMPARE(sidecarBefore.value(QStringLiteral("ExifIFD:OffsetTimeOriginal")), QStringList{QStringLiteral("[\"+02:00\"]")});
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->open({sidecar, movie});
        window_->selectFiles({0, 1});

        window_->trigger(EditorImageCommand::syncAllDates);
        TagNamePickerWindowController* picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((picker = window_->sheet<TagNamePickerWindowController>()) != nullptr, test::waitDeadline);
        picker->selectTagItem(*TagName::fromRawValue(QStringLiteral("XMP-xmp:CreateDate")).item());
        QVERIFY(picker->canApply());
        picker->applySheet();
        QTRY_VERIFY_WITH_TIMEOUT(window_->list().files().at(1)->editor()->hasEdits(), test::waitDeadline);
        test::waitForTasks();
        QCOMPARE(window_->shownAlerts().size(), 0);
        window_->saveAll();
        QCOMPARE(window_->shownAlerts().size(), 0);

        const QString exifDate = QStringLiteral("2021:09:03 06:12:09");
        const QString zone = QStringLiteral("+05:00");
        compareTags(test::readFileTags(sidecar), sidecarBefore,
                    {{"ExifIFD:DateTimeOriginal", exifDate},
                     {"ExifIFD:OffsetTimeOriginal", zone},
                     {"ExifIFD:CreateDate", exifDate},
                     {"ExifIFD:OffsetTimeDigitized", zone}});
        // The movie's header and tracks' dates, read on the computer's clock in Paris.
        QHash<QString, QJsonValue> movieDates{{"Keys:CreationDate", chosen}};
        const QString set = QStringLiteral("[\"2023:08:15 15:30:00+02:00\"]");
        for (auto it = movieBefore.cbegin(); it != movieBefore.cend(); ++it) {
            if (!it.value().isEmpty() && it.value().count(set) == it.value().size())
                movieDates.insert(it.key(), QStringLiteral("2021:09:03 03:12:09+02:00"));
        }
        QCOMPARE(movieDates.size(), 11);
        compareTags(test::readFileTags(movie), movieBefore, movieDates);
    }

    // Spread between two dates over movies whose dates carry their own zones: each file gets the
    // instant its place in the series gives, told in the zone it keeps: the computer's as it is
    // on the new day (a May date of Paris takes December's offset), or the file's own.
    void spreadWritesTheSameInstantsInEachFilesZone()
    {
        const QStringList paths = openWindow({"movie.mp4", "movie.mov"});
        const QList<test::FileTags> before{test::readFileTags(paths.at(0)), test::readFileTags(paths.at(1))};
        window_->selectFiles({0, 1});
        window_->selectTag(QStringLiteral("Keys:CreationDate"));
        QTableView* view = window_->tagBar()->valueTableView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (sheet = window_->controller().window()->findChild<TagEditingWindowController*>()) && sheet->isVisible(),
            test::waitDeadline);
        QTest::mouseClick(
            corvelle::test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
            Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        QVERIFY(actions);
        actions->chooseEdition(FlatActionEdition::dateDistribution());
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        auto* step = qobject_cast<EditorEditStepDateDistributionViewController*>(sheet->currentViewController());
        QVERIFY(step);
        step->methodPopUpButton()->setCurrentIndex(step->methodPopUpButton()->findData(0));
        // Picked on the computer's clock: 10:00 and 12:00 in Paris in winter, 09:00 and 11:00 UTC.
        step->distributeStartPicker()->setDateTime(QDateTime(QDate(2024, 12, 1), QTime(10, 0), Qt::LocalTime));
        step->distributeEndPicker()->setDateTime(QDateTime(QDate(2024, 12, 1), QTime(12, 0), Qt::LocalTime));
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window_->list().files().at(1)->editor()->hasEdits(), test::waitDeadline);
        test::waitForTasks();
        window_->saveAll();
        compareTags(test::readFileTags(paths.at(0)), before.at(0), {{"Keys:CreationDate", "2024:12:01 10:00:00+01:00"}});
        compareTags(test::readFileTags(paths.at(1)), before.at(1), {{"Keys:CreationDate", "2024:12:01 07:00:00-04:00"}});
    }
};

QTEST_MAIN(DateCommandsWritingTest)
#include "DateCommandsWritingTest.moc"
