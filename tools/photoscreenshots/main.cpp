// Pictures of the photo library's sheet for reviewing its look: a library of fixture movies in
// three albums (one a favourite, one without a location, one that cannot be decoded), the whole
// library, one album, an album of stills only, and a library folder that is missing; then the
// remote-profiles window with two profiles, and its title, keywords and location sheets. Run through
// scripts/make-photos-screenshots.sh, which gives it a private X server and home.

#include "photos/EnginePhotoLibraryReader.h"
#include "photos/OpenPhotosWindowController.h"
#include "engine/halvex/libraries/KeywordItem.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/libraries/PhotosRemoteManager.h"
#include "photos/PhotoImageManager.h"
#include "photos/RCEditPropertyWindowController.h"
#include "photos/RCProfilesViewController.h"
#include "photos/RCPropertiesViewController.h"
#include "photos/RCWindowController.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include "ScreenshotSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

using screenshots::save;
using screenshots::settle;

// Puts one fixture into the library under a new name and, when tags are given, has exiftool write
// them into the copy, so the fixture itself stays unchanged. The result is false if the copy or
// the tagging fails.
bool copy(const QDir& library, const QString& fixture, const QString& name, const QStringList& tags = {})
{
    const QString target = library.filePath(name);
    // QFile::copy makes no folders, so the album folder in a name such as "Stills/photo.jpg" has
    // to exist first.
    QDir().mkpath(QFileInfo(target).path());
    if (!QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + fixture, target))
        return false;
    if (tags.isEmpty())
        return true;
    QProcess exiftool;
    // With -overwrite_original exiftool leaves no backup file beside the target, which would
    // otherwise end up in the library folder.
    exiftool.start(QStringLiteral("exiftool"), QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + tags + QStringList{target});
    // A program that cannot start or runs past 30 seconds fails the first test; one that ran but
    // reported an error fails the second.
    return exiftool.waitForFinished(30000) && exiftool.exitCode() == 0;
}

// The remote-profiles window over a library of two profiles, then three of its sheets.
bool remoteProfiles(const QTemporaryDir& root, const QDir& output)
{
    using namespace halvex;
    // The keyword library is shared by the whole process, so it is filled before the window
    // exists. Of the trip profile's three keywords only "Paris, France" is in it; "summer" and
    // "river" are not.
    auto& keywords = KeywordManager::shared();
    auto places = std::make_shared<KeywordItem>(QStringLiteral("Places"));
    places->insertChildren({std::make_shared<KeywordItem>(QStringLiteral("Paris, France")),
                            std::make_shared<KeywordItem>(QStringLiteral("Zürich"))}, 0);
    keywords.insertItems({places, std::make_shared<KeywordItem>(QStringLiteral("Holidays"))}, 0);

    // The profiles file lies in the temporary folder, and the manager is declared before the
    // window that is built on it, so it is destroyed after it.
    PhotosRemoteManager manager(root.filePath(QStringLiteral("RemoteProfiles.json")));
    auto trip = std::make_shared<PhotosRemoteProfile>(
        QStringLiteral("Summer trip"), QStringLiteral("Paris clips from July"), PhotosRemoteFileNameEdition::keepCurrentName(),
        QStringLiteral("Evening by the Seine"), PhotosRemoteDateTimeValue(QDateTime(QDate(2024, 7, 14), QTime(21, 30))),
        QStringList{QStringLiteral("Paris, France"), QStringLiteral("summer"), QStringLiteral("river")},
        Coordinate(48.8584, 2.2945));
    // A contrast to the trip: the custom file name is an empty string, and the date and the
    // coordinate are absent values, not zero ones.
    auto erase = std::make_shared<PhotosRemoteProfile>(QStringLiteral("Clean up"), QString(),
                                                        PhotosRemoteFileNameEdition::customName(QString()), QString(),
                                                        std::nullopt, QStringList(), std::nullopt);
    manager.insertProfiles({trip, erase}, 0);
    // The selection is set before the window is built, so the first picture already has a selected
    // profile.
    manager.setSelectedProfiles({trip});

    corvelle::RCWindowController window(manager);
    screenshots::resizeWithinScreen(&window, 900, 600);
    window.move(60, 60);
    window.show();
    settle(1500);
    bool saved = save({&window}, output.filePath(QStringLiteral("remote-profiles-window.png")));

    const QList<std::pair<corvelle::RCProfileEditableProperty, const char*>> sheets{
        {corvelle::RCProfileEditableProperty::imageFilename, "remote-profiles-title-sheet.png"},
        {corvelle::RCProfileEditableProperty::imageKeywords, "remote-profiles-keywords-sheet.png"},
        {corvelle::RCProfileEditableProperty::imageLocation, "remote-profiles-location-sheet.png"},
    };
    // One sheet at a time: each is opened, photographed and cancelled before the next property is
    // edited.
    for (const auto& [property, name] : sheets) {
        window.editProperty(property);
        settle(1500);
        corvelle::RCEditPropertyWindowController* edit = window.editWindowController();
        // A sheet that did not open ends the function, so the pictures after it are not taken. A
        // picture that fails to save only clears the flag and the loop goes on.
        if (!edit)
            return false;
        saved = save({&window, edit}, output.filePath(QString::fromLatin1(name))) && saved;
        edit->cancelEdition();
        settle(500);
    }
    manager.setSelectedProfiles({});
    settle(800);
    saved = save({&window}, output.filePath(QStringLiteral("remote-profiles-no-selection.png"))) && saved;
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Every window within the screen, as in the application.
    brisa::ScreenFit::watchWindows();
    QApplication::setApplicationName(QStringLiteral("Corvelle"));
    const QDir output(app.arguments().value(1, QStringLiteral("screenshots")));
    if (!QDir().mkpath(output.path()))
        return 1;

    // Declared first so that it is destroyed last: the folder is deleted only after the sheet and
    // the photo library that work on it are gone.
    QTemporaryDir root;
    const QDir library(root.filePath(QStringLiteral("Pictures")));
    bool made = true;
    for (int i = 1; i <= 6; ++i) {
        // The copy stands before "&& made", so every file is still tried after a failure. An empty
        // value after "=" deletes that tag, and the day is padded to two digits: clip 3 gets
        // 2024:07:03 10:00:00.
        made = copy(library, QStringLiteral("movie.mp4"), QStringLiteral("Holidays 2024/clip %1.mp4").arg(i),
                    {QStringLiteral("-QuickTime:CreationDate="), QStringLiteral("-QuickTime:CreateDate=2024:07:%1 10:00:00").arg(i, 2, 10, QLatin1Char('0'))})
               && made;
        made = copy(library, QStringLiteral("movie.mov"), QStringLiteral("Birthdays/party %1.mov").arg(i),
                    {QStringLiteral("-QuickTime:CreationDate="), QStringLiteral("-QuickTime:CreateDate=2023:03:%1 18:00:00").arg(i, 2, 10, QLatin1Char('0'))})
               && made;
    }
    // Besides getting a rating of 5, this copy loses its GPSCoordinates tag, again through an
    // empty value.
    made = copy(library, QStringLiteral("movie.mp4"), QStringLiteral("Holidays 2024/favourite.mp4"),
                {QStringLiteral("-XMP:Rating=5"), QStringLiteral("-QuickTime:GPSCoordinates=")})
           && made;
    // No tags are passed here, so exiftool is not run on the corrupt file and its exit code cannot
    // stop the setup.
    made = copy(library, QStringLiteral("corrupt.mp4"), QStringLiteral("Birthdays/broken.mp4")) && made;
    made = copy(library, QStringLiteral("photo.jpg"), QStringLiteral("Stills/photo.jpg")) && made;
    if (!made)
        return 1;

    // The sheet is built from both the library and the image manager, so they are declared before
    // it and outlive it.
    photolibrary::PhotoLibrary photoLibrary(corvelle::EnginePhotoLibraryReader::shared());
    photoLibrary.setRootPath(library.path());
    corvelle::PhotoImageManager images;
    corvelle::OpenPhotosWindowController sheet(photoLibrary, images);
    screenshots::resizeWithinScreen(&sheet, 900, 560);
    sheet.move(60, 60);
    sheet.show();
    settle(4000);
    bool saved = save({&sheet}, output.filePath(QStringLiteral("photos-all-items.png")));

    // Rows count from 0, so this is the fourth. The album is chosen by position alone: if the rows
    // above it change in number or order, another album is photographed and no error is reported.
    sheet.albumsTableView()->selectRow(3);
    settle(2500);
    saved = save({&sheet}, output.filePath(QStringLiteral("photos-album.png"))) && saved;
    sheet.zoomOut();
    sheet.zoomOut();
    settle(2500);
    saved = save({&sheet}, output.filePath(QStringLiteral("photos-album-zoomed-out.png"))) && saved;

    // The Stills album is expected in the fifth row, as the picture's name tells.
    sheet.albumsTableView()->selectRow(4);
    settle(1500);
    saved = save({&sheet}, output.filePath(QStringLiteral("photos-stills-only.png"))) && saved;

    // This folder is never created, and its parent is a fresh temporary folder, so the path is
    // sure to be missing. The sheet stays open while the library changes under it.
    photoLibrary.setRootPath(root.filePath(QStringLiteral("Missing Library")));
    settle(1500);
    saved = save({&sheet}, output.filePath(QStringLiteral("photos-missing-library.png"))) && saved;
    sheet.hide();
    // The remote profiles come first in the condition, so their pictures are taken even when an
    // earlier one failed. The exit code is 0 only if both parts succeeded.
    return remoteProfiles(root, output) && saved ? 0 : 1;
}
