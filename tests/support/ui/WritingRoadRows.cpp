/*
 * Builds the rows of a Qt data-driven test. For the slice asked for, roads are crossed with
 * fixture files and prior states into a list of rows, and the list is then handed to
 * QTest::addRow() under readable names. Two lambdas do the crossing, one for plain roads and one
 * for the commands of the Image menu; rows that paste every tag are appended directly, because
 * they also carry a source file. A row is only a description: the files are prepared, driven and
 * checked by WritingRoadTable. The code has to run in a test's data function, since Qt Test adds
 * columns and rows to the test being set up.
 */
#include "WritingRoadRows.h"

#include "sectionkit/EditorImageCommand.h"

#include <QtTest>

namespace corvelle::test {

namespace {

using Road = WritingRoadTable::Road;
using Prior = WritingRoadTable::Prior;
using Turn = WritingRoadTable::Turn;
using Row = WritingRoadTable::Row;
using Slice = WritingRoadTable::Slice;

// The wording used in row names. A road without a pair here still gets its rows, but their names
// then begin with nothing, because the lookup in add() starts from an empty string and does not
// fail.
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

// There is no default case, so a compiler that checks enum switches can point at a state added
// without a name. The empty string after the switch only serves such a value.
const char* priorName(Prior prior)
{
    switch (prior) {
    case Prior::present: return "present";
    case Prior::absent: return "absent";
    case Prior::unset: return "unset";
    }
    return "";
}

} // namespace

void WritingRoadRows::add(WritingRoadTable::Slice slice)
{
    // The column has to exist before the first row is added, and its name and type must match what
    // the test function fetches.
    QTest::addColumn<Row>("row");
    // The order matters, since the slices pick files by position: mid(0, 3) is the two movies and
    // the song, mid(0, 2) the movies alone, at(3) the sidecar.
    const QStringList files{"movie.mp4", "movie.mov", "audio.m4a", "sidecar.xmp"};
    QList<Row> rows;
    const auto add = [&rows](Road road, const QStringList& fixtures, const QList<Prior>& priors) {
        for (const QString& fixture : fixtures) {
            for (Prior prior : priors)
                rows.append({road, fixture, prior});
        }
    };
    switch (slice) {
    // Six roads on four files in two states make 48 rows; the sidecar import adds three files in
    // two states, so 54 in all.
    case Slice::values:
        for (Road road : {Road::sheet, Road::sidebar, Road::pasteValue, Road::preset, Road::csvImport, Road::remoteProfile})
            add(road, files, {Prior::present, Prior::absent});
        // A sidecar beside a sidecar is no file of its own.
        add(Road::sidecarImport, files.mid(0, 3), {Prior::present, Prior::absent});
        break;
    case Slice::dates:
        for (Road road : {Road::dateTyped, Road::dateShift, Road::dateSpread, Road::dateSync, Road::dateParsing}) {
            // Unset means that the file has a creation date of its own which was never given a
            // value. A sidecar either holds its XMP date or does not, so it gets two states where
            // the others get three.
            add(road, files.mid(0, 3), {Prior::present, Prior::absent, Prior::unset});
            add(road, {files.at(3)}, {Prior::present, Prior::absent});
        }
        break;
    case Slice::places:
        // The song is left out of the place roads: at(0) and at(1) are the movies and at(3) the
        // sidecar.
        for (Road road : {Road::locationFromFile, Road::pasteLocation, Road::sidebarPasteLocation})
            add(road, {files.at(0), files.at(1), files.at(3)}, {Prior::present, Prior::absent});
        // A sidecar has no time within the track.
        add(Road::geotagImport, files.mid(0, 2), {Prior::present, Prior::absent});
        break;
    // The braces give the lambda and the lists below their own scope. Without them the jump to the
    // next case would cross their initialisation, which C++ rejects.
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
        // On a movie these carry the same turn as the plain commands above; the command and its
        // label differ, and the label keeps the row names apart.
        image(C::quicktimeHorizontalFlip, "movie flip horizontally", Turn::horizontalFlip, movies, both);
        image(C::quicktimeVerticalFlip, "movie flip vertically", Turn::verticalFlip, movies, both);
        image(C::quicktimeRotateLeft, "movie rotate left", Turn::rotateLeft, movies, both);
        image(C::quicktimeRotateRight, "movie rotate right", Turn::rotateRight, movies, both);
        image(C::exifHorizontalFlip, "EXIF flip horizontally", Turn::horizontalFlip, {photo}, both);
        image(C::exifVerticalFlip, "EXIF flip vertically", Turn::verticalFlip, {photo}, both);
        image(C::exifRotateLeft, "EXIF rotate left", Turn::rotateLeft, {photo}, both);
        image(C::exifRotateRight, "EXIF rotate right", Turn::rotateRight, {photo}, both);
        // One command is enough for the files without a picture: drive() expects a warning that
        // names the file. There is no orientation to hold beforehand, so the state is absent
        // alone.
        image(C::rotateRight, "rotate right", Turn::rotateRight, {files.at(2), files.at(3)}, {Prior::absent});
        // A photo without a thumbnail offers no clear of it (the command is off).
        image(C::clearEXIFThumbnail, "clear EXIF thumbnail", Turn::none, {photo}, {Prior::present});
        break;
    }
    case Slice::copies:
        // All tags of a photo onto each kind of file, and of a song onto the movies: the song's
        // dates were never set.
        for (Road road : {Road::pasteAllMerge, Road::pasteAllReplace}) {
            // The empty command and label keep these rows out of the Image menu's naming; the last
            // field is the fixture to copy from.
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
        // A label or a source is added only where the row has one, which gives names such as
        // "Image menu rotate right, movie.mp4, present" or "Paste and Merge of all tags from
        // audio.m4a, movie.mov, absent".
        QString name = QString::fromLatin1(road);
        if (!row.commandLabel.isEmpty())
            name += u' ' + row.commandLabel;
        if (!row.source.isEmpty())
            name += QStringLiteral(" from ") + row.source;
        // The temporaries behind qPrintable() live until the end of the whole statement, so the
        // pointers are still valid while the name is formatted.
        QTest::addRow("%s, %s, %s", qPrintable(name), qPrintable(row.fixture), priorName(row.prior)) << row;
    }
}

} // namespace corvelle::test
