#pragma once

#include "widgets/CommandHandle.h"

#include "support/FileTagsReadBack.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace corvelle {
class EditorWindowController;
class EditorTagBarController;
} // namespace corvelle

namespace corvelle::test {

// One table of every road that stages or writes a value, crossed with the file kinds and with
// the state the target tag is in before: each row opens an editor window on a copy of its
// fixture, drives the road through the window's own commands, sheets and panels, saves through
// the window's save command and reads the whole file back with ExifTool. The intended tags hold
// exactly their new values, every other tag equals the pristine copy's, and the save reports no
// failure.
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
    };
    // The target tag before the road: holding a value, not in the file, or a movie's date that
    // was never set (zero seconds).
    enum class Prior { present, absent, unset };
    enum class Slice { values, dates, pictures, places };

    struct Row {
        Road road;
        QString fixture;
        Prior prior;
    };

    // Adds the slice's rows to the current test function's data, in the column "row".
    static void addRows(Slice slice);

    explicit WritingRoadTable(const Row& row);
    ~WritingRoadTable();

    // Drives the row and compares the file read back; a difference fails the current test.
    void run();

private:
    QString prepareCopy();
    void openWindow(const QStringList& paths);
    void selectFile(int index);
    void selectTag(const QString& tag);
    void trigger(CommandHandle command);
    void chooseInPanel(const QString& path);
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
    void waitForTasks();
    void save();
    QHash<QString, QJsonValue> expected(const FileTags& before) const;
    bool isPlaceRoad() const;
    QString targetTag() const;
    EditorTagBarController* bar() const;

    Row row_;
    QTemporaryDir folder_;
    QString path_;
    QString source_;
    std::unique_ptr<EditorWindowController> controller_;
    // The staged picture ("base64:..."), taken from the editor before the save.
    QString stagedPicture_;
    QStringList saveMessages_;
};

} // namespace corvelle::test

Q_DECLARE_METATYPE(corvelle::test::WritingRoadTable::Row)
