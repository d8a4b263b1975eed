/*
 * Checks edits made through a list of tag editors by saving the files and asking a separate
 * exiftool process what they now hold. A test opens copies of fixtures in a temporary directory,
 * runs its edits inside edition tasks or directly on the main thread, saves, and compares the
 * read-back with a map of expected tags. The paths and the opened editors run in parallel, so one
 * index means the same file in both. The pasteboard and the task manager are shared by the whole
 * process, which is why the pasteboard is emptied before each test and queued tasks are waited for
 * before their results are checked.
 */
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/LocationTagNames.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagValueMarker.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ExifToolPool.h"

#include "EditionTestSupport.h"
#include "TagEditorTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace halvex;
using ostrak::TagName;
using ostrak::TagStream;
using EditorPtr = std::shared_ptr<TagEditor>;
using Edition = std::function<void(const TagEditorList&)>;
// Tag ("IFD0:Make") to the value ExifTool reads back, list items joined by "|"; a null text for
// a tag that must be absent, "*" for one that must be present.
using Expected = QMap<QString, QString>;

// Lets a std::function sit in a test data column and come back through QFETCH. Expected needs no
// such line, since Qt declares a QMap of two QStrings by itself.
Q_DECLARE_METATYPE(Edition)

namespace {

TagName tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

// Keeps the order and any duplicates of the input. The order matters where the result is compared
// with the tag names a flush reports.
QList<TagName> tags(const QStringList& raws)
{
    QList<TagName> names;
    for (const QString& raw : raws)
        names.append(tag(raw));
    return names;
}

// Recognised by its text in mismatches(), so a tag whose real value is a lone asterisk can't be
// expected literally.
const QString present = QStringLiteral("*");

// Changes a file outside the engine. A failure ends the whole test program, so once this returns
// the caller can rely on the file having been processed.
void runExifTool(const QStringList& arguments)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), arguments);
    // The wait has to come first, as the exit code means something only after the process has
    // ended. It is also false when the program can't be started or runs longer than 60 seconds.
    if (!exiftool.waitForFinished(60000) || exiftool.exitCode() != 0)
        qFatal("exiftool failed: %s", exiftool.readAllStandardError().constData());
}

// ExifTool's reading of the file, by family-1 group, values as text.
QHash<QString, QString> readBack(const QString& path)
{
    QProcess exiftool;
    // -j asks for JSON and -G1 puts the group in front of each key, which gives the "IFD0:Make"
    // form the expectations use. Without -n the values arrive as ExifTool prints them, so an
    // altitude reads "408 m" and not 408.
    exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-j"), QStringLiteral("-G1"), QStringLiteral("-charset"),
                                                QStringLiteral("filename=UTF8"), path});
    if (!exiftool.waitForFinished(60000))
        qFatal("exiftool did not finish");
    // ExifTool writes an array with one object per file; a single path is passed, so the first
    // object is the whole answer.
    const QJsonObject json = QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array().first().toObject();
    QHash<QString, QString> values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // A tag with several items arrives as a JSON array. The items are joined with "|" because
        // an item can itself hold a comma: the keywords become "café|Zürich|lake, evening", which
        // still shows three items.
        if (it->isArray()) {
            QStringList items;
            for (const QJsonValue& item : it->toArray())
                items.append(item.toVariant().toString());
            values.insert(it.key(), items.join(QLatin1Char('|')));
        } else {
            // Going through QVariant turns JSON numbers into text as well, where
            // QJsonValue::toString() would give an empty string for them.
            values.insert(it.key(), it->toVariant().toString());
        }
    }
    return values;
}

// Returns an empty string when all expectations hold, otherwise one line for each that failed, so
// a single run shows them together. Tags in the file that the map doesn't name are ignored; a test
// that cares about an untouched tag has to list it.
QString mismatches(const QString& path, const Expected& expected)
{
    const QHash<QString, QString> values = readBack(path);
    QStringList wrong;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const bool has = values.contains(it.key());
        // The null test must come first: QString() demands absence. Next "*" asks just for
        // presence, and anything else must match exactly. A missing key looks up as a null string,
        // which can't equal a non-empty expected text, so absence fails there too.
        const bool ok = it->isNull() ? !has : (*it == present ? has : values.value(it.key()) == *it);
        if (!ok)
            wrong << QStringLiteral("%1 is %2, expected %3")
                         .arg(it.key(), has ? QLatin1Char('"') + values.value(it.key()) + QLatin1Char('"') : QStringLiteral("absent"),
                              it->isNull() ? QStringLiteral("absent") : QLatin1Char('"') + *it + QLatin1Char('"'));
    }
    return wrong.join(QLatin1Char('\n'));
}

// Text for failure reports: one line per message, its key followed by the arguments, as in "key:
// first; second". A task without messages gives an empty string.
QString messagesOf(const AbstractTask& task)
{
    QStringList lines;
    for (const TaskMessage& message : task.messages()) {
        QStringList arguments;
        for (const QVariant& argument : message.reason.arguments)
            arguments << argument.toString();
        lines << message.reason.key + QStringLiteral(": ") + arguments.join(QStringLiteral("; "));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TagEditorListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Child processes started later inherit this, so a conversion to local time gives the same
        // text on every machine.
        qputenv("TZ", "UTC");
    }

    void init()
    {
        // Qt calls init() before each test and each data row. Assigning the new directory destroys
        // the previous one along with the files in it.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // open() appends to this list, hands all of it to the import and expects as many editors
        // as fixtures. Paths left from an earlier row would break that count and shift the
        // indexes.
        paths_.clear();
        TagPasteboard::shared().setCopiedTags({});
    }

    // Every family of edits, run in an edition task, saved and read back by ExifTool.
    void operations_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<Expected>("expected");

        // The model is listed beside the edited make to show that a neighbouring tag keeps the
        // fixture's value.
        QTest::newRow("one value, one tag")
            << u"photo.jpg"_qs << Edition([](const TagEditorList& list) { list.setValue(u"Brand New"_qs, tag(u"IFD0:Make"_qs)); })
            << Expected{{u"IFD0:Make"_qs, u"Brand New"_qs}, {u"IFD0:Model"_qs, u"Fixture Cam"_qs}};
        QTest::newRow("one value, many tags")
            << u"photo.jpg"_qs
            << Edition([](const TagEditorList& list) {
                   list.setValue(u"Lake Zürich"_qs, tags({u"IPTC:City"_qs, u"XMP-photoshop:City"_qs}));
               })
            << Expected{{u"IPTC:City"_qs, u"Lake Zürich"_qs}, {u"XMP-photoshop:City"_qs, u"Lake Zürich"_qs},
                        {u"IPTC:Country-PrimaryLocationName"_qs, u"Switzerland"_qs}};
        QTest::newRow("no value deletes")
            << u"photo.jpg"_qs << Edition([](const TagEditorList& list) { list.setValue(std::nullopt, tag(u"IFD0:Model"_qs)); })
            << Expected{{u"IFD0:Model"_qs, QString()}, {u"IFD0:Make"_qs, u"Corvelle"_qs}};
        QTest::newRow("table of values and markers")
            << u"photo.jpg"_qs
            << Edition([](const TagEditorList& list) {
                   // Each tag takes its own value in one call. TagValueClear and std::nullopt are
                   // two ways to ask for a removal, and both must leave the tag absent.
                   list.setValues({{tag(u"IFD0:Make"_qs), u"M2"_qs},
                                   {tag(u"IPTC:City"_qs), TagValueClear},
                                   {tag(u"XMP-dc:Title"_qs), u"T2"_qs},
                                   {tag(u"IFD0:Model"_qs), std::nullopt}});
               })
            << Expected{{u"IFD0:Make"_qs, u"M2"_qs}, {u"IPTC:City"_qs, QString()}, {u"XMP-dc:Title"_qs, u"T2"_qs},
                        {u"IFD0:Model"_qs, QString()}};
        QTest::newRow("restore marker")
            << u"photo.jpg"_qs
            << Edition([](const TagEditorList& list) {
                   // Three tags are overwritten first, then two are restored through the two forms
                   // of call that accept the marker. The make and the city return to the file's
                   // values, while the model, left out of both calls, is saved as "Gone".
                   list.setValue(u"Gone"_qs, tags({u"IFD0:Make"_qs, u"IPTC:City"_qs, u"IFD0:Model"_qs}));
                   list.setValues({{tag(u"IFD0:Make"_qs), TagValueRestore}});
                   list.setValue(TagValueRestore, tags({u"IPTC:City"_qs}));
               })
            << Expected{{u"IFD0:Make"_qs, u"Corvelle"_qs}, {u"IPTC:City"_qs, u"Zürich"_qs}, {u"IFD0:Model"_qs, u"Gone"_qs}};
        QTest::newRow("clear marker")
            << u"photo.jpg"_qs
            << Edition([](const TagEditorList& list) {
                   // Clearing works tag by tag, even inside a GPS position: the latitude goes and
                   // the longitude stays.
                   list.setValue(TagValueClear, tags({u"IPTC:City"_qs, u"XMP-photoshop:City"_qs, u"GPS:GPSLatitude"_qs}));
               })
            << Expected{{u"IPTC:City"_qs, QString()}, {u"XMP-photoshop:City"_qs, QString()}, {u"GPS:GPSLatitude"_qs, QString()},
                        {u"IPTC:Country-PrimaryLocationName"_qs, u"Switzerland"_qs}, {u"GPS:GPSLongitude"_qs, present}};
        // Forcing makes the save write the IPTC again, which the digest written with it shows.
        QTest::newRow("force")
            << u"photo.jpg"_qs
            << Edition([](const TagEditorList& list) { list.forceValues(tags({u"IPTC:ObjectName"_qs, u"IPTC:Headline"_qs})); })
            << Expected{{u"IPTC:ObjectName"_qs, u"Café in Zürich"_qs}, {u"Photoshop:IPTCDigest"_qs, present},
                        {u"IPTC:Headline"_qs, QString()}};
        QTest::newRow("restore a stream")
            << u"photo.jpg"_qs
            << Edition([](const TagEditorList& list) {
                   // The altitude lives in the GPS block yet is restored with the EXIF stream, so
                   // the stream covers more than IFD0. The XMP title lies outside it and keeps the
                   // "X".
                   list.setValue(u"X"_qs, tags({u"IFD0:Make"_qs, u"GPS:GPSAltitude"_qs, u"XMP-dc:Title"_qs}));
                   list.restoreValues({TagStream::streamEXIF()});
               })
            << Expected{{u"IFD0:Make"_qs, u"Corvelle"_qs}, {u"GPS:GPSAltitude"_qs, u"408 m"_qs}, {u"XMP-dc:Title"_qs, u"X"_qs}};
        // The city and keywords go, but the coded character set must still read UTF8 afterwards:
        // clearing the stream treats it as a property of the block, not as a value.
        QTest::newRow("clear a stream")
            << u"photo.jpg"_qs << Edition([](const TagEditorList& list) { list.clearValues({TagStream::streamIPTC()}); })
            << Expected{{u"IPTC:City"_qs, QString()}, {u"IPTC:Keywords"_qs, QString()}, {u"IPTC:CodedCharacterSet"_qs, u"UTF8"_qs},
                        {u"IFD0:Make"_qs, u"Corvelle"_qs}, {u"XMP-photoshop:City"_qs, u"Zürich"_qs}};
        // A stream can also be named by a single group. Here just the GPS block is emptied, and
        // tags in IFD0 and ExifIFD remain although they are EXIF too.
        QTest::newRow("clear a block")
            << u"photo.jpg"_qs << Edition([](const TagEditorList& list) { list.clearValues({TagStream(u"GPS"_qs)}); })
            << Expected{{u"GPS:GPSLatitude"_qs, QString()}, {u"GPS:GPSVersionID"_qs, QString()}, {u"IFD0:Make"_qs, u"Corvelle"_qs},
                        {u"ExifIFD:DateTimeOriginal"_qs, u"2022:07:14 18:45:12"_qs}};
        QTest::newRow("clear a stream with an added tag")
            << u"photo.jpg"_qs
            << Edition([](const TagEditorList& list) {
                   // The creator is staged moments before the clear, so the clear has to look at
                   // pending edits as well as at the tags the file holds.
                   list.setValue(u"Added"_qs, tag(u"XMP-dc:Creator"_qs));
                   list.clearValues({TagStream::streamXMP()});
               })
            << Expected{{u"XMP-dc:Title"_qs, QString()}, {u"XMP-iptcExt:LocationCreatedCity"_qs, QString()},
                        {u"XMP-dc:Creator"_qs, QString()}, {u"IPTC:City"_qs, u"Zürich"_qs}};
        // Movie dates cannot be deleted, only zeroed: clearing leaves them.
        QTest::newRow("clear QuickTime")
            << u"movie.mp4"_qs << Edition([](const TagEditorList& list) { list.clearValues({TagStream::streamQuickTime()}); })
            << Expected{{u"ItemList:Title"_qs, QString()}, {u"Keys:Title"_qs, QString()}, {u"UserData:Title"_qs, QString()},
                        {u"Keys:GPSCoordinates"_qs, QString()}, {u"QuickTime:CreateDate"_qs, u"2024:05:01 10:00:00"_qs}};
        QTest::newRow("restore QuickTime")
            << u"movie.mp4"_qs
            << Edition([](const TagEditorList& list) {
                   list.setValue(u"X"_qs, tags({u"ItemList:Title"_qs, u"Keys:Title"_qs, u"ItemList:Genre"_qs}));
                   list.restoreValues({TagStream::streamQuickTime()});
                   // An edit made after the restore counts again: the genre goes from "X" back to
                   // its old state and ends as "Y".
                   list.setValue(u"Y"_qs, tag(u"ItemList:Genre"_qs));
               })
            << Expected{{u"ItemList:Title"_qs, u"Eiffel Tower at Dusk"_qs}, {u"Keys:Title"_qs, u"Keys title"_qs},
                        {u"ItemList:Genre"_qs, u"Y"_qs}};
    }

    // Runs one row through the full path: stage the edition in a task, save, then read the file
    // with ExifTool. The checks in between tell a failed edition from a failed save.
    void operations()
    {
        QFETCH(QString, fixture);
        QFETCH(Edition, edition);
        QFETCH(Expected, expected);

        const QList<EditorPtr> editors = open({fixture});
        const TagEditorList list(editors);
        const auto task = test::runEdition([list, edition] { edition(list); });
        QVERIFY2(task->messages().isEmpty(), qPrintable(messagesOf(*task)));
        // Without this a row whose edition did nothing could still pass where its expectations
        // match the untouched fixture.
        QVERIFY(editors.first()->hasEdits());

        // Asks for the IPTC digest to be written even where the file has none yet; the "force" row
        // relies on finding it.
        save(editors, IPTCDigestUpdate::update);
        QVERIFY(!editors.first()->hasEdits());
        const QString wrong = mismatches(paths_.first(), expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Copy the IPTC of one file, edited in memory, and paste it into two others.
    void copyAndPaste_data()
    {
        QTest::addColumn<bool>("clearOther");
        QTest::addColumn<Expected>("expected");

        // Holds in both modes. "Bern" is the source's unsaved edit, while the XMP city stays
        // "Zürich" because just the IPTC stream is copied.
        const Expected common{{u"IPTC:City"_qs, u"Bern"_qs},
                              {u"IPTC:Keywords"_qs, u"café|Zürich|lake, evening"_qs},
                              {u"IPTC:Caption-Abstract"_qs, u"Café – Zürich"_qs},
                              {u"IPTC:CodedCharacterSet"_qs, u"UTF8"_qs},
                              {u"IFD0:Make"_qs, u"Corvelle"_qs},
                              {u"XMP-photoshop:City"_qs, u"Zürich"_qs}};
        // A merge leaves alone what the pasteboard doesn't hold. The source cleared its object
        // name, so the targets keep theirs, and the sub-location staged on the first target
        // survives.
        Expected merged = common;
        merged.insert(u"IPTC:ObjectName"_qs, u"Café in Zürich"_qs);
        merged.insert(u"IPTC:Sub-location"_qs, u"Extra"_qs);
        Expected cleared = common;
        // With clearOther set, IPTC tags missing from the pasteboard are removed from the targets,
        // whether they came from the file or from a pending edit.
        cleared.insert(u"IPTC:ObjectName"_qs, QString());
        cleared.insert(u"IPTC:Sub-location"_qs, QString());

        QTest::newRow("merge") << false << merged;
        QTest::newRow("clear other tags") << true << cleared;
    }

    void copyAndPaste()
    {
        QFETCH(bool, clearOther);
        QFETCH(Expected, expected);

        const QList<EditorPtr> editors = open({u"photo.jpg"_qs, u"photo.jpg"_qs, u"photo.jpg"_qs});
        const TagEditorList source{editors[0]};
        const TagEditorList targets{editors[1], editors[2]};
        test::runEdition([source, targets] {
            source.setValue(u"Bern"_qs, tag(u"IPTC:City"_qs));
            source.setValue(TagValueClear, tag(u"IPTC:ObjectName"_qs));
            // Staged on the first target alone, so the two targets differ before the paste and the
            // checks below must treat them apart.
            TagEditorList{targets.editors().first()}.setValue(u"Extra"_qs, tag(u"IPTC:Sub-location"_qs));
        });
        // Runs as a second edition, after the staging has finished, so it copies the edited "Bern"
        // and not the file's "Zürich".
        test::runEdition([source] { source.copyTags({TagStream::streamIPTC()}); });

        const TagPasteboard::CopiedTags copied = TagPasteboard::shared().copiedTags();
        QCOMPARE(copied.value(tag(u"IPTC:City"_qs)), u"Bern"_qs);
        // A cleared tag has no entry at all on the pasteboard, which is what lets a merge keep the
        // target's own value.
        QVERIFY(!copied.contains(tag(u"IPTC:ObjectName"_qs)));
        // A list travels as one value and must split back into its original items; the comma
        // inside "lake, evening" must not create a fourth.
        QCOMPARE(TagEditorList::copiedItems(copied.value(tag(u"IPTC:Keywords"_qs))),
                 QStringList({u"café"_qs, u"Zürich"_qs, u"lake, evening"_qs}));
        // The character set is the file's, not a value to carry over.
        QVERIFY(!copied.contains(tag(u"IPTC:CodedCharacterSet"_qs)));

        const auto paste = test::runEdition([targets, clearOther] { targets.pasteTags(clearOther); });
        QVERIFY2(paste->messages().isEmpty(), qPrintable(messagesOf(*paste)));

        save(editors);
        for (int i : {1, 2}) {
            Expected forFile = expected;
            // The merge expectation includes "Extra", which the second target was never given. In
            // the clearing mode the tag is already expected absent for both.
            if (i == 2 && !clearOther)
                forFile.insert(u"IPTC:Sub-location"_qs, QString());
            const QString wrong = mismatches(paths_[i], forFile);
            QVERIFY2(wrong.isEmpty(), qPrintable(paths_[i] + u":\n"_qs + wrong));
        }
        const QString wrong = mismatches(paths_[0], {{u"IPTC:City"_qs, u"Bern"_qs}, {u"IPTC:ObjectName"_qs, QString()}});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Three files holding different values, edited as one list.
    void mixedValues()
    {
        // Gives each copy its own state before it is opened: the first keeps the fixture's values,
        // the second has another make and city, and the third has no make and another model. An
        // argument ending in "=" deletes the tag.
        const QList<EditorPtr> editors = open({u"photo.jpg"_qs, u"photo.jpg"_qs, u"photo.jpg"_qs}, [](int index, const QString& path) {
            if (index == 1)
                runExifTool({u"-overwrite_original"_qs, u"-IFD0:Make=Brand B"_qs, u"-IPTC:City=Basel"_qs, path});
            if (index == 2)
                runExifTool({u"-overwrite_original"_qs, u"-IFD0:Make="_qs, u"-IFD0:Model=Cam C"_qs, path});
        });
        const TagEditorList all(editors);
        const TagName make = tag(u"IFD0:Make"_qs);
        const TagName model = tag(u"IFD0:Model"_qs);

        // Values come in the order of the files, and a file without the tag contributes an empty
        // entry instead of being skipped.
        QCOMPARE(all.currentOrEmptyValues(make), QStringList({u"Corvelle"_qs, u"Brand B"_qs, QString()}));
        // One file with the tag is enough: the third has no make and the answer is still true.
        QVERIFY(all.haveWrittenValues({make}));
        QVERIFY(!TagEditorList{editors[2]}.haveWrittenValues({make, tag(u"IPTC:Headline"_qs)}));

        // Each tag is copied from the first file that has it.
        test::runEdition([list = TagEditorList{editors[2], editors[1], editors[0]}, make, model] {
            // The list runs backwards, third file first. The make is missing there and comes from
            // the second, "Brand B"; the model is the third's "Cam C"; the city is the third's
            // "Zürich", found before the second's "Basel" is reached.
            list.copyTags(QList<TagName>{make, model, tag(u"IPTC:City"_qs), tag(u"IFD1:ThumbnailImage"_qs)});
        });
        const TagPasteboard::CopiedTags copied = TagPasteboard::shared().copiedTags();
        QCOMPARE(copied.value(make), u"Brand B"_qs);
        QCOMPARE(copied.value(model), u"Cam C"_qs);
        QCOMPARE(copied.value(tag(u"IPTC:City"_qs)), u"Zürich"_qs);
        // Binary data is left in the file, never copied as its placeholder text.
        QVERIFY(!copied.contains(tag(u"IFD1:ThumbnailImage"_qs)));

        test::runEdition([all, make] {
            all.forceValues({make});
            all.setValue(u"Shared caption"_qs, tag(u"IPTC:Caption-Abstract"_qs));
            all.setValue(TagValueClear, QList<TagName>{tag(u"IPTC:City"_qs)});
        });
        QVERIFY(editors[0]->edit(make)->forced);
        QVERIFY(editors[1]->edit(make)->forced);
        // Forcing writes an existing value again. The third file has no make, so there is nothing
        // to force and no edit appears.
        QVERIFY(!editors[2]->isEdited(make));
        // A staged deletion is still something to restore.
        QVERIFY(TagEditorList{editors[2]}.haveWrittenValues({tag(u"IPTC:City"_qs)}));

        save(editors);
        const QList<Expected> expected = {
            {{u"IFD0:Make"_qs, u"Corvelle"_qs}, {u"IFD0:Model"_qs, u"Fixture Cam"_qs}},
            {{u"IFD0:Make"_qs, u"Brand B"_qs}, {u"IFD0:Model"_qs, u"Fixture Cam"_qs}},
            {{u"IFD0:Make"_qs, QString()}, {u"IFD0:Model"_qs, u"Cam C"_qs}},
        };
        for (int i = 0; i < 3; ++i) {
            Expected forFile = expected[i];
            forFile.insert(u"IPTC:Caption-Abstract"_qs, u"Shared caption"_qs);
            forFile.insert(u"IPTC:City"_qs, QString());
            const QString wrong = mismatches(paths_[i], forFile);
            QVERIFY2(wrong.isEmpty(), qPrintable(paths_[i] + u":\n"_qs + wrong));
        }

        // Restoring goes back to each file's own value.
        test::runEdition([all, model] {
            // The save has already happened, so the restore returns to the values saved in each
            // file.
            all.setValue(u"Temp"_qs, model);
            all.setValue(TagValueRestore, model);
        });
        // Three files but two entries: the first two share "Fixture Cam", and equal values are
        // listed once.
        QCOMPARE(all.currentOrEmptyValues(model), QStringList({u"Fixture Cam"_qs, u"Cam C"_qs}));
        for (const EditorPtr& editor : editors)
            QVERIFY(!editor->hasEdits());
    }

    // The direct paste of the location actions: at once, on the main thread, one flush.
    void pasteTagNamesDirectly()
    {
        // The second file starts with another city in IPTC and XMP and with no IPTC country, so
        // the paste has one value to replace and one to add.
        const QList<EditorPtr> editors = open({u"photo.jpg"_qs, u"photo.jpg"_qs}, [](int index, const QString& path) {
            if (index == 1)
                runExifTool({u"-overwrite_original"_qs, u"-IPTC:City=Genève"_qs, u"-IPTC:Country-PrimaryLocationName="_qs,
                             u"-XMP-photoshop:City=Genève"_qs, path});
        });
        const TagEditorList target{editors[1]};

        // Created before the copy, so it would also catch a flush caused by copying.
        test::FlushRecorder flushes;
        test::runEdition([source = TagEditorList{editors[0]}] { source.copyTags(LocationTagNames::locationTagNames()); });
        QVERIFY(flushes.editions().isEmpty()); // copying changes no editor

        // The pasteboard holds all location tags, but the names given here limit the paste to
        // IPTC. The XMP city therefore stays "Genève".
        target.pasteTags(LocationTagNames::iptcLocationTagNames());
        QCOMPARE(editors[1]->currentValue(tag(u"IPTC:City"_qs)), u"Zürich"_qs);
        QCOMPARE(editors[1]->currentValue(tag(u"IPTC:Country-PrimaryLocationName"_qs)), u"Switzerland"_qs);
        QCOMPARE(editors[1]->currentValue(tag(u"XMP-photoshop:City"_qs)), u"Genève"_qs);
        QCOMPARE(flushes.editions().size(), 1);
        QVERIFY(flushes.allWell());
        QCOMPARE(flushes.editions().first().tagNames(editors),
                 tags({u"IPTC:City"_qs, u"IPTC:Country-PrimaryLocationName"_qs}));

        // With nothing copied the paste changes nothing.
        TagPasteboard::shared().setCopiedTags({});
        const QList<TagEdit> before = editors[1]->edits();
        target.pasteTags(LocationTagNames::locationTagNames());
        QCOMPARE(editors[1]->edits(), before);
        // Still the one flush from the first paste: a paste that changes nothing must not add an
        // entry to the history.
        QCOMPARE(flushes.editions().size(), 1);

        save({editors[1]});
        const QString wrong = mismatches(paths_[1], {{u"IPTC:City"_qs, u"Zürich"_qs},
                                                     {u"IPTC:Country-PrimaryLocationName"_qs, u"Switzerland"_qs},
                                                     {u"XMP-photoshop:City"_qs, u"Genève"_qs}});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A paste queued after a copy pastes what that copy copied, never what the pasteboard held
    // when the paste was asked for; the same holds for a direct paste asked while the copy waits.
    // A cut (copy, then clear) copies the values before they are cleared.
    void pasteFollowsQueuedCopy()
    {
        const QList<EditorPtr> editors = open({u"photo.jpg"_qs, u"photo.jpg"_qs, u"photo.jpg"_qs});
        const TagName make = tag(u"IFD0:Make"_qs);
        const TagEditorList source{editors[0]};
        // "Fresh" is staged on the source and "Stale" put on the pasteboard, so the value that
        // lands in a target tells which of the two was pasted.
        test::runEdition([source, make] { source.setValue(u"Fresh"_qs, make); });
        TagPasteboard::shared().setCopiedTags({{make, u"Stale"_qs}});

        // Holds the task thread so that the tasks below pile up behind it. Waiting until it is
        // held makes sure none of them starts before all have been queued.
        auto gate = std::make_shared<test::GateTask>();
        TaskManager::shared().add(gate);
        gate->waitUntilHeld();
        // A failed check must not leave the task thread held.
        const auto release = qScopeGuard([gate] { gate->open(); });
        TaskManager::shared().add(std::make_shared<EditionTask>([source, make] { source.copyTags(QList<TagName>{make}); }));
        TaskManager::shared().add(std::make_shared<EditionTask>([target = TagEditorList{editors[1]}] { target.pasteTags(false); }));
        // Asked on the main thread while the copy is still waiting. The paste must wait as well,
        // which the unchanged "Corvelle" on the next line shows.
        TagEditorList{editors[2]}.pasteTags(QList<TagName>{make});
        QCOMPARE(editors[2]->currentValue(make), u"Corvelle"_qs);
        // This copy and the clear after it form a cut. It also replaces the pasteboard's content
        // later on, so the two pastes of the make must use what the first copy left.
        TaskManager::shared().add(std::make_shared<EditionTask>([source] { source.copyTags(LocationTagNames::locationTagNames()); }));
        TaskManager::shared().add(std::make_shared<EditionTask>([source] {
            source.setValue(TagValueClear, LocationTagNames::locationTagNames());
        }));
        // The scope guard calls open() once more on leaving the test, so the gate has to accept
        // being opened twice.
        gate->open();
        test::waitForSharedTasks();

        QCOMPARE(editors[1]->currentValue(make), u"Fresh"_qs);
        QCOMPARE(editors[2]->currentValue(make), u"Fresh"_qs);
        const TagPasteboard::CopiedTags copied = TagPasteboard::shared().copiedTags();
        // A position goes in decimal degrees as stored, to be written back to the same point.
        QCOMPARE(copied.value(tag(u"GPS:GPSLatitude"_qs)).value_or(u"(none)"_qs), u"47.3769"_qs);
        // value_or makes a missing entry show up as "(none)" in the failure text.
        QCOMPARE(copied.value(tag(u"IPTC:City"_qs)).value_or(u"(none)"_qs), u"Zürich"_qs);
        QVERIFY(!editors[0]->currentValue(tag(u"GPS:GPSLatitude"_qs)));
        QVERIFY(!editors[0]->currentValue(tag(u"IPTC:City"_qs)));

        save(editors);
        for (int i : {1, 2}) {
            const QString wrong = mismatches(paths_[i], {{u"IFD0:Make"_qs, u"Fresh"_qs}});
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        const QString wrong = mismatches(paths_[0], {{u"IFD0:Make"_qs, u"Fresh"_qs}, {u"GPS:GPSLatitude"_qs, QString()},
                                                     {u"XMP-photoshop:City"_qs, QString()}, {u"IFD0:Model"_qs, u"Fixture Cam"_qs}});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

private:
    // Opens copies of the fixtures (prepared by `prepare` before opening), in order.
    QList<EditorPtr> open(const QStringList& fixtures, const std::function<void(int, const QString&)>& prepare = {})
    {
        // The index goes into the copy's name, so one fixture can be opened several times: a third
        // "photo.jpg" becomes "file2.jpg". The extension is whatever follows the last dot.
        for (int i = 0; i < fixtures.size(); ++i) {
            const QString name = QStringLiteral("file%1.%2").arg(i).arg(fixtures[i].section(QLatin1Char('.'), -1));
            paths_.append(test::copyFixture(QDir(dir_->path()), fixtures[i], name));
            // Has to run before the import, so that the editors load the changes as the file's own
            // values and not as edits.
            if (prepare)
                prepare(i, paths_.last());
        }
        const auto task = test::importFiles(paths_, &pool_);
        // Tests index the returned editors without checking, so a missing one ends the program
        // here.
        if (!task->messages().isEmpty() || task->editors().size() != fixtures.size())
            qFatal("could not open the fixtures: %s", qPrintable(messagesOf(*task)));
        return task->editors();
    }

    // Writes the pending edits of the given editors and expects no message from the task. By
    // default an IPTC digest is refreshed just where the file already has one.
    void save(const QList<EditorPtr>& editors, IPTCDigestUpdate digest = IPTCDigestUpdate::updateIfExists)
    {
        SaveTagEditorsTask::Settings settings;
        settings.editors = editors;
        settings.iptcDigestUpdate = digest;
        settings.pool = &pool_;
        auto task = std::make_shared<SaveTagEditorsTask>(settings);
        test::runTask(task);
        QVERIFY2(task->messages().isEmpty(), qPrintable(messagesOf(*task)));
    }

    // Lent by address to the imports and the saves, so it belongs to the test object and outlives
    // each single test.
    ostrak::ExifToolPool pool_{2};
    std::unique_ptr<QTemporaryDir> dir_;
    // Entry i is the path of the i-th editor returned by open(); the read-backs depend on that.
    QStringList paths_;
};

// Supplies a main() with an event loop but no GUI. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TagEditorListTest)
#include "TagEditorListTest.moc"
