/*
 * Runs the movie lookup end to end on a copy of a fixture movie: the file is added to an editor
 * window, the command opens the search sheet, the sheet searches, loads a result and is applied,
 * and the tags are read back from disk after saving. One test takes this path with values that all
 * fit their tags, another with two values that are refused, and the last looks only at when the
 * command is visible. The steps build on each other: the service is chosen before the search, and
 * loading waits for the search to finish. Staged values are checked on the file's editor before
 * the save.
 */
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "mediainfo/DownloadInfoWindowController.h"
#include "mediainfo/EditorMediaInfoActions.h"
#include "mediainfo/StoreSearchTargets.h"
#include "support/FileTagsReadBack.h"
#include "support/FixtureMetadataServices.h"
#include "support/TestEnvironment.h"
#include "support/ui/WidgetDriver.h"
#include "support/ui/EditorWindowDriver.h"
#include "sectionkit/EditorMediaInfoCommand.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

// Finds a child of the sheet by its object name. Callers use the pointer without a null check, so
// the names passed must match those the sheet gives its widgets.
template<class Widget>
Widget* widget(const QWidget* root, const char* name)
{
    return corvelle::test::WidgetDriver::child<Widget>(root, QString::fromLatin1(name));
}

} // namespace

// The editor window's command opens the sheet for the selected files and, when the sheet is
// applied, writes the found values into them.
class EditorMediaInfoActionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void downloadVideoInfoWritesIntoTheSelectedFiles()
    {
        // Declared first so that it is destroyed last: locals go in reverse order, so the services
        // and the folder outlive the window that works with them.
        test::FixtureMetadataServices services;
        QTemporaryDir folder;
        const QString path = test::copyFixture(folder.path(), QStringLiteral("movie.mp4"));
        // Taken before the window opens the file, so the closing comparison measures everything
        // the test did to it.
        const test::FileTags before = test::readFileTags(path);
        test::EditorWindowDriver window;
        EditorWindowController& controller = window.controller();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(controller.window()));
        QAction* action = controller.commandAction(EditorMediaInfoCommand::downloadVideoInfo);
        QVERIFY(action);
        // With no file in the window the action exists but is disabled.
        QVERIFY(!action->isEnabled());

        window.addFiles({path});
        MetadataFileList& list = window.list();
        list.setSelection(brisa::IndexSet{0});
        // The selection was changed from code, so the test refreshes the actions itself before
        // reading the enabled state.
        controller.refreshCommandActions();
        QVERIFY(action->isEnabled());

        action->trigger();
        DownloadInfoWindowController* sheet = controller.mediaInfoActions().sheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        // While the sheet is open the command must be disabled, even though the file is still
        // selected.
        controller.refreshCommandActions();
        QVERIFY(!action->isEnabled());

        QComboBox* menu = widget<QComboBox>(sheet, "servicePopUpButton");
        // Each menu entry carries its target's index as item data, so the entry is found without
        // relying on its title or its row. A missing entry would give -1 and leave the menu with
        // nothing selected.
        menu->setCurrentIndex(menu->findData(StoreSearchTargets::index(StoreSearchTarget::movieiTunes)));
        // setCurrentIndex does not emit the combo box's activated signal, which marks a choice by
        // the user, so the test makes the sheet take up the choice explicitly.
        sheet->selectService();
        widget<QLineEdit>(sheet, "nameSearchField")->setText(QStringLiteral("Glass Harbor"));
        // One spy serves both operations because wait() reports only signals that arrive while it
        // is running: the first wait ends with the search, the second with the loading. The signal
        // therefore has to come from the event loop, not from inside performSearch or
        // loadSelectedResult.
        QSignalSpy finished(sheet, &DownloadInfoWindowController::operationFinished);
        sheet->performSearch();
        QVERIFY(finished.wait(20000));
        sheet->loadSelectedResult();
        QVERIFY(finished.wait(20000));
        QVERIFY(sheet->isShowingArtworks());
        sheet->applyWithoutArtwork();

        const std::shared_ptr<halvex::TagEditor> editor = list.files().front()->editor();
        const ostrak::TagName title = ostrak::TagItem::itemQuickTimeName().tagName();
        // The values reach the editor some time after the sheet is applied, hence the polling for
        // up to 60 seconds. The optional tells a tag without a value from one holding text.
        QTRY_COMPARE_WITH_TIMEOUT(editor->currentValue(title), std::optional<QString>(QStringLiteral("Glass Harbor")), 60000);
        // Applying without artwork must leave the cover art tag unstaged.
        QVERIFY(!editor->isEdited(ostrak::TagItem::itemQuickTimeCoverArt().tagName()));
        QTRY_VERIFY(!controller.mediaInfoActions().sheet());

        // Saved, the file holds every value shown, the content rating among them, and nothing
        // else changed.
        window.saveAll();
        // The list holds the expected differences from the earlier snapshot. The catalog number is
        // compared as a number, the others as text, with the release date in its read-back form of
        // colons, time and zone.
        CORVELLE_VERIFY_TAGS(
            before, test::readFileTags(path),
            {{QStringLiteral("ItemList:Title"), QStringLiteral("Glass Harbor")},
             {QStringLiteral("ItemList:Director"), QStringLiteral("Mira Okafor")},
             {QStringLiteral("ItemList:Genre"), QStringLiteral("Drama")},
             {QStringLiteral("ItemList:ReleaseDate"), QStringLiteral("2019:04:12 07:00:00+00:00")},
             {QStringLiteral("ItemList:Description"), QStringLiteral("A keeper, a map, the sea.")},
             {QStringLiteral("ItemList:LongDescription"), QStringLiteral("A lighthouse keeper finds a map drawn in salt.")},
             {QStringLiteral("ItemList:MediaType"), QStringLiteral("Movie")},
             {QStringLiteral("ItemList:AppleStoreCatalogID"), 9001},
             {QStringLiteral("Microsoft:ParentalRating"), QStringLiteral("PG-13")}});
    }

    // Found values their tags cannot hold (a catalog number "abc", a release date "abc") are
    // staged as any edit: refused over the window, naming the file, the tag and the value; the
    // other values are written and nothing else changes.
    void valuesTheirTagCannotHoldAreRefusedByName()
    {
        test::FixtureMetadataServices services;
        // Only trackId and releaseDate are unusable here. The remaining fields carry the values
        // expected in the file at the end, for example artistName as the director and
        // shortDescription as the description.
        const QJsonObject movie{{"wrapperType", "track"}, {"kind", "feature-movie"}, {"trackId", "abc"},
                                {"trackName", "Glass Harbor"}, {"artistName", "Mira Okafor"},
                                {"primaryGenreName", "Drama"}, {"releaseDate", "abc"},
                                {"contentAdvisoryRating", "PG-13"}, {"longDescription", "A lighthouse keeper finds a map drawn in salt."},
                                {"shortDescription", "A keeper, a map, the sea."}};
        const auto answer = test::FixtureHttpServer::Response::json(
            QJsonDocument(QJsonObject{{"resultCount", 1}, {"results", QJsonArray{movie}}}).toJson(QJsonDocument::Compact));
        // Search and lookup give the same answer, so the unusable values arrive whichever of the
        // two the sheet takes them from.
        services.override(QStringLiteral("/itunes/search"), answer);
        services.override(QStringLiteral("/itunes/lookup"), answer);
        QTemporaryDir folder;
        // The added text puts a comma and double quotes into the path, so the check of the alert
        // also shows that such a name appears there unaltered.
        const QString path = test::copyFixture(folder.path(), QStringLiteral("movie.mp4"), QStringLiteral("-found, \"one\".mp4"));
        const test::FileTags before = test::readFileTags(path);
        test::EditorWindowDriver window;
        EditorWindowController& controller = window.controller();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(controller.window()));
        window.addFiles({path});
        window.list().setSelection(brisa::IndexSet{0});
        controller.refreshCommandActions();
        controller.commandAction(EditorMediaInfoCommand::downloadVideoInfo)->trigger();
        DownloadInfoWindowController* sheet = controller.mediaInfoActions().sheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        QComboBox* menu = widget<QComboBox>(sheet, "servicePopUpButton");
        menu->setCurrentIndex(menu->findData(StoreSearchTargets::index(StoreSearchTarget::movieiTunes)));
        sheet->selectService();
        widget<QLineEdit>(sheet, "nameSearchField")->setText(QStringLiteral("Glass Harbor"));
        QSignalSpy finished(sheet, &DownloadInfoWindowController::operationFinished);
        sheet->performSearch();
        QVERIFY(finished.wait(20000));
        sheet->loadSelectedResult();
        QVERIFY(finished.wait(20000));
        QVERIFY(sheet->isShowingArtworks());
        sheet->applyWithoutArtwork();

        const std::shared_ptr<halvex::TagEditor> editor = window.list().files().front()->editor();
        // The title arriving shows that refusing two values does not hold back the rest of the
        // set.
        QTRY_COMPARE_WITH_TIMEOUT(editor->currentValue(ostrak::TagItem::itemQuickTimeName().tagName()),
                                  std::optional<QString>(QStringLiteral("Glass Harbor")), 60000);
        QMessageBox* refusal = nullptr;
        // The lookup sits inside the polled condition so that each try searches again. The null
        // test comes first, which keeps isVisible from being called on a missing alert.
        QTRY_VERIFY((refusal = controller.window()->findChild<QMessageBox*>(QStringLiteral("EditsRefusedAlert"))) != nullptr
                    && refusal->isVisible());
        // Both parts of the alert are joined, so the check does not depend on which one names the
        // file, the tag or the value.
        const QString text = refusal->informativeText() + u'\n' + refusal->detailedText();
        for (const QString& word : {path, ostrak::TagItem::itemQuickTimeContentID().tagName().rawValue(),
                                    ostrak::TagItem::itemQuickTimeReleaseDate().tagName().rawValue(), QStringLiteral("“abc”")})
            QVERIFY2(text.contains(word), qPrintable(word + QLatin1String(" not in: ") + text));
        // A refused value must leave no edit behind, otherwise the save below would have something
        // to write for that tag.
        QVERIFY(!editor->isEdited(ostrak::TagItem::itemQuickTimeContentID().tagName()));
        QVERIFY(!editor->isEdited(ostrak::TagItem::itemQuickTimeReleaseDate().tagName()));
        // The alert is closed before saving so that the save does not run with it still open over
        // the window.
        window.closeAlerts();

        window.saveAll();
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path),
                             {{QStringLiteral("ItemList:Title"), QStringLiteral("Glass Harbor")},
                              {QStringLiteral("ItemList:Director"), QStringLiteral("Mira Okafor")},
                              {QStringLiteral("ItemList:Genre"), QStringLiteral("Drama")},
                              {QStringLiteral("ItemList:Description"), QStringLiteral("A keeper, a map, the sea.")},
                              {QStringLiteral("ItemList:LongDescription"), QStringLiteral("A lighthouse keeper finds a map drawn in salt.")},
                              {QStringLiteral("ItemList:MediaType"), QStringLiteral("Movie")},
                              {QStringLiteral("Microsoft:ParentalRating"), QStringLiteral("PG-13")}});
    }

    // Only movies are looked up online: the command is not shown while movies are not among
    // the kinds Corvelle opens, and comes back with them.
    void shownOnlyWhileMoviesAreOpened()
    {
        // These settings are shared by the whole process, so the original set is kept as a copy to
        // put back at the end.
        halvex::KitSettings& settings = halvex::KitSettings::shared();
        const QSet<halvex::MediaType> kept = settings.supportedMediaTypes();
        // No file is added and no window is shown. Visibility follows the supported media types,
        // whereas the enabled state in the first test also needed a selected file.
        EditorWindowController controller;
        QAction* action = controller.commandAction(EditorMediaInfoCommand::downloadVideoInfo);
        QVERIFY(action);
        controller.refreshCommandActions();
        QVERIFY(action->isVisible());

        // The filter goes by kind, so every type counted as a movie is dropped, however many there
        // are.
        QSet<halvex::MediaType> withoutMovies;
        for (const halvex::MediaType& type : kept) {
            if (type.kind() != halvex::MediaKind::movie)
                withoutMovies.insert(type);
        }
        settings.setSupportedMediaTypes(withoutMovies);
        controller.refreshCommandActions();
        QVERIFY(!action->isVisible());

        // Restoring the set checks that the command returns and also leaves the shared settings as
        // they were found.
        settings.setSupportedMediaTypes(kept);
        controller.refreshCommandActions();
        QVERIFY(action->isVisible());
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EditorMediaInfoActionsTest)
#include "EditorMediaInfoActionsTest.moc"
