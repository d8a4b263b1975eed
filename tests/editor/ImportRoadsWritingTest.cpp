#include "editor/EditorImportExportActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/OtherPrograms.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "tagpickers/TagNamesPickerWindowController.h"
#include "tags/TagsSettings.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

enum class Road { xmpSidecarBeside, csvTable };

// How a movie's tags are brought into another file.
enum class Transfer { pasteAll, importFromFile };

// Which of the window's CSV commands writes the table.
enum class TableCommand { allTags, section, pickedTags };

// The tags a save changed, with the values ExifTool reads of them.
using Changes = QHash<QString, QJsonValue>;

// The columns of the written table.
const QStringList& tableColumns()
{
    static const QStringList names{"ItemList:Title",    "ItemList:Artist", "ItemList:Album",
                                   "ItemList:CoverArt", "XMP-dc:Subject",  "XMP-dc:Description",
                                   "XMP-exif:DateTimeOriginal"};
    return names;
}

QList<ostrak::TagName> tableColumnNames()
{
    QList<ostrak::TagName> names;
    for (const QString& column : tableColumns())
        names << ostrak::TagName::fromRawValue(column);
    return names;
}

qint64 binarySize(const QString& path, const QString& tag)
{
    return test::runExifTool({QStringLiteral("-b"), QLatin1Char('-') + tag, path}).size();
}

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Transfer)
Q_DECLARE_METATYPE(TableCommand)

// Values brought in from another file (an XMP sidecar beside the file, a CSV table) through the
// editor window's commands on movies, songs and sidecars, saved through the window and read back
// whole by ExifTool: the imported tags hold exactly the imported values, whether the file held
// the tag before or not, and nothing else of the file changed.
class ImportRoadsWritingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::EditorWindowDriver> window_;


    bool choose(const QString& path)
    {
        window_->chooseInPanel(path);
        return !QTest::currentTestFailed();
    }

    QStringList shownAlerts() const
    {
        QStringList texts;
        for (QMessageBox* box : window_->shownAlerts())
            texts << box->text() + QLatin1Char(' ') + box->informativeText();
        return texts;
    }

    // A new editor window with `paths` open and their tags read.
    void openWindow(const QStringList& paths)
    {
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show(QSize(1200, 800));
        window_->addFiles(paths);
    }

    // A new window over `path` in the Tags section, into which the window's CSV command brings
    // `table`; its tasks done.
    void importTableInto(const QString& path, const QString& table)
    {
        openWindow({path});
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().setContentSection(EditorContentSection::tags);
        QVERIFY(window_->perform(EditorImportExportCommand::importCSVTable));
        QVERIFY(choose(table));
        test::waitForTasks();
    }

    // One alert shows, naming each of `words`; it is closed.
    void verifyOneAlertNaming(const QStringList& words)
    {
        QTRY_COMPARE_WITH_TIMEOUT(shownAlerts().size(), 1, taskTimeout);
        const QString alert = shownAlerts().constFirst();
        for (const QString& word : words)
            QVERIFY2(alert.contains(word), qPrintable(word + QLatin1String(" not in: ") + alert));
        window_->closeAlerts();
    }

    // The files a table is written from, in `folder`: a song ExifTool reads but cannot write,
    // with ID3 values of other scripts and its picture; a movie whose keywords hold no comma
    // beside a sidecar's "dawn, mist"; text over two lines; dates with their zones; a song's
    // cover. With `pristine`, the writable ones as the fixtures are.
    static QStringList tableFiles(const QString& folder, bool pristine)
    {
        const QString song = QDir(folder).filePath(QStringLiteral("chanson \"é\", 1.mp3"));
        const QString movie = test::copyFixture(folder, QStringLiteral("movie.mp4"), QStringLiteral("clip, 'Łódź'.mp4"));
        const QString sidecar = test::copyFixture(folder, QStringLiteral("sidecar.xmp"), QStringLiteral("harbour.xmp"));
        const QString audio = test::copyFixture(folder, QStringLiteral("audio.m4a"), QStringLiteral("-song.m4a"));
        if (pristine)
            return {song, movie, sidecar, audio};
        QProcess::execute(QStringLiteral("ffmpeg"),
                          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"),
                           test::fixturePath(QStringLiteral("audio.mp3")), QStringLiteral("-map"), QStringLiteral("0"),
                           QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-id3v2_version"), QStringLiteral("3"),
                           QStringLiteral("-metadata"), QStringLiteral("title=Chanson d'été"), QStringLiteral("-metadata"),
                           QStringLiteral("artist=Zoë, \"K\""), QStringLiteral("-metadata"), QStringLiteral("album=Łódź 東京"), song});
        const auto write = [](const QString& path, const QStringList& values) {
            test::runExifTool(QStringList{QStringLiteral("-overwrite_original")} + values + QStringList{path});
        };
        write(movie, {QStringLiteral("-ItemList:Title=Été à Łódź"), QStringLiteral("-XMP-dc:Subject=harbour"),
                      QStringLiteral("-XMP-dc:Subject=dawn"), QStringLiteral("-XMP-dc:Description=Ligne 1\nLigne 2 – 東京"),
                      QStringLiteral("-XMP-exif:DateTimeOriginal=2023:08:15 09:30:00-04:00")});
        write(sidecar, {QStringLiteral("-XMP-dc:Description=Quai \"Nord\", 2\nZürich"),
                        QStringLiteral("-XMP-exif:DateTimeOriginal=2021:09:03 06:12:00+05:30")});
        write(audio, {QStringLiteral("-ItemList:Artist=Zoë, \"K\"")});
        return {song, movie, sidecar, audio};
    }

private Q_SLOTS:
    // An edit's problems are shown in an alert, as the user who chose so in the preferences sees them.
    void init() { brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::display); }

    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    void importedValuesLandExactly_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("fixture");
        const QList<std::pair<const char*, Road>> roads{{"XMP sidecar beside", Road::xmpSidecarBeside},
                                                        {"CSV table", Road::csvTable}};
        // A movie and a song without XMP of their own, a movie and a sidecar that hold a title.
        for (const auto& [roadName, road] : roads) {
            for (const char* fixture : {"movie.mp4", "movie.mov", "audio.m4a", "sidecar.xmp"}) {
                if (road == Road::xmpSidecarBeside && qstrcmp(fixture, "sidecar.xmp") == 0)
                    continue;
                QTest::addRow("%s into %s", roadName, fixture) << road << QString::fromLatin1(fixture);
            }
        }
    }

    void importedValuesLandExactly()
    {
        QFETCH(Road, road);
        QFETCH(QString, fixture);
        QTemporaryDir folder;
        const QString path = test::copyFixture(folder.path(), fixture, QStringLiteral("clip.") + QFileInfo(fixture).suffix());
        const QString imported = QStringLiteral("Quai de Seine, été");
        const QStringList keywords{"river", "dusk, late"};

        QString source;
        if (road == Road::xmpSidecarBeside) {
            // The sidecar is the file's name with .xmp, written by ExifTool itself.
            source = QDir(folder.path()).filePath(QStringLiteral("clip.xmp"));
            QStringList arguments{QStringLiteral("-q"), QStringLiteral("-o"), source,
                                  QStringLiteral("-XMP-dc:Title=") + imported};
            for (const QString& keyword : keywords)
                arguments << QStringLiteral("-XMP-dc:Subject=") + keyword;
            arguments << test::fixturePath(QStringLiteral("sidecar.xmp"));
            QProcess::execute(QStringLiteral("exiftool"), arguments);
            QVERIFY(QFileInfo::exists(source));
        } else {
            source = QDir(folder.path()).filePath(QStringLiteral("table.csv"));
            QFile table(source);
            QVERIFY(table.open(QIODevice::WriteOnly));
            table.write(QStringLiteral("SourceFile,XMP-dc:Title\n%1,\"%2\"\n").arg(path, imported).toUtf8());
        }
        const test::FileTags before = test::readFileTags(path);

        openWindow({path});
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().setContentSection(EditorContentSection::tags);

        QHash<QString, QJsonValue> expected{{QStringLiteral("XMP-dc:Title"), imported}};
        if (road == Road::xmpSidecarBeside) {
            QVERIFY(window_->perform(EditorImportExportCommand::importXMPSidecar));
            // The sidecar's XMP comes in whole.
            const QJsonObject sidecar = QJsonDocument::fromJson(test::runExifTool({QStringLiteral("-j"), QStringLiteral("-G1"),
                                                                             QStringLiteral("-XMP:all"), source}))
                                            .array().at(0).toObject();
            for (auto it = sidecar.begin(); it != sidecar.end(); ++it) {
                if (it.key().startsWith(QLatin1String("XMP-")) && it.key() != QLatin1String("XMP-x:XMPToolkit"))
                    expected.insert(it.key(), it.value());
            }
            expected.insert(QStringLiteral("XMP-dc:Subject"), QJsonArray{keywords.at(0), keywords.at(1)});
        } else {
            QVERIFY(window_->perform(EditorImportExportCommand::importCSVTable));
            QVERIFY(choose(source));
        }
        test::waitForTasks();
        QCOMPARE(shownAlerts(), QStringList());
        if (window_->controller().hasUnsavedChanges())
            window_->saveAll();
        QCOMPARE(shownAlerts(), QStringList());
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path), expected);
    }

    // A movie's tags brought into another movie, a song (one track, no second) and an XMP
    // sidecar (no QuickTime block): only what the file has room for is staged, so the save
    // writes all of it and leaves nothing unsaved; a file with room for none of them is told so
    // at once. A track's own dates, whose row says they cannot be edited, stay as they were.
    void movieTagsLandWhereTheFileHasRoom_data()
    {
        QTest::addColumn<Transfer>("transfer");
        QTest::addColumn<QString>("fixture");
        for (const auto& [name, transfer] : {std::pair{"Paste and Merge of all tags", Transfer::pasteAll},
                                             std::pair{"Tags from Another File", Transfer::importFromFile}}) {
            for (const char* fixture : {"movie.mov", "audio.m4a", "sidecar.xmp"})
                QTest::addRow("%s into %s", name, fixture) << transfer << QString::fromLatin1(fixture);
        }
    }

    void movieTagsLandWhereTheFileHasRoom()
    {
        QFETCH(Transfer, transfer);
        QFETCH(QString, fixture);
        QTemporaryDir folder;
        const QString source = test::copyFixture(folder.path(), QStringLiteral("movie.mp4"), QStringLiteral("source.mp4"));
        const QString path = test::copyFixture(folder.path(), fixture, QStringLiteral("clip.") + QFileInfo(fixture).suffix());
        const test::FileTags before = test::readFileTags(path);
        const test::FileTags sourceTags = test::readFileTags(source);

        openWindow({source, path});
        window_->controller().setContentSection(EditorContentSection::tags);
        if (transfer == Transfer::pasteAll) {
            window_->list().setSelection(brisa::IndexSet{window_->indexOf(source)});
            QVERIFY(window_->perform(EditorTagCommand::copyAllStreams));
            test::waitForTasks();
            window_->list().setSelection(brisa::IndexSet{window_->indexOf(path)});
            QVERIFY(window_->perform(EditorTagCommand::pasteAndMergeTags));
        } else {
            window_->list().setSelection(brisa::IndexSet{window_->indexOf(path)});
            QVERIFY(window_->perform(EditorImportExportCommand::importTagsWithFastOptions));
            QVERIFY(choose(source));
        }
        test::waitForTasks();

        // The movie and the song take the source's header dates, item list, user data and keys;
        // the sidecar none of them.
        QHash<QString, QJsonValue> expected;
        const bool hasRoom = fixture != u"sidecar.xmp";
        if (hasRoom) {
            const QStringList dates{"QuickTime:CreateDate", "QuickTime:ModifyDate"};
            for (auto it = sourceTags.cbegin(); it != sourceTags.cend(); ++it) {
                const QString group = it.key().section(QLatin1Char(':'), 0, 0);
                if (dates.contains(it.key()) || group == u"ItemList" || group == u"UserData" || group == u"Keys")
                    expected.insert(it.key(), QJsonDocument::fromJson(it.value().constFirst().toUtf8()).array().at(0));
            }
            QCOMPARE(shownAlerts(), QStringList());
        } else {
            // Where the user looks, not only in the task list.
            QTRY_COMPARE_WITH_TIMEOUT(shownAlerts().size(), 1, taskTimeout);
            const QStringList alerts = shownAlerts();
            QVERIFY2(alerts.constFirst().contains(path)
                         && (transfer == Transfer::pasteAll || alerts.constFirst().contains(source)),
                     qPrintable(alerts.constFirst()));
            window_->closeAlerts();
        }
        QCOMPARE(window_->controller().hasUnsavedChanges(), hasRoom);
        if (window_->controller().hasUnsavedChanges())
            window_->saveAll();
        QCOMPARE(shownAlerts(), QStringList());
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path), expected);
    }

    // A bad cell before a good one in a CSV row: a column for a movie tag on a row naming a
    // sidecar, a date or a whole number ExifTool would not take. The bad cell is refused with a
    // message naming the tag and where it came from (the table's row, or the file and the value
    // refused), and the cells after it in the row land.
    void csvBadCellLeavesTheRestOfItsRow_data()
    {
        QTest::addColumn<QString>("badTag");
        QTest::addColumn<QString>("badValue");
        QTest::addColumn<bool>("valueRefused"); // else the tag
        QTest::newRow("a tag the file has no room for") << QStringLiteral("ItemList:Title") << QStringLiteral("Movie title") << false;
        QTest::newRow("no date") << QStringLiteral("XMP-exif:DateTimeOriginal") << QStringLiteral("next tuesday") << true;
        QTest::newRow("no whole number") << QStringLiteral("XMP-tiff:ImageWidth") << QStringLiteral("12.5") << true;
    }

    void csvBadCellLeavesTheRestOfItsRow()
    {
        QFETCH(QString, badTag);
        QFETCH(QString, badValue);
        QFETCH(bool, valueRefused);
        QTemporaryDir folder;
        const QString path = test::copyFixture(folder.path(), QStringLiteral("sidecar.xmp"), QStringLiteral("clip.xmp"));
        const QString table = QDir(folder.path()).filePath(QStringLiteral("table.csv"));
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("SourceFile,%1,XMP-dc:Title,XMP-photoshop:City\n%2,%3,Sidecar title,Harbour town\n")
                       .arg(badTag, path, badValue)
                       .toUtf8());
        file.close();
        const test::FileTags before = test::readFileTags(path);

        importTableInto(path, table);
        if (QTest::currentTestFailed())
            return;
        verifyOneAlertNaming(valueRefused ? QStringList{path, badTag, badValue} : QStringList{table, badTag});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!window_->editor(path)->isEdited(ostrak::TagName::fromRawValue(badTag)));
        window_->saveAll();
        QCOMPARE(shownAlerts(), QStringList());
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path),
                             {{QStringLiteral("XMP-dc:Title"), QStringLiteral("Sidecar title")},
                              {QStringLiteral("XMP-photoshop:City"), QStringLiteral("Harbour town")}});
    }

    // A date cell with fractions of a second or a zone lands as the table states it, or is refused
    // by name where the tag cannot hold it: never a second or a zone lost unseen. A movie's keys
    // date keeps its fractions, its header date has none; an EXV sidecar's EXIF date takes its
    // zone in the offset tag beside it, in place of the one it stated before.
    void csvDateLandsAsTheTableStatesIt_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("cell");
        // What the file holds once saved; empty when the cell is refused and the file stays as it was.
        QTest::addColumn<Changes>("expected");
        const QString fraction = QStringLiteral("2024:05:01 10:00:09.123+02:00");
        QTest::newRow("fractions into a movie's keys date")
            << "movie.mp4" << "Keys:CreationDate" << fraction << Changes{{"Keys:CreationDate", fraction}};
        QTest::newRow("fractions into a song's keys date it did not have")
            << "audio.m4a" << "Keys:CreationDate" << fraction << Changes{{"Keys:CreationDate", fraction}};
        QTest::newRow("fractions into a movie's header date")
            << "movie.mp4" << "QuickTime:CreateDate" << fraction << Changes{};
        QTest::newRow("a zone into a sidecar's EXIF date stating another")
            << "side.exv" << "ExifIFD:DateTimeOriginal" << "2024:05:01 10:00:00-05:00"
            << Changes{{"ExifIFD:DateTimeOriginal", "2024:05:01 10:00:00"}, {"ExifIFD:OffsetTimeOriginal", "-05:00"}};
        QTest::newRow("UTC into a sidecar's EXIF date stating none")
            << "side.exv" << "ExifIFD:CreateDate" << "2024:05:01 10:00:00Z"
            << Changes{{"ExifIFD:CreateDate", "2024:05:01 10:00:00"}, {"ExifIFD:OffsetTimeDigitized", "+00:00"}};
        QTest::newRow("a zone into a sidecar's EXIF date left unset")
            << "side.exv" << "IFD0:ModifyDate" << "2024:05:01 10:00:00+09:00"
            << Changes{{"IFD0:ModifyDate", "2024:05:01 10:00:00"}, {"ExifIFD:OffsetTime", "+09:00"}};
        QTest::newRow("fractions into a sidecar's EXIF date")
            << "side.exv" << "ExifIFD:DateTimeOriginal" << "2024:05:01 10:00:00.25+02:00" << Changes{};
    }

    void csvDateLandsAsTheTableStatesIt()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, cell);
        QFETCH(Changes, expected);
        QTemporaryDir folder;
        QString path;
        if (fixture.endsWith(u".exv")) {
            // A sidecar of a photo's blocks, whose date states another zone before and whose
            // modification date is left unset.
            path = QDir(folder.path()).filePath(fixture);
            // ExifTool makes a sidecar from the photo's own tags, values given beside them
            // left out: the dates are set on the sidecar made.
            test::runExifTool({QStringLiteral("-q"), QStringLiteral("-o"), path, test::fixturePath(QStringLiteral("photo.jpg"))});
            test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                               QStringLiteral("-ExifIFD:DateTimeOriginal=2020:01:01 08:00:00"),
                               QStringLiteral("-ExifIFD:OffsetTimeOriginal=+01:00"),
                               QStringLiteral("-IFD0:ModifyDate#=0000:00:00 00:00:00"), path});
            QCOMPARE(test::runExifTool({QStringLiteral("-s3"), QStringLiteral("-IFD0:ModifyDate"),
                                        QStringLiteral("-ExifIFD:OffsetTimeOriginal"), path}),
                     QByteArray("0000:00:00 00:00:00\n+01:00\n"));
        } else {
            path = test::copyFixture(folder.path(), fixture, QStringLiteral("clip ") + fixture);
        }
        const QString table = QDir(folder.path()).filePath(QStringLiteral("dates.csv"));
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("SourceFile,%1\n\"%2\",%3\n").arg(tag, path, cell).toUtf8());
        file.close();
        const test::FileTags before = test::readFileTags(path);

        importTableInto(path, table);
        if (QTest::currentTestFailed())
            return;
        if (expected.isEmpty()) {
            // The refusal names the file, the tag and the moment given, fractions included; an EXIF
            // date is named as the tag would take it, without the zone that goes beside it.
            verifyOneAlertNaming({path, tag, cell.section(QLatin1Char('+'), 0, 0)});
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!window_->controller().hasUnsavedChanges());
        } else {
            QCOMPARE(shownAlerts(), QStringList());
            window_->saveAll();
            QCOMPARE(shownAlerts(), QStringList());
        }
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path), expected);
    }

    // A CSV table written by each of the window's three CSV commands holds what the Tags
    // section's rows show, as a spreadsheet reads it: a song's own ID3 values, a picture said as
    // such with its size, one form for each list column; imported back through the window into
    // pristine copies and saved, it gives files whose tags equal those it was written from.
    void tableHoldsWhatTheRowsShowAndComesBack_data()
    {
        QTest::addColumn<TableCommand>("command");
        QTest::newRow("all tags") << TableCommand::allTags;
        QTest::newRow("one section") << TableCommand::section;
        QTest::newRow("tags picked") << TableCommand::pickedTags;
    }

    void tableHoldsWhatTheRowsShowAndComesBack()
    {
        QFETCH(TableCommand, command);
        QTemporaryDir folder;
        const QStringList files = tableFiles(folder.path(), false);
        const QString& song = files[0];
        const QString& movie = files[1];
        const QString& sidecar = files[2];
        const QString& audio = files[3];
        QCOMPARE(test::runExifTool({QStringLiteral("-s3"), QStringLiteral("-ID3:Album"), song}), QByteArray("Łódź 東京\n"));
        const QMap<QString, test::FileTags> written = test::readFilesTags(files);
        const auto restoreTagSet = qScopeGuard([] { halvex::TagSetManager::shared().restoreDefault(halvex::TagSetManager::Domain::chosen); });
        openWindow(files);

        QTemporaryDir out;
        const QString table = out.filePath(QStringLiteral("table.csv"));
        switch (command) {
        case TableCommand::allTags: {
            QList<halvex::TagSet::FlatEntry> entries;
            for (const ostrak::TagName& name : tableColumnNames())
                entries << name;
            halvex::TagSetManager::shared().replace(halvex::TagSetManager::Domain::chosen,
                                                    [&entries](const halvex::TagSet&) { return halvex::TagSet(entries); });
            QVERIFY(window_->perform(EditorImportExportCommand::exportCSVTableWithAllTags));
            break;
        }
        case TableCommand::section:
            QVERIFY(
                window_->controller().canApplySection(EditorWindowInterface::SectionCommand::exportCSVTable, tableColumnNames()));
            window_->controller().applySection(EditorWindowInterface::SectionCommand::exportCSVTable, tableColumnNames());
            break;
        case TableCommand::pickedTags: {
            brisa::UserDefaults::standard().set(Settings::tagsImportCSVTableNames(), tableColumnNames());
            QVERIFY(window_->perform(EditorImportExportCommand::exportCSVTableWithOptions));
            TagNamesPickerWindowController* picker = nullptr;
            QTRY_VERIFY((picker = window_->controller().window()->findChild<TagNamesPickerWindowController*>())
                        && picker->isVisible());
            QCOMPARE(picker->selectedTagItems().size(), tableColumns().size());
            picker->applySheet();
            break;
        }
        }
        QVERIFY(choose(table));
        test::waitForTasks();
        QCOMPARE(shownAlerts(), QStringList());

        QString error;
        const auto rows = test::csvRows(table, &error);
        QVERIFY2(rows, qPrintable(error));
        QCOMPARE(rows->size(), files.size() + 1);
        QCOMPARE(rows->front(), QStringList{QStringLiteral("SourceFile")} + tableColumns());
        QHash<QString, QHash<QString, QString>> cells;
        for (qsizetype i = 1; i < rows->size(); ++i) {
            for (qsizetype column = 1; column < rows->front().size(); ++column)
                cells[rows->at(i).value(0)].insert(rows->front().at(column), rows->at(i).value(column));
        }
        const QString image = localizedString(QStringLiteral("CSVTableImageCell"));
        // The song's own values, as its rows show them.
        QCOMPARE(cells[song].value("ItemList:Title"), QStringLiteral("Chanson d'été"));
        QCOMPARE(cells[song].value("ItemList:Artist"), QStringLiteral("Zoë, \"K\""));
        QCOMPARE(cells[song].value("ItemList:Album"), QStringLiteral("Łódź 東京"));
        QCOMPARE(cells[song].value("ItemList:CoverArt"), image.arg(binarySize(song, QStringLiteral("Picture"))));
        QCOMPARE(cells[audio].value("ItemList:CoverArt"), image.arg(binarySize(audio, QStringLiteral("CoverArt"))));
        QVERIFY(!image.contains(QLatin1String("CSVTable")) && !image.contains(QLatin1String("Binary")));
        // One form for the column: each item quoted, since one of them holds ", ".
        QCOMPARE(cells[movie].value("XMP-dc:Subject"), QStringLiteral("\"harbour\", \"dawn\""));
        QCOMPARE(cells[sidecar].value("XMP-dc:Subject"), QStringLiteral("\"harbour\", \"boats\", \"dawn, mist\""));
        QCOMPARE(cells[sidecar].value("XMP-dc:Description"), QStringLiteral("Quai \"Nord\", 2\nZürich"));
        QCOMPARE(cells[movie].value("XMP-exif:DateTimeOriginal"), QStringLiteral("2023:08:15 09:30:00-04:00"));

        // Back into pristine copies, through the window, saved: the files are as they were.
        window_.reset();
        tableFiles(folder.path(), true);
        openWindow(files);
        QVERIFY(window_->perform(EditorImportExportCommand::importCSVTable));
        QVERIFY(choose(table));
        test::waitForTasks();
        QCOMPARE(shownAlerts(), QStringList());
        window_->saveAll();
        QCOMPARE(shownAlerts(), QStringList());
        const QMap<QString, test::FileTags> read = test::readFilesTags(files);
        for (const QString& file : files) {
            const QStringList differences = test::tagDifferences(written.value(file), read.value(file), {});
            QVERIFY2(differences.isEmpty(), qPrintable(file + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(ImportRoadsWritingTest)
#include "ImportRoadsWritingTest.moc"
