#include "editor/EditorLocationActions.h"
#include "editor/EditorWindowController.h"
#include "editor/GeotagsSyncViewController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/places/GazetteerGeocoder.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/places/TagEditorLocationList.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/SectionViewStandIn.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "tagpickers/TagPickerSettings.h"
#include "tags/TagsSettings.h"

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace corvelle;
using corvelle::test::fixturePath;

namespace {

constexpr int taskTimeout = 60000;

QString exifTool(const QStringList& arguments)
{
    return test::exifToolText(arguments);
}

bool near(const std::optional<halvex::Coordinate>& a, double latitude, double longitude)
{
    return a && std::abs(a->latitude() - latitude) < 1e-4 && std::abs(a->longitude() - longitude) < 1e-4;
}

} // namespace

class EditorLocationActionsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    halvex::TagEditor& editor(int row) const { return *window_->list().files()[row]->editor(); }

    QString copy(const QString& fixture, const QString& name) const { return test::copyFixture(folder_.path(), fixture, name); }


    // Row 0: the photo with its GPS position and address; row 1: the photo without any
    // location tag; row 2: the movie, with its QuickTime position only.
    // A photo with a position, one without (nor, when asked, the zone of its dates), a movie.
    void openThree(bool zonelessBare = false)
    {
        const QString bare = copy(QStringLiteral("photo.jpg"), QStringLiteral("b-bare.jpg"));
        QStringList cleared{QStringLiteral("-overwrite_original"), QStringLiteral("-GPS:all="), QStringLiteral("-IPTC:all="),
                            QStringLiteral("-XMP:all=")};
        if (zonelessBare)
            cleared << QStringLiteral("-OffsetTime*=");
        exifTool(cleared << bare);
        window_->addFiles({copy(QStringLiteral("photo.jpg"), QStringLiteral("a-photo.jpg")), bare,
                           copy(QStringLiteral("movie.mp4"), QStringLiteral("c-movie.mp4"))});
    }

    bool perform(CommandHandle action)
    {
        QAction* item = window_->controller().commandAction(action);
        window_->controller().refreshCommandActions();
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        return true;
    }


private Q_SLOTS:
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    void init()
    {
        halvex::TagPasteboard::shared().setCopiedTags({});
        window_ = test::EditorWindowDriver::showNew();
    }

    void cleanup()
    {
        window_.reset();
    }

    // Which commands each selection allows: every command of the menu is the family's.
    void validation_data()
    {
        QTest::addColumn<CommandHandle>("action");
        // e or d per state: none selected, photo, bare photo, movie, photo in the raw section. A
        // copy, clear or restore of tags none of the selected files holds (or has edited) is off.
        QTest::addColumn<QString>("expected");
        QTest::newRow("copy all") << CommandHandle(EditorLocationCommand::copyLocationTags) << "dedee";
        QTest::newRow("cut all") << CommandHandle(EditorLocationCommand::cutLocationTags) << "dedee";
        QTest::newRow("paste all, empty pasteboard")
            << CommandHandle(EditorLocationCommand::pasteLocationTags) << "ddddd";
        QTest::newRow("find") << CommandHandle(EditorLocationCommand::searchLocation) << "deeed";
        // Nothing is edited: there is nothing to restore.
        QTest::newRow("restore all") << CommandHandle(EditorLocationCommand::restoreLocation) << "ddddd";
        QTest::newRow("clear all") << CommandHandle(EditorLocationCommand::clearLocation) << "deded";
        QTest::newRow("from a file") << CommandHandle(EditorLocationCommand::importLocation) << "deeed";
        QTest::newRow("copy EXIF position") << CommandHandle(EditorLocationCommand::copyEXIFGPSCoordinate) << "dedde";
        QTest::newRow("paste EXIF position, none copied")
            << CommandHandle(EditorLocationCommand::pasteEXIFGPSCoordinate) << "ddddd";
        QTest::newRow("EXIF position from a file")
            << CommandHandle(EditorLocationCommand::importEXIFGPSCoordinate) << "deeed";
        QTest::newRow("clear EXIF") << CommandHandle(EditorLocationCommand::clearEXIFGPSLocation) << "deddd";
        QTest::newRow("copy GPS stamp") << CommandHandle(EditorLocationCommand::copyEXIFGPSStampTags) << "ddddd";
        QTest::newRow("copy IPTC address") << CommandHandle(EditorLocationCommand::copyIPTCLocationAddress) << "dedde";
        QTest::newRow("copy XMP position") << CommandHandle(EditorLocationCommand::copyXMPCoordinate) << "ddddd";
        QTest::newRow("copy QuickTime position")
            << CommandHandle(EditorLocationCommand::copyQuicktimeCoordinate) << "ddded";
        QTest::newRow("copy as text") << CommandHandle(EditorLocationCommand::copyCoordinates) << "dedee";
        QTest::newRow("copy as ISO 6709") << CommandHandle(EditorLocationCommand::copyCoordinatesISO6709) << "dedee";
        QTest::newRow("paste coordinates, none copied")
            << CommandHandle(EditorLocationCommand::pasteCoordinates) << "ddddd";
        QTest::newRow("address from EXIF")
            << CommandHandle(EditorLocationCommand::autocompleteUsingEXIFCoordinate) << "deddd";
        QTest::newRow("position from IPTC")
            << CommandHandle(EditorLocationCommand::autocompleteUsingIPTCAddress) << "deddd";
        QTest::newRow("position from XMP")
            << CommandHandle(EditorLocationCommand::autocompleteUsingXMPAddress) << "deddd";
        QTest::newRow("address from QuickTime")
            << CommandHandle(EditorLocationCommand::autocompleteUsingQuickTimeCoordinate) << "dddfd";
    }

    void validation()
    {
        QFETCH(CommandHandle, action);
        QFETCH(QString, expected);
        openThree();
        QString seen;
        for (const brisa::IndexSet& selection : {brisa::IndexSet{}, brisa::IndexSet{0}, brisa::IndexSet{1}, brisa::IndexSet{2}}) {
            window_->list().setSelection(selection);
            seen += window_->controller().validateAction(window_->controller().commandAction(action)) ? u'e' : u'd';
        }
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().setContentSection(EditorContentSection::raw);
        seen += window_->controller().validateAction(window_->controller().commandAction(action)) ? u'e' : u'd';
        QCOMPARE(seen, expected.replace(u'f', u'e'));
    }

    // A cut queues its copy; a paste made at once after it pastes what that copy takes, not
    // what the pasteboard held before, and the cut file loses its place.
    void pasteFollowsTheCutQueuedBeforeIt()
    {
        openThree();
        window_->list().setSelection(brisa::IndexSet{2});
        QVERIFY(perform(EditorLocationCommand::copyLocationTags));
        test::waitForTasks();
        QVERIFY(halvex::TagPasteboard::shared().hasCopiedTags());

        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(perform(EditorLocationCommand::cutLocationTags));
        window_->list().setSelection(brisa::IndexSet{1});
        QVERIFY(perform(EditorLocationCommand::pasteLocationTags));
        test::waitForTasks();
        QVERIFY2(near(halvex::gpsCoordinate(editor(1)), 47.3769, 8.5417),
                 qPrintable(QString::number(halvex::gpsCoordinate(editor(1)).value_or(halvex::Coordinate(0, 0)).latitude())));
        QCOMPARE(editor(1).currentValue(ostrak::TagName(QStringLiteral("IPTC"), QStringLiteral("City"))), u"Zürich"_qs);
        QVERIFY(!halvex::gpsCoordinate(editor(0)));
    }

    // Each family's tags copied from a file, cleared there, and pasted into another file (a
    // movie's QuickTime place back into the movie): only that family moves.
    void familyCopyClearAndPaste_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<CommandHandle>("copy");
        QTest::addColumn<CommandHandle>("clear");
        QTest::addColumn<CommandHandle>("paste");
        using C = EditorLocationCommand;
        QTest::newRow("EXIF") << u"EXIFGPSLocation"_qs << 0 << 1 << CommandHandle(C::copyEXIFGPSLocationTags)
                              << CommandHandle(C::clearEXIFGPSLocation) << CommandHandle(C::pasteEXIFGPSLocationTags);
        QTest::newRow("IPTC") << u"IPTCLocation"_qs << 0 << 1 << CommandHandle(C::copyIPTCLocationTags)
                              << CommandHandle(C::clearIPTCLocation) << CommandHandle(C::pasteIPTCLocationTags);
        QTest::newRow("XMP") << u"XMPLocation"_qs << 0 << 1 << CommandHandle(C::copyXMPLocationTags)
                             << CommandHandle(C::clearXMPLocation) << CommandHandle(C::pasteXMPLocationTags);
        QTest::newRow("QuickTime") << u"QuicktimeLocation"_qs << 2 << 2 << CommandHandle(C::copyQuicktimeLocationTags)
                                   << CommandHandle(C::clearQuicktimeLocation)
                                   << CommandHandle(C::pasteQuicktimeLocationTags);
    }

    void familyCopyClearAndPaste()
    {
        QFETCH(QString, family);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(CommandHandle, copy);
        QFETCH(CommandHandle, clear);
        QFETCH(CommandHandle, paste);
        openThree();
        // What the family holds of a file: its position, or its town.
        const auto held = [&family](const halvex::TagEditor& editor) -> QString {
            std::optional<halvex::Coordinate> position;
            std::optional<halvex::TextLocation> address;
            if (family == u"EXIFGPSLocation"_qs)
                position = halvex::exifGPSCoordinate(editor);
            else if (family == u"IPTCLocation"_qs)
                address = halvex::iptcTextLocation(editor);
            else if (family == u"XMPLocation"_qs)
                address = halvex::xmpTextLocation(editor);
            else
                position = halvex::quicktimeGPSCoordinate(editor);
            if (position)
                return QStringLiteral("%1 %2").arg(position->latitude(), 0, 'f', 4).arg(position->longitude(), 0, 'f', 4);
            return address ? address->city().value_or(QString()) : QString();
        };
        const QString before = held(editor(source));
        QVERIFY(!before.isEmpty());
        const std::optional<halvex::Coordinate> sourcePosition = halvex::gpsCoordinate(editor(source));

        window_->list().setSelection(brisa::IndexSet{source});
        QVERIFY(perform(copy));
        test::waitForTasks();
        QVERIFY(perform(clear));
        test::waitForTasks();
        QCOMPARE(held(editor(source)), QString());

        window_->list().setSelection(brisa::IndexSet{target});
        QVERIFY(perform(paste));
        test::waitForTasks();
        QCOMPARE(held(editor(target)), before);
        // The other families of the source are untouched by its clear.
        if (family == u"IPTCLocation"_qs || family == u"XMPLocation"_qs)
            QVERIFY(near(halvex::exifGPSCoordinate(editor(source)), sourcePosition->latitude(), sourcePosition->longitude()));
    }

    // One family's position copied and pasted into another family of another file; the
    // coordinate as text follows the notation asked for.
    void coordinateCopies()
    {
        openThree();
        window_->list().setSelection(brisa::IndexSet{2});
        QVERIFY(perform(EditorLocationCommand::copyQuicktimeCoordinate));
        window_->list().setSelection(brisa::IndexSet{1});
        QVERIFY(perform(EditorLocationCommand::pasteXMPCoordinate));
        test::waitForTasks();
        QVERIFY(near(halvex::xmpGPSCoordinate(editor(1)), 48.8584, 2.2945));
        QVERIFY(!halvex::exifGPSCoordinate(editor(1)));

        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(perform(EditorLocationCommand::copyCoordinatesISO6709));
        QVERIFY(halvex::TagPasteboard::shared().text()->startsWith(u"+47.3"_qs));
        QVERIFY(perform(EditorLocationCommand::copyCoordinatesDDddddd));
        QVERIFY(halvex::TagPasteboard::shared().text()->startsWith(u"47.3"_qs));
    }

    // Location tags from another file: a readable one gives its place; one that cannot be read
    // writes nothing and says which file and why.
    void importFromAnotherFile()
    {
        openThree();
        const EditorLocationActions::Editors bare{window_->list().files()[1]->editor()};
        QStringList reasons;
        // Chosen, then gone before it could be read.
        const QString gone = copy(QStringLiteral("photo.jpg"), QStringLiteral("gone.jpg"));
        QFile::remove(gone);
        EditorLocationActions::importLocation(gone, bare, [&](const QString& reason) { reasons << reason; });
        QTRY_COMPARE_WITH_TIMEOUT(reasons.size(), 1, taskTimeout);
        QVERIFY(!reasons.first().isEmpty());
        test::waitForTasks();
        QVERIFY(!editor(1).hasEdits());

        EditorLocationActions::importLocation(fixturePath(QStringLiteral("photo.jpg")), bare, {});
        QTRY_VERIFY_WITH_TIMEOUT(halvex::gpsCoordinate(editor(1)).has_value(), taskTimeout);
        test::waitForTasks();
        QVERIFY(near(halvex::gpsCoordinate(editor(1)), 47.3769, 8.5417));

        EditorLocationActions::importCoordinate(fixturePath(QStringLiteral("movie.mp4")), bare,
                                                  qOverload<const EditorLocationActions::Editors&, const halvex::TypedValue&>(&halvex::setExifGPSCoordinate));
        QTRY_VERIFY_WITH_TIMEOUT(near(halvex::exifGPSCoordinate(editor(1)), 48.8584, 2.2945), taskTimeout);
        test::waitForTasks();
    }

    // Paste Location over a photo in Zürich, with a place in Texas that has no address: as
    // Location from Another File does, the photo takes the pasted place whole, the old address
    // gone with the old position.
    void pasteLocationReplacesTheAddress()
    {
        const QString texas = copy(QStringLiteral("photo.jpg"), QStringLiteral("texas.jpg"));
        exifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-IPTC:all="), QStringLiteral("-XMP:all="),
                  QStringLiteral("-GPSLatitude=31.9686"), QStringLiteral("-GPSLatitudeRef=N"), QStringLiteral("-GPSLongitude=99.9018"),
                  QStringLiteral("-GPSLongitudeRef=W"), texas});
        const QString pasted = copy(QStringLiteral("photo.jpg"), QStringLiteral("pasted.jpg"));
        const QString imported = copy(QStringLiteral("photo.jpg"), QStringLiteral("imported.jpg"));
        const test::FileTags pristine = test::readFileTags(pasted);
        QCOMPARE(pristine.value(QStringLiteral("XMP-photoshop:City")), QStringList{QStringLiteral("[\"Zürich\"]")});
        window_->addFiles({texas, pasted, imported});

        window_->selectFile(texas);
        QVERIFY(perform(EditorLocationCommand::copyLocationTags));
        test::waitForTasks();
        window_->selectFile(pasted);
        QVERIFY(perform(EditorLocationCommand::pasteLocationTags));
        QTRY_VERIFY_WITH_TIMEOUT(near(halvex::gpsCoordinate(*window_->editor(pasted)), 31.9686, -99.9018), taskTimeout);
        test::waitForTasks();
        window_->selectFile(imported);
        QVERIFY(perform(EditorLocationCommand::importLocation));
        window_->chooseInPanel(texas);
        QTRY_VERIFY_WITH_TIMEOUT(near(halvex::gpsCoordinate(*window_->editor(imported)), 31.9686, -99.9018), taskTimeout);
        test::waitForTasks();
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());

        const test::FileTags pastedTags = test::readFileTags(pasted);
        QCOMPARE(test::tagDifferences(test::readFileTags(imported), pastedTags, {}), QStringList());
        for (const QString& address : {QStringLiteral("XMP-photoshop:City"), QStringLiteral("XMP-photoshop:Country")})
            QVERIFY2(!pastedTags.contains(address), qPrintable(address + u' ' + pastedTags.value(address).join(u' ')));
    }

    // Location or Coordinates from Another File with a file that gives none (a movie without a
    // position, plain text under a picture's name, a movie cut short): the alert names the file
    // and says so, nothing is staged, and the selected file keeps its place.
    void aFileWithoutAPlaceGivesNone_data()
    {
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("said");
        const CommandHandle location(EditorLocationCommand::importLocation);
        const CommandHandle coordinates(EditorLocationCommand::importQuicktimeCoordinate);
        QTest::newRow("location, a text file") << location << 0 << u"notmedia.jpg"_qs << u"holds no location"_qs;
        QTest::newRow("location, a truncated movie") << location << 0 << u"corrupt.mp4"_qs << u"holds no location"_qs;
        QTest::newRow("coordinates, a movie without a position")
            << coordinates << 2 << u"movie.mp4"_qs << u"holds no GPS position"_qs;
        QTest::newRow("coordinates, a text file") << coordinates << 2 << u"notmedia.jpg"_qs << u"holds no GPS position"_qs;
        QTest::newRow("coordinates, a truncated movie")
            << coordinates << 2 << u"corrupt.mp4"_qs << u"holds no GPS position"_qs;
    }

    void aFileWithoutAPlaceGivesNone()
    {
        QFETCH(CommandHandle, action);
        QFETCH(int, row);
        QFETCH(QString, fixture);
        QFETCH(QString, said);
        openThree();
        const QString chosen = copy(fixture, u"chosen-"_qs + fixture);
        if (fixture == u"movie.mp4")
            exifTool({u"-overwrite_original"_qs, u"-Keys:GPSCoordinates="_qs, u"-UserData:GPSCoordinates="_qs, chosen});
        const auto placeBefore = halvex::gpsCoordinate(editor(row));
        const bool addressBefore = halvex::iptcTextLocation(editor(row)).has_value();
        QVERIFY(placeBefore.has_value());
        window_->list().setSelection(brisa::IndexSet{row});
        QVERIFY(perform(action));
        QFileDialog* panel = window_->shownPanel();
        QVERIFY(panel);
        panel->selectFile(chosen);
        QMetaObject::invokeMethod(panel, "accept");
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY2(alert->informativeText().contains(chosen) && alert->informativeText().contains(said),
                 qPrintable(alert->informativeText()));
        alert->accept();
        test::waitForTasks();
        QVERIFY(!editor(row).hasEdits());
        QVERIFY(near(halvex::gpsCoordinate(editor(row)), placeBefore->latitude(), placeBefore->longitude()));
        QCOMPARE(halvex::iptcTextLocation(editor(row)).has_value(), addressBefore);
        QVERIFY(!window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveSelectedFiles)));
    }

    // A file whose time matches no point of the track is named in the alert and keeps no
    // position: the zone field moves a date written without a zone (the photo, its offset tag
    // removed, read nine hours east: 09:45 UTC, before the track). The geotag stops there.
    void geotagWithoutAMatchingPointFails()
    {
        openThree(true);
        const QString bare = folder_.filePath(u"b-bare.jpg"_qs);
        window_->list().setSelection(brisa::IndexSet{1, 2});
        QVERIFY(perform(EditorLocationCommand::importGeotags));
        QFileDialog* panel = window_->shownPanel();
        QVERIFY(panel);
        auto* fields = panel->findChild<GeotagsSyncViewController*>();
        QVERIFY(fields);
        fields->hhTextField()->setText(u"9"_qs);
        fields->mmTextField()->setText(u"0"_qs);
        fields->ssTextField()->setText(u"0"_qs);
        panel->selectFile(fixturePath(u"track.gpx"_qs));
        QMetaObject::invokeMethod(panel, "accept");
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        const QString text = alert->informativeText();
        QVERIFY2(text.contains(u"b-bare.jpg"_qs) && text.contains(u"no point of the GPS track “track.gpx” matches its time"_qs), qPrintable(text));
        alert->accept();
        test::waitForTasks();
        QCOMPARE(exifTool({u"-n"_qs, u"-s3"_qs, u"-GPSLatitude"_qs, bare}), QString());
    }

    // Geotagging that cannot give a file a position says why: a track file that is empty, or a
    // movie that has no date to match. No other reason is given, and the file is left exactly
    // as it was.
    void geotagFailuresSayWhy_data()
    {
        QTest::addColumn<bool>("emptyTrack");
        QTest::addColumn<bool>("undatedMovie");
        QTest::addColumn<QString>("reason");
        QTest::newRow("an empty track file") << true << false << u"Empty track file"_qs;
        QTest::newRow("a movie without a date") << false << true << u"has no date (CreateDate, ContentCreateDate, CreationDate)"_qs;
    }

    void geotagFailuresSayWhy()
    {
        QFETCH(bool, emptyTrack);
        QFETCH(bool, undatedMovie);
        QFETCH(QString, reason);
        const QString movie = copy(u"movie.mp4"_qs, u"d-movie.mp4"_qs);
        exifTool({u"-overwrite_original"_qs, u"-Keys:GPSCoordinates="_qs, u"-UserData:GPSCoordinates="_qs, movie});
        if (undatedMovie)
            exifTool({u"-overwrite_original"_qs, u"-QuickTime:CreateDate="_qs, u"-Keys:CreationDate="_qs, movie});
        const test::FileTags before = test::readFileTags(movie);
        QString track = fixturePath(u"track.gpx"_qs);
        if (emptyTrack) {
            track = folder_.filePath(u"empty.gpx"_qs);
            QFile file(track);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        window_->addFiles({movie});
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(perform(EditorLocationCommand::importGeotags));
        QFileDialog* panel = window_->shownPanel();
        QVERIFY(panel);
        panel->selectFile(track);
        QMetaObject::invokeMethod(panel, "accept");
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        const QString text = alert->informativeText();
        QVERIFY2(text.contains(reason) && !text.contains(u"no point of the GPS track"_qs), qPrintable(text));
        alert->accept();
        test::waitForTasks();
        QCOMPARE(test::tagDifferences(before, test::readFileTags(movie), {}), QStringList());
    }

    // A GPS track into the selected photo, written at once and read again; then the selection's
    // positions out as one GPX file.
    void geotagImportAndExport()
    {
        openThree();
        window_->list().setSelection(brisa::IndexSet{1});
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorLocationCommand::importGeotags)));
        QVERIFY(window_->controller().locationActions().geotags().queueGeotagImport(fixturePath(QStringLiteral("track.gpx")),
                                                                 QStringLiteral("02:00:00")));
        // The editor is read again by a task of its own, queued once the write has finished.
        QTRY_VERIFY_WITH_TIMEOUT(near(halvex::gpsCoordinate(editor(1)), 47.37104, 8.54208), taskTimeout);
        test::waitForTasks();
        QVERIFY(!editor(1).hasEdits());

        window_->list().selectAllFiles();
        const QString gpx = folder_.filePath(QStringLiteral("out.gpx"));
        QVERIFY(window_->controller().locationActions().geotags().queueGeotagExport(gpx, false));
        test::waitForTasks();
        QFile file(gpx);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("<trkpt"), 3);

        window_->controller().setContentSection(EditorContentSection::raw);
        QVERIFY(!window_->controller().validateAction(window_->controller().commandAction(EditorLocationCommand::importGeotags)));
        QVERIFY(
            window_->controller().validateAction(window_->controller().commandAction(EditorLocationCommand::exportGPXGeotags)));
    }

    // The panel's zone fields: preset from the zone with the signs of the parts, read back with
    // one sign.
    void geotagZoneFields()
    {
        GeotagsSyncViewController fields;
        for (const auto& [offset, parts, text] : QList<std::tuple<int, QString, QString>>{
                 {-12600, u"-3 -30 0"_qs, u"-03:30:00"_qs}, {0, u"0 0 0"_qs, u"00:00:00"_qs},
                 {3600, u"1 0 0"_qs, u"01:00:00"_qs}, {19800, u"5 30 0"_qs, u"05:30:00"_qs}}) {
            fields.setUpOffsetFields(offset);
            QCOMPARE(QStringList({fields.hhTextField()->text(), fields.mmTextField()->text(), fields.ssTextField()->text()})
                         .join(u' '),
                     parts);
            QCOMPARE(fields.timeOffsetText(), text);
        }
        // An empty field is 0; a word is no number, and gives no zone at all.
        fields.hhTextField()->setText(u"7"_qs);
        fields.mmTextField()->clear();
        fields.ssTextField()->clear();
        QCOMPARE(fields.timeOffsetText(), u"07:00:00"_qs);
        fields.mmTextField()->setText(u"zero"_qs);
        QCOMPARE(fields.offsetSeconds(), std::nullopt);
        QVERIFY(fields.offsetProblem() && fields.offsetProblem()->contains(u"“zero”"_qs));
    }

    // The GPS stamps from the date tag chosen in the tag picker (date tags other than the stamps,
    // last time's choice first), in every selected file; the choice is kept.
    void gpsStampFromADate()
    {
        openThree();
        window_->list().setSelection(brisa::IndexSet{0, 1});
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        defaults.set(Settings::reducedTagSetUserChoice(), corvelle::ReducedTagSetUserChoice::all);
        const ostrak::TagName original = ostrak::TagItem::itemEXIFDateTimeOriginal().tagName();
        defaults.set(Settings::syncDateTimeChosenName(), original);
        QVERIFY(perform(EditorLocationCommand::syncEXIFGPSStamp));
        corvelle::TagNamePickerWindowController* picker = nullptr;
        QTRY_VERIFY((picker = window_->controller().window()->findChild<corvelle::TagNamePickerWindowController*>()) != nullptr);
        QTRY_VERIFY(!picker->isSearching());
        QCOMPARE(picker->selectedTagItem(), std::optional<ostrak::TagItem>(ostrak::TagItem::itemEXIFDateTimeOriginal()));
        QVERIFY(picker->listModel()->elements().contains(ostrak::TagItem::itemEXIFDateTimeOriginal()));
        for (const ostrak::TagItem& item : picker->listModel()->elements())
            QVERIFY(EditorLocationActions::isStampSource(item));
        QVERIFY(!picker->listModel()->elements().contains(ostrak::TagItem::itemEXIFGPSDateStamp()));
        picker->applySheet();
        QTest::qWait(0);
        test::waitForTasks();
        for (int row : {0, 1})
            QCOMPARE(editor(row).currentValue(ostrak::TagItem::itemEXIFGPSDateStamp().tagName()), u"2022:07:14"_qs);
        QVERIFY(halvex::exifGPSStamp(editor(0)).has_value());
        QCOMPARE(defaults.value(Settings::syncDateTimeChosenName()), original);
    }

    // The installed geocoder fills the address of the photo from its position (near Zurich). A
    // file that cannot be completed, with no geocoder or no town near, is named in a warning of
    // the task; the bare photo has no position to start from and is not named.
    void autocompleteReportsTheFilesItCannotComplete_data()
    {
        QTest::addColumn<QStringList>("towns");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("region");
        QTest::newRow("no geocoder") << QStringList() << false << u"AutocompleteNoGeocoderWarning"_qs << QString();
        QTest::newRow("no town near") << QStringList{u"1\tSuva\tSuva\t\t-18.14\t178.44\tP\tPPLC\tFJ\t\t01\t\t\t\t93970\t\t0\tUTC\t2020-01-01"_qs}
                                      << true << u"AutocompleteNotFoundWarning"_qs << QString();
        QTest::newRow("a town near") << QStringList{u"2\tZurich\tZurich\t\t47.37\t8.55\tP\tPPLA\tCH\t\t25\t\t\t\t341730\t\t0\tUTC\t2020-01-01"_qs}
                                     << true << QString() << u"Zurich"_qs;
    }

    void autocompleteReportsTheFilesItCannotComplete()
    {
        QFETCH(QStringList, towns);
        QFETCH(bool, installed);
        QFETCH(QString, warning);
        QFETCH(QString, region);
        QTemporaryDir gazetteer;
        const auto write = [&](const char* name, const QStringList& lines) {
            QFile file(gazetteer.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        };
        write("cities15000.txt", towns);
        write("admin1Codes.txt", {u"CH.25\tZurich\tZurich\t2657895"_qs, u"FJ.01\tCentral\tCentral\t1"_qs});
        write("countryInfo.txt", {u"CH\tCHE\t756\tSZ\tSwitzerland\tBern"_qs, u"FJ\tFJI\t242\tFJ\tFiji\tSuva"_qs});
        halvex::Geocoder::setShared(installed ? std::make_shared<halvex::GazetteerGeocoder>(gazetteer.path()) : nullptr);
        const auto uninstall = qScopeGuard([] { halvex::Geocoder::setShared(nullptr); });

        openThree();
        window_->list().setSelection(brisa::IndexSet{0, 1});
        QSignalSpy added(&halvex::TaskManager::shared(), &halvex::TaskManager::taskAdded);
        QVERIFY(perform(EditorLocationCommand::autocompleteUsingEXIFCoordinate));
        QCOMPARE(added.size(), 1);
        const auto task = added.first().first().value<std::shared_ptr<halvex::AbstractTask>>();
        test::waitForTasks();

        QStringList reported;
        for (const halvex::TaskMessage& message : task->messages()) {
            QCOMPARE(message.severity, halvex::TaskMessage::Severity::warning);
            reported << QFileInfo(message.filePath).fileName() + u' ' + message.reason.key;
        }
        QCOMPARE(reported, warning.isEmpty() ? QStringList() : QStringList{u"a-photo.jpg "_qs + warning});
        const ostrak::TagName province(QStringLiteral("IPTC"), QStringLiteral("Province-State"));
        QCOMPARE(editor(0).currentValue(province).value_or(QString()), region);
        QCOMPARE(editor(0).hasEdits(), !region.isEmpty());
        QVERIFY(!editor(1).hasEdits());
    }
};

QTEST_MAIN(EditorLocationActionsTest)
#include "EditorLocationActionsTest.moc"
