/*
 * Compares what the tag editors hold with what ExifTool itself prints, then checks how edits are
 * staged, refused, announced and kept over a reload. One import at the start reads copies of the
 * fixtures into editors that the tests share. Tests that edit build their own TagEditor, over the
 * storage of a shared one or over values made in memory, so the shared editors stay unedited and
 * the tests do not depend on their order. Storage is what the file held; edits lie over it until a
 * reload brings new storage.
 */
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorSignals.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagRecordSet.h"

#include "TagEditorTestSupport.h"

#include "support/DropEdits.h"

#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>

using namespace halvex;
using ostrak::TagName;

namespace {

// The last part of the raw name is the tag and all before it the group: "Track1:Copy2:HandlerType"
// has the group "Track1:Copy2".
TagName tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

// ExifTool's JSON writes number-like values bare: compare those by number.
bool sameValue(const QJsonValue& json, const QString& text)
{
    // Compared as text, "1.50" would differ from a bare 1.5; as numbers they are equal.
    if (json.isDouble())
        return text.toDouble() == json.toDouble();
    if (json.isBool())
        return text.compare(json.toBool() ? QLatin1String("true") : QLatin1String("false"), Qt::CaseInsensitive) == 0;
    return json.toString() == text;
}

// A list matches item by item and in order. A single JSON value demands an empty item list, so an
// editor that splits one text into items fails even when the joined text is right.
bool sameValues(const QJsonValue& json, const QString& text, const QStringList& items)
{
    if (!json.isArray())
        return items.isEmpty() && sameValue(json, text);
    const QJsonArray array = json.toArray();
    if (array.size() != items.size())
        return false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!sameValue(array.at(i), items.at(i)))
            return false;
    }
    return true;
}

// Makes storage without a file: the path need not exist, and its .mov extension is enough to give
// the editor a movie's kind. Tags keep the order of the list, which tests of tagNames() rely on.
TagStorage storageOf(const QList<std::pair<QString, QString>>& values)
{
    TagStorage storage(TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/nowhere/clip.mov"))));
    for (const auto& [name, value] : values)
        storage.setValue(tag(name), TagValue(value));
    return storage;
}

} // namespace

class TagEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the data functions, which need paths_ filled. The time zone is set ahead
    // of the import because a process keeps the environment it was started with.
    void initTestCase()
    {
        // Dates print in local time; ExifTool processes inherit this.
        qputenv("TZ", "UTC");
        QVERIFY(dir_.isValid());
        const QDir dir(dir_.path());
        // The order is part of the tests: valuesEqualExifTool takes path and editor by the same
        // index, and fileTypeFollowsTheSource uses index 3 as the photo. The last name has spaces,
        // a dash and a non-ASCII letter to try how paths reach ExifTool.
        for (const QString& name : {QStringLiteral("movie.mp4"), QStringLiteral("movie.mov"), QStringLiteral("audio.m4a"),
                                    QStringLiteral("photo.jpg"), QStringLiteral("sidecar.xmp"),
                                    QStringLiteral("odd name -é.jpg")})
            paths_.append(test::copyFixture(dir, name));
        task_ = test::importFiles(paths_, &pool_);
        QVERIFY(task_->messages().isEmpty());
        QCOMPARE(task_->editors().size(), paths_.size());
    }

    // Every tag ExifTool prints is in the editor with the same printed and numeric value, in
    // the same order, repeated tags included.
    void valuesEqualExifTool_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < paths_.size(); ++i)
            QTest::newRow(qPrintable(QFileInfo(paths_[i]).fileName())) << i;
    }

    // Rebuilds the editor's names from ExifTool's keys in two passes. The first finds the lowest
    // copy of each group and name, the second gives that copy the plain name and leaves the copy
    // number in the others. One pass would not do, since a lower copy may come after a higher one.
    void valuesEqualExifTool()
    {
        QFETCH(int, index);
        const auto editor = task_->editors().at(index);
        QCOMPARE(editor->source().url().toLocalFile(), paths_[index]);
        const test::ExifToolReading reading = test::exifToolReading(paths_[index]);

        // ExifTool's "Group:CopyN:Name" keys: the lowest copy of a group and name is "Group:Name".
        QHash<TagName, QString> lowestCopy;
        for (const QString& key : reading.keys) {
            const QStringList parts = key.split(QLatin1Char(':'));
            // A key of three parts has its copy in the middle. An empty copy means the key had no
            // number, which ranks below every numbered one; otherwise the digits after "Copy" are
            // compared as numbers, so Copy10 ranks above Copy9.
            const QString copy = parts.size() == 3 ? parts.at(1) : QString();
            const TagName plain(parts.first(), parts.last());
            if (parts.size() > 1 && (!lowestCopy.contains(plain) || copy.isEmpty()
                                     || (!lowestCopy[plain].isEmpty() && copy.mid(4).toInt() < lowestCopy[plain].mid(4).toInt())))
                lowestCopy.insert(plain, copy);
        }
        QList<TagName> expected;
        QHash<TagName, QString> keyOf;
        for (const QString& key : reading.keys) {
            const QStringList parts = key.split(QLatin1Char(':'));
            // A key without a group, such as SourceFile, is no tag.
            if (parts.size() < 2)
                continue;
            const QString copy = parts.size() == 3 ? parts.at(1) : QString();
            TagName name(parts.first(), parts.last());
            // With Copy2 and Copy3 of a tag and no unnumbered key, Copy2 takes the plain name and
            // Copy3 keeps its number in the group. With an unnumbered key, both keep theirs.
            if (lowestCopy.value(name) != copy)
                name = TagName(parts.first() + QLatin1Char(':') + copy, parts.last());
            // The editor's name may have lost the copy number, so the way back to the JSON entry
            // has to be kept.
            keyOf.insert(name, key);
            expected.append(name);
        }
        // The one entry left out is SourceFile. The sizes would also differ if ExifTool gave the
        // same key twice, as the JSON object holds it once.
        QCOMPARE(expected.size(), reading.json.size() - 1);
        // Compares the order as well as the names.
        QCOMPARE(editor->tagNames(), expected);

        for (const TagName& name : editor->tagNames()) {
            // Reading a file moves its access time.
            if (name.rawValue() == QLatin1String("System:FileAccessDate"))
                continue;
            const QJsonObject entry = reading.json.value(keyOf.value(name)).toObject();
            const auto value = editor->originalValue(name);
            QVERIFY(value);
            const QJsonValue val = entry.value(QStringLiteral("val"));
            // For structures, alone or in a list, just the kind is checked, not the fields.
            if (val.isObject() || (val.isArray() && val.toArray().first().isObject())) {
                QVERIFY2(value->isStructure(), qPrintable(name.rawValue()));
                continue;
            }
            // A movie date never set is zero seconds from 1904: read in UTC, ExifTool gives the
            // epoch itself, the editor the zeros ExifTool uses for no date.
            if (val == QJsonValue(QStringLiteral("1904:01:01 00:00:00+00:00"))
                && (name.group() == QLatin1String("QuickTime") || name.group().startsWith(QLatin1String("Track")))) {
                QCOMPARE(value->text(), QStringLiteral("0000:00:00 00:00:00"));
                continue;
            }
            QVERIFY2(sameValues(entry.value(QStringLiteral("val")), value->text(), value->items()),
                     qPrintable(name.rawValue() + QStringLiteral(": ") + value->text()));
            // ExifTool adds "num" where the numeric value differs from the printed one, as with an
            // orientation printed in words and stored as 6. Without it, the printed value serves
            // for both.
            const QJsonValue numeric = entry.contains(QStringLiteral("num")) ? entry.value(QStringLiteral("num"))
                                                                             : entry.value(QStringLiteral("val"));
            QVERIFY2(sameValues(numeric, value->numericText(), value->numericItems()),
                     qPrintable(name.rawValue() + QStringLiteral(" numeric: ") + value->numericText()));
            QCOMPARE(editor->currentValue(name), value->text());
            QCOMPARE(editor->tagItem(name).tagName(), name);
        }
        // An import stages nothing, so the original tags are all the tags.
        QCOMPARE(editor->originalTags(), expected);
        QVERIFY(!editor->hasEdits());
        QVERIFY(editor->editedTags().isEmpty());
    }

    void repeatedTagsAreDistinct()
    {
        const auto movie = editorNamed(QStringLiteral("movie.mov"));
        const QList<TagName> names = movie->tagNames();
        // Names serve as keys for values and edits, so two tags under one name would hide each
        // other.
        QCOMPARE(QSet<TagName>(names.begin(), names.end()).size(), names.size());
        const TagName first = tag(QStringLiteral("Track1:HandlerType"));
        const TagName copy = tag(QStringLiteral("Track1:Copy2:HandlerType"));
        QCOMPARE(movie->currentValue(first), QStringLiteral("Video Track"));
        QCOMPARE(movie->currentValue(copy), QStringLiteral("URL"));
        QVERIFY(names.contains(first));
        QVERIFY(names.contains(copy));
        QCOMPARE(copy.group(), QStringLiteral("Track1:Copy2"));
        QVERIFY(movie->currentValue(first) != movie->currentValue(copy));
        // The item of a copy is the database's item for the tag, under the copy's name.
        QVERIFY(!movie->tagItem(copy).isFallback());
        QCOMPARE(movie->tagItem(copy).tagName(), copy);
        // A name the database does not know still gets an item, marked as a fallback, so callers
        // need not handle a missing one.
        QVERIFY(movie->tagItem(tag(QStringLiteral("Keys:NoSuchTagAnywhere"))).isFallback());
        // Whatever other groups hold a Title, the ItemList one keeps its plain name.
        QCOMPARE(editorNamed(QStringLiteral("movie.mp4"))->currentValue(tag(QStringLiteral("ItemList:Title"))),
                 QStringLiteral("Eiffel Tower at Dusk"));
    }

    void binaryValuesOnDemand_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("tagName");
        // The tag name without its group, as exifToolBinary asks for it.
        QTest::addColumn<QString>("exifToolTag");
        QTest::newRow("cover art") << "audio.m4a" << "ItemList:CoverArt" << "CoverArt";
        QTest::newRow("thumbnail") << "photo.jpg" << "IFD1:ThumbnailImage" << "ThumbnailImage";
    }

    void binaryValuesOnDemand()
    {
        QFETCH(QString, file);
        QFETCH(QString, tagName);
        QFETCH(QString, exifToolTag);
        // The test removes its file, so it works on a copy under a name of its own and leaves the
        // shared fixtures in place.
        const QString path = test::copyFixture(QDir(dir_.path()), file, QStringLiteral("binary-") + file);
        const auto task = test::importFiles({path}, &pool_);
        QCOMPARE(task->editors().size(), 1);
        const auto editor = task->editors().front();

        const auto stored = editor->originalValue(tag(tagName));
        QVERIFY(stored && stored->isBinary());
        const QByteArray expected = test::exifToolBinary(path, exifToolTag);
        // The size is known from the import, before the bytes have been asked for.
        QCOMPARE(stored->binarySize(), expected.size());
        ostrak::ExifToolMessage error;
        QCOMPARE(editor->binaryValue(tag(tagName), &error), expected);
        QVERIFY(error.isEmpty());
        // Kept once read: the file is not asked again.
        QVERIFY(QFile::remove(path));
        QCOMPARE(editor->binaryValue(tag(tagName), &error), expected);
        QVERIFY(error.isEmpty());
        // Empty bytes alone do not say why there are none; the message tells a failure from a
        // value.
        QVERIFY(editor->binaryValue(tag(QStringLiteral("IFD1:PreviewImage")), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void listItemsStayApart()
    {
        const auto photo = editorNamed(QStringLiteral("photo.jpg"));
        const TagName keywords = tag(QStringLiteral("IPTC:Keywords"));
        // The comma inside the last item is the point: the joined text reads like four keywords,
        // so the items cannot be won back by splitting it.
        const QStringList stored{QStringLiteral("café"), QStringLiteral("Zürich"), QStringLiteral("lake, evening")};
        QCOMPARE(photo->currentValues(keywords), stored);
        QCOMPARE(photo->currentValue(keywords), QStringLiteral("café, Zürich, lake, evening"));
        QCOMPARE(photo->currentValues(tag(QStringLiteral("XMP-dc:Subject"))), stored);
        // A movie's keywords are one text.
        QCOMPARE(editorNamed(QStringLiteral("movie.mp4"))->currentValues(tag(QStringLiteral("Keys:Keywords"))),
                 QStringList{QStringLiteral("Paris, tower, dusk")});

        TagEditor editor(photo->storage());
        const QStringList edited{QStringLiteral("one, two"), QStringLiteral("three")};
        // "one, two" must stay one item in the editor and in the edit handed to a save.
        QVERIFY(editor.setValues(edited, keywords));
        QCOMPARE(editor.currentValues(keywords), edited);
        QCOMPARE(editor.edit(keywords)->values, edited);
        // A list equal to the stored one takes the edit away, just as a single value does.
        QVERIFY(editor.setValues(stored, keywords));
        QVERIFY(!editor.hasEdits());
    }

    void orientation_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("prefersQuicktime");
        // Both numbers are EXIF orientations, also for the movie track: movie.mov, turned by 90,
        // gives 6. A family the file does not hold gives 1.
        QTest::addColumn<int>("exif");
        QTest::addColumn<int>("quicktime");
        QTest::newRow("rotated movie") << "movie.mov" << true << 1 << 6;
        QTest::newRow("upright movie") << "movie.mp4" << true << 1 << 1;
        QTest::newRow("rotated photo") << "photo.jpg" << false << 6 << 1;
        QTest::newRow("audio") << "audio.m4a" << false << 1 << 1;
    }

    void orientation()
    {
        QFETCH(QString, file);
        const auto editor = editorNamed(file);
        QTEST(editor->prefersQuicktime(), "prefersQuicktime");
        QTEST(editor->originalExifOrientationValue(), "exif");
        QTEST(editor->originalQuicktimeOrientationValue(), "quicktime");
    }

    void stagedEdits()
    {
        TagEditor editor(storageOf({{"Keys:Title", "Old"}, {"Keys:Artist", "Someone"}}));
        const TagName title = tag(QStringLiteral("Keys:Title"));
        const TagName artist = tag(QStringLiteral("Keys:Artist"));
        const TagName added = tag(QStringLiteral("UserData:Title"));

        // The return value says whether the staged state changed, so setting the same text again
        // returns false.
        QVERIFY(editor.setValue(QStringLiteral("New"), title));
        QVERIFY(!editor.setValue(QStringLiteral("New"), title));
        QVERIFY(editor.setValue(QStringLiteral("Added"), added));
        QVERIFY(editor.clearValue(artist));
        QVERIFY(editor.hasEdits());
        QCOMPARE(editor.currentValue(title), QStringLiteral("New"));
        QCOMPARE(editor.originalValue(title)->text(), QStringLiteral("Old"));
        QCOMPARE(editor.currentValue(artist), std::nullopt);
        QVERIFY(editor.edit(artist)->isDeletion());
        // The three lists differ on purpose. tagNames() gives stored tags first, including one
        // staged for deletion, then added ones; originalTags() leaves out the added ones;
        // editedTags() follows the order of staging.
        QCOMPARE(editor.tagNames(), (QList<TagName>{title, artist, added}));
        QCOMPARE(editor.originalTags(), (QList<TagName>{title, artist}));
        QCOMPARE(editor.editedTags(), (QList<TagName>{title, added, artist}));
        // Edits never reach the storage, which is why tests can build several editors on one
        // storage.
        QCOMPARE(editor.storage().currentValue(title), QStringLiteral("Old"));

        // Back to the stored value, or deleting an absent tag: nothing left to write.
        QVERIFY(editor.setValue(QStringLiteral("Old"), title));
        QVERIFY(!editor.isEdited(title));
        QVERIFY(!editor.clearValue(tag(QStringLiteral("Keys:Absent"))));
        QVERIFY(editor.restoreValue(artist));
        // The first restore took the deletion away, so there is nothing left to restore.
        QVERIFY(!editor.restoreValue(artist));
        QCOMPARE(editor.currentValue(artist), QStringLiteral("Someone"));
        dropEdits(editor);
        QVERIFY(!editor.hasEdits());
        QCOMPARE(editor.tagNames(), (QList<TagName>{title, artist}));
    }

    // After a save, the written edits leave; edits staged while it ran stay.
    void reloadAfterSave()
    {
        TagEditor editor(storageOf({{"Keys:Title", "Old"}, {"Keys:Artist", "Someone"}}));
        const TagName title = tag(QStringLiteral("Keys:Title"));
        const TagName artist = tag(QStringLiteral("Keys:Artist"));
        const TagName comment = tag(QStringLiteral("Keys:Comment"));
        const TagName genre = tag(QStringLiteral("Keys:Genre"));
        editor.setValue(QStringLiteral("Saved title"), title);
        editor.clearValue(artist);
        editor.setValue(QStringLiteral("Drama"), genre);
        // Stands for the edits a save takes with it. What follows happens while that save runs.
        const QList<TagEdit> written = editor.edits();

        editor.setValue(QStringLiteral("Newer title"), title);
        editor.setValue(QStringLiteral("Meanwhile"), comment);
        // Genre is restored after the save took it, so the file gets "Drama" all the same and the
        // editor must show it as a stored value.
        editor.restoreValue(genre);

        // An edit leaves if it is still the one written. The artist's deletion goes, while the
        // title stays because "Newer title" is not the "Saved title" that was written.
        editor.reload(storageOf({{"Keys:Title", "Saved title"}, {"Keys:Genre", "Drama"}}), written);
        QCOMPARE(editor.editedTags(), (QList<TagName>{title, comment}));
        QCOMPARE(editor.currentValue(title), QStringLiteral("Newer title"));
        QCOMPARE(editor.originalValue(title)->text(), QStringLiteral("Saved title"));
        QCOMPARE(editor.currentValue(artist), std::nullopt);
        QCOMPARE(editor.currentValue(genre), QStringLiteral("Drama"));

        // A reload without a save keeps every edit that still changes something.
        editor.reload(storageOf({{"Keys:Title", "Other"}, {"Keys:Comment", "Meanwhile"}}));
        // The comment's edit now equals the stored "Meanwhile" and goes by itself, although no
        // written edits were passed. "Newer title" still differs from "Other" and stays.
        QCOMPARE(editor.editedTags(), (QList<TagName>{title}));
    }

    void notifications()
    {
        ETTagEditor folder(TagStorage(TagStorageSource(QUrl::fromLocalFile(dir_.path()))));
        QVERIFY(folder.isFolder());
        QCOMPARE(folder.fileName(), QDir(dir_.path()).dirName());
        QStringList posted;
        // Makes a slot that notes a name in the order of arrival. The signals are shared by all
        // editors, so the slot passes over those sent for others.
        const auto record = [&](const QString& name) {
            return [&posted, &folder, name](const TagEditor* editor) {
                if (editor == &folder)
                    posted << name;
            };
        };
        const TagEditorSignals& editors = TagEditorSignals::shared();
        // Declared after the list and the folder that the slots refer to, so it is destroyed first
        // and cuts the connections while both still exist.
        QObject observer;
        QObject::connect(&editors, &TagEditorSignals::sourceChanged, &observer, record(QStringLiteral("source")));
        QObject::connect(&editors, &TagEditorSignals::recurseSubfoldersChanged, &observer, record(QStringLiteral("recurse")));
        QObject::connect(&editors, &TagEditorSignals::filePathFilterChanged, &observer, record(QStringLiteral("filter")));
        folder.setSource(folder.source());
        folder.setSource(TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/elsewhere"))));
        folder.setRecurseSubfolders(true);
        folder.setRecurseSubfolders(true);
        folder.setFilePathFilter(ostrak::ETPathFilter({QStringLiteral("*.mov")}));
        folder.setFilePathFilter(ostrak::ETPathFilter({QStringLiteral("*.mov")}));
        folder.setFilePathFilter(std::nullopt);
        // Setting an equal source, flag or filter again posts nothing. The two filter entries are
        // the first filter and its removal; the equal filter in between was built anew, so filters
        // compare by content.
        QCOMPARE(posted, (QStringList{"source", "recurse", "filter", "filter"}));
        QCOMPARE(folder.fileName(), QStringLiteral("elsewhere"));
        QVERIFY(folder.recurseSubfolders());
        QCOMPARE(folder.filePathFilter(), std::nullopt);

        // A folder's edits go to its files, whatever the folder holds itself.
        const TagName title = tag(QStringLiteral("Keys:Title"));
        // An editor on a single file returns false when asked to clear a tag it does not hold, as
        // stagedEdits shows. A folder cannot know what its files hold and has to stage the
        // deletion.
        QVERIFY(folder.clearValue(title));
        QVERIFY(folder.hasEdits());
    }

    // An edit that no save could write into the file is never staged, and the edition names it
    // with its reason; a deletion of what the file does not hold, or of a movie date never set, is
    // nothing to refuse.
    void editsNoSaveCouldWriteAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("tag");
        // A null value deletes the tag.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("staged");
        // A StagingRule::Refusal, or -1 for none.
        QTest::addColumn<int>("refusal");
        // Rows with staged false and no refusal are deletions with nothing to delete: no edit and
        // no complaint.
        const int none = -1;
        const int fileNotWritable = int(StagingRule::Refusal::fileNotWritable);
        const int tagNotWritable = int(StagingRule::Refusal::tagNotWritable);
        const int notHeld = int(StagingRule::Refusal::notHeld);
        // The same JFIF tag is taken for a photo further down, so it is the pairing of file and
        // tag that is refused, not the tag.
        QTest::newRow("a photo's JFIF header into a movie") << "movie.mov" << "JFIF:XResolution" << "96" << false << notHeld;
        QTest::newRow("a photo's JFIF header into a song") << "audio.m4a" << "JFIF:ResolutionUnit" << "cm" << false << notHeld;
        QTest::newRow("EXIF into a sidecar") << "sidecar.xmp" << "IFD0:Make" << "Maker" << false << notHeld;
        QTest::newRow("XMP into a movie") << "movie.mov" << "XMP-dc:Title" << "Titre" << true << none;
        QTest::newRow("the JFIF header of a photo") << "photo.jpg" << "JFIF:XResolution" << "96" << true << none;
        QTest::newRow("a movie's major brand cleared") << "movie.mp4" << "QuickTime:MajorBrand" << QString() << false
                                                       << tagNotWritable;
        QTest::newRow("a tag ExifTool does not know") << "movie.mp4" << "Nowhere:Nothing" << "x" << false << tagNotWritable;
        QTest::newRow("a title named without its block") << "movie.mov" << "QuickTime:Title" << "Titre" << true << none;
        QTest::newRow("a movie date cleared") << "movie.mp4" << "QuickTime:CreateDate" << QString() << true << none;
        // Unlike the date of movie.mp4 in the row before, this one was never set, so clearing it
        // changes nothing.
        QTest::newRow("a movie date never set cleared") << "audio.m4a" << "QuickTime:CreateDate" << QString() << false << none;
        QTest::newRow("an absent tag ExifTool only reads cleared") << "movie.mov" << "ID3v2_3:Title" << QString() << false
                                                                   << none;
        // Here the file decides: a tag of another family and the MP3's own title get the same
        // reason.
        QTest::newRow("XMP into an MP3") << "audio.mp3" << "XMP-dc:Title" << "Titre" << false << fileNotWritable;
        QTest::newRow("an MP3's own title cleared") << "audio.mp3" << "ID3v2_3:Title" << QString() << false << fileNotWritable;
    }

    void editsNoSaveCouldWriteAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(bool, staged);
        QFETCH(int, refusal);
        std::shared_ptr<TagEditor> opened;
        if (file == u"audio.mp3") {
            const auto task = test::importFiles({test::copyFixture(QDir(dir_.path()), file)}, &pool_);
            QCOMPARE(task->editors().size(), 1);
            opened = task->editors().constFirst();
        } else {
            opened = editorNamed(file);
        }
        // Takes the storage over into an editor of its own, so edits staged by a row do not reach
        // the shared editor and later rows.
        TagEditor editor(opened->storage());
        const TagName name = TagName::fromRawValue(tag);
        // The spy must exist before the edit, since it records just what is emitted after its
        // creation.
        QSignalSpy refused(&EditionManager::shared(), &EditionManager::editsRefused);

        // A null text becomes nullopt, which deletes the tag. An empty but not null text would be
        // a value to set.
        const bool changed = editor.setValue(value.isNull() ? std::nullopt : std::optional<QString>(value), name);
        QCOMPARE(changed, staged);
        QCOMPARE(editor.isEdited(name), staged);
        if (refusal < 0) {
            QCOMPARE(refused.size(), 0);
            return;
        }
        QCOMPARE(refused.size(), 1);
        const auto edits = refused.first().first().value<RefusedEdits>();
        QCOMPARE(edits.entries().size(), 1);
        const RefusedEdits::Entry& entry = edits.entries().constFirst();
        // The entry points to the editor that was asked, not to the imported one whose storage it
        // uses, though both have the same path.
        QCOMPARE(entry.identity, &editor);
        QCOMPARE(entry.path, opened->source().url().toLocalFile());
        QCOMPARE(int(entry.reason), refusal);
        QCOMPARE(entry.tagNames, QList<TagName>{name});
        // Forcing it is refused the same way.
        if (value.isNull() && editor.originalValue(name)) {
            // Forcing is tried where there is a stored value to delete. It must not get past the
            // rule, and it announces the refusal a second time.
            QVERIFY(!editor.forceValue(name));
            QCOMPARE(refused.size(), 2);
        }
    }

    // The kind of an editor's file is judged when the editor is made, moved or read again, by its
    // extension or else its content; asking it later looks at no disk, so a file gone meanwhile
    // keeps its kind.
    void fileTypeFollowsTheSource()
    {
        const QDir dir(dir_.path());
        // The copy has no extension, so just its content can show that it is an MP3.
        const QString song = test::copyFixture(dir, QStringLiteral("audio.mp3"), QStringLiteral("song"));
        const auto kindOf = [](const TagEditor& editor) {
            const std::optional<MediaType> type = TagFamilies::typeOf(editor);
            return type ? type->identifier() : QString();
        };
        TagEditor editor(TagStorage(TagStorageSource(QUrl::fromLocalFile(song))));
        QCOMPARE(kindOf(editor), QStringLiteral("MP3"));
        QVERIFY(QFile::remove(song));
        QCOMPARE(kindOf(editor), QStringLiteral("MP3"));

        // No such file exists: the extension is enough. The reload with paths_.at(3), the photo,
        // shows that new storage has the kind judged again.
        editor.setSource(TagStorageSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("moved.mov")))));
        QCOMPARE(kindOf(editor), QStringLiteral("MOV"));
        editor.reload(TagStorage(TagStorageSource(QUrl::fromLocalFile(paths_.at(3)))));
        QCOMPARE(kindOf(editor), QStringLiteral("JPEG"));
        // Neither an extension nor a file to look into, so there is no type and kindOf gives an
        // empty text.
        editor.reload(TagStorage(TagStorageSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone"))))));
        QCOMPARE(kindOf(editor), QString());

        const ETTagEditor folder(TagStorage(TagStorageSource(QUrl::fromLocalFile(dir_.path()))));
        QCOMPARE(TagFamilies::typeOf(folder), std::nullopt);
    }

    // Readers on other threads always see a whole state while tasks edit and reload.
    void readsWhileEditing()
    {
        const auto movie = editorNamed(QStringLiteral("movie.mp4"));
        TagEditor editor(movie->storage());
        const TagName title = tag(QStringLiteral("ItemList:Title"));
        const TagName added = tag(QStringLiteral("XMP-dc:Title"));
        QVERIFY(editor.currentValue(title));
        const QString original = *editor.currentValue(title);
        // The reloads below pass the same storage again, so this count holds for the whole run.
        const int storedCount = int(editor.originalTags().size());
        // The writer sets, restores and reloads the title but never deletes it, so a reader must
        // always find one of these three texts.
        const QSet<QString> titles{original, QStringLiteral("first"), QStringLiteral("second")};
        std::atomic<bool> done = false;
        std::atomic<int> faults = 0;

        // Each call is judged by itself, because the writer may change the editor between two
        // calls. Faults are counted instead of checked with QVERIFY, which would just return from
        // this lambda on its own thread.
        auto reader = [&] {
            while (!done) {
                const QList<TagName> names = editor.tagNames();
                // One more than stored is the added title, the one tag here that can come on top.
                if (names.size() != storedCount && names.size() != storedCount + 1)
                    ++faults;
                const auto current = editor.currentValue(title);
                if (!current || !titles.contains(*current))
                    ++faults;
                const QList<TagEdit> edits = editor.edits();
                if (edits.size() > 2 || editor.editedTags().size() > 2)
                    ++faults;
                for (const TagEdit& edit : edits) {
                    if (edit.tagName != title && edit.tagName != added)
                        ++faults;
                }
                if (editor.storage().count() != storedCount)
                    ++faults;
            }
        };
        QList<QFuture<void>> readers;
        for (int i = 0; i < 3; ++i)
            readers.append(QtConcurrent::run(reader));
        QFuture<void> writer = QtConcurrent::run([&] {
            // The steps 7, 11 and 13 share no factor, so restore, reload and drop meet in changing
            // combinations: all three at 0, restore and reload at 77. The numbered text gives the
            // added tag a new value in every round.
            for (int i = 0; i < 20000; ++i) {
                editor.setValue(i % 2 ? QStringLiteral("first") : QStringLiteral("second"), title);
                editor.setValue(QStringLiteral("x%1").arg(i), added);
                if (i % 7 == 0)
                    editor.restoreValue(title);
                if (i % 11 == 0)
                    editor.reload(movie->storage(), editor.edits());
                if (i % 13 == 0)
                    dropEdits(editor);
            }
        });
        // The order matters: readers run until done is set, so setting it earlier would let them
        // stop while edits still go on. They must then be waited for, as they use this function's
        // locals by reference.
        writer.waitForFinished();
        done = true;
        for (auto& future : readers)
            future.waitForFinished();
        QCOMPARE(faults.load(), 0);
    }

private:
    // Returns the shared editor itself, so callers that edit wrap its storage in an editor of
    // their own. An unknown name ends the program, which spares callers a null check.
    std::shared_ptr<TagEditor> editorNamed(const QString& name) const
    {
        for (const auto& editor : task_->editors()) {
            if (editor->fileName() == name)
                return editor;
        }
        qFatal("no editor for %s", qPrintable(name));
    }

    // Members are destroyed in reverse order: the task with its editors goes first, then the pool
    // it was imported through, and the directory with the files last.
    QTemporaryDir dir_;
    ostrak::ExifToolPool pool_{4};
    QStringList paths_;
    std::shared_ptr<ImportTagEditorsTask> task_;
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TagEditorTest)
#include "TagEditorTest.moc"
