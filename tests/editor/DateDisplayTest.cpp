#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editionmodel/ContentValueFactory.h"
#include "editionmodel/EditionKindTraits.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editor/EditorPreviewViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/libraries/PresetEdition.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/FileTagValueTableCellView.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/MovieHeaderDates.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"
#include "tags/EditorRawTableModel.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

// The program is built once for a computer in Paris and once for one on UTC. Set before the
// application or any ExifTool process starts.
#if DATE_DISPLAY_IN_PARIS
constexpr bool inParis = true;
#else
constexpr bool inParis = false;
#endif
const bool zoneSet = [] {
    qputenv("TZ", inParis ? "Europe/Paris" : "UTC");
    tzset();
    return true;
}();

const QStringList shownTags{"Keys:CreationDate", "QuickTime:CreateDate", "Track#:TrackCreateDate"};
const QString dateColumn = QStringLiteral("FileQuicktimeDateTimeTableColumn");
const QString typedDate = QStringLiteral("2022-01-02 03:04:05");

QString noValue()
{
    return localizedString(QStringLiteral("EditionViewTagNoValueTitle"));
}

} // namespace

// Dates as a user sees them in the editor window, on copies of movies, on a computer in Paris and
// on one on UTC: one instant reads the same in the file list, the Tags row and the date editor,
// each on the computer's clock and naming it; a time typed for a winter day over a summer date
// is written in the zone that day has; a date never set reads as no value; the tracks' creation
// dates show in their row.
class DateDisplayTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;
    QSet<halvex::MediaType> keptTypes_;


    QString openWindow(const QString& fixture, const std::function<void(const QString&)>& prepare = {})
    {
        window_ = std::make_unique<test::EditorWindowDriver>();
        const QString path = window_->openCopies(
            folder_.path(), {fixture},
            [&prepare](const QStringList& copies) {
                if (prepare)
                    prepare(copies.constFirst());
            },
            QStringLiteral("%1-").arg(QTest::currentDataTag())).constFirst();
        window_->selectFiles({0});
        return path;
    }

    void showTags()
    {
        window_->controller().setContentSection(EditorContentSection::tags);
        QTRY_VERIFY(window_->tagBar());
        QTRY_VERIFY(window_->tagModel()->content() && window_->tagModel()->content()->editors().size() == 1);
    }

    ContentValue rowValue(const QString& tagName) const
    {
        const int row = window_->rowOf(tagName);
        return row >= 0 ? ContentValue::fromVariant(window_->tagModel()->rowContent(row)).value_or(ContentValue())
                        : ContentValue();
    }

    // The file's content date as the Preview section's file list shows it.
    QString listDate()
    {
        window_->controller().setContentSection(EditorContentSection::preview);
        auto* preview = qobject_cast<EditorPreviewViewController*>(window_->controller().editorViewController());
        if (!preview)
            return QStringLiteral("no preview");
        EditorFileListBarController* files = preview->fileBarController();
        const auto text = [files] {
            auto* cell = qobject_cast<FileTagValueTableCellView*>(files->cellDelegate(dateColumn));
            return cell ? cell->text(files->cellIndex(0, dateColumn)) : QStringLiteral("no cell");
        };
        // "-" until the value is read off the main thread.
        if (!QTest::qWaitFor([&text] { return text() != u"-"; }, test::waitDeadline))
            return QStringLiteral("never read");
        const QString shown = text();
        showTags();
        return shown;
    }

    // The editing sheet opened on the tag's row, at its date editor.
    DateTimeEditionViewController* openDateEditor(const QString& tagName, TagEditingWindowController** opened)
    {
        window_->selectTag(tagName);
        QTableView* view = window_->tagBar()->valueTableView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        [&] {
            QTRY_VERIFY((sheet = qobject_cast<TagEditingWindowController*>(
                             window_->attachedSheet())) != nullptr);
        }();
        *opened = sheet;
        auto* page = sheet ? qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController()) : nullptr;
        return page ? qobject_cast<DateTimeEditionViewController*>(page->editionViewController()) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(zoneSet);
        QVERIFY(folder_.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Movies and sounds only: the file list shows their content date.
        halvex::KitSettings& settings = halvex::KitSettings::shared();
        keptTypes_ = settings.supportedMediaTypes();
        using K = halvex::MediaKind;
        settings.setSupportedMediaTypes(halvex::MediaType::types({K::movie, K::audio, K::sidecar}));
        test::chooseTagSet(shownTags);
    }

    void cleanupTestCase() { halvex::KitSettings::shared().setSupportedMediaTypes(keptTypes_); }

    void cleanup()
    {
        if (window_) {
            if (QWidget* sheet = window_->attachedSheet())
                sheet->close();
        }
        window_.reset();
        halvex::TagPasteboard::shared().setCopiedTags({});
        brisa::UserDefaults::standard().setObject(Settings::tagEditingSidebarState().name(), {});
    }

    // A movie's date in the list, its row and the date editor: the same instant on the
    // computer's clock, which each names; typed for a January day over a summer date and saved,
    // it is written in the zone of that day (a date kept in another zone than the computer's
    // keeps that zone), and read back by ExifTool as typed.
    void oneInstantReadsTheSameEverywhere_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        if (inParis) {
            QTest::newRow("kept in Paris") << "movie.mp4" << "Keys:CreationDate" << "1 May 2024, 12:00:00 CEST"
                                           << "2022:01:02 03:04:05+01:00";
            QTest::newRow("kept in New York") << "movie.mov" << "Keys:CreationDate" << "15 Aug 2023, 15:30:00 CEST"
                                              << "2022:01:01 22:04:05-04:00";
            QTest::newRow("movie header") << "movie.mp4" << "QuickTime:CreateDate" << "1 May 2024, 12:00:00 CEST"
                                          << "2022:01:02 03:04:05+01:00";
        } else {
            QTest::newRow("kept in Paris") << "movie.mp4" << "Keys:CreationDate" << "1 May 2024, 10:00:00 UTC"
                                           << "2022:01:02 05:04:05+02:00";
            QTest::newRow("kept in New York") << "movie.mov" << "Keys:CreationDate" << "15 Aug 2023, 13:30:00 UTC"
                                              << "2022:01:01 23:04:05-04:00";
            QTest::newRow("movie header") << "movie.mp4" << "QuickTime:CreateDate" << "1 May 2024, 10:00:00 UTC"
                                          << "2022:01:02 03:04:05+00:00";
        }
    }

    void oneInstantReadsTheSameEverywhere()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        const QString path = openWindow(fixture);
        const test::FileTags before = test::readFileTags(path);
        QTRY_COMPARE(rowValue(tag).item.text(), shown);
        // The list shows the keys' date, which it reads before the header's.
        if (tag == u"Keys:CreationDate")
            QCOMPARE(listDate(), shown);

        TagEditingWindowController* sheet = nullptr;
        DateTimeEditionViewController* editor = openDateEditor(tag, &sheet);
        QVERIFY(editor);
        // The editor starts at the row's time, on the clock it names.
        const QString clock = QString::fromUtf8(QTimeZone::systemTimeZoneId());
        QVERIFY2(shown.contains(editor->textDatePicker()->time().toString(QStringLiteral("HH:mm:ss"))),
                 qPrintable(editor->textDatePicker()->text()));
        QVERIFY2(editor->zoneLabel()->isVisibleTo(editor) && editor->zoneLabel()->text().contains(clock),
                 qPrintable(editor->zoneLabel()->text()));

        DateTimeTextPicker* field = editor->textDatePicker();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, typedDate);
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!window_->attachedSheet());
        QTRY_VERIFY(window_->list().files().at(0)->editor()->hasEdits());
        test::waitForTasks();
        window_->saveAll();
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path), {{tag, written}});
        // Read again, the row shows the time typed.
        QTRY_VERIFY2(rowValue(tag).item.text().contains(QLatin1String("2 Jan 2022, 03:04:05")),
                     qPrintable(rowValue(tag).item.text()));
    }

    // A date a preset keeps as the file stores it (Save Tags as Preset keeps the file's value)
    // reads in the preset's table as the Tags row reads it: on the computer's clock, its zone
    // named, not as stored text.
    void aPresetsDateReadsOnTheComputersClock()
    {
        const ostrak::TagItem item = halvex::TagEditor::tagItem(TagName::fromRawValue(QStringLiteral("Keys:CreationDate")));
        const PresetEditionRowValue row{item, halvex::PresetEdition::useCustomValue(halvex::UseCustomValueSettings{
                                                  QStringLiteral("2023:08:15 09:30:00-04:00"), halvex::PresetValueInsertion::replace})};
        const ContentValue shown = ContentValueFactory::presetEntry(EditionKindTraits::editionViewControllerKind(item), row);
        QCOMPARE(shown.item.text(), inParis ? QStringLiteral("15 Aug 2023, 15:30:00 CEST") : QStringLiteral("15 Aug 2023, 13:30:00 UTC"));
        QVERIFY(!shown.mode.contains(ContentValue::Mode::placeholder));
    }

    // A movie's date that was never set reads as a date the file does not hold: "No value" in its
    // row, in the placeholder's style, the date editor says so instead of showing a date, and the
    // Raw section says so too.
    void anUnsetDateReadsAsNoValue()
    {
        openWindow(QStringLiteral("movie.mp4"), [](const QString& path) { QVERIFY(test::unsetMovieCreation(path)); });
        const ContentValue value = rowValue(QStringLiteral("QuickTime:CreateDate"));
        QCOMPARE(value.item.text(), noValue());
        QVERIFY(value.mode.contains(ContentValue::Mode::placeholder | ContentValue::Mode::dimmed));

        TagEditingWindowController* sheet = nullptr;
        DateTimeEditionViewController* editor = openDateEditor(QStringLiteral("QuickTime:CreateDate"), &sheet);
        QVERIFY(editor);
        QCOMPARE(editor->resultTextField()->text(), QString());
        QCOMPARE(editor->resultTextField()->placeholderText(), noValue());
        sheet->close();
        QTRY_VERIFY(!window_->attachedSheet());

        // The Raw section reads it so too, and shows no zeros.
        window_->controller().setContentSection(EditorContentSection::raw);
        EditorRawTableModel* raw = nullptr;
        QTRY_VERIFY((raw = window_->controller().window()->findChild<EditorRawTableModel*>()) && raw->rowCount() > 0);
        QStringList cells;
        for (int row = 0; row < raw->rowCount(); ++row)
            cells << raw->index(row, 1).data().toString();
        QVERIFY2(cells.contains(QStringLiteral("- %1 -").arg(noValue())), qPrintable(cells.join(u'|')));
        QVERIFY2(!cells.join(u'|').contains(QLatin1String("0000:00:00")), qPrintable(cells.join(u'|')));
    }

    // A date that cannot be written and holds none: the tracks' dates of a sound, kept as zeros
    // ("0000:00:00 00:00:00") and written only by each track's number, and a date an MP3 cannot
    // hold. The date editor shows no date at all, in the editing sheet (Tags > Selected Value >
    // Edit...) as in the editing sidebar, rather than today's greyed: it says "No value" as the
    // row does, offers neither Now nor a picker, and nothing is staged.
    void anUnsetDateThatCannotBeWrittenShowsNoDate_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("sidebar");
        for (const bool sidebar : {false, true}) {
            const char* where = sidebar ? "sidebar" : "sheet";
            QTest::addRow("tracks' unset date, in the %s", where)
                << "audio.m4a" << "Track#:TrackCreateDate" << "Track1:TrackCreateDate" << "0000:00:00 00:00:00" << sidebar;
            QTest::addRow("an MP3's movie date, in the %s", where)
                << "audio.mp3" << "QuickTime:CreateDate" << "QuickTime:CreateDate" << QString() << sidebar;
        }
    }

    void anUnsetDateThatCannotBeWrittenShowsNoDate()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, held);
        QFETCH(QString, stored);
        QFETCH(bool, sidebar);
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(),
                                            sidebar ? EditingSidebarState::enabled : EditingSidebarState::disabled);
        const QString path = openWindow(fixture);
        // What the file holds, as ExifTool reads it: the zeros of a date never set, or nothing.
        QCOMPARE(test::exifToolText({QStringLiteral("-s3"), QStringLiteral("-") + held, path}), stored);
        const ContentValue row = rowValue(tag);
        QCOMPARE(row.item.text(), noValue());
        QVERIFY(row.mode.contains(ContentValue::Mode::placeholder));

        window_->selectTag(tag);
        QWidget* page = nullptr;
        if (sidebar) {
            EditorTagSidebarController* bar = window_->tagsSection()->tagSidebarController();
            QVERIFY(bar);
            EditorEditStepEditValueViewController* valuePage = nullptr;
            QTRY_VERIFY((valuePage = qobject_cast<EditorEditStepEditValueViewController*>(bar->currentViewController()))
                        && valuePage->editionViewController());
            page = valuePage;
        } else {
            window_->trigger(EditorTagCommand::editSelectedTableValue);
            TagEditingWindowController* sheet = nullptr;
            QTRY_VERIFY((sheet = qobject_cast<TagEditingWindowController*>(window_->attachedSheet())) != nullptr);
            page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
            QVERIFY(page);
        }
        auto* editor = qobject_cast<DateTimeEditionViewController*>(
            static_cast<EditorEditStepEditValueViewController*>(page)->editionViewController());
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible());
        QWidget* shown = page->window();
        QVERIFY(!editor->textDatePicker()->isVisibleTo(shown));
        QVERIFY(!editor->graphicalDatePicker()->isVisibleTo(shown));
        QVERIFY(!editor->zoneLabel()->isVisibleTo(shown));
        QCOMPARE(editor->resultTextField()->text(), QString());
        QCOMPARE(editor->resultTextField()->placeholderText(), noValue());
        QVERIFY(!editor->setTodayButton()->isEnabled());
        QVERIFY(!editor->setTodayButton()->toolTip().isEmpty());
        // No date at all reads anywhere on the page: not today's, not the zeros.
        const QDate today = QDate::currentDate();
        const QStringList todays{today.toString(QStringLiteral("yyyy-MM-dd")), today.toString(QStringLiteral("yyyy:MM:dd")),
                                 today.toString(QStringLiteral("d MMM yyyy")), QStringLiteral("0000")};
        QStringList texts;
        for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
            if (field->isVisibleTo(shown))
                texts << field->text();
        }
        for (QAbstractSpinBox* box : page->findChildren<QAbstractSpinBox*>()) {
            if (box->isVisibleTo(shown))
                texts << box->text();
        }
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisibleTo(shown))
                texts << label->text();
        }
        for (const QString& date : todays)
            QVERIFY2(!texts.join(u'|').contains(date), qPrintable(texts.join(u'|')));
        test::lookAt(page, QStringLiteral("unset-read-only-date-in-the-%1-%2")
                               .arg(sidebar ? QStringLiteral("sidebar") : QStringLiteral("sheet"), QFileInfo(fixture).suffix()));
        QVERIFY(!window_->controller().hasUnsavedChanges());
    }

    // The tracks' creation dates show in the row of the numbered group: the date when the tracks
    // agree, several values when they differ; the row cannot be written, as ExifTool writes such a
    // tag only by its track's number.
    void trackDatesShowInTheirRow_data()
    {
        QTest::addColumn<QString>("track2");
        QTest::addColumn<bool>("same");
        QTest::newRow("tracks agree") << QString() << true;
        QTest::newRow("tracks differ") << QStringLiteral("2020:01:01 00:00:00Z") << false;
    }

    void trackDatesShowInTheirRow()
    {
        QFETCH(QString, track2);
        QFETCH(bool, same);
        openWindow(QStringLiteral("movie.mp4"), [&track2](const QString& path) {
            if (!track2.isEmpty())
                test::runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-Track2:TrackCreateDate=") + track2, path});
        });
        const ContentValue tracks = rowValue(QStringLiteral("Track#:TrackCreateDate"));
        const QString header = rowValue(QStringLiteral("QuickTime:CreateDate")).item.text();
        QVERIFY(!header.isEmpty() && header != noValue());
        QCOMPARE(tracks.item.text(),
                 same ? header : localizedString(QStringLiteral("EditionViewTagMuliValueTitle")));
        QVERIFY(tracks.subtitle.has_value());
    }
};

QTEST_MAIN(DateDisplayTest)
#include "DateDisplayTest.moc"
