/*
 * Writes small XMP sidecars whose creation date is only partly known, opens each in an editor
 * window and checks what the window shows and what the file holds afterwards. Each data row gets
 * its own file and its own window: openSidecar makes both, the test drives the window, and cleanup
 * drops it. The first test only reads the tag's row; the second works the date sheet, waits for
 * the task, saves if edits came of it, and asks ExifTool for the result. The process-wide settings
 * they rely on are made once, before the first window opens.
 */
#include "editing/UpdateDatesWindowController.h"
#include "editkit/DateTimeActionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorImageCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/WaitDeadlines.h"
#include "support/ui/EditorWindowDriver.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/controls/DateTimeTextPicker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

// Finds the row, fills the chosen tag set and is looked for in the task's message. heldDate spells
// the same tag in its own ExifTool argument, so the two have to change together.
const QString createDate = QStringLiteral("XMP-xmp:CreateDate");

// A sidecar holding nothing but its creation date, as written.
QString writeSidecar(const QString& folder, const QString& name, const QString& date)
{
    const QString path = folder + u'/' + name + QStringLiteral(".xmp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                              "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                              " <rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                              "  <xmp:CreateDate>%1</xmp:CreateDate>\n"
                              " </rdf:Description>\n"
                              "</rdf:RDF>\n"
                              "</x:xmpmeta>\n")
                   .arg(date)
                   .toUtf8());
    // The QFile closes as it leaves scope, so the text is on disk before the caller opens the
    // path.
    return path;
}

// The date as ExifTool prints it: -s3 gives the bare value, trimming takes off the line end, and
// the parts are joined by colons, so a sidecar written with "1987-06" reads "1987:06".
QString heldDate(const QString& path)
{
    return QString::fromUtf8(test::runExifTool({QStringLiteral("-s3"), QStringLiteral("-XMP-xmp:CreateDate"), path})).trimmed();
}

} // namespace

// Dates a sidecar holds in part, a year or a year and its month: the Tags row shows what is
// held, and Change All Dates sets a month onto a year where the tag takes it; a component that
// what is held cannot take is refused by name, the file left as it was. Each file read back
// by ExifTool.
class PartialDatesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;
    QSet<halvex::MediaType> keptTypes_;

    // Named after the current data row, so it is for data-driven tests only. All rows share one
    // folder: two rows with the same tag would write over each other's file.
    QString openSidecar(const QString& date)
    {
        const QString path = writeSidecar(folder_.path(), QString::fromLatin1(QTest::currentDataTag()), date);
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->open({path});
        window_->selectFiles({0});
        return path;
    }

    // Looks the row up anew at each call, so a retrying comparison follows the table as it fills.
    // A missing row gives "no row", which a failure message then tells apart from a row with empty
    // text.
    QString rowText() const
    {
        const int row = window_->rowOf(createDate);
        return row >= 0 ? ContentValue::fromVariant(window_->tagModel()->rowContent(row)).value_or(ContentValue()).item.text()
                        : QStringLiteral("no row");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // The expected "June 1987" is English text, so the locale is fixed rather than taken from
        // the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        halvex::KitSettings& settings = halvex::KitSettings::shared();
        // Read before the set is replaced below, for cleanupTestCase to put back.
        keptTypes_ = settings.supportedMediaTypes();
        using K = halvex::MediaKind;
        settings.setSupportedMediaTypes(halvex::MediaType::types({K::movie, K::audio, K::sidecar}));
        TagSetManager::shared().replace(TagSetManager::Domain::chosen,
                                        [](const TagSet&) { return TagSet({TagName::fromRawValue(createDate)}); });
    }

    void cleanupTestCase() { halvex::KitSettings::shared().setSupportedMediaTypes(keptTypes_); }

    // Runs after each data row, not just after each test function.
    void cleanup() { window_.reset(); }

    // A year, a year and its month, shown as held: no day, time or zone made up.
    void partialDatesShowAsHeld_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("shown");
        QTest::newRow("year") << "1987" << "1987";
        QTest::newRow("year and month") << "1987-06" << "June 1987";
    }

    void partialDatesShowAsHeld()
    {
        QFETCH(QString, held);
        QFETCH(QString, shown);
        openSidecar(held);
        QTRY_COMPARE(rowText(), shown);
    }

    // Change All Dates on a sidecar holding "1987": the components given, and what the file
    // holds then. A component it cannot take leaves it as it was, and the task names the tag.
    void componentsOntoAYear_data()
    {
        QTest::addColumn<int>("segment");
        // A flat list of pairs: {1, 6, 0, 14} sets component 1, the month, to 6, then component 0,
        // the day, to 14. The year is 2 and the hour 3.
        QTest::addColumn<QList<int>>("components"); // index, value; index -1: the date typed
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("warning"); // the task's reason, none when it says nothing
        const int select = DateTimeActionViewController::selectDate;
        const int update = DateTimeActionViewController::updateDate;
        QTest::newRow("a month") << update << QList<int>{1, 6} << QString() << "1987:06" << QString();
        QTest::newRow("a month and a day") << update << QList<int>{1, 6, 0, 14} << QString() << "1987:06:14" << QString();
        QTest::newRow("the year") << update << QList<int>{2, 1986} << QString() << "1986" << QString();
        // Midnight is typed, yet only the day is expected in the file.
        QTest::newRow("a whole day set") << select << QList<int>{} << "1987-06-14 00:00:00" << "1987:06:14" << QString();
        // A day needs a month to stand on, and "1987" has none; the row above that gives both is
        // taken.
        QTest::newRow("a day without its month") << update << QList<int>{0, 14} << QString() << "1987"
                                                 << "AllDatesDayNotHeldWarning";
        QTest::newRow("an hour") << update << QList<int>{3, 10} << QString() << "1987" << "AllDatesTimeNotHeldWarning";
    }

    void componentsOntoAYear()
    {
        QFETCH(int, segment);
        QFETCH(QList<int>, components);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, warning);
        const QString path = openSidecar(QStringLiteral("1987"));
        QTRY_COMPARE(rowText(), QStringLiteral("1987"));
        // Leaves no finished task behind, so the last task in the list further down is the one
        // this sheet starts.
        halvex::TaskManager::shared().clearFinishedTasks();
        window_->trigger(EditorImageCommand::updateAllDates);
        UpdateDatesWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = window_->sheet<UpdateDatesWindowController>()) != nullptr);
        DateTimeActionViewController* editor = sheet->actionViewController();
        // Indexed by the segment value of the data row, so the order here has to match the values
        // of selectDate and updateDate.
        const char* buttons[] = {"selectSegmentButton", "updateSegmentButton", "shiftSegmentButton"};
        QTest::mouseClick(editor->findChild<QAbstractButton*>(QLatin1String(buttons[segment])), Qt::LeftButton);
        if (!typed.isEmpty()) {
            auto* picker = editor->findChild<DateTimeTextPicker*>(QStringLiteral("selectDatePicker"));
            picker->setFocus();
            // Selected first so that the typed date replaces the one shown instead of being added
            // to it.
            picker->findChild<QLineEdit*>()->selectAll();
            QTest::keyClicks(picker, typed);
        }
        // Steps by pairs; a row with no components skips the loop.
        for (qsizetype at = 0; at + 1 < components.size(); at += 2) {
            QSpinBox* field = editor->componentFields().at(components.at(at));
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::number(components.at(at + 1)));
            // Typing into the field is enough to check the component's button; the test never
            // clicks it.
            QVERIFY(editor->componentButtons().at(components.at(at))->isChecked());
        }
        QVERIFY(sheet->applyButton()->isEnabled());
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        std::shared_ptr<halvex::AbstractTask> task;
        // The emptiness check comes first because last() must not be called on an empty list. The
        // shared pointer keeps the task readable after it ends.
        QTRY_VERIFY(!halvex::TaskManager::shared().tasks().isEmpty() && (task = halvex::TaskManager::shared().tasks().last()));
        test::waitForTasks();
        const QList<halvex::TaskMessage> messages = task->messages();
        // An accepted change is so far only an edit in the window; saveAll puts it in the file.
        if (warning.isEmpty()) {
            QVERIFY(messages.isEmpty());
            QVERIFY(window_->editor(path)->hasEdits());
            window_->saveAll();
        } else {
            // A refusal leaves one message and no edit, so nothing is saved and the read below
            // finds "1987" still.
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().reason.key, warning);
            QCOMPARE(messages.first().filePath, path);
            QVERIFY(messages.first().reason.arguments.contains(QVariant(createDate)));
            QVERIFY(!window_->editor(path)->hasEdits());
        }
        QCOMPARE(heldDate(path), written);
    }
};

QTEST_MAIN(PartialDatesTest)
#include "PartialDatesTest.moc"
