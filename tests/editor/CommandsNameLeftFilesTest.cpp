#include "editor/EditorWindowController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/veilcast/MessageOverlay.h"
#include "editor/EditorRefusedEditsAlert.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/RefusedEdits.h"
#include "sectionkit/EditorContentSection.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorMediaInfoCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorPresetCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/LocalizedTaskText.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "widgets/DetailsAlert.h"
#include "widgets/TextLocalizer.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

// Commands given over a selection some files of which cannot take them (a movie, a song, an MP3,
// a sidecar: none holds an EXIF block; ExifTool writes no MP3): the alert over the window names
// each such file with the reason, and those files stay as they were, while the others take the
// command. A command none of the selection can take is off, and its tooltip says why. What a
// command could not read (an import's source) or found nothing to take (a copy of unset tags)
// is told over the window too.
class CommandsNameLeftFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

private Q_SLOTS:
    // The Tags section lists the movie header's date, which a song holds unset.
    static void showHeaderDate()
    {
        test::chooseTagSet({QStringLiteral("QuickTime:CreateDate")});
    }

    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        window_ = test::EditorWindowDriver::showNew();
    }

    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    void eachFileLeftIsNamed_data()
    {
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("photoEdited");
        QTest::newRow("EXIF turn right") << CommandHandle(EditorImageCommand::exifRotateRight)
                                         << QStringLiteral("OrientationNoExifWarning") << true;
        QTest::newRow("EXIF flip horizontally") << CommandHandle(EditorImageCommand::exifHorizontalFlip)
                                                << QStringLiteral("OrientationNoExifWarning") << true;
        QTest::newRow("clear EXIF thumbnail") << CommandHandle(EditorImageCommand::clearEXIFThumbnail)
                                              << QStringLiteral("ExifThumbnailNoExifWarning") << true;
        QTest::newRow("restore EXIF thumbnail") << CommandHandle(EditorImageCommand::restoreEXIFThumbnail)
                                                << QStringLiteral("ExifThumbnailNoExifWarning") << false;
    }

    void eachFileLeftIsNamed()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QString, reason);
        QFETCH(bool, photoEdited);
        const QString photo = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("a-photo.jpg"));
        QStringList left;
        for (const QString& fixture : {QStringLiteral("movie.mov"), QStringLiteral("audio.m4a"), QStringLiteral("audio.mp3"),
                                       QStringLiteral("sidecar.xmp")})
            left << test::copyFixture(folder_->path(), fixture, QStringLiteral("b-") + fixture);
        const QMap<QString, test::FileTags> pristine = test::readFilesTags(left);
        window_->addFiles(QStringList{photo} + left);
        QCOMPARE(window_->list().files().size(), 5);
        QVERIFY(window_->perform(EditorFileCommand::selectAllFiles));

        QVERIFY(window_->perform(command));
        // Four files left: the first in the alert's text, each behind Show Details.
        const QString text = test::EditorWindowDriver::takeAlertText();
        for (const QString& path : std::as_const(left)) {
            const QString name = QFileInfo(path).fileName();
            // ExifTool writes no MP3 at all: that is its reason, whatever the block.
            const QString told = path.endsWith(u".mp3")
                ? localizedString(QStringLiteral("FileNotWritableLeftWarning"), {name, QStringLiteral("MP3")})
                : localizedString(reason, {name});
            QVERIFY2(text.contains(told), qPrintable(name + u'\n' + text));
        }
        QVERIFY2(!text.contains(QStringLiteral("a-photo.jpg")), qPrintable(text));
        test::waitForTasks();
        QCOMPARE(window_->editor(photo)->hasEdits(), photoEdited);
        for (const QString& path : std::as_const(left))
            QVERIFY2(!window_->editor(path)->hasEdits(), qPrintable(path));
        if (photoEdited)
            window_->saveAll();
        const QMap<QString, test::FileTags> after = test::readFilesTags(left);
        for (const QString& path : std::as_const(left))
            QCOMPARE(test::tagDifferences(pristine.value(path), after.value(path), {}), QStringList());
    }

    // Clear All Tags and Clear XMP Tags over a photo and an MP3: the alert names the MP3 by the
    // reason it is left (ExifTool does not write MP3), not by the tags it holds; saved, the MP3 is
    // as it was, and the photo only lost tags, none written anew.
    void aClearNamesTheMp3ByItsReason_data()
    {
        QTest::addColumn<CommandHandle>("command");
        QTest::newRow("Clear All Tags") << CommandHandle(EditorTagCommand::clearAllStreams);
        QTest::newRow("Clear XMP Tags") << CommandHandle(EditorTagCommand::clearXMPTags);
    }

    void aClearNamesTheMp3ByItsReason()
    {
        QFETCH(CommandHandle, command);
        const QString photo = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("a-photo.jpg"));
        const QString mp3 = test::copyFixture(folder_->path(), QStringLiteral("audio.mp3"), QStringLiteral("b-audio.mp3"));
        const QMap<QString, test::FileTags> pristine = test::readFilesTags({photo, mp3});
        window_->addFiles({photo, mp3});
        QVERIFY(window_->perform(EditorFileCommand::selectAllFiles));

        QVERIFY(window_->perform(command));
        const QString text = test::EditorWindowDriver::takeAlertText();
        QVERIFY2(text.contains(localizedString(QStringLiteral("FileNotWritableLeftWarning"), {QStringLiteral("b-audio.mp3"), QStringLiteral("MP3")})),
                 qPrintable(text));
        // Nothing of the song's own tags is named as an edit refused.
        QVERIFY2(!text.contains(u"ID3") && !text.contains(u"does not write this kind of file"), qPrintable(text));
        QVERIFY2(!text.contains(u"a-photo.jpg"), qPrintable(text));
        test::waitForTasks();
        QVERIFY(window_->editor(photo)->hasEdits());
        QVERIFY(!window_->editor(mp3)->hasEdits());

        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
        const QMap<QString, test::FileTags> after = test::readFilesTags({photo, mp3});
        QCOMPARE(test::tagDifferences(pristine.value(mp3), after.value(mp3), {}), QStringList());
        const test::FileTags& photoBefore = pristine.value(photo);
        const test::FileTags& photoAfter = after.value(photo);
        QVERIFY(photoAfter.size() < photoBefore.size());
        for (auto it = photoAfter.cbegin(); it != photoAfter.cend(); ++it) {
            // The file's own size and dates change with any save.
            if (it.key().startsWith(u"File:") || it.key().startsWith(u"System:") || it.key().startsWith(u"Composite:"))
                continue;
            QVERIFY2(photoBefore.value(it.key()) == it.value(), qPrintable(it.key()));
        }
    }

    // Each command over a selection none of which can take it is off, its tooltip and status
    // tip saying why; over one a file of which can, it is on and says nothing.
    void aCommandNoFileCanTakeIsOff_data()
    {
        QTest::addColumn<QStringList>("fixtures");
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QString>("reason");
        const QString noWrite = localizedString(QStringLiteral("CommandOffNoWritableFile"), {QStringLiteral("MP3")});
        const QString noExif = localizedString(QStringLiteral("CommandOffNoExifFile"));
        const QStringList mp3{QStringLiteral("audio.mp3")};
        const QStringList noExifFiles{QStringLiteral("movie.mov"), QStringLiteral("audio.mp3"), QStringLiteral("sidecar.xmp")};
        const QStringList withPhoto{QStringLiteral("photo.jpg"), QStringLiteral("audio.mp3")};
        QTest::newRow("Clear All Tags, an MP3") << mp3 << CommandHandle(EditorTagCommand::clearAllStreams) << noWrite;
        QTest::newRow("Clear EXIF Tags, an MP3") << mp3 << CommandHandle(EditorTagCommand::clearEXIFTags) << noWrite;
        QTest::newRow("Clear All Tags, a photo and an MP3") << withPhoto << CommandHandle(EditorTagCommand::clearAllStreams)
                                                            << QString();
        QTest::newRow("cover art, an MP3") << mp3 << CommandHandle(EditorImageCommand::editQuicktimeCovertArt) << noWrite;
        QTest::newRow("turn right, an MP3") << mp3 << CommandHandle(EditorImageCommand::rotateRight) << noWrite;
        QTest::newRow("EXIF turn left, no EXIF") << noExifFiles << CommandHandle(EditorImageCommand::exifRotateLeft) << noExif;
        QTest::newRow("clear EXIF thumbnail, no EXIF") << noExifFiles << CommandHandle(EditorImageCommand::clearEXIFThumbnail)
                                                       << noExif;
        QTest::newRow("EXIF turn left, a photo among them")
            << (noExifFiles + QStringList{QStringLiteral("photo.jpg")}) << CommandHandle(EditorImageCommand::exifRotateLeft)
            << QString();
        QTest::newRow("Clear All Tags, no EXIF") << noExifFiles << CommandHandle(EditorTagCommand::clearAllStreams) << QString();
        // The location commands: an MP3 takes no place; an M4A can hold one in QuickTime, but
        // holds none to copy.
        const QStringList withM4a{QStringLiteral("audio.m4a"), QStringLiteral("audio.mp3")};
        const QString noneToCopy = localizedString(QStringLiteral("CommandOffHeldTagsCopy"),
                                                   {localizedString(QStringLiteral("HeldTagsLocation"))});
        const QList<std::tuple<const char*, CommandHandle, QString>> placing{
            {"Find Location", EditorLocationCommand::searchLocation, QString()},
            {"Location from Another File", EditorLocationCommand::importLocation, QString()},
            {"Copy Location", EditorLocationCommand::copyLocationTags, noneToCopy},
            {"Cut Location", EditorLocationCommand::cutLocationTags, noneToCopy}};
        for (const auto& [title, command, withM4aReason] : placing) {
            QTest::addRow("%s, an MP3", title) << mp3 << command << noWrite;
            QTest::addRow("%s, an M4A and an MP3", title) << withM4a << command << withM4aReason;
        }
        const QString noGeotag = localizedString(
            QStringLiteral("CommandOffNoGeotaggableFile"),
            {localizedString(QStringLiteral("GeotagFileLeftLine"),
                             {QStringLiteral("off-audio.mp3"),
                              localizedString(QStringLiteral("GeotagFileNotWritableReason"), {QStringLiteral("MP3")})})});
        const QList<std::pair<const char*, CommandHandle>> geotags{
            {"Geotag from Track Log", EditorLocationCommand::importGeotags},
            {"Export KML Track", EditorLocationCommand::exportKMLGeotags},
            {"Export GPX Track", EditorLocationCommand::exportGPXGeotags}};
        for (const auto& [title, command] : geotags) {
            QTest::addRow("%s, an MP3", title) << mp3 << command << noGeotag;
            QTest::addRow("%s, an M4A and an MP3", title) << withM4a << command << QString();
        }
        // The deletes write into the files at once: none over an MP3, with or without the
        // question.
        const QList<std::pair<const char*, CommandHandle>> deletes{
            {"Delete All Blocks", EditorTagBlockCommand::deleteAllStreamBlocks},
            {"Delete EXIF Block", EditorTagBlockCommand::deleteEXIFStreamBlock},
            {"Delete XMP Block", EditorTagBlockCommand::deleteXMPStreamBlock},
            {"Delete IPTC Block", EditorTagBlockCommand::deleteIPTCStreamBlock},
            {"Delete QuickTime Block", EditorTagBlockCommand::deleteQuicktimeStreamBlock},
            {"Delete Chosen Blocks", EditorTagBlockCommand::deleteChosenStreamBlock}};
        for (const auto& [title, command] : deletes) {
            QTest::addRow("%s, an MP3", title) << mp3 << command << noWrite;
            // A photo holds no QuickTime tags to delete.
            const bool quicktime = command == CommandHandle(EditorTagBlockCommand::deleteQuicktimeStreamBlock);
            QTest::addRow("%s, a photo and an MP3", title)
                << withPhoto << command
                << (quicktime ? localizedString(QStringLiteral("CommandOffHeldTagsDelete"),
                                                {localizedString(QStringLiteral("HeldTagsQuickTimeBlock"))})
                              : QString());
        }
        QTest::newRow("Clear Displayed Tags, an MP3") << mp3 << CommandHandle(EditorTagCommand::clearDisplayedTags) << noWrite;
        // A kind of file ExifTool does not write is the reason before any other: not that it
        // has no sidecar beside it.
        QTest::newRow("Import EXIF Sidecars, an MP3") << mp3 << CommandHandle(EditorImportExportCommand::importEXIFSidecar) << noWrite;
        QTest::newRow("Import XMP Sidecars, an MP3") << mp3 << CommandHandle(EditorImportExportCommand::importXMPSidecar) << noWrite;
        // Every other command that stages or writes tags into the selected files: over MP3s
        // alone it is off, saying that ExifTool does not write them.
        const QList<std::pair<const char*, CommandHandle>> writers{
            {"Tags from Another File", EditorImportExportCommand::importTagsWithFastOptions},
            {"Tags from Another File with tag options", EditorImportExportCommand::importTagsWithTagOptions},
            {"Tags from Another File with block options", EditorImportExportCommand::importTagsWithStreamOptions},
            {"Import MIE Sidecars", EditorImportExportCommand::importMIESidecar},
            {"Import EXV Sidecars", EditorImportExportCommand::importEXVSidecar},
            {"Import ICC Sidecars", EditorImportExportCommand::importICCSidecar},
            {"Import VRD Sidecars", EditorImportExportCommand::importVRDSidecar},
            {"Import Copies Sidecars", EditorImportExportCommand::importCopiesSidecar},
            {"Update All Dates", EditorImageCommand::updateAllDates},
            {"Synchronise All Dates", EditorImageCommand::syncAllDates},
            {"Paste Location", EditorLocationCommand::pasteLocationTags},
            {"Clear Location", EditorLocationCommand::clearLocation},
            {"Paste Coordinates", EditorLocationCommand::pasteCoordinates},
            {"Paste EXIF GPS Coordinate", EditorLocationCommand::pasteEXIFGPSCoordinate},
            {"Paste EXIF GPS Location", EditorLocationCommand::pasteEXIFGPSLocationTags},
            {"Clear EXIF GPS Location", EditorLocationCommand::clearEXIFGPSLocation},
            {"Paste EXIF GPS Stamp", EditorLocationCommand::pasteEXIFGPSStampTags},
            {"Clear EXIF GPS Stamp", EditorLocationCommand::clearEXIFGPSStamp},
            {"Paste IPTC Location", EditorLocationCommand::pasteIPTCLocationTags},
            {"Clear IPTC Location", EditorLocationCommand::clearIPTCLocation},
            {"Paste XMP Coordinate", EditorLocationCommand::pasteXMPCoordinate},
            {"Paste XMP Location", EditorLocationCommand::pasteXMPLocationTags},
            {"Clear XMP Location", EditorLocationCommand::clearXMPLocation},
            {"Paste QuickTime Coordinate", EditorLocationCommand::pasteQuicktimeCoordinate},
            {"Paste QuickTime Location", EditorLocationCommand::pasteQuicktimeLocationTags},
            {"Clear QuickTime Location", EditorLocationCommand::clearQuicktimeLocation},
            {"Save as Preset", EditorPresetCommand::savePreset}};
        const QStringList twoMp3{QStringLiteral("audio.mp3"), QStringLiteral("audio.mp3")};
        for (const auto& [title, command] : writers)
            QTest::addRow("%s, two MP3s", title) << twoMp3 << command << noWrite;
        QTest::newRow("Download Movie Information, an MP3")
            << mp3 << CommandHandle(EditorMediaInfoCommand::downloadVideoInfo) << noWrite;
        // The image exports read a thumbnail from an EXIF block, a preview from a raw image.
        const QString noThumbnail = localizedString(QStringLiteral("CommandOffNoExifThumbnailFile"));
        const QString noRaw = localizedString(QStringLiteral("CommandOffNoRawFile"));
        const QStringList movie{QStringLiteral("movie.mov")};
        QTest::newRow("Export EXIF Thumbnails, an MP3") << mp3 << CommandHandle(EditorImageCommand::exportEXIFThumbnail)
                                                        << noThumbnail;
        QTest::newRow("Export EXIF Thumbnails, a movie") << movie << CommandHandle(EditorImageCommand::exportEXIFThumbnail)
                                                         << noThumbnail;
        QTest::newRow("Export EXIF Thumbnails, a photo and an MP3")
            << withPhoto << CommandHandle(EditorImageCommand::exportEXIFThumbnail) << QString();
        QTest::newRow("Export Raw Previews, an MP3") << mp3 << CommandHandle(EditorImageCommand::exportJPGFromRaw) << noRaw;
        QTest::newRow("Export Raw Previews, a photo") << QStringList{QStringLiteral("photo.jpg")}
                                                      << CommandHandle(EditorImageCommand::exportJPGFromRaw) << noRaw;
        QTest::newRow("Export Raw Previews, a raw image and an MP3")
            << QStringList{QStringLiteral("raw.dng"), QStringLiteral("audio.mp3")}
            << CommandHandle(EditorImageCommand::exportJPGFromRaw) << QString();
    }

    void aCommandNoFileCanTakeIsOff()
    {
        QFETCH(QStringList, fixtures);
        QFETCH(CommandHandle, command);
        QFETCH(QString, reason);
        QStringList paths;
        for (const QString& fixture : std::as_const(fixtures)) {
            // A fixture named twice gives a second copy under a name of its own.
            const QString name = QStringLiteral("off-") + (fixtures.count(fixture) > 1 ? QString::number(paths.size()) + QLatin1Char('-') : QString()) + fixture;
            paths << test::copyFixture(folder_->path(), fixture, name);
        }
        window_->addFiles(paths);
        // Clear Displayed Tags acts on the rows the Tags section shows.
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->list().setSelection(brisa::IndexSet::range(0, int(paths.size())));
        QCOMPARE(window_->isEnabled(command), reason.isEmpty());
        QAction* action = window_->controller().commandAction(command);
        if (!reason.isEmpty())
            QCOMPARE(action->toolTip(), reason);
        QCOMPARE(action->statusTip(), reason);
        // An assistive technology reads the reason as the menu item's description, through the
        // menu as it walks it.
        QMenu menu;
        menu.addAction(action);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&menu)->child(0);
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), action->text().remove(u'&'));
        QCOMPARE(item->text(QAccessible::Description), reason);
        QCOMPARE(item->state().disabled, !reason.isEmpty());
    }

    // A date never set ("0000:00:00 00:00:00", a song's header dates) is no value: Tags >
    // Selected Value offers neither Copy, Cut nor Clear on it, and says why; on a set date they
    // are on.
    void anUnsetDateOffersNoCopyCutOrClear_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("isSet");
        QTest::newRow("unset, a song") << QStringLiteral("audio.m4a") << false;
        QTest::newRow("set, a movie") << QStringLiteral("movie.mp4") << true;
    }

    void anUnsetDateOffersNoCopyCutOrClear()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, isSet);
        showHeaderDate();
        const QString path = test::copyFixture(folder_->path(), fixture, QStringLiteral("date-") + fixture);
        window_->addFiles({path});
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->selectFiles({0});
        window_->selectTag(QStringLiteral("QuickTime:CreateDate"));
        const QString reason = isSet ? QString() : localizedString(QStringLiteral("CommandOffUnsetDate"));
        for (const CommandHandle command :
             {CommandHandle(EditorTagCommand::copySelectedTableValue), CommandHandle(EditorTagCommand::cutSelectedTableValue),
              CommandHandle(EditorTagCommand::clearSelectedTableValue)}) {
            QAction* action = window_->controller().commandAction(command);
            QVERIFY2(window_->isEnabled(command) == isSet, qPrintable(action->objectName()));
            QCOMPARE(action->statusTip(), reason);
        }
    }

    // A copy of tags that are all unset takes nothing: a notice over the window says so, and the
    // pastes are off, saying why.
    void aCopyOfUnsetTagsSaysSo()
    {
        halvex::TagPasteboard::shared().setCopiedTags({});
        showHeaderDate();
        const QString song = test::copyFixture(folder_->path(), QStringLiteral("audio.m4a"), QStringLiteral("copy-a.m4a"));
        const QString photo = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("copy-b.jpg"));
        window_->addFiles({song, photo});
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->selectFiles({0});
        window_->selectTag(QStringLiteral("QuickTime:CreateDate"));
        QVERIFY(window_->perform(EditorTagCommand::copySelectedTags));
        test::waitForTasks();
        QTRY_COMPARE(window_->controller().messageOverlay().text(),
                     localizedString(QStringLiteral("MessageOverlayCopyTagsNothingCopied")));
        window_->selectFiles({1});
        for (const CommandHandle command :
             {CommandHandle(EditorTagCommand::pasteAndMergeTags), CommandHandle(EditorTagCommand::clearAndPasteTags)}) {
            QVERIFY(!window_->isEnabled(command));
            QCOMPARE(window_->controller().commandAction(command)->statusTip(),
                     localizedString(QStringLiteral("PasteTagsNothingCopiedReason")));
        }
    }

    // An import of tags from a file that is no media file, or a damaged one: an alert over the
    // window names the file and the reason, and the selected file takes nothing.
    // A folder row takes no command that works on the files themselves: each says so, in words
    // for a folder row.
    void aFolderRowTakesNoFileCommand()
    {
        const QString album = folder_->path() + QStringLiteral("/album");
        QVERIFY(QDir().mkpath(album));
        test::copyFixture(album, QStringLiteral("movie.mp4"));
        window_->importFiles({album});
        window_->list().setSelection(brisa::IndexSet{0});
        const QString reason = localizedString(QStringLiteral("CommandOffFolderRowsOnly"));
        for (const CommandHandle command :
             {CommandHandle(EditorMediaInfoCommand::downloadVideoInfo), CommandHandle(EditorTagBlockCommand::deleteItunMoviPlist)}) {
            QAction* action = window_->controller().commandAction(command);
            QVERIFY2(!window_->isEnabled(command), qPrintable(action->objectName()));
            QCOMPARE(action->toolTip(), reason);
            QCOMPARE(action->statusTip(), reason);
        }
        // A sidecar goes beside a file: a folder row has none of its own.
        const QString noSidecar = localizedString(QStringLiteral("CommandOffSidecarOfFolderRow"));
        for (const CommandHandle command :
             {CommandHandle(EditorImportExportCommand::exportXMPSidecar), CommandHandle(EditorImportExportCommand::exportEXIFSidecar)}) {
            QAction* action = window_->controller().commandAction(command);
            QVERIFY2(!window_->isEnabled(command), qPrintable(action->objectName()));
            QCOMPARE(action->statusTip(), noSidecar);
        }
        const QString noThumbnail = localizedString(QStringLiteral("CommandOffNoExifThumbnailFile"));
        QVERIFY(!window_->isEnabled(EditorImageCommand::exportEXIFThumbnail));
        QCOMPARE(window_->controller().commandAction(EditorImageCommand::exportEXIFThumbnail)->toolTip(), noThumbnail);
    }

    // Copy and Cut over several tags of one file say the tags hold different values, not the
    // files; Paste with nothing copied says nothing is.
    void copyCutAndPasteSayWhatHolds()
    {
        halvex::TagSetManager::shared().replace(halvex::TagSetManager::Domain::chosen, [](const halvex::TagSet&) {
            return halvex::TagSet({halvex::TagSet::FlatEntry(ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Make"))),
                                   halvex::TagSet::FlatEntry(ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Model")))});
        });
        // Nothing of this run copied a value before.
        QVERIFY(!halvex::TagPasteboard::shared().copiedText());
        const QString a = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("rows-a.jpg"));
        const QString b = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("rows-b.jpg"));
        window_->addFiles({a, b});
        window_->controller().setContentSection(EditorContentSection::tags);
        const auto reasonOf = [this](CommandHandle command) {
            return window_->isEnabled(command) ? QStringLiteral("(on)") : window_->controller().commandAction(command)->statusTip();
        };
        const QString severalTags = localizedString(QStringLiteral("CommandOffSeveralTagValues"));
        window_->selectFiles({0});
        window_->selectTags({QStringLiteral("IFD0:Make"), QStringLiteral("IFD0:Model")});
        for (const CommandHandle command :
             {CommandHandle(EditorTagCommand::copySelectedTableValue), CommandHandle(EditorTagCommand::cutSelectedTableValue)}) {
            QCOMPARE(reasonOf(command), severalTags);
            QCOMPARE(window_->controller().commandAction(command)->toolTip(), severalTags);
        }
        QCOMPARE(reasonOf(EditorTagCommand::pasteSelectedTableValue), localizedString(QStringLiteral("CommandOffNoValueCopied")));
        // Two files and two tags: either may differ.
        window_->selectFiles({0, 1});
        window_->selectTags({QStringLiteral("IFD0:Make"), QStringLiteral("IFD0:Model")});
        QCOMPARE(reasonOf(EditorTagCommand::copySelectedTableValue),
                 localizedString(QStringLiteral("CommandOffSeveralTagOrFileValues")));
        // One tag, one value: Copy is on, and once it copied, Paste is too.
        window_->selectFiles({0});
        window_->selectTag(QStringLiteral("IFD0:Make"));
        QCOMPARE(reasonOf(EditorTagCommand::copySelectedTableValue), QStringLiteral("(on)"));
        QVERIFY(window_->perform(EditorTagCommand::copySelectedTableValue));
        test::waitForTasks();
        QTRY_VERIFY(halvex::TagPasteboard::shared().copiedText());
        window_->selectTag(QStringLiteral("IFD0:Model"));
        QCOMPARE(reasonOf(EditorTagCommand::pasteSelectedTableValue), QStringLiteral("(on)"));
    }

    // Restore Tags > a section is off where there is nothing to restore, and over an MP3 alone
    // because ExifTool does not write it; with an edit of the section staged, it is on.
    void restoringASectionNeedsAnEdit()
    {
        const QString song = test::copyFixture(folder_->path(), QStringLiteral("audio.mp3"), QStringLiteral("restore-a.mp3"));
        const QString movie = test::copyFixture(folder_->path(), QStringLiteral("movie.mov"), QStringLiteral("restore-b.mov"));
        window_->addFiles({song, movie});
        const QList<ostrak::TagName> section{ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title")),
                                             ostrak::TagName::fromRawValue(QStringLiteral("XMP-dc:Title"))};
        using Section = EditorWindowInterface::SectionCommand;
        const auto reasonOver = [&](const QList<int>& rows) {
            brisa::IndexSet selection;
            for (int row : rows)
                selection.insert(row);
            // The tag table of a song alone shows no rows: the list's selection is what counts.
            window_->list().setSelection(selection);
            return window_->controller().canApplySection(Section::restoreTags, section)
                       ? QStringLiteral("(on)")
                       : window_->controller().sectionOffReason(Section::restoreTags, section);
        };
        QCOMPARE(reasonOver({0}), localizedString(QStringLiteral("CommandOffNoWritableFile"), {QStringLiteral("MP3")}));
        const QString nothing = localizedString(QStringLiteral("CommandOffNothingInSectionToRestore"));
        QCOMPARE(reasonOver({1}), nothing);
        QCOMPARE(reasonOver({0, 1}), nothing);
        {
            const halvex::EditionManager::Scope edition;
            window_->editor(movie)->setValue(QStringLiteral("A title"), section.front());
        }
        QCOMPARE(reasonOver({1}), QStringLiteral("(on)"));
        QCOMPARE(reasonOver({0, 1}), QStringLiteral("(on)"));
        // Clearing a section still works over the movie, and never over the MP3 alone.
        window_->list().setSelection(brisa::IndexSet{0});
        QCOMPARE(window_->controller().sectionOffReason(Section::clearTags, section),
                 localizedString(QStringLiteral("CommandOffNoWritableFile"), {QStringLiteral("MP3")}));
    }

    // The alert over the window counts the files that refused edits, and the edits they refused,
    // not one line a reason; its details name each file, tag and reason.
    void refusedEditsAreCountedInFiles()
    {
        const QString a = test::copyFixture(folder_->path(), QStringLiteral("audio.mp3"), QStringLiteral("count-a.mp3"));
        const QString b = test::copyFixture(folder_->path(), QStringLiteral("movie.mov"), QStringLiteral("count-b.mov"));
        const QString c = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("count-c.jpg"));
        window_->addFiles({a, b, c});
        halvex::RefusedEdits refused;
        const auto tag = [](const char* name) { return ostrak::TagName::fromRawValue(QString::fromLatin1(name)); };
        for (const char* name : {"XMP-dc:Title", "XMP-dc:Creator", "ID3:Album"})
            refused.add(*window_->editor(a), tag(name), halvex::StagingRule::Refusal::fileNotWritable);
        refused.add(*window_->editor(b), tag("IFD0:Make"), halvex::StagingRule::Refusal::notHeld);
        refused.add(*window_->editor(b), tag("IFD0:Model"), halvex::StagingRule::Refusal::notHeld);
        QCOMPARE(EditorRefusedEditsAlert::fileCount(refused), 2);
        QCOMPARE(EditorRefusedEditsAlert::editCount(refused), 5);
        QCOMPARE(EditorRefusedEditsAlert::countText(refused),
                 localizedString(QStringLiteral("EditsRefusedAlertFilesText"), {2, 5}));
        QVERIFY(EditorRefusedEditsAlert::countText(refused).startsWith(u"2 files could not take 5 of the edits"));
        const QString details = EditorRefusedEditsAlert::lines(refused, 0).join(u'\n');
        for (const QString& word : {a, b, QStringLiteral("XMP-dc:Creator"), QStringLiteral("IFD0:Model")})
            QVERIFY2(details.contains(word), qPrintable(word + u'\n' + details));

        // Shown over the window as one edition refuses them: the count comes first, then each
        // file.
        {
            const halvex::EditionManager::Scope edition;
            for (const char* name : {"XMP-dc:Title", "XMP-dc:Creator", "ID3:Album"})
                halvex::EditionManager::refuse(*window_->editor(a), tag(name), halvex::StagingRule::Refusal::fileNotWritable);
            halvex::EditionManager::refuse(*window_->editor(b), tag("IFD0:Make"), halvex::StagingRule::Refusal::notHeld);
        }
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("EditsRefusedAlert"));
        const QString text = alert->informativeText();
        QVERIFY2(text.startsWith(localizedString(QStringLiteral("EditsRefusedAlertFilesText"), {2, 4})), qPrintable(text));
        for (const QString& word : {QStringLiteral("count-a.mp3"), QStringLiteral("count-b.mov"), QStringLiteral("ID3:Album")})
            QVERIFY2(text.contains(word), qPrintable(word + u'\n' + text));
        QVERIFY2(!text.contains(u"count-c.jpg"), qPrintable(text));
        alert->accept();
    }

    // A CSV table's cell the file has no room for is told over the window, naming the table, the
    // row's file and the tag, as an import from a file tells its own; the other cells are staged.
    void aRefusedCsvCellIsTold()
    {
        const QString path = test::copyFixture(folder_->path(), QStringLiteral("sidecar.xmp"), QStringLiteral("csv-clip.xmp"));
        const QString table = folder_->filePath(QStringLiteral("cells.csv"));
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("SourceFile,ItemList:Title,XMP-dc:Title\n%1,Movie title,Sidecar title\n").arg(path).toUtf8());
        file.close();
        window_->addFiles({path});
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(window_->perform(EditorImportExportCommand::importCSVTable));
        window_->chooseInPanel(table);
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        const QString text = alert->informativeText() + u'\n' + alert->detailedText();
        for (const QString& word : {QStringLiteral("cells.csv"), QStringLiteral("csv-clip.xmp"), QStringLiteral("ItemList:Title")})
            QVERIFY2(text.contains(word), qPrintable(word + u'\n' + text));
        alert->accept();
        test::waitForTasks();
        const auto editor = window_->editor(path);
        QCOMPARE(editor->currentValue(ostrak::TagName::fromRawValue(QStringLiteral("XMP-dc:Title"))), QStringLiteral("Sidecar title"));
        QVERIFY(!editor->isEdited(ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"))));
    }

    // A table of many rows is told in files, not as one: its first rows in the alert's text, and
    // every row behind Show Details. An MP3's row says ExifTool does not write MP3, before any
    // reason of its cells, and the movie takes its row.
    void aLongCsvReportIsCountedInFiles()
    {
        const QString song = test::copyFixture(folder_->path(), QStringLiteral("audio.mp3"), QStringLiteral("table-a.mp3"));
        const QString movie = test::copyFixture(folder_->path(), QStringLiteral("movie.mp4"), QStringLiteral("table-b.mp4"));
        const QString table = folder_->filePath(QStringLiteral("many.csv"));
        QString rows = QStringLiteral("SourceFile,ItemList:Title\n%1,Song title\n%2,Movie title\n").arg(song, movie);
        for (int gone = 1; gone <= 5; ++gone)
            rows += QStringLiteral("gone-%1.mp4,Lost title\n").arg(gone);
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rows.toUtf8());
        file.close();
        window_->addFiles({song, movie});
        window_->list().setSelection(brisa::IndexSet{0, 1});
        QVERIFY(window_->perform(EditorImportExportCommand::importCSVTable));
        window_->chooseInPanel(table);
        DetailsAlert* alert = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((alert = window_->controller().window()->findChild<DetailsAlert*>()) && alert->isVisible(),
                                 test::waitDeadline);
        // The MP3 and the five files the table names that are not open.
        QCOMPARE(alert->text(), QStringLiteral("6 files could not be processed."));
        const QStringList lines = alert->detailLines();
        QCOMPARE(lines.size(), 6);
        const QString mp3Line = localizedString(QStringLiteral("CSVTableRowFileNotWritableError"),
                                                {table, 2, song, QStringLiteral("MP3")});
        QVERIFY2(lines.contains(mp3Line), qPrintable(lines.join(u'\n')));
        QVERIFY(mp3Line.contains(u"ExifTool cannot write the tags of MP3 files"));
        for (int gone = 1; gone <= 5; ++gone)
            QVERIFY2(lines.join(u'\n').contains(QStringLiteral("gone-%1.mp4").arg(gone)), qPrintable(lines.join(u'\n')));
        // Three in the text, and how many more.
        const QStringList told = alert->informativeText().split(u'\n');
        QCOMPARE(told.size(), 4);
        QCOMPARE(told.mid(0, 3), lines.mid(0, 3));
        QCOMPARE(told.last(), QStringLiteral("… and 3 more files: Show Details names each with its reason."));
        alert->accept();
        test::waitForTasks();
        const auto title = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));
        QVERIFY(!window_->editor(song)->isEdited(title));
        QCOMPARE(window_->editor(movie)->currentValue(title), QStringLiteral("Movie title"));
    }

    // The end of a save says how many files it wrote, in the task list, and the files hold it.
    void aSaveSaysHowManyFilesItWrote()
    {
        const QString a = test::copyFixture(folder_->path(), QStringLiteral("movie.mp4"), QStringLiteral("saved-a.mp4"));
        const QString b = test::copyFixture(folder_->path(), QStringLiteral("movie.mp4"), QStringLiteral("saved-b.mp4"));
        const QString c = test::copyFixture(folder_->path(), QStringLiteral("movie.mp4"), QStringLiteral("saved-c.mp4"));
        const test::FileTags pristine = test::readFileTags(b);
        window_->addFiles({a, b, c});
        const auto title = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));
        {
            const halvex::EditionManager::Scope edition;
            window_->editor(a)->setValue(QStringLiteral("First"), title);
            window_->editor(c)->setValue(QStringLiteral("Third"), title);
        }
        window_->saveAll();
        std::shared_ptr<halvex::AbstractTask> save;
        for (const auto& task : halvex::TaskManager::shared().tasks()) {
            if (std::dynamic_pointer_cast<halvex::SaveTagEditorsTask>(task))
                save = task;
        }
        QVERIFY(save);
        QTRY_VERIFY(save->isDone());
        QCOMPARE(localizedText(save->description()), QStringLiteral("2 files written"));
        QVERIFY(test::readFileTags(a).value(QStringLiteral("ItemList:Title")).join(u'\n').contains(u"\"First\""));
        QVERIFY(test::readFileTags(c).value(QStringLiteral("ItemList:Title")).join(u'\n').contains(u"\"Third\""));
        QCOMPARE(test::tagDifferences(pristine, test::readFileTags(b), {}), QStringList());
    }

    void anUnreadableImportSourceIsTold_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a text file") << QStringLiteral("notmedia.jpg")
                                     << QStringLiteral("is no media file (ExifTool reads it as TXT)");
        QTest::newRow("a truncated movie") << QStringLiteral("corrupt.mp4") << QStringLiteral("could not be read");
    }

    void anUnreadableImportSourceIsTold()
    {
        QFETCH(QString, source);
        QFETCH(QString, reason);
        const QString photo = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("import-a.jpg"));
        const QString from = test::copyFixture(folder_->path(), source, QStringLiteral("source-") + source);
        window_->addFiles({photo});
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(window_->perform(EditorImportExportCommand::importTagsWithFastOptions));
        window_->chooseInPanel(from);
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY2(alert->informativeText().contains(QFileInfo(from).fileName()), qPrintable(alert->informativeText()));
        QVERIFY2(alert->informativeText().contains(reason), qPrintable(alert->informativeText()));
        alert->accept();
        test::waitForTasks();
        QVERIFY(!window_->editor(photo)->hasEdits());
    }
};

QTEST_MAIN(CommandsNameLeftFilesTest)
#include "CommandsNameLeftFilesTest.moc"
