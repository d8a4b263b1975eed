#include "WritingRoadTable.h"
#include "editing/EditionValueCommand.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorMediaInfoCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"

#include "editing/EditorEditStepDateDistributionViewController.h"
#include "editing/EditorEditStepDateParsingViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editing/TagValueSyncWindowController.h"
#include "editing/UpdateDatesWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editkit/DateTimeActionViewController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/ImageB64EditionViewController.h"
#include "editkit/TextEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/PhotosRemoteProfile.h"
#include "engine/halvex/libraries/PresetItem.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagValueTable.h"
#include "engine/halvex/tasks/TaskManager.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/FileModelSettings.h"
#include "mediainfo/DownloadInfoWindowController.h"
#include "mediainfo/EditorMediaInfoActions.h"
#include "engine/ostrak/ETSettings.h"
#include "map/EditorMapSidebarController.h"
#include "map/EditorMapViewController.h"
#include "map/MapSettings.h"
#include "mediainfo/StoreSearchTargets.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorSettings.h"
#include "support/FixtureMetadataServices.h"
#include "support/MovieHeaderDates.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/RemoteProfileApply.h"
#include "support/ui/TileServerStandIn.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DateTimeTextPicker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QtTest>

namespace corvelle::test {

namespace {

using Road = WritingRoadTable::Road;
using Prior = WritingRoadTable::Prior;
using ostrak::TagName;

constexpr int taskTimeout = 60000;

const QString title = QStringLiteral("XMP-dc:Title");
const QString movieCreateDate = QStringLiteral("QuickTime:CreateDate");
const QString keysCreationDate = QStringLiteral("Keys:CreationDate");
const QString xmpCreateDate = QStringLiteral("XMP-xmp:CreateDate");
const QString syncSource = QStringLiteral("XMP-exif:DateTimeOriginal");
const QString cover = QStringLiteral("ItemList:CoverArt");

// What the roads bring.
const QString newTitle = QStringLiteral("Quai de Seine, at dusk");
const QString profileDescription = QStringLiteral("Dusk at the quay");
const QStringList profileKeywords{"lake", "evening"};
const QString typedDate = QStringLiteral("2022-01-02 03:04:05");
const QString syncedDate = QStringLiteral("2025:06:07 08:09:10+02:00");
// The name the date parsing reads by default: year, month, day, hour, minute, second.
const QString parsedName = QStringLiteral("2022-03-04-05-06-07-clip");

const QList<std::pair<Road, const char*>>& roadNames()
{
    static const QList<std::pair<Road, const char*>> names{
        {Road::sheet, "editing sheet"},
        {Road::sidebar, "editing sidebar"},
        {Road::pasteValue, "copy and paste of a value"},
        {Road::preset, "preset"},
        {Road::csvImport, "CSV import"},
        {Road::sidecarImport, "XMP sidecar import"},
        {Road::remoteProfile, "remote profile"},
        {Road::dateTyped, "date typed"},
        {Road::dateShift, "Change All Dates shift"},
        {Road::dateSpread, "date spread"},
        {Road::dateSync, "Sync All Dates"},
        {Road::dateParsing, "date parsing"},
        {Road::coverCommand, "cover command"},
        {Road::artworkDownload, "downloaded artwork"},
        {Road::locationFromFile, "Location from Another File"},
        {Road::pasteLocation, "Paste Location"},
        {Road::sidebarPasteLocation, "map sidebar's Paste"},
        {Road::geotagImport, "Geotag from Track Log"},
        {Road::imageCommand, "Image menu"},
        {Road::pasteAllMerge, "Paste and Merge of all tags"},
        {Road::pasteAllReplace, "Clear and Paste of all tags"},
        {Road::tagCopies, "tag-copies sheet"},
        {Road::exportKML, "Export KML Track"},
        {Road::exportGPX, "Export GPX Track"},
    };
    return names;
}

const char* priorName(Prior prior)
{
    switch (prior) {
    case Prior::present: return "present";
    case Prior::absent: return "absent";
    case Prior::unset: return "unset";
    }
    return "";
}

bool isQuickTime(const QString& fixture)
{
    return !fixture.endsWith(QLatin1String(".xmp"));
}

bool isDateRoad(Road road)
{
    return road == Road::dateTyped || road == Road::dateShift || road == Road::dateSpread || road == Road::dateSync
           || road == Road::dateParsing;
}

bool isValueRoad(Road road)
{
    return road == Road::sheet || road == Road::sidebar || road == Road::pasteValue || road == Road::preset
           || road == Road::csvImport || road == Road::sidecarImport;
}

// A date as ExifTool prints it, read as if in UTC, and its zone as printed; none for anything
// else and for a date never set (zeros, or the 1904 epoch that a zero reads as).
std::optional<std::pair<QDateTime, QString>> printedDate(const QStringList& copies)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\[\"(\\d{4}:\\d\\d:\\d\\d \\d\\d:\\d\\d:\\d\\d)([-+]\\d\\d:\\d\\d|Z)?\"\\]$"));
    if (copies.size() != 1)
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(copies.constFirst());
    if (!match.hasMatch() || match.captured(1).startsWith(QLatin1String("0000"))
        || match.captured(1).startsWith(QLatin1String("1904:01:01")))
        return std::nullopt;
    QDateTime dateTime = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    dateTime.setTimeZone(QTimeZone::utc());
    return std::pair{dateTime, match.captured(2)};
}

QString printed(const QDateTime& dateTime, const QString& zone)
{
    return dateTime.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) + zone;
}

// The seconds east of UTC of a printed zone ("+02:00").
int zoneSeconds(const QString& zone)
{
    if (zone.size() != 6)
        return 0;
    const int seconds = zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60;
    return zone.startsWith(QLatin1Char('-')) ? -seconds : seconds;
}

// A printed date whose zone is the computer's at its instant.
bool keepsComputerZone(const std::pair<QDateTime, QString>& held)
{
    if (held.second.isEmpty())
        return false;
    const int offset = zoneSeconds(held.second);
    const QDateTime instant(held.first.date(), held.first.time(), QTimeZone(offset));
    return instant.toLocalTime().offsetFromUtc() == offset;
}

// The instant as ExifTool prints it in the computer's zone.
QString inLocalZone(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    const int offset = local.offsetFromUtc();
    return local.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                 .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                 .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
}

bool isPasteAll(Road road)
{
    return road == Road::pasteAllMerge || road == Road::pasteAllReplace;
}

bool isExport(Road road)
{
    return road == Road::exportKML || road == Road::exportGPX;
}

bool isMovie(const QString& fixture)
{
    return fixture == u"movie.mp4" || fixture == u"movie.mov";
}

// The EXIF orientation after a command of the Image menu's plain and EXIF families, for the
// stored orientation 1 to 8; none for a command that does not turn or mirror.
std::optional<int> orientationAfter(WritingRoadTable::Turn turn, int orientation)
{
    using Turn = WritingRoadTable::Turn;
    static const QHash<Turn, QList<int>> tables{
        {Turn::horizontalFlip, {2, 1, 4, 3, 6, 5, 8, 7}},
        {Turn::verticalFlip, {4, 3, 2, 1, 8, 7, 6, 5}},
        {Turn::rotateLeft, {8, 5, 6, 7, 4, 1, 2, 3}},
        {Turn::rotateRight, {6, 7, 8, 5, 2, 3, 4, 1}},
    };
    if (!tables.contains(turn) || orientation < 1 || orientation > 8)
        return std::nullopt;
    return tables.value(turn).at(orientation - 1);
}

// The number a tag holds once, read with -n.
std::optional<int> heldNumber(const FileTags& tags, const QString& tag)
{
    const QStringList copies = tags.value(tag);
    if (copies.size() != 1)
        return std::nullopt;
    const QJsonValue value = QJsonDocument::fromJson(copies.constFirst().toUtf8()).array().at(0);
    return value.isDouble() ? std::optional<int>(value.toInt()) : std::nullopt;
}

} // namespace

void WritingRoadTable::addRows(Slice slice)
{
    QTest::addColumn<Row>("row");
    const QStringList files{"movie.mp4", "movie.mov", "audio.m4a", "sidecar.xmp"};
    QList<Row> rows;
    const auto add = [&rows](Road road, const QStringList& fixtures, const QList<Prior>& priors) {
        for (const QString& fixture : fixtures) {
            for (Prior prior : priors)
                rows.append({road, fixture, prior});
        }
    };
    switch (slice) {
    case Slice::values:
        for (Road road : {Road::sheet, Road::sidebar, Road::pasteValue, Road::preset, Road::csvImport, Road::remoteProfile})
            add(road, files, {Prior::present, Prior::absent});
        // A sidecar beside a sidecar is no file of its own.
        add(Road::sidecarImport, files.mid(0, 3), {Prior::present, Prior::absent});
        break;
    case Slice::dates:
        for (Road road : {Road::dateTyped, Road::dateShift, Road::dateSpread, Road::dateSync, Road::dateParsing}) {
            add(road, files.mid(0, 3), {Prior::present, Prior::absent, Prior::unset});
            add(road, {files.at(3)}, {Prior::present, Prior::absent});
        }
        break;
    case Slice::places:
        for (Road road : {Road::locationFromFile, Road::pasteLocation, Road::sidebarPasteLocation})
            add(road, {files.at(0), files.at(1), files.at(3)}, {Prior::present, Prior::absent});
        // A sidecar has no time within the track.
        add(Road::geotagImport, files.mid(0, 2), {Prior::present, Prior::absent});
        break;
    case Slice::pictures: {
        add(Road::coverCommand, files.mid(0, 3), {Prior::present, Prior::absent});
        // Only movies are looked up online.
        add(Road::artworkDownload, files.mid(0, 2), {Prior::present, Prior::absent});
        // Each command of the Image menu on the files it turns: the plain family on movies and
        // photos, the movie family on movies, the EXIF family on photos; a photo's EXIF
        // thumbnail cleared. A song and a sidecar have no picture to turn.
        const auto image = [&rows](CommandHandle command, const char* label, Turn turn, const QStringList& fixtures,
                                   const QList<Prior>& priors) {
            for (const QString& fixture : fixtures) {
                for (Prior prior : priors)
                    rows.append({Road::imageCommand, fixture, prior, command, QString::fromLatin1(label), turn});
            }
        };
        const QStringList movies{files.at(0), files.at(1)};
        const QString photo = QStringLiteral("photo.jpg");
        const QList<Prior> both{Prior::present, Prior::absent};
        using C = EditorImageCommand;
        image(C::horizontalFlip, "flip horizontally", Turn::horizontalFlip, movies + QStringList{photo}, both);
        image(C::verticalFlip, "flip vertically", Turn::verticalFlip, movies + QStringList{photo}, both);
        image(C::rotateLeft, "rotate left", Turn::rotateLeft, movies + QStringList{photo}, both);
        image(C::rotateRight, "rotate right", Turn::rotateRight, movies + QStringList{photo}, both);
        image(C::quicktimeHorizontalFlip, "movie flip horizontally", Turn::horizontalFlip, movies, both);
        image(C::quicktimeVerticalFlip, "movie flip vertically", Turn::verticalFlip, movies, both);
        image(C::quicktimeRotateLeft, "movie rotate left", Turn::rotateLeft, movies, both);
        image(C::quicktimeRotateRight, "movie rotate right", Turn::rotateRight, movies, both);
        image(C::exifHorizontalFlip, "EXIF flip horizontally", Turn::horizontalFlip, {photo}, both);
        image(C::exifVerticalFlip, "EXIF flip vertically", Turn::verticalFlip, {photo}, both);
        image(C::exifRotateLeft, "EXIF rotate left", Turn::rotateLeft, {photo}, both);
        image(C::exifRotateRight, "EXIF rotate right", Turn::rotateRight, {photo}, both);
        image(C::rotateRight, "rotate right", Turn::rotateRight, {files.at(2), files.at(3)}, {Prior::absent});
        image(C::clearEXIFThumbnail, "clear EXIF thumbnail", Turn::none, {photo}, both);
        break;
    }
    case Slice::copies:
        // All tags of a photo onto each kind of file, and of a song onto the movies: the song's
        // dates were never set.
        for (Road road : {Road::pasteAllMerge, Road::pasteAllReplace}) {
            for (const QString& fixture : files) {
                for (Prior prior : {Prior::present, Prior::absent})
                    rows.append({road, fixture, prior, {}, {}, Turn::none, QStringLiteral("photo.jpg")});
            }
            for (const QString& fixture : files.mid(0, 2)) {
                for (Prior prior : {Prior::present, Prior::absent})
                    rows.append({road, fixture, prior, {}, {}, Turn::none, QStringLiteral("audio.m4a")});
            }
        }
        add(Road::tagCopies, files.mid(0, 3), {Prior::present, Prior::absent, Prior::unset});
        add(Road::tagCopies, {files.at(3)}, {Prior::present, Prior::absent});
        // The files whose position the engine exports: the movies, and a photo.
        for (Road road : {Road::exportKML, Road::exportGPX})
            add(road, {files.at(0), files.at(1), QStringLiteral("photo.jpg")}, {Prior::present});
        break;
    }
    for (const Row& row : std::as_const(rows)) {
        const char* road = "";
        for (const auto& [each, name] : roadNames()) {
            if (each == row.road)
                road = name;
        }
        QString name = QString::fromLatin1(road);
        if (!row.commandLabel.isEmpty())
            name += u' ' + row.commandLabel;
        if (!row.source.isEmpty())
            name += QStringLiteral(" from ") + row.source;
        QTest::addRow("%s, %s, %s", qPrintable(name), qPrintable(row.fixture), priorName(row.prior)) << row;
    }
}

WritingRoadTable::WritingRoadTable(const Row& row)
    : row_(row)
{
}

WritingRoadTable::~WritingRoadTable()
{
    window_.reset();
    halvex::TagPasteboard::shared().setCopiedTags({});
    halvex::PresetManager::shared().setGroups({});
    brisa::UserDefaults::standard().setObject(Settings::tagEditingSidebarState().name(), {});
    brisa::UserDefaults::standard().setObject(Settings::useUnfoldFoldersImport().name(), {});
}

QString WritingRoadTable::targetTag() const
{
    if (isDateRoad(row_.road)) {
        if (!isQuickTime(row_.fixture))
            return xmpCreateDate;
        return row_.prior == Prior::absent ? keysCreationDate : movieCreateDate;
    }
    if (row_.road == Road::coverCommand || row_.road == Road::artworkDownload)
        return cover;
    if (row_.road == Road::remoteProfile)
        return QStringLiteral("XMP-dc:Subject");
    if (isPlaceRoad())
        return isQuickTime(row_.fixture) ? QStringLiteral("Keys:GPSCoordinates") : QStringLiteral("XMP-exif:GPSLatitude");
    return title;
}

bool WritingRoadTable::isPlaceRoad() const
{
    return row_.road == Road::locationFromFile || row_.road == Road::pasteLocation || row_.road == Road::sidebarPasteLocation
           || row_.road == Road::geotagImport;
}

// The copy of the fixture with its target tag in the row's prior state.
QString WritingRoadTable::prepareCopy()
{
    const QString suffix = QFileInfo(row_.fixture).suffix();
    const QString name = (row_.road == Road::dateParsing ? parsedName : QStringLiteral("clip")) + u'.' + suffix;
    const QString path = copyFixture(folder_.path(), row_.fixture, name);
    QStringList writes;
    const bool present = row_.prior == Prior::present;
    const bool quickTime = isQuickTime(row_.fixture);
    if (isValueRoad(row_.road)) {
        if (present && quickTime)
            writes << QStringLiteral("-XMP-dc:Title=Ancien titre");
        if (!present && !quickTime)
            writes << QStringLiteral("-XMP-dc:Title=");
    } else if (row_.road == Road::remoteProfile) {
        // The file's keywords, in the families it holds them.
        if (present && row_.fixture == u"audio.m4a")
            writes << QStringLiteral("-ItemList:Keyword=old, older");
        if (!present)
            writes << (quickTime ? QStringLiteral("-Keys:Keywords=") : QStringLiteral("-XMP-dc:Subject="));
    } else if (isDateRoad(row_.road)) {
        if (present && row_.fixture == u"audio.m4a")
            writes << QStringLiteral("-QuickTime:CreateDate=2024:05:01 12:00:00+02:00");
        if (row_.prior == Prior::absent)
            writes << QLatin1Char('-') + targetTag() + QLatin1Char('=');
        if (row_.road == Road::dateSync)
            writes << QLatin1Char('-') + syncSource + QLatin1Char('=') + syncedDate;
    } else if (row_.road == Road::coverCommand || row_.road == Road::artworkDownload) {
        if (present && row_.fixture != u"audio.m4a") {
            const QString picture = folder_.filePath(QStringLiteral("old-cover.jpg"));
            QFile file(picture);
            if (file.open(QIODevice::WriteOnly))
                file.write(runExifTool({QStringLiteral("-b"), QLatin1Char('-') + cover, fixturePath(QStringLiteral("audio.m4a"))}));
            file.close();
            writes << QLatin1Char('-') + cover + QStringLiteral("<=") + picture;
        }
        if (!present && row_.fixture == u"audio.m4a")
            writes << QLatin1Char('-') + cover + QLatin1Char('=');
    } else if (isPlaceRoad()) {
        // The movies hold a position in Keys and UserData; the sidecar none.
        if (!present && quickTime)
            writes << QStringLiteral("-Keys:GPSCoordinates=") << QStringLiteral("-UserData:GPSCoordinates=");
        if (present && !quickTime)
            writes << QStringLiteral("-XMP-exif:GPSLatitude=10.5") << QStringLiteral("-XMP-exif:GPSLongitude=20.25");
        // The track covers the time of the MP4 movie; the MOV movie is set to it.
        if (row_.road == Road::geotagImport && row_.fixture == u"movie.mov")
            writes << QStringLiteral("-QuickTime:CreateDate=2024:05:01 10:00:00Z");
    } else if (row_.road == Road::imageCommand) {
        // The movies turned a quarter, or not at all; the photo with its EXIF orientation (a
        // quarter to the right) and thumbnail, or without.
        if (isMovie(row_.fixture))
            writes << QStringLiteral("-Rotation=%1").arg(present ? 90 : 0);
        if (row_.fixture == u"photo.jpg" && !present)
            writes << (row_.command == EditorImageCommand::clearEXIFThumbnail ? QStringLiteral("-IFD1:ThumbnailImage=")
                                                               : QStringLiteral("-IFD0:Orientation="));
    } else if (isPasteAll(row_.road)) {
        // The title the source brings, held by the file before or not.
        const QString target = row_.source == u"audio.m4a" ? QStringLiteral("ItemList:Title") : title;
        writes << QLatin1Char('-') + target + (present ? QStringLiteral("=Ancien titre") : QStringLiteral("="));
    } else if (row_.road == Road::tagCopies) {
        // The XMP creation date that the copy writes, held before or not; the song's own date
        // set, unless it stays unset.
        writes << QLatin1Char('-') + xmpCreateDate + (present ? QStringLiteral("=2020:01:01 00:00:00+01:00") : QStringLiteral("="));
        if (row_.fixture == u"audio.m4a" && row_.prior != Prior::unset)
            writes << QStringLiteral("-QuickTime:CreateDate=2024:05:01 12:00:00+02:00");
    }
    if (!writes.isEmpty())
        runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + writes + QStringList{path});
    if (row_.prior == Prior::unset && row_.fixture != u"audio.m4a" && !unsetMovieCreation(path))
        qWarning("could not unset the movie's creation date");
    return path;
}

void WritingRoadTable::openWindow(const QStringList& paths)
{
    // Every target tag has its row in the Tags section.
    halvex::TagSetManager::shared().replace(halvex::TagSetManager::Domain::chosen, [](const halvex::TagSet&) {
        QList<halvex::TagSet::FlatEntry> entries{halvex::TagSection(QStringLiteral("Targets"))};
        for (const QString& tag : {title, movieCreateDate, keysCreationDate, xmpCreateDate, cover})
            entries << TagName::fromRawValue(tag);
        return halvex::TagSet(entries);
    });
    brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), row_.road == Road::sidebar
                                                                              ? EditingSidebarState::enabled
                                                                              : EditingSidebarState::disabled);
    window_ = std::make_unique<EditorWindowDriver>();
    if (!isPlaceRoad() && row_.road != Road::tagCopies) {
        window_->open(paths);
        return;
    }
    window_->show();
    if (row_.road == Road::tagCopies) {
        // A folder comes in as one item, as the import of the File menu brings it.
        window_->importFiles(paths);
        window_->controller().setContentSection(EditorContentSection::tags);
        QTRY_VERIFY(window_->tagBar());
        return;
    }
    window_->addFiles(paths);
    window_->controller().setContentSection(EditorContentSection::map);
    QTRY_VERIFY(qobject_cast<EditorMapViewController*>(window_->controller().editorViewController())
                && qobject_cast<EditorMapViewController*>(window_->controller().editorViewController())->mapSidebarController());
}

void WritingRoadTable::selectFile(int index)
{
    if (isPlaceRoad()) {
        window_->list().setSelection(brisa::IndexSet{index});
        return;
    }
    window_->selectFiles({index});
    QTRY_COMPARE(window_->tagBar()->model()->content()->editors().constFirst(), window_->list().files().at(index)->editor());
}

void WritingRoadTable::run()
{
    QVERIFY(folder_.isValid());
    path_ = prepareCopy();
    // Positions and orientations compare as numbers.
    const TagValueForm form =
        isPlaceRoad() || row_.road == Road::imageCommand || isExport(row_.road) ? TagValueForm::numbers : TagValueForm::printed;
    const FileTags before = readFileTags(path_, form);
    if (const QStringList arguments = oracleArguments(before); !arguments.isEmpty()) {
        const QString oracle = folder_.filePath(QStringLiteral("oracle.") + QFileInfo(path_).suffix());
        QVERIFY(QFile::copy(path_, oracle));
        runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + arguments + QStringList{oracle});
        oracle_ = readFileTags(oracle, form);
        QFile::remove(oracle);
    }
    QFile pristine(path_);
    QVERIFY(pristine.open(QIODevice::ReadOnly));
    const QByteArray pristineBytes = pristine.readAll();
    pristine.close();
    drive();
    if (QTest::currentTestFailed())
        return;
    if (isExport(row_.road)) {
        checkExportedTrack();
        if (QTest::currentTestFailed())
            return;
        // An export reads the files and leaves them as they were.
        QFile file(path_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == pristineBytes);
    }
    if (row_.road == Road::coverCommand || row_.road == Road::artworkDownload) {
        // The picture staged is the one chosen, in the editor's JPEG.
        const std::optional<halvex::TagEdit> edit =
            window_->list().files().constFirst()->editor()->edit(TagName::fromRawValue(cover));
        QVERIFY(edit && edit->values && edit->values->size() == 1);
        stagedPicture_ = edit->values->constFirst();
        QVERIFY(stagedPicture_.startsWith(QLatin1String("base64:")));
        QImage picture;
        QVERIFY(picture.loadFromData(QByteArray::fromBase64(stagedPicture_.mid(7).toLatin1()), "JPEG"));
        QCOMPARE(picture.size(), row_.road == Road::coverCommand ? QImage(fixturePath(QStringLiteral("photo.jpg"))).size()
                                                                 : FixtureMetadataServices::posterSize);
    }
    window_->saveAll();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window_->saveMessages(), QStringList());
    QStringList alerts;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* alert = qobject_cast<QMessageBox*>(widget);
        if (alert && alert->isVisible())
            alerts << alert->text() + u' ' + alert->informativeText();
    }
    QCOMPARE(alerts, QStringList());
    // A row with an oracle holds exactly what ExifTool alone made of the pristine copy.
    const QStringList differences = oracle_ ? tagDifferences(*oracle_, readFileTags(path_, form), {})
                                            : tagDifferences(before, readFileTags(path_, form), expected(before));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void WritingRoadTable::drive()
{
    switch (row_.road) {
    case Road::sheet:
    case Road::sidebar:
        openWindow({path_});
        selectFile(0);
        driveValueEditor();
        break;
    case Road::pasteValue:
        drivePaste();
        break;
    case Road::preset:
        openWindow({path_});
        selectFile(0);
        drivePreset();
        break;
    case Road::csvImport: {
        source_ = folder_.filePath(QStringLiteral("table.csv"));
        QFile table(source_);
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write(QStringLiteral("SourceFile,%1\n%2,\"%3\"\n").arg(title, path_, newTitle).toUtf8());
        table.close();
        openWindow({path_});
        selectFile(0);
        window_->trigger(EditorImportExportCommand::importCSVTable);
        window_->chooseInPanel(source_);
        break;
    }
    case Road::sidecarImport:
        // The sidecar beside the file, the file's name with .xmp, holding the title alone.
        source_ = QDir(folder_.path()).filePath(QStringLiteral("clip.xmp"));
        runExifTool({QStringLiteral("-q"), QStringLiteral("-XMP-dc:Title=") + newTitle, source_});
        QVERIFY(QFileInfo::exists(source_));
        openWindow({path_});
        selectFile(0);
        window_->trigger(EditorImportExportCommand::importXMPSidecar);
        break;
    case Road::remoteProfile:
        openWindow({path_});
        selectFile(0);
        driveRemoteProfile();
        break;
    case Road::dateTyped:
    case Road::dateSpread:
    case Road::dateParsing:
        openWindow({path_});
        selectFile(0);
        driveDateSheet();
        break;
    case Road::dateShift:
        openWindow({path_});
        selectFile(0);
        driveShift();
        break;
    case Road::dateSync:
        openWindow({path_});
        selectFile(0);
        driveSync();
        break;
    case Road::coverCommand:
        openWindow({path_});
        selectFile(0);
        driveCover();
        break;
    case Road::artworkDownload:
        openWindow({path_});
        selectFile(0);
        driveArtworkDownload();
        break;
    case Road::locationFromFile:
    case Road::pasteLocation:
    case Road::sidebarPasteLocation:
    case Road::geotagImport:
        drivePlace();
        break;
    case Road::imageCommand: {
        openWindow({path_});
        selectFile(0);
        halvex::TaskManager::shared().clearFinishedTasks();
        window_->trigger(row_.command);
        waitForTasks();
        // A movie's track turns but does not mirror: the flip changes nothing, and its task says
        // so, naming the file.
        QStringList messages;
        for (const auto& task : halvex::TaskManager::shared().tasks()) {
            for (const halvex::TaskMessage& message : task->messages())
                messages << message.filePath + u' ' + message.reason.key;
        }
        QStringList expectedMessages;
        if (isMovie(row_.fixture) && (row_.turn == Turn::horizontalFlip || row_.turn == Turn::verticalFlip))
            expectedMessages << path_ + QStringLiteral(" OrientationMirrorDroppedWarning");
        QCOMPARE(messages, expectedMessages);
        break;
    }
    case Road::pasteAllMerge:
    case Road::pasteAllReplace:
        drivePasteAll();
        break;
    case Road::tagCopies:
        driveTagCopies();
        break;
    case Road::exportKML:
    case Road::exportGPX:
        openWindow({path_});
        selectFile(0);
        driveExport();
        break;
    }
    waitForTasks();
}

// Copy Tags > All Tags from the source, then the paste onto the file.
void WritingRoadTable::drivePasteAll()
{
    source_ = copyFixture(folder_.path(), row_.source, QStringLiteral("source.") + QFileInfo(row_.source).suffix());
    openWindow({source_, path_});
    const int source = window_->list().files().at(0)->url().toLocalFile() == source_ ? 0 : 1;
    selectFile(source);
    window_->trigger(EditorTagCommand::copyAllStreams);
    waitForTasks();
    QVERIFY(halvex::TagPasteboard::shared().hasCopiedTags());
    selectFile(1 - source);
    window_->trigger(row_.road == Road::pasteAllMerge ? EditorTagCommand::pasteAndMergeTags
                                                      : EditorTagCommand::clearAndPasteTags);
}

// The file's folder in the window, and one copy in the tag-copies sheet: the file's own creation
// date into XMP. The copy writes at once, once the user agrees.
void WritingRoadTable::driveTagCopies()
{
    // The folder is opened as itself, not as the files it holds.
    brisa::UserDefaults::standard().set(Settings::useUnfoldFoldersImport(), false);
    openWindow({folder_.path()});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(window_->list().files().constFirst()->editor()->isFolder());
    selectFile(0);
    if (QTest::currentTestFailed())
        return;
    window_->trigger(EditorTagBlockCommand::showSyncFolderTagsPanel);
    TagValueSyncWindowController* sheet = nullptr;
    QTRY_VERIFY((sheet = window_->sheet<TagValueSyncWindowController>()) != nullptr);
    const QString from = isQuickTime(row_.fixture) ? movieCreateDate : syncSource;
    for (const QString& tag : {from, xmpCreateDate}) {
        const bool source = tag == from;
        source ? sheet->searchTagSource() : sheet->searchTagDest();
        TagNamePickerWindowController* picker = nullptr;
        QTRY_VERIFY((picker = qobject_cast<TagNamePickerWindowController*>(brisa::SheetPresenter::attachedSheet(sheet))) != nullptr);
        picker->selectTagItem(*TagName::fromRawValue(tag).item());
        picker->applySheet();
        QTRY_COMPARE(source ? sheet->tagSource() : sheet->tagDest(), std::optional<TagName>(TagName::fromRawValue(tag)));
    }
    QTest::mouseClick(sheet->addTagPairButton(), Qt::LeftButton);
    QTest::mouseClick(sheet->validateButton(), Qt::LeftButton);
    QMessageBox* confirm = nullptr;
    QTRY_VERIFY((confirm = window_->sheet<QMessageBox>())
                && confirm->objectName() == u"ImmediateActionAlert");
    for (QAbstractButton* button : confirm->buttons()) {
        if (button->text() == localizedString(QStringLiteral("ImmediateActionAlertOKButton")))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_VERIFY(!window_->attachedSheet());
    waitForTasks();
}

// The track exported into a folder of its own, under the name the panel proposes.
void WritingRoadTable::driveExport()
{
    exportFolder_ = folder_.filePath(QStringLiteral("exports"));
    QVERIFY(QDir().mkpath(exportFolder_));
    window_->trigger(row_.road == Road::exportKML ? EditorLocationCommand::exportKMLGeotags
                                                  : EditorLocationCommand::exportGPXGeotags);
    QFileDialog* panel = window_->shownPanel();
    QVERIFY(panel);
    QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
    panel->setDirectory(exportFolder_);
    QMetaObject::invokeMethod(panel, "accept");
    // The panel hands its file over once it is gone; the export is queued then.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(exportFolder_).entryList(QDir::Files).isEmpty(), taskTimeout);
    waitForTasks();
}

// The exported file is the kind the command names, under its suffix, and holds the file's
// position once: a GPX track point's attributes, a KML point's "longitude,latitude,altitude".
void WritingRoadTable::checkExportedTrack()
{
    const QString kind = row_.road == Road::exportKML ? QStringLiteral("kml") : QStringLiteral("gpx");
    QCOMPARE(QDir(exportFolder_).entryList(QDir::Files), QStringList{QStringLiteral("geotags.") + kind});
    QFile file(QDir(exportFolder_).filePath(QStringLiteral("geotags.") + kind));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString root;
    QList<std::pair<double, double>> positions;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (root.isEmpty())
            root = xml.name().toString();
        if (xml.name() == u"trkpt") {
            positions.append({xml.attributes().value(QLatin1String("lat")).toDouble(), xml.attributes().value(QLatin1String("lon")).toDouble()});
        } else if (xml.name() == u"coordinates") {
            const QStringList parts = xml.readElementText().trimmed().split(QLatin1Char(','));
            if (parts.size() >= 2)
                positions.append({parts.at(1).toDouble(), parts.at(0).toDouble()});
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(root, kind);
    const QJsonObject held = QJsonDocument::fromJson(runExifTool({QStringLiteral("-j"), QStringLiteral("-n"),
                                                                  QStringLiteral("-Composite:GPSLatitude"),
                                                                  QStringLiteral("-Composite:GPSLongitude"), path_}))
                                 .array().at(0).toObject();
    QVERIFY(held.contains(u"GPSLatitude") && held.contains(u"GPSLongitude"));
    QCOMPARE(positions.size(), 1);
    QVERIFY2(std::abs(positions.at(0).first - held.value(u"GPSLatitude").toDouble()) < 1e-5
                 && std::abs(positions.at(0).second - held.value(u"GPSLongitude").toDouble()) < 1e-5,
             qPrintable(QStringLiteral("%1, %2").arg(positions.at(0).first).arg(positions.at(0).second)));
}

// The ExifTool arguments that do alone what the row's command should do to the pristine copy;
// none for the rows whose expectations are stated tag by tag.
QStringList WritingRoadTable::oracleArguments(const FileTags& before) const
{
    if (row_.road != Road::imageCommand)
        return {};
    if (row_.command == EditorImageCommand::clearEXIFThumbnail)
        return before.contains(QStringLiteral("IFD1:ThumbnailImage")) ? QStringList{QStringLiteral("-IFD1:ThumbnailImage=")}
                                                                      : QStringList();
    if (isMovie(row_.fixture)) {
        // A movie's track turns by quarters; it cannot be mirrored.
        const int turn = row_.prior == Prior::present ? 90 : 0;
        if (row_.turn == Turn::rotateRight)
            return {QStringLiteral("-Rotation=%1").arg((turn + 90) % 360)};
        if (row_.turn == Turn::rotateLeft)
            return {QStringLiteral("-Rotation=%1").arg((turn + 270) % 360)};
        return {};
    }
    if (row_.fixture == u"photo.jpg") {
        const std::optional<int> after =
            orientationAfter(row_.turn, heldNumber(before, QStringLiteral("IFD0:Orientation")).value_or(1));
        if (after)
            return {QStringLiteral("-n"), QStringLiteral("-IFD0:Orientation=%1").arg(*after)};
    }
    return {};
}

// The title typed into the text editor of the editing sheet, or of the sidebar.
void WritingRoadTable::driveValueEditor()
{
    window_->selectTag(title);
    if (QTest::currentTestFailed())
        return;
    EditorTagsViewController* section = window_->tagsSection();
    TextEditionViewController* editor = nullptr;
    TagEditingWindowController* sheet = nullptr;
    if (row_.road == Road::sidebar) {
        EditorTagSidebarController* sidebar = section->tagSidebarController();
        QVERIFY(sidebar);
        EditorEditStepEditValueViewController* page = nullptr;
        QTRY_VERIFY((page = qobject_cast<EditorEditStepEditValueViewController*>(sidebar->currentViewController()))
                    && page->editionViewController());
        editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
    } else {
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(page);
        editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
    }
    QVERIFY(editor);
    editor->textView()->setFocus();
    editor->textView()->selectAll();
    QTest::keyClicks(editor->textView(), newTitle);
    if (sheet) {
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!window_->attachedSheet());
    } else {
        QTest::mouseClick(section->tagSidebarController()->editionContinueButton(), Qt::LeftButton);
    }
}

// The title copied from a photo's row and pasted into the file's.
void WritingRoadTable::drivePaste()
{
    source_ = copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("source.jpg"));
    runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-dc:Title=") + newTitle, source_});
    openWindow({source_, path_});
    int source = 0;
    if (window_->list().files().at(0)->url().toLocalFile() != source_)
        source = 1;
    selectFile(source);
    window_->selectTag(title);
    window_->trigger(EditorCopyCutPasteCommand::copy);
    selectFile(1 - source);
    window_->selectTag(title);
    window_->trigger(EditorCopyCutPasteCommand::paste);
}

// A preset giving the title, applied from the Presets menu.
void WritingRoadTable::drivePreset()
{
    const auto preset = std::make_shared<halvex::PresetItem>(
        QStringLiteral("Title"), QString(),
        QList<halvex::PresetItem::Entry>{halvex::PresetItem::Entry(
            TagName::fromRawValue(title),
            halvex::PresetEdition::useCustomValue(halvex::UseCustomValueSettings{newTitle, halvex::PresetValueInsertion::replace}))});
    window_->applyPreset(preset);
}

// A profile with a description and keywords, applied from the remote profiles window to the
// file selected in the editor window.
void WritingRoadTable::driveRemoteProfile()
{
    applyRemoteProfile(std::make_shared<halvex::PhotosRemoteProfile>(QStringLiteral("Quay"), QString(), std::nullopt,
                                                                     profileDescription, std::nullopt, profileKeywords,
                                                                     std::nullopt),
                       folder_.filePath(QStringLiteral("RemoteProfiles.json")));
    waitForTasks();
}

// The target date's row in the editing sheet: the date typed, the spread's start, or the date
// parsed from the file's name.
void WritingRoadTable::driveDateSheet()
{
    window_->selectTag(targetTag());
    if (QTest::currentTestFailed())
        return;
    window_->tagBar()->valueTableView()->setFocus();
    QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
    TagEditingWindowController* sheet = nullptr;
    QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
    if (row_.road == Road::dateTyped) {
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(page);
        auto* editor = qobject_cast<DateTimeEditionViewController*>(page->editionViewController());
        QVERIFY(editor);
        DateTimeTextPicker* field = editor->textDatePicker();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, typedDate);
    } else {
        QTest::mouseClick(
            corvelle::test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
            Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        QVERIFY(actions);
        actions->chooseEdition(row_.road == Road::dateSpread ? FlatActionEdition::dateDistribution()
                                                             : FlatActionEdition::dateParsing());
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        if (row_.road == Road::dateSpread) {
            auto* step = qobject_cast<EditorEditStepDateDistributionViewController*>(sheet->currentViewController());
            QVERIFY(step);
            step->methodPopUpButton()->setCurrentIndex(step->methodPopUpButton()->findData(0));
            // Picked on the computer's clock.
            step->distributeStartPicker()->setDateTime(QDateTime(QDate(2024, 12, 1), QTime(10, 0), Qt::LocalTime));
            step->distributeEndPicker()->setDateTime(QDateTime(QDate(2024, 12, 1), QTime(12, 0), Qt::LocalTime));
        } else {
            auto* step = qobject_cast<EditorEditStepDateParsingViewController*>(sheet->currentViewController());
            QVERIFY(step);
            QTRY_VERIFY(!step->testingResultTextField()->text().isEmpty());
        }
    }
    QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
    QTRY_VERIFY(!window_->attachedSheet());
}

// Date > Change All Dates, every date six hours later.
void WritingRoadTable::driveShift()
{
    window_->shiftAllDates(6);
    QTRY_VERIFY(!window_->attachedSheet());
}

// Date > Sync All Dates, every date taking the XMP original date's.
void WritingRoadTable::driveSync()
{
    window_->trigger(EditorImageCommand::syncAllDates);
    TagNamePickerWindowController* picker = nullptr;
    const auto shown = [&] {
        for (auto* each : window_->controller().window()->findChildren<TagNamePickerWindowController*>()) {
            if (each->isVisible())
                picker = each;
        }
        return picker != nullptr;
    };
    QTRY_VERIFY(shown());
    picker->selectTagItem(*TagName::fromRawValue(syncSource).item());
    QVERIFY(picker->canApply());
    picker->applySheet();
}

// Image > Edit Cover Art..., a photo chosen in the panel.
void WritingRoadTable::driveCover()
{
    window_->trigger(EditorImageCommand::editQuicktimeCovertArt);
    TagEditingWindowController* sheet = nullptr;
    QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
    auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
    QVERIFY(page);
    auto* editor = qobject_cast<ImageB64EditionViewController*>(page->editionViewController());
    QVERIFY(editor);
    QCOMPARE(editor->image().has_value(), row_.prior == Prior::present);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("chooseButton")), Qt::LeftButton);
    QFileDialog* panel = nullptr;
    QTRY_VERIFY((panel = editor->window()->findChild<QFileDialog*>()) && panel->isVisible());
    panel->selectFile(fixturePath(QStringLiteral("photo.jpg")));
    QMetaObject::invokeMethod(panel, "accept");
    QTRY_VERIFY(editor->image().has_value());
    QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
    QTRY_VERIFY(!window_->attachedSheet());
}

// Download Video Info from the local stand-in of the services, applied with its artwork.
void WritingRoadTable::driveArtworkDownload()
{
    FixtureMetadataServices services;
    window_->trigger(EditorMediaInfoCommand::downloadVideoInfo);
    DownloadInfoWindowController* sheet = window_->controller().mediaInfoActions().sheet();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    auto* menu = sheet->findChild<QComboBox*>(QStringLiteral("servicePopUpButton"));
    QVERIFY(menu);
    menu->setCurrentIndex(menu->findData(StoreSearchTargets::index(StoreSearchTarget::movieiTunes)));
    sheet->selectService();
    sheet->findChild<QLineEdit*>(QStringLiteral("nameSearchField"))->setText(QStringLiteral("Glass Harbor"));
    QSignalSpy finished(sheet, &DownloadInfoWindowController::operationFinished);
    sheet->performSearch();
    QVERIFY(finished.wait(taskTimeout));
    sheet->loadSelectedResult();
    QVERIFY(finished.wait(taskTimeout));
    QVERIFY(sheet->isShowingArtworks());
    QTRY_VERIFY(sheet->canApplyWithArtwork());
    sheet->applyWithSelectedArtwork();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->controller().mediaInfoActions().sheet(), taskTimeout);
    waitForTasks();
    // The content rating has no tag ExifTool writes: the alert names it; nothing else is refused.
    for (QMessageBox* box : window_->controller().window()->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            box->close();
    }
}

// The photo's place brought in by a command of the Location menu or the map sidebar, or the
// track's point by Geotag from Track Log, in the map section.
void WritingRoadTable::drivePlace()
{
    TileServerStandIn tiles;
    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    defaults.set(Settings::mapStandardTileURLTemplate(), tiles.urlTemplate());
    defaults.set(Settings::mapImageryTileURLTemplate(), QString());
    defaults.set(Settings::mapEditingSidebarState(), EditingSidebarState::enabled);
    if (row_.road == Road::geotagImport) {
        openWindow({path_});
        selectFile(0);
        window_->trigger(EditorLocationCommand::importGeotags);
        window_->chooseInPanel(fixturePath(QStringLiteral("track.gpx")));
        // Written at once, and shown in the sidebar as soon as the task ends.
        auto* section = qobject_cast<EditorMapViewController*>(window_->controller().editorViewController());
        QTRY_VERIFY_WITH_TIMEOUT(section->mapSidebarController()->coordinateDDdddddField()->text().startsWith(u"48.859"_qs),
                                 taskTimeout);
        waitForTasks();
        return;
    }
    // The photo: EXIF GPS and a full IPTC address, no XMP.
    source_ = copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("source.jpg"));
    runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-charset"), QStringLiteral("iptc=UTF8"),
                 QStringLiteral("-XMP:all="), QStringLiteral("-IPTC:Sub-location=Limmatquai"),
                 QStringLiteral("-IPTC:Province-State=Zürich"), QStringLiteral("-IPTC:Country-PrimaryLocationCode=CHE"), source_});
    openWindow({source_, path_});
    const QList<std::shared_ptr<MetadataFile>>& files = window_->list().files();
    const int source = files.at(0)->url().toLocalFile() == source_ ? 0 : 1;
    if (row_.road == Road::locationFromFile) {
        selectFile(1 - source);
        window_->trigger(EditorLocationCommand::importLocation);
        window_->chooseInPanel(source_);
        QTRY_VERIFY_WITH_TIMEOUT(window_->controller().hasUnsavedChanges(), taskTimeout);
        return;
    }
    selectFile(source);
    window_->trigger(EditorLocationCommand::copyLocationTags);
    waitForTasks();
    selectFile(1 - source);
    if (row_.road == Road::pasteLocation) {
        window_->trigger(EditorLocationCommand::pasteLocationTags);
    } else {
        EditorMapSidebarController* sidebar =
            qobject_cast<EditorMapViewController*>(window_->controller().editorViewController())->mapSidebarController();
        QTRY_VERIFY(sidebar->pasteButton()->isEnabled());
        sidebar->pasteButton()->click();
    }
}

QHash<QString, QJsonValue> WritingRoadTable::expected(const FileTags& before) const
{
    QHash<QString, QJsonValue> tags;
    const bool quickTime = isQuickTime(row_.fixture);
    switch (row_.road) {
    case Road::sheet:
    case Road::sidebar:
    case Road::pasteValue:
    case Road::preset:
    case Road::csvImport:
    case Road::sidecarImport:
        tags.insert(title, newTitle);
        break;
    case Road::remoteProfile: {
        tags.insert(QStringLiteral("XMP-dc:Subject"), QJsonArray{profileKeywords.at(0), profileKeywords.at(1)});
        if (quickTime) {
            tags.insert(QStringLiteral("ItemList:Description"), profileDescription);
            for (const char* held : {"Keys:Description", "XMP-dc:Description"}) {
                if (before.contains(QLatin1String(held)))
                    tags.insert(QLatin1String(held), profileDescription);
            }
            // Keywords the file holds in other families take the profile's, as one text.
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                const QString name = it.key().section(QLatin1Char(':'), 1);
                if ((name == u"Keywords" || name == u"Keyword") && it.key() != u"XMP-dc:Subject")
                    tags.insert(it.key(), profileKeywords.join(QStringLiteral(", ")));
            }
        } else {
            tags.insert(QStringLiteral("XMP-dc:Description"), profileDescription);
        }
        break;
    }
    case Road::dateShift:
    case Road::dateSync:
        // Every date the file holds moves, or takes the chosen date's; a date never set and one
        // the file does not hold stay as they are.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const auto date = printedDate(it.value());
            if (!date || (row_.road == Road::dateSync && it.key() == syncSource))
                continue;
            if (row_.road == Road::dateShift) {
                tags.insert(it.key(), printed(date->first.addSecs(6 * 3600), date->second));
            } else {
                tags.insert(it.key(), syncedDate);
            }
        }
        break;
    case Road::dateTyped: {
        // Typed on the computer's clock, the time is told in the zone the computer has on the day
        // typed; only a date kept in another zone keeps it. A QuickTime date is kept in UTC and
        // read in the computer's zone.
        const QDateTime typed = QDateTime::fromString(typedDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime instant(typed.date(), typed.time(), Qt::LocalTime);
        const auto held = printedDate(before.value(targetTag()));
        if (held && !quickTime && !keepsComputerZone(*held))
            tags.insert(targetTag(), printed(instant.toOffsetFromUtc(zoneSeconds(held->second)), held->second));
        else
            tags.insert(targetTag(), inLocalZone(instant));
        break;
    }
    case Road::dateSpread: {
        // The one file takes the start, an instant, told as a typed date is; a tag that takes
        // any form and held nothing gets the wall time.
        const QDateTime start(QDate(2024, 12, 1), QTime(10, 0), Qt::LocalTime);
        const auto held = printedDate(before.value(targetTag()));
        if (quickTime || (held && keepsComputerZone(*held)))
            tags.insert(targetTag(), inLocalZone(start));
        else if (held)
            tags.insert(targetTag(), printed(start.toOffsetFromUtc(zoneSeconds(held->second)), held->second));
        else
            tags.insert(targetTag(), printed(start, QString()));
        break;
    }
    case Road::dateParsing:
        // The name's date and time, on the computer's clock.
        tags.insert(targetTag(), inLocalZone(QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7), Qt::LocalTime)));
        break;
    case Road::coverCommand:
        tags.insert(cover, stagedPicture_);
        break;
    case Road::locationFromFile:
    case Road::pasteLocation:
    case Road::sidebarPasteLocation:
    case Road::geotagImport: {
        // The position goes to XMP and to every QuickTime block the movie holds one in; into a
        // movie that holds none, a place goes to the blocks preferred, a track's point to Keys.
        // The photo's address goes to XMP.
        const bool track = row_.road == Road::geotagImport;
        const QList<double> position = track ? QList<double>{48.859, 2.295, 35.5} : QList<double>{47.3769, 8.5417, 408};
        QStringList blocks;
        for (const QString& block : {QStringLiteral("Keys"), QStringLiteral("UserData")}) {
            if (before.contains(block + QStringLiteral(":GPSCoordinates")))
                blocks << block;
        }
        if (blocks.isEmpty())
            blocks = track ? QStringList{QStringLiteral("Keys")}
                           : ostrak::ETSettings::shared().quickTimeGroupsToWrite(QStringLiteral("GPSCoordinates"));
        if (quickTime) {
            for (const QString& block : std::as_const(blocks))
                tags.insert(block + QStringLiteral(":GPSCoordinates"),
                            QStringLiteral("%1 %2 %3").arg(position.at(0)).arg(position.at(1)).arg(position.at(2)));
        }
        if (quickTime == track || !quickTime) {
            tags.insert(QStringLiteral("XMP-exif:GPSLatitude"), position.at(0));
            tags.insert(QStringLiteral("XMP-exif:GPSLongitude"), position.at(1));
            tags.insert(QStringLiteral("XMP-exif:GPSAltitude"), position.at(2));
            tags.insert(QStringLiteral("XMP-exif:GPSAltitudeRef"), 0);
        }
        if (!track) {
            tags.insert(QStringLiteral("XMP-iptcCore:Location"), QStringLiteral("Limmatquai"));
            tags.insert(QStringLiteral("XMP-photoshop:City"), QStringLiteral("Zürich"));
            tags.insert(QStringLiteral("XMP-photoshop:State"), QStringLiteral("Zürich"));
            tags.insert(QStringLiteral("XMP-photoshop:Country"), QStringLiteral("Switzerland"));
            tags.insert(QStringLiteral("XMP-iptcCore:CountryCode"), QStringLiteral("CHE"));
        }
        break;
    }
    case Road::imageCommand:
    case Road::exportKML:
    case Road::exportGPX:
        // Stated by the oracle, or nothing changes.
        break;
    case Road::pasteAllMerge:
    case Road::pasteAllReplace: {
        // Each tag copied goes into the file where the file can hold it: a photo's XMP into any
        // file, a song's item list into a movie. Binary data stays in its file. Clear and Paste
        // first empties those blocks of the file.
        const bool song = row_.source == u"audio.m4a";
        const auto pasted = [song](const QString& tag) {
            return song ? tag.startsWith(QLatin1String("ItemList:")) && tag != cover : tag.startsWith(QLatin1String("XMP-"));
        };
        const FileTags source = readFileTags(source_);
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            if (pasted(it.key()))
                tags.insert(it.key(), QJsonDocument::fromJson(it.value().constFirst().toUtf8()).array().at(0));
        }
        if (row_.road == Road::pasteAllReplace) {
            const auto cleared = [song, &pasted](const QString& tag) {
                return song ? tag.startsWith(QLatin1String("Keys:")) || tag.startsWith(QLatin1String("UserData:")) || pasted(tag)
                            : pasted(tag);
            };
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (cleared(it.key()) && !tags.contains(it.key()))
                    tags.insert(it.key(), absentTag());
            }
        }
        break;
    }
    case Road::tagCopies: {
        // The file's own date, as ExifTool reads it; a date never set is no date to copy.
        const auto held = printedDate(before.value(isQuickTime(row_.fixture) ? movieCreateDate : syncSource));
        if (held)
            tags.insert(xmpCreateDate, printed(held->first, held->second));
        break;
    }
    case Road::artworkDownload:
        // The record the stand-in of the store gives for "Glass Harbor", and its poster.
        tags.insert(cover, stagedPicture_);
        tags.insert(QStringLiteral("ItemList:Title"), QStringLiteral("Glass Harbor"));
        tags.insert(QStringLiteral("ItemList:Genre"), QStringLiteral("Drama"));
        tags.insert(QStringLiteral("ItemList:Description"), QStringLiteral("A keeper, a map, the sea."));
        tags.insert(QStringLiteral("ItemList:LongDescription"), QStringLiteral("A lighthouse keeper finds a map drawn in salt."));
        tags.insert(QStringLiteral("ItemList:Director"), QStringLiteral("Mira Okafor"));
        tags.insert(QStringLiteral("ItemList:MediaType"), QStringLiteral("Movie"));
        tags.insert(QStringLiteral("ItemList:ReleaseDate"), QStringLiteral("2019:04:12 07:00:00+00:00"));
        tags.insert(QStringLiteral("ItemList:AppleStoreCatalogID"), 9001);
        // The content rating, in the atom where an MP4 holds one.
        tags.insert(QStringLiteral("Microsoft:ParentalRating"), QStringLiteral("PG-13"));
        break;
    }
    return tags;
}

} // namespace corvelle::test
