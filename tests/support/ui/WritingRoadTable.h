#pragma once

#include "widgets/CommandHandle.h"

#include "support/FileTagsReadBack.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace corvelle::test {

class EditorWindowDriver;

// One table of every road that stages or writes a value, crossed with the file kinds and with
// the state the target tag is in before: each row opens an editor window on a copy of its
// fixture, drives the road through the window's own commands, sheets and panels, saves through
// the window's save command and reads the whole file back with ExifTool. The intended tags hold
// exactly their new values, every other tag equals the pristine copy's, and the save reports no
// failure. A road that writes at once (the tag-copies sheet) has nothing left to save; a track
// export checks the file it wrote and leaves the media file byte for byte as it was.
//
// The rows are taken in slices, one test program each (every row opens a window). Dates are
// best run with the computer in a zone whose 1904 offset is its local mean time
// (Europe/Paris): the expectations below are stated for that zone.
class WritingRoadTable {
public:
    enum class Road {
        // A title, XMP-dc:Title, by the editors and the roads that bring a value from elsewhere.
        sheet,
        sidebar,
        pasteValue,
        preset,
        csvImport,
        sidecarImport,
        // A description and keywords from a remote profile.
        remoteProfile,
        // A date: typed, and each date command.
        dateTyped,
        dateShift,
        dateSpread,
        dateSync,
        dateParsing,
        // A cover picture.
        coverCommand,
        artworkDownload,
        // A photo's place (EXIF GPS and an IPTC address), or a track's point.
        locationFromFile,
        pasteLocation,
        sidebarPasteLocation,
        geotagImport,
        // A command of the Image menu that turns or mirrors the picture, or clears its EXIF
        // thumbnail (Row::command), on the orientation the file holds.
        imageCommand,
        // Copy Tags > All Tags from a photo or a song (Row::source), then Paste and Merge, or
        // Clear and Paste, onto the file.
        pasteAllMerge,
        pasteAllReplace,
        // The tag-copies sheet on the file's folder: its creation date copied into XMP.
        tagCopies,
        // The file's position exported as a track; the file itself stays as it was.
        exportKML,
        exportGPX,
    };
    // The target tag before the road: holding a value, not in the file, or a movie's date that
    // was never set (zero seconds).
    enum class Prior { present, absent, unset };
    enum class Slice { values, dates, pictures, places, copies };

    // How a command of the Image menu turns or mirrors the picture.
    enum class Turn { none, horizontalFlip, verticalFlip, rotateLeft, rotateRight };

    struct Row {
        Road road;
        QString fixture;
        Prior prior;
        // The command of an imageCommand row, its label in the row's name and how it turns the
        // picture; the fixture the tags are copied from in a paste.
        CommandHandle command = {};
        QString commandLabel = {};
        Turn turn = Turn::none;
        QString source = {};
    };

    explicit WritingRoadTable(const Row& row);
    ~WritingRoadTable();

    // Drives the row and compares the file read back; a difference fails the current test.
    void run();

private:
    QString prepareCopy();
    void openWindow(const QStringList& paths);
    void selectFile(int index);
    void drive();
    void driveValueEditor();
    void driveDateSheet();
    void driveShift();
    void driveSync();
    void drivePaste();
    void drivePreset();
    void driveRemoteProfile();
    void driveCover();
    void driveArtworkDownload();
    void drivePlace();
    void drivePasteAll();
    void driveTagCopies();
    void driveExport();
    bool isPlaceRoad() const;
    QString targetTag() const;

    Row row_;
    QTemporaryDir folder_;
    QString path_;
    QString source_;
    std::unique_ptr<EditorWindowDriver> window_;
    // The staged picture ("base64:..."), taken from the editor before the save.
    QString stagedPicture_;
    // What ExifTool alone makes of the pristine copy with the expectation's oracle arguments, when
    // the row has them.
    std::optional<FileTags> oracle_;
    QString exportFolder_;
};

} // namespace corvelle::test

Q_DECLARE_METATYPE(corvelle::test::WritingRoadTable::Row)
