#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/libraries/PresetItem.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagCommand.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"

#include <QMessageBox>
#include <QtTest>

using namespace corvelle;
using ostrak::TagName;

namespace {

// How an edit reaches the file.
enum class Road {
    // File > Import > Tags from Another File, a photo as the source.
    importFromPhoto,
    // Copy Tags > All Tags of a photo, then Paste and Merge.
    pasteFromPhoto,
    // Tags > Selected Value > Clear, and Cut, on the file's creation date.
    clearDate,
    cutDate,
    // Tags > Clear Tags > a section of the tag set that holds a tag ExifTool only reads.
    clearSection,
    // A preset that sets a title.
    preset,
};

const QString movieCreateDate = QStringLiteral("QuickTime:CreateDate");
const QString xmpCreateDate = QStringLiteral("XMP-xmp:CreateDate");
const QString majorBrand = QStringLiteral("QuickTime:MajorBrand");
const QString presetTitle = QStringLiteral("Titre du préréglage");
// The section cleared: a tag ExifTool reads but never writes, titles the files hold, and the
// title of a song that ExifTool does not write.
const QStringList sectionTags{majorBrand, QStringLiteral("ItemList:Title"), QStringLiteral("XMP-dc:Title"),
                              QStringLiteral("ID3v2_3:Title")};

// The preset "Title": XMP-dc:Title set to presetTitle, in place of what the file holds.
std::shared_ptr<halvex::PresetItem> titlePreset()
{
    return std::make_shared<halvex::PresetItem>(
        QStringLiteral("Title"), QString(),
        QList<halvex::PresetItem::Entry>{halvex::PresetItem::Entry(
            TagName::fromRawValue(QStringLiteral("XMP-dc:Title")),
            halvex::PresetEdition::useCustomValue(
                halvex::UseCustomValueSettings{presetTitle, halvex::PresetValueInsertion::replace}))});
}

bool isQuickTime(const QString& fixture)
{
    return fixture.endsWith(QLatin1String(".mp4")) || fixture.endsWith(QLatin1String(".mov"))
           || fixture.endsWith(QLatin1String(".m4a"));
}

} // namespace

Q_DECLARE_METATYPE(Road)

// Every road that stages edits, on a movie, a song, an MP3 (which ExifTool reads but does not
// write) and an XMP sidecar, driven through the editor window on copies of the fixtures, saved
// through it and read back whole by ExifTool. An edit either lands exactly as intended, with every
// other tag as the pristine copy had it and no file left edited, or it is never staged: the window
// names the file and the tag at once, and the save has nothing left to refuse.
class StagingRuleRoadsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    void openWindow(const QStringList& paths)
    {
        test::chooseTagSet(QStringList{QStringLiteral("#Dates"), movieCreateDate, xmpCreateDate, QStringLiteral("#Probe")} + sectionTags);
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::disabled);
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->open(paths);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // A failed save shows its alert, which the rows look for.
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::display);
    }

    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
        halvex::TagPasteboard::shared().setCopiedTags({});
    }

    void everyStagedEditIsSaved_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("fixture");
        const QList<std::pair<const char*, Road>> roads{
            {"import from a photo", Road::importFromPhoto}, {"paste a photo's tags", Road::pasteFromPhoto},
            {"clear the date", Road::clearDate},            {"cut the date", Road::cutDate},
            {"clear a section", Road::clearSection},        {"apply a preset", Road::preset}};
        for (const auto& [name, road] : roads) {
            for (const char* fixture : {"movie.mp4", "movie.mov", "audio.m4a", "audio.mp3", "sidecar.xmp"})
                QTest::addRow("%s, %s", name, fixture) << road << QString::fromLatin1(fixture);
        }
    }

    void everyStagedEditIsSaved()
    {
        QFETCH(Road, road);
        QFETCH(QString, fixture);
        const QString suffix = QFileInfo(fixture).suffix();
        const QString path = test::copyFixture(folder_.path(), fixture, QStringLiteral("clip.") + suffix);
        const QString photo = test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("source.jpg"));
        const test::FileTags before = test::readFileTags(path);
        const bool mp3 = suffix == u"mp3";
        const bool sidecar = suffix == u"xmp";
        // The song's header date was never set: it holds no date to cut, and clearing it is nothing.
        const bool unsetDate = fixture == u"audio.m4a";
        // An MP3 has no date the window writes: its title row stands for the road there.
        const QString date = sidecar ? xmpCreateDate : mp3 ? QStringLiteral("ID3v2_3:Title") : movieCreateDate;

        QHash<QString, QJsonValue> expected;
        // The tags the window must name as refused, at once.
        QStringList refused;
        std::optional<test::FileTags> expectedFile;
        bool offered = true;
        switch (road) {
        case Road::importFromPhoto:
            // ExifTool writes no MP3: the import is off over it alone, saying why.
            offered = !mp3;
            if (offered)
                expected = test::xmpValuesOf(test::readFileTags(photo));
            break;
        case Road::pasteFromPhoto:
            if (mp3)
                refused << QStringLiteral("XMP-dc:Title");
            else
                expected = test::xmpValuesOf(test::readFileTags(photo));
            break;
        case Road::clearDate:
        case Road::cutDate:
            offered = !mp3;
            if (!offered || unsetDate)
                break;
            if (sidecar)
                expected.insert(date, test::absentTag());
            else
                // A movie's header date is cleared to zero, never removed.
                expectedFile = test::tagsWrittenByExifToolAlone(path, {QLatin1Char('-') + date + QLatin1Char('=')});
            break;
        case Road::clearSection:
            // So is a clear over an MP3 alone.
            offered = !mp3;
            if (isQuickTime(fixture))
                refused << majorBrand;
            for (const QString& tag : {QStringLiteral("ItemList:Title"), QStringLiteral("XMP-dc:Title")}) {
                if (before.contains(tag))
                    expected.insert(tag, test::absentTag());
            }
            break;
        case Road::preset:
            if (mp3)
                refused << QStringLiteral("XMP-dc:Title");
            else
                expected.insert(QStringLiteral("XMP-dc:Title"), presetTitle);
            break;
        }

        openWindow({photo, path});
        test::EditorWindowDriver& window = *window_;
        switch (road) {
        case Road::importFromPhoto:
            window.selectFile(path);
            if (!offered) {
                QVERIFY(!window.isEnabled(EditorImportExportCommand::importTagsWithFastOptions));
                QVERIFY(!window.controller().commandAction(EditorImportExportCommand::importTagsWithFastOptions)->toolTip().isEmpty());
                break;
            }
            window.trigger(EditorImportExportCommand::importTagsWithFastOptions);
            window.chooseInPanel(photo);
            break;
        case Road::pasteFromPhoto:
            window.selectFile(photo);
            window.trigger(EditorTagCommand::copyAllStreams);
            test::waitForTasks();
            window.selectFile(path);
            window.trigger(EditorTagCommand::pasteAndMergeTags);
            break;
        case Road::clearDate:
        case Road::cutDate: {
            window.selectFile(path);
            window.selectTag(date);
            const CommandHandle command =
                road == Road::clearDate ? EditorTagCommand::clearSelectedTableValue : EditorTagCommand::cutSelectedTableValue;
            // A date never set is no value: neither Clear nor Cut is offered on it.
            if (unsetDate) {
                QVERIFY(!window.isEnabled(command));
                break;
            }
            QCOMPARE(window.isEnabled(command), offered);
            if (offered)
                window.trigger(command);
            break;
        }
        case Road::clearSection:
            window.selectFile(path);
            if (!offered) {
                const QList<TagName> names{TagName::fromRawValue(QStringLiteral("ID3v2_3:Title"))};
                QVERIFY(!window.controller().canApplySection(EditorWindowInterface::SectionCommand::clearTags, names));
                QVERIFY(!window.controller().sectionOffReason(EditorWindowInterface::SectionCommand::clearTags, names).isEmpty());
                break;
            }
            window.applySection(EditorWindowInterface::SectionCommand::clearTags, 1);
            break;
        case Road::preset:
            window.selectFile(path);
            window.applyPreset(titlePreset());
            break;
        }
        if (QTest::currentTestFailed())
            return;
        test::waitForTasks();

        // A refused edit is named at once, with its file; nothing of it is staged.
        if (refused.isEmpty()) {
            QCOMPARE(window.alertTexts(), QStringList());
        } else {
            QTRY_COMPARE(window.shownAlerts().size(), 1);
            const QString text = window.alertTexts().constFirst();
            QCOMPARE(window.shownAlerts().constFirst()->objectName(), QStringLiteral("EditsRefusedAlert"));
            QVERIFY2(text.contains(path), qPrintable(text));
            for (const QString& tag : std::as_const(refused))
                QVERIFY2(text.contains(tag), qPrintable(text));
            window.closeAlerts();
        }
        const auto editor = window.editor(path);
        for (const QString& tag : std::as_const(refused))
            QVERIFY2(!editor->isEdited(TagName::fromRawValue(tag)), qPrintable(tag));
        QCOMPARE(editor->hasEdits(), !expected.isEmpty() || expectedFile.has_value());

        // File > Save All: every staged edit is written, and no file stays edited.
        window.saveAll();
        QCOMPARE(window.saveMessages(), QStringList());
        QCOMPARE(window.alertTexts(), QStringList());
        QVERIFY(!window.controller().hasUnsavedChanges());
        QVERIFY(!editor->hasEdits());

        const test::FileTags after = test::readFileTags(path);
        CORVELLE_VERIFY_TAGS(expectedFile.value_or(before), after, expected);
    }

    // A folder row that holds an MP3: each road that stages edits into the row names the MP3 at
    // once, as it names the MP3 selected alone, and stages for the other files; saved, they take
    // the edits, the MP3 is as it was and the row is left clean. A folder that holds only the MP3
    // takes nothing.
    void aFolderRowNamesItsMp3AtOnce_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<bool>("withMovie");
        QTest::newRow("import from a photo") << Road::importFromPhoto << true;
        QTest::newRow("paste a photo's tags") << Road::pasteFromPhoto << true;
        QTest::newRow("apply a preset") << Road::preset << true;
        QTest::newRow("apply a preset, the MP3 alone in the folder") << Road::preset << false;
    }

    void aFolderRowNamesItsMp3AtOnce()
    {
        QFETCH(Road, road);
        QFETCH(bool, withMovie);
        const QString album = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));
        QVERIFY(QDir().mkpath(album));
        const QString song = test::copyFixture(album, QStringLiteral("audio.mp3"), QStringLiteral("song.mp3"));
        const QString movie = withMovie ? test::copyFixture(album, QStringLiteral("movie.mp4"), QStringLiteral("clip.mp4")) : QString();
        const QString photo = test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("source.jpg"));
        const test::FileTags songBefore = test::readFileTags(song);
        const test::FileTags movieBefore = withMovie ? test::readFileTags(movie) : test::FileTags();
        QHash<QString, QJsonValue> expected;
        if (road == Road::preset)
            expected.insert(QStringLiteral("XMP-dc:Title"), presetTitle);
        else
            expected = test::xmpValuesOf(test::readFileTags(photo));

        openWindow({photo});
        if (QTest::currentTestFailed())
            return;
        test::EditorWindowDriver& window = *window_;
        window.importFiles({album});
        const auto row = std::dynamic_pointer_cast<halvex::ETTagEditor>(window.editor(album));
        QVERIFY(row);
        // What the folder holds is known once its listing ends.
        QTRY_COMPARE_WITH_TIMEOUT(row->unwritableFiles(), QStringList{song}, test::waitDeadline);
        switch (road) {
        case Road::importFromPhoto:
            window.selectFile(album);
            window.trigger(EditorImportExportCommand::importTagsWithFastOptions);
            window.chooseInPanel(photo);
            break;
        case Road::pasteFromPhoto:
            window.selectFile(photo);
            window.trigger(EditorTagCommand::copyAllStreams);
            test::waitForTasks();
            window.selectFile(album);
            window.trigger(EditorTagCommand::pasteAndMergeTags);
            break;
        default:
            window.selectFile(album);
            window.applyPreset(titlePreset());
            break;
        }
        if (QTest::currentTestFailed())
            return;
        test::waitForTasks();

        // The MP3 is named at once, with the reason it has alone; the movie is not.
        QTRY_COMPARE(window.shownAlerts().size(), 1);
        QCOMPARE(window.shownAlerts().constFirst()->objectName(), QStringLiteral("EditsRefusedAlert"));
        const QString text = window.alertTexts().constFirst();
        QVERIFY2(text.contains(u'“' + song + QStringLiteral("” was left as it is: ExifTool does not write this kind of file")),
                 qPrintable(text));
        QVERIFY2(!text.contains(album + QStringLiteral("”")), qPrintable(text));
        if (withMovie)
            QVERIFY2(!text.contains(movie), qPrintable(text));
        window.closeAlerts();
        QCOMPARE(row->hasEdits(), withMovie);
        if (!withMovie) {
            QVERIFY(!window.controller().hasUnsavedChanges());
            QCOMPARE(test::tagDifferences(songBefore, test::readFileTags(song), {}), QStringList());
            return;
        }

        // Saved: nothing refused, nothing left edited, and again nothing to save.
        window.saveAll();
        QCOMPARE(window.saveMessages(), QStringList());
        QCOMPARE(window.alertTexts(), QStringList());
        QVERIFY(!window.controller().hasUnsavedChanges());
        QVERIFY(!row->hasEdits());
        QCOMPARE(test::tagDifferences(songBefore, test::readFileTags(song), {}), QStringList());
        CORVELLE_VERIFY_TAGS(movieBefore, test::readFileTags(movie), expected);
    }
};

QTEST_MAIN(StagingRuleRoadsTest)
#include "StagingRuleRoadsTest.moc"
