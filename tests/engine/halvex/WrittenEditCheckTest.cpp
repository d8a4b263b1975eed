/*
 * Edits one tag in a copy of a fixture, saves it and checks how the save judges what the file then
 * holds. Two data-driven tests take the full path: open() reads the copy through the ExifTool pool
 * into an editor, setValue() stages the edit, save() runs the save task, and its messages, the
 * editor's storage and a separate ExifTool run are compared. The third test skips files and gives
 * pairs of texts straight to WrittenValueMatch::sameText(). A temporary folder and a pool are
 * shared by the steps of a row; both are made anew in init() and dropped in cleanup(), so rows do
 * not affect one another.
 */
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagValue.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/halvex/tags/WrittenValueMatch.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"
#include "support/ConvertingExifTool.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "TagEditorTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace halvex;
using ostrak::TagName;
using EditorPtr = std::shared_ptr<TagEditor>;

namespace {

// Gives the key and its arguments as "key [a; b]", untranslated, so a failed check shows what the
// task reported. An argument that QVariant cannot turn into text appears as an empty place between
// the semicolons.
QString argumentsOf(const TaskMessage& message)
{
    QStringList arguments;
    for (const QVariant& argument : message.reason.arguments)
        arguments << argument.toString();
    return message.reason.key + QStringLiteral(" [") + arguments.join(QStringLiteral("; ")) + QLatin1Char(']');
}

// One line per message of any severity, in the task's order. It serves as the failure text of the
// checks, where a bare count of messages would not tell which tag or value was at fault.
QString describe(const AbstractTask& task)
{
    QStringList lines;
    for (const TaskMessage& message : task.messages())
        lines << argumentsOf(message);
    return lines.join(QLatin1Char('\n'));
}

// ExifTool's own reading of one tag, printed; empty when absent. A leading U+FEFF is kept:
// QString::fromUtf8() would take it for a byte order mark.
QString exifToolValue(const QString& path, const QString& tagName)
{
    // With -s3 ExifTool prints the bare value without the tag's name, so the output can be
    // compared directly.
    QByteArray bytes = corvelle::test::runExifTool({QStringLiteral("-s3"), QLatin1Char('-') + tagName, path});
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    // The three bytes of the mark are cut off before decoding and U+FEFF is put back by hand, so
    // the result is the same whether or not fromUtf8() would have dropped it.
    QString value = (marked ? QString(QChar(0xFEFF)) : QString()) + QString::fromUtf8(bytes.mid(marked ? 3 : 0));
    // Just the one line end that ExifTool adds is removed. Trimming would hide spaces at the end
    // of the value, which the row with "Maker  " is there to check.
    if (value.endsWith(QLatin1Char('\n')))
        value.chop(1);
    return value;
}

} // namespace

// After each save every written tag, read back with ExifTool, is compared with what the window
// showed: ExifTool's other forms of the same value pass, another value is named as written
// otherwise (file, tag, shown, held), and is never taken for a value the file does not hold.
class WrittenEditCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row, not once per test function, so a row starts with an
    // empty folder and a pool without settings left by the row before.
    void init()
    {
        dir_.emplace();
        QVERIFY(dir_->isValid());
        pool_ = std::make_unique<ostrak::ExifToolPool>(2);
        ostrak::ETSettings::shared().setBackupFolder(QString());
    }

    // The pool goes first: QTemporaryDir deletes its folder when destroyed, and nothing the pool
    // owns should still be at work on files in there.
    void cleanup()
    {
        pool_.reset();
        dir_.reset();
    }

    // The file holds what the window showed, in one of ExifTool's forms of it: no word.
    void writeThatHoldsPasses_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("read"); // what ExifTool prints of the tag afterwards

        const QString photo = QStringLiteral("photo.jpg");
        const QString movie = QStringLiteral("movie.mp4");
        QTest::newRow("a number with a trailing zero") << photo << QStringLiteral("ExifIFD:FNumber") << QStringLiteral("2.80")
                                                       << QStringLiteral("2.8");
        QTest::newRow("a decimal ExifTool prints as a fraction")
            << photo << QStringLiteral("ExifIFD:ExposureTime") << QStringLiteral("0.004") << QStringLiteral("1/250");
        QTest::newRow("a date with its zone, in XMP") << photo << QStringLiteral("XMP-xmp:CreateDate")
                                                      << QStringLiteral("2024:06:14 10:00:00+02:00")
                                                      << QStringLiteral("2024:06:14 10:00:00+02:00");
        // The column for ExifTool's reading is left empty here and in the next row, which skips
        // that comparison. These rows rest on the task staying silent and on the tag being present
        // after the save.
        QTest::newRow("a movie date in another zone than it reads")
            << movie << QStringLiteral("QuickTime:CreateDate") << QStringLiteral("2024:06:14 10:00:00+02:00") << QString();
        QTest::newRow("a position in ISO 6709") << movie << QStringLiteral("Keys:GPSCoordinates")
                                                << QStringLiteral("+48.8566+002.3522+035.000/") << QString();
        QTest::newRow("a title that begins with U+FEFF") << photo << QStringLiteral("XMP-dc:Title")
                                                         << QStringLiteral("\uFEFFHarbour at dawn")
                                                         << QStringLiteral("\uFEFFHarbour at dawn");
        // Both spaces are gone when the tag is read back, yet the save must not report a
        // difference.
        QTest::newRow("trailing spaces ExifTool drops") << photo << QStringLiteral("IFD0:Make") << QStringLiteral("Maker  ")
                                                        << QStringLiteral("Maker");
    }

    void writeThatHoldsPasses()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(QString, read);
        // Saving changes the file, so a copy in the row's own folder is edited and the fixture
        // stays as it was for the other rows.
        const QString path = test::copyFixture(QDir(dir_->path()), fixture);
        const EditorPtr editor = open(path);
        const TagName name = TagName::fromRawValue(tag);
        QVERIFY2(editor->setValue(value, name), qPrintable(tag));
        // The staged edit must hold the text exactly as given, for example "2.80" and not "2.8".
        // Otherwise the save would compare the file with something the window never showed.
        QCOMPARE(editor->edit(name)->values, QStringList{value});

        const auto task = save(editor);
        // No message of any severity is allowed here, which is stricter than
        // writtenOtherwiseIsNamed(), where messages other than errors are left aside.
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        QVERIFY(!editor->hasEdits());
        if (!read.isEmpty())
            QCOMPARE(exifToolValue(path, tag), read);
        // Looks at the editor's own storage, not the file: after the save it must know the tag,
        // also in the rows where ExifTool's printed form is not compared.
        QVERIFY(editor->storage().contains(name));
    }

    // The file holds another value than the window showed: named over the window with the file,
    // the tag, the value shown and the one held, and never reported as not in the file. The
    // editor then shows what the file holds.
    void writtenOtherwiseIsNamed_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("converting"); // through an ExifTool that writes the title otherwise

        // Builds "0000-0001-0002-" and so on. Each step adds five characters, so the loop ends
        // after index 419 with 420 × 5 = 2100. The running numbers make each stretch of the title
        // different, so an excerpt in a message can be matched to one place only.
        QString title;
        for (int index = 0; title.size() < 2100; ++index)
            title += QStringLiteral("%1-").arg(index, 4, 10, QLatin1Char('0'));
        title.truncate(2100);
        // The held value is the whole title with a suffix, so the two texts agree for 2100
        // characters and differ only from there on. This row takes the branch for long texts
        // below.
        QTest::newRow("a long title ExifTool converts") << QStringLiteral("photo.jpg") << QStringLiteral("XMP-dc:Title")
                                                        << title << title + corvelle::test::ConvertingExifTool::madeSuffix() << true;
        QTest::newRow("a title ExifTool converts") << QStringLiteral("photo.jpg") << QStringLiteral("XMP-dc:Title")
                                                   << QStringLiteral("Dawn") << QStringLiteral("Dawn, as ExifTool made it") << true;
        QTest::newRow("a movie's title ExifTool converts") << QStringLiteral("movie.mp4") << QStringLiteral("Keys:Title")
                                                           << QStringLiteral("Dusk") << QStringLiteral("Dusk, as ExifTool made it") << true;
    }

    void writtenOtherwiseIsNamed()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(QString, held);
        QFETCH(bool, converting);
        // Declared ahead of the editor and the task, so it is destroyed after them and its program
        // stays available for as long as they live.
        const corvelle::test::ConvertingExifTool converter;
        if (converting) {
            QVERIFY(converter.isValid());
            // Has to come before open() and save(), which both work through this pool. The setting
            // ends with the row, since init() makes a new pool.
            pool_->setExecutable(converter.program());
        }
        const QString path = test::copyFixture(QDir(dir_->path()), fixture);
        const EditorPtr editor = open(path);
        const TagName name = TagName::fromRawValue(tag);
        QVERIFY2(editor->setValue(value, name), qPrintable(tag));

        const auto task = save(editor);
        // First makes sure that the file really holds the other value. Without this a converter
        // that changed nothing would show up only as a missing error, with no hint of the cause.
        QCOMPARE(exifToolValue(path, tag), held);
        QList<TaskMessage> errors = task->messages();
        // Messages of other severities may accompany the error and are not checked, but describe()
        // still prints them when the count is wrong. The removal works on a copy, so the task
        // keeps its full list.
        errors.removeIf([](const TaskMessage& message) { return message.severity != TaskMessage::Severity::error; });
        QVERIFY2(errors.size() == 1, qPrintable(describe(*task)));
        const TaskMessage& error = errors.front();
        QCOMPARE(error.reason.key, QStringLiteral("SaveTagWrittenOtherwiseError"));
        QCOMPARE(error.filePath, path);
        const QVariantList& arguments = error.reason.arguments;
        // The order of the arguments is part of what is tested: path, tag, value shown, value
        // held. A change of that order in the task has to be made here too.
        QCOMPARE(arguments.size(), 4);
        QCOMPARE(arguments.at(0).toString(), path);
        QCOMPARE(arguments.at(1).toString(), tag);
        // Long texts are named by the part where they part ways.
        const QString shown = arguments.at(2).toString();
        const QString written = arguments.at(3).toString();
        QVERIFY2(shown != written, qPrintable(describe(*task)));
        // Texts of up to 160 characters must be quoted whole: "Dawn" against "Dawn, as ExifTool
        // made it".
        if (value.size() <= 160) {
            QCOMPARE(shown, value);
            QCOMPARE(written, held);
        } else {
            QVERIFY2(shown.size() < 200 && written.size() < 200, qPrintable(describe(*task)));
            // The first and last characters of the excerpt are left out of the check; what lies
            // between must occur word for word in the value.
            QVERIFY2(value.contains(shown.mid(1, shown.size() - 2)), qPrintable(shown));
            // Only the first character is left out here: the excerpt of the held text must run to
            // its very end, because that is where the suffix lies.
            QVERIFY2(held.endsWith(written.mid(1)), qPrintable(written));
            // Around the place where they part ways.
            qsizetype parting = 0;
            // Counts the characters both texts have in common from the start. For the long title
            // the loop stops at the end of the value, with parting at 2100.
            while (parting < value.size() && parting < held.size() && value.at(parting) == held.at(parting))
                ++parting;
            // Asks for up to 20 characters on each side of that place. With parting at 2100 the
            // value has nothing after it, so mid(2080, 40) yields the last 20 characters,
            // "0416-0417-0418-0419-".
            QVERIFY2(shown.contains(value.mid(parting - 20, 40)), qPrintable(shown));
        }
        // What the file holds is what the editor now shows, with nothing left staged for it.
        QVERIFY(!editor->isEdited(name));
        // The storage must carry the held text, not the typed one, or the window would go on
        // showing a value that is not in the file.
        QCOMPARE(editor->storage().currentValue(name), std::optional<QString>(held));
    }

    // Fair, not loose: ExifTool's other forms of a value pass, other values do not.
    void sameValueInExifToolsForms_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("same");

        const QString fNumber = QStringLiteral("ExifIFD:FNumber");
        const QString trackNumber = QStringLiteral("ItemList:TrackNumber");
        const QString title = QStringLiteral("XMP-dc:Title");
        const QString xmpDate = QStringLiteral("XMP-xmp:CreateDate");
        const QString exifDate = QStringLiteral("ExifIFD:DateTimeOriginal");
        const QString position = QStringLiteral("Keys:GPSCoordinates");
        const QString latitude = QStringLiteral("GPS:GPSLatitude");
        QTest::newRow("2.8 as 2.80") << fNumber << QStringLiteral("2.8") << QStringLiteral("2.80") << true;
        // 1 / 250 = 0.004 exactly, so the fraction and the decimal are the same number.
        QTest::newRow("0.004 as 1/250") << QStringLiteral("ExifIFD:ExposureTime") << QStringLiteral("0.004")
                                        << QStringLiteral("1/250") << true;
        QTest::newRow("a number rounded") << fNumber << QStringLiteral("2.85") << QStringLiteral("2.8") << false;
        // The digits 12 and 5 occur in both, but a decimal number and a pair "number of total" are
        // different values.
        QTest::newRow("12.5 as 12 of 5") << trackNumber << QStringLiteral("12.5") << QStringLiteral("12 of 5") << false;
        QTest::newRow("the same unit") << QStringLiteral("ExifIFD:FocalLength") << QStringLiteral("50 mm")
                                       << QStringLiteral("50.0 mm") << true;
        // The tag decides how texts are compared. A trailing zero is ignored for FNumber two
        // groups above, while in a title it is part of the text.
        QTest::newRow("a text is not a number") << title << QStringLiteral("1.50") << QStringLiteral("1.5") << false;
        QTest::newRow("a text cut short") << title << QStringLiteral("abcdef") << QStringLiteral("abc") << false;
        QTest::newRow("a leading space is kept") << title << QStringLiteral(" abc") << QStringLiteral("abc") << false;
        // 10:00 at +02:00 is 08:00 in UTC. The next row keeps the clock reading and changes the
        // zone, which moves the moment by two hours and must fail.
        QTest::newRow("the same moment in UTC") << xmpDate << QStringLiteral("2024:06:14 10:00:00+02:00")
                                                << QStringLiteral("2024:06:14 08:00:00Z") << true;
        QTest::newRow("another moment") << xmpDate << QStringLiteral("2024:06:14 10:00:00+02:00")
                                        << QStringLiteral("2024:06:14 10:00:00Z") << false;
        // The held date has no zone, so only the clock readings can be compared, and they agree.
        QTest::newRow("a zone the format cannot hold") << exifDate << QStringLiteral("2024:06:14 10:00:00+02:00")
                                                       << QStringLiteral("2024:06:14 10:00:00") << true;
        QTest::newRow("another clock reading") << exifDate << QStringLiteral("2024:06:14 10:00:00")
                                               << QStringLiteral("2024:06:14 10:00:01") << false;
        // The time of day agrees and the date does not; equal hours must not be enough.
        QTest::newRow("today for a date typed") << exifDate << QStringLiteral("2024:06:14 10:00:00")
                                                << QStringLiteral("2026:12:15 10:00:00") << false;
        // 0.8566 × 60 = 51.396 minutes and 0.396 × 60 = 23.76 seconds; likewise 2.3522 gives 2 deg
        // 21' 7.92". The altitude 035.000 matches "35 m Above Sea Level".
        QTest::newRow("ISO 6709 as degrees") << position << QStringLiteral("+48.8566+002.3522+035.000/")
                                             << QStringLiteral("48 deg 51' 23.76\" N, 2 deg 21' 7.92\" E, 35 m Above Sea Level")
                                             << true;
        // Four digits before the point mean degrees and minutes: 4851.396 is 48 + 51.396 / 60 =
        // 48.8566, and 00221.132 is 2 + 21.132 / 60 = 2.3522.
        QTest::newRow("ISO 6709 in minutes") << position << QStringLiteral("+4851.396+00221.132/")
                                             << QStringLiteral("48.8566 2.3522") << true;
        // Only the sign of the longitude differs, which puts the place west instead of east of
        // Greenwich.
        QTest::newRow("another place") << position << QStringLiteral("+48.8566+002.3522/") << QStringLiteral("48.8566 -2.3522")
                                       << false;
        QTest::newRow("degrees, minutes and seconds with decimals, altitude with its words")
            << position << QStringLiteral("48 deg 51' 30\" N, 2 deg 17' 40\" W, 5")
            << QStringLiteral("48 deg 51' 30.00\" N, 2 deg 17' 40.00\" W, 5 m Above Sea Level") << true;
        // Same place as in the row before; the one metre between 5 and 6 is all that makes it
        // fail.
        QTest::newRow("another altitude") << position << QStringLiteral("48 deg 51' 30\" N, 2 deg 17' 40\" W, 5")
                                          << QStringLiteral("48 deg 51' 30.00\" N, 2 deg 17' 40.00\" W, 6 m Above Sea Level")
                                          << false;
        // "Below Sea Level" stands for a minus sign, so 5 m below equals -005.000.
        QTest::newRow("an altitude in words") << position << QStringLiteral("48.8583, -2.2944, 5 m Below Sea Level")
                                              << QStringLiteral("+48.8583-002.2944-005.000/") << true;
        const QString altitude = QStringLiteral("GPS:GPSAltitude");
        QTest::newRow("an altitude in metres") << altitude << QStringLiteral("35") << QStringLiteral("35 m") << true;
        QTest::newRow("an altitude above sea level") << altitude << QStringLiteral("35") << QStringLiteral("35 m Above Sea Level")
                                                     << true;
        QTest::newRow("an altitude on the other side of the sea level")
            << altitude << QStringLiteral("35") << QStringLiteral("35 m Below Sea Level") << false;
        const QString movieDate = QStringLiteral("QuickTime:CreateDate");
        // Both name 08:00:09 in UTC, but the shown .123 is missing from the held value, and a lost
        // fraction counts as another value. The row without a fraction on either side passes.
        QTest::newRow("fractions of a second lost") << movieDate << QStringLiteral("2024:06:14 10:00:09.123+02:00")
                                                    << QStringLiteral("2024:06:14 08:00:09+00:00") << false;
        QTest::newRow("fractions of a second kept, in UTC") << xmpDate << QStringLiteral("2024:06:14 10:00:09.123+02:00")
                                                            << QStringLiteral("2024:06:14 08:00:09.123Z") << true;
        QTest::newRow("no fraction, none read") << movieDate << QStringLiteral("2024:06:14 10:00:09+02:00")
                                                << QStringLiteral("2024:06:14 08:00:09+00:00") << true;
        // EXIF keeps the latitude as a number without sign and the hemisphere in a tag of its own,
        // so the missing minus is no difference here. In a Keys position, which holds the sign
        // itself, it is one.
        QTest::newRow("a southern latitude kept apart from its sign") << latitude << QStringLiteral("-33.8568")
                                                                      << QStringLiteral("33.8568") << true;
    }

    void sameValueInExifToolsForms()
    {
        QFETCH(QString, tag);
        QFETCH(QString, shown);
        QFETCH(QString, held);
        QFETCH(bool, same);
        // The item, and not just the name, goes into the comparison, because what counts as the
        // same value depends on the tag.
        const ostrak::TagItem item = ostrak::TagDatabase::shared().itemOrFallback(TagName::fromRawValue(tag));
        QCOMPARE(WrittenValueMatch::sameText(item, shown, held), same);
    }

private:
    EditorPtr open(const QString& path)
    {
        // read() takes a list of paths; with one path given, the first set is the one for this
        // file.
        const ostrak::TagRecordSet set = ostrak::ETTagStorageReader(*pool_).read({path}).front();
        // The editor gets a plain pointer to the pool and does not own it. Editors are local to
        // the test functions, so they are gone before cleanup() drops the pool.
        return std::make_shared<TagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(path)), set), pool_.get());
    }

    // Runs the task for this one editor and returns it so that its messages can be read. The
    // callers look at them at once, so the task has to be over when runTask() returns.
    std::shared_ptr<SaveTagEditorsTask> save(const EditorPtr& editor)
    {
        SaveTagEditorsTask::Settings settings;
        settings.editors = {editor};
        settings.pool = pool_.get();
        auto task = std::make_shared<SaveTagEditorsTask>(settings);
        test::runTask(task);
        return task;
    }

    // Optional so that init() can build a new folder in place for each row.
    std::optional<QTemporaryDir> dir_;
    // Declared after the folder and therefore destroyed before it, the same order as in cleanup().
    std::unique_ptr<ostrak::ExifToolPool> pool_;
};

QTEST_GUILESS_MAIN(WrittenEditCheckTest)
#include "WrittenEditCheckTest.moc"
