/*
 * Launches the application controller on library files on disk, and checks the order of the steps,
 * the settings handed to the engines, and the alerts for libraries that cannot be read. A test
 * puts its files in place, builds a controller and runs it through launchAndLoad(), which keeps
 * the event loop going until loading is over. Where alerts are expected, an AlertAnswerer has to
 * exist before that call, since it answers them from within the loop. init() empties the library
 * folder, but user defaults and shared managers outlive a test, so tests set the values they
 * depend on.
 */
#include "AlertAnswerer.h"
#include "RecordingAppController.h"
#include "sectionkit/EditorPresetCommand.h"
#include "widgets/ApplicationCommands.h"

#include "app/EngineConfigurator.h"
#include "app/MainMenu.h"
#include "app/settings/AdvancedSettings.h"
#include "engine/halvex/kit/KitDebugger.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/ostrak/ETSettings.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "widgets/desktop/UserNotificationCenter.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using corvelle::AppController;
using corvelle::LaunchLibrary;
namespace Settings = corvelle::Settings;
using corvelle::localizedString;

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

QString libraryPath(const QString& fileName)
{
    return halvex::LibraryFile::dataPath(fileName);
}

// Creates the folder first, because init() has removed it. The file is closed when the function
// returns, so its bytes are on disk before a controller reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty array, so a comparison with known bytes
    // fails for either.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files beside `path` into which an unreadable library was put aside.
QStringList keptAside(const QString& path)
{
    const QFileInfo info(path);
    // completeBaseName() drops only the last suffix: for "TagSet-chosen.json" the pattern is
    // "TagSet-chosen.unreadable-*", which does not pick up files put aside for
    // "TagSet-popular.json".
    return info.dir().entryList({info.completeBaseName() + QStringLiteral(".unreadable-*")}, QDir::Files);
}

// Replaces the reading of the real keyboard, so a key held down on the test machine has no
// influence on the launch.
AppController::Environment withModifiers(Qt::KeyboardModifiers modifiers)
{
    AppController::Environment environment;
    // Captured by value, since the function is called long after this one has returned.
    environment.keyboardModifiers = [modifiers] { return modifiers; };
    return environment;
}

// Starts like a JSON object but does not parse. Tests also compare files with these bytes to see
// whether one was left as it was.
const QByteArray garbage = "{ this is no library";

// Launches; the libraries arrive later, each with its alert when it cannot be read. False when
// the user chose to quit at one of them.
bool launchAndLoad(AppController& controller)
{
    if (!controller.launch())
        return false;
    // Waiting runs the event loop, which lets the libraries arrive, the alerts open and the timer
    // of an AlertAnswerer fire. Past the deadline the whole run is aborted, as the checks that
    // follow would mean nothing.
    if (!QTest::qWaitFor([] { return !halvex::LibraryLoader::shared().isLoading(); }, corvelle::test::waitDeadline))
        qFatal("the libraries did not arrive");
    // launch() has returned before the libraries arrive, so a choice to quit at one of their
    // alerts can only be seen here.
    return !controller.isTerminating();
}

// The entries are compared one by one with what RecordingAppController writes into its steps, so
// spelling and order both count.
const QStringList stepsBeforeLibraries{"updateLaunchStatistics", "resetScrollPositions", "setMainMenuTitles",
                                       "configureEngines", "becomeNotificationDelegate"};
// In loading order. unreadableLibraryAsksToQuitOrReset() uses a library's position here to work
// out how many were handled before the user quit.
const QStringList libraries{"TagSets", "Presets", "Keywords", "RemoteProfiles", "Locations"};
// The window shows before the libraries, which are read away from it, arrive.
const QStringList stepsAfterLibraries{"checkOptionKey", "attachSectionMenus", "attachPresetsMenu"};

} // namespace

class AppControllerLaunchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The name "x" only serves to find the folder; no such file is needed. Removing the folder
        // also clears files put aside by earlier tests, on which the checks for exactly one such
        // file rely.
        QDir(QFileInfo(libraryPath(QStringLiteral("x"))).absolutePath()).removeRecursively();
    }

    void launchRunsItsStepsInOrder()
    {
        // Scroll positions other than -1, so that their reset by the launch can be seen.
        defaults().set(Settings::fileSectionListScrollY(), 240.0);
        defaults().set(Settings::fileSectionGridScrollY(), 12.5);
        // Three different levels, so that two of them swapped on the way to the engine settings
        // would be noticed.
        defaults().set(Settings::userQuickTimeKeysLevel(), 0);
        defaults().set(Settings::userQuickTimeItemListLevel(), 3);
        defaults().set(Settings::userQuickTimeUserDataLevel(), 2);
        defaults().set(Settings::editionUserChoiceXMPToolkit(), QStringLiteral("Corvelle test"));
        // The count is kept in the defaults and may not start at zero, so the test compares it
        // with this value and not with a fixed number.
        const int launches = defaults().launchCount();

        // A stored keyword library: start-up loads it and makes its first item the current one.
        halvex::KeywordManager& keywords = halvex::KeywordManager::shared();
        keywords.setItems({std::make_shared<halvex::KeywordItem>(QStringLiteral("Alps")),
                           std::make_shared<halvex::KeywordItem>(QStringLiteral("Beach"))});
        keywords.save();
        // Emptied in memory after saving, so the two items found after the launch must have come
        // from the file.
        keywords.setItems({});

        RecordingAppController controller(withModifiers(Qt::NoModifier));
        QVERIFY(launchAndLoad(controller));

        // The steps of the window come before those of the libraries, although launchAndLoad() has
        // waited for both.
        QCOMPARE(controller.steps, stepsBeforeLibraries + stepsAfterLibraries + libraries);
        QVERIFY(controller.hasFinishedLaunching());
        QCOMPARE(defaults().launchCount(), launches + 1);
        QCOMPARE(defaults().value(Settings::fileSectionListScrollY()), -1.0);
        QCOMPARE(defaults().value(Settings::fileSectionGridScrollY()), -1.0);

        const QString name = QGuiApplication::applicationDisplayName();
        corvelle::MainMenu& menu = controller.mainMenu();
        // Titled with the name, and given their Alt mnemonics.
        const auto plain = [](QAction* item) { return QString(item->text()).remove(QLatin1Char('&')); };
        // plain() takes out the mnemonic mark, so "&Quit" compares as "Quit" and the test does not
        // depend on which letter was chosen.
        QCOMPARE(plain(menu.aboutAppMenuItem()), localizedString("AboutGenericMenuItem", {name}));
        QCOMPARE(plain(menu.quitAppMenuItem()), QStringLiteral("Quit ") + name);
        QCOMPARE(plain(menu.helpAppMenuItem()), name + QStringLiteral(" Help"));
        // Checked on its own, because plain() hides whether there was a mark at all.
        for (QAction* item : {menu.aboutAppMenuItem(), menu.quitAppMenuItem(), menu.helpAppMenuItem()})
            QVERIFY2(item->text().contains(QLatin1Char('&')), qPrintable(item->text()));

        const ostrak::ETSettings& etSettings = ostrak::ETSettings::shared();
        QCOMPARE(etSettings.backupFolder(), libraryPath(QStringLiteral("Backup")));
        QCOMPARE(corvelle::EngineConfigurator::backupFolderPath(), etSettings.backupFolder());
        // init() has deleted the library folder, and this one lies inside it, so the launch must
        // have created it.
        QVERIFY(QFileInfo(etSettings.backupFolder()).isDir());
        // Level 0 must arrive as 0 and not be taken for a setting without a value.
        QCOMPARE(etSettings.quickTimeKeysLevel(), 0);
        QCOMPARE(etSettings.quickTimeItemListLevel(), 3);
        QCOMPARE(etSettings.quickTimeUserDataLevel(), 2);

        const halvex::KitSettings& kitSettings = halvex::KitSettings::shared();
        QCOMPARE(kitSettings.xmpToolkit(), QStringLiteral("Corvelle test"));
        QCOMPARE(kitSettings.engineOptions(), halvex::EngineOption::all);
        QCOMPARE(kitSettings.userDefaultsSuitePath(), brisa::UserDefaults::suite().filePath());
        const QSet<halvex::MediaType> types = kitSettings.supportedMediaTypes();
        QVERIFY(!types.contains(halvex::MediaType::typeFolder()));
        QVERIFY(types.contains(*halvex::MediaType::type(QStringLiteral("mov"))));
        QVERIFY(types.contains(*halvex::MediaType::type(QStringLiteral("m4a"))));
        QVERIFY(types.contains(*halvex::MediaType::type(QStringLiteral("xmp"))));
        // The kit knows jpg as a type, as the dereferenced result shows, but it is not among the
        // supported ones.
        QVERIFY(!types.contains(*halvex::MediaType::type(QStringLiteral("jpg"))));

        // The cast gives both sides the same pointer type, and converts the controller's address
        // to that of its delegate base, which may differ.
        QCOMPARE(corvelle::UserNotificationCenter::current().delegate(),
                 static_cast<corvelle::UserNotificationCenterDelegate*>(&controller));

        QCOMPARE(keywords.items().size(), 2);
        QCOMPARE(keywords.currentItem()->name(), QStringLiteral("Alps"));

        // Only the editor window opens at launch, with the menu bar on it.
        QVERIFY(controller.existingEditorWindowController());
        QMainWindow* window = controller.existingEditorWindowController()->window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->menuBar()->actions().first(), menu.menus().first()->menuAction());
        QCOMPARE(menu.menus().first()->title(), QStringLiteral("&File"));
        // Top-level widgets include hidden ones, such as menus that are not open, so only the
        // visible ones are collected.
        QWidgetList shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                shown << widget;
        }
        QCOMPARE(shown, QWidgetList{window});

        // Manage presets, a separator, then save as preset, in the presets menu, followed by the
        // presets (none here) and the separator that closes them, which the menu does not draw.
        const QList<QAction*> presetItems = menu.menu(corvelle::MainMenu::presetsMenuIdentifier)->actions();
        QCOMPARE(presetItems.size(), 4);
        QVERIFY(presetItems[3]->isSeparator());
        // Comparing the handles shows which command the entry runs; its title is checked
        // separately, as a right title could sit on a wrong command.
        QCOMPARE(corvelle::CommandHandle::of(presetItems[0]),
                 corvelle::CommandHandle(corvelle::ApplicationCommands::showPresetManager));
        QCOMPARE(presetItems[0]->text(), localizedString("ShowPresetManagerTitle"));
        QVERIFY(presetItems[1]->isSeparator());
        QCOMPARE(corvelle::CommandHandle::of(presetItems[2]),
                 corvelle::CommandHandle(corvelle::EditorPresetCommand::savePreset));
        QCOMPARE(presetItems[2]->text(), localizedString("SaveTagsAsPresetTitle"));
    }

    void altHeldAtLaunchSwitchesDebuggingOn()
    {
        halvex::KitDebugger& debugger = halvex::KitDebugger::shared();
        // The debugger is shared and the setting is stored, so both are switched off first: either
        // could still be on from an earlier test.
        debugger.stop();
        defaults().set(Settings::enableDebuggingMode(), false);

        {
            // The block destroys this controller before the next one is built, so the launches do
            // not overlap.
            AppController controller(withModifiers(Qt::NoModifier));
            QVERIFY(launchAndLoad(controller));
        }
        QVERIFY(!defaults().value(Settings::enableDebuggingMode()));
        QVERIFY(!debugger.isEnabled());

        {
            // Shift is held as well, which shows that Alt is looked for among the modifiers and
            // need not be the only one.
            AppController controller(withModifiers(Qt::AltModifier | Qt::ShiftModifier));
            QVERIFY(launchAndLoad(controller));
        }
        QVERIFY(defaults().value(Settings::enableDebuggingMode()));
        QVERIFY(debugger.isEnabled());
        // Debugging is on at this point without a log file having been named.
        QVERIFY(debugger.logFilePath().isEmpty());

        // The setting is never switched off at launch.
        debugger.stop();
        {
            AppController controller(withModifiers(Qt::NoModifier));
            QVERIFY(launchAndLoad(controller));
        }
        QVERIFY(defaults().value(Settings::enableDebuggingMode()));
        // The stored setting is still on, yet the debugger stays off: without Alt, the launch does
        // not start it from the setting.
        QVERIFY(!debugger.isEnabled());
    }

    void unreadableLibraryAsksToQuitOrReset_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("stem");
        // Makes two rows per file, tagged for example "Presets.json, Quit" and "Presets.json,
        // Reset". The answer has no column of its own; the test reads it from the end of the tag.
        const auto add = [](const char* library, const char* fileName, const char* stem) {
            for (const char* answer : {"Quit", "Reset"}) {
                QTest::addRow("%s, %s", fileName, answer)
                    << QString::fromLatin1(library) << QString::fromLatin1(fileName) << QString::fromLatin1(stem);
            }
        };
        // The tag sets are one library in two files, so both rows expect the same alert, and the
        // path in its text tells the files apart.
        add("TagSets", "TagSet-chosen.json", "TagSetLoadingFailedAlert");
        add("TagSets", "TagSet-popular.json", "TagSetLoadingFailedAlert");
        add("Presets", "Presets.json", "PresetLoadingFailedAlert");
        // The keywords have their own texts, not the presets'.
        add("Keywords", "Keywords.json", "KeywordLoadingFailedAlert");
        add("RemoteProfiles", "RemoteProfiles.json", "RemoteProfileLoadingFailedAlert");
        add("Locations", "Locations.json", "LocationLoadingFailedAlert");
    }

    void unreadableLibraryAsksToQuitOrReset()
    {
        QFETCH(QString, library);
        QFETCH(QString, fileName);
        QFETCH(QString, stem);
        const bool quit = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("Quit"));
        const QString path = libraryPath(fileName);
        writeFile(path, garbage);

        RecordingAppController controller(withModifiers(Qt::AltModifier));
        // Connected before the launch, so that a signal sent during it is counted.
        QSignalSpy terminated(&controller, &AppController::terminated);
        // The answer is the button's object name: the stem "PresetLoadingFailedAlert" with
        // "QuitButton" gives "PresetLoadingFailedAlertQuitButton".
        AlertAnswerer answerer({stem + (quit ? QStringLiteral("QuitButton") : QStringLiteral("ResetButton"))});
        // Kept for later and not verified here, because false is the expected result in the rows
        // that quit.
        const bool launched = launchAndLoad(controller);

        QCOMPARE(answerer.alerts().size(), 1);
        const AlertAnswerer::Alert& alert = answerer.alerts().first();
        QCOMPARE(alert.stem, stem);
        // The answer stays empty when the alert has no button of the wanted name, so this shows
        // that the button was there and was the one pressed.
        QVERIFY(!alert.answer.isEmpty());
        QCOMPARE(alert.text, localizedString(stem + QStringLiteral("MessageText")));
        // Only the beginning is compared, since details such as the path follow the localised
        // text.
        QVERIFY(alert.informativeText.startsWith(localizedString(stem + QStringLiteral("InformativeText"))));
        QVERIFY2(alert.informativeText.contains(path), qPrintable(alert.informativeText));

        // For "Keywords" the position is 2, so after quitting the first 3 libraries are expected:
        // TagSets, Presets and Keywords itself, whose step is noted before its alert.
        const int position = libraries.indexOf(library);
        if (quit) {
            QVERIFY(!launched);
            QVERIFY(controller.isTerminating());
            QCOMPARE(terminated.count(), 1);
            // No library after the one that could not be read.
            QCOMPARE(controller.steps, stepsBeforeLibraries + stepsAfterLibraries + libraries.mid(0, position + 1));
            // Quitting leaves everything as found: the same bytes in the same place, and nothing
            // put aside.
            QCOMPARE(readFile(path), garbage);
            QVERIFY(keptAside(path).isEmpty());
        } else {
            QVERIFY(launched);
            QCOMPARE(terminated.count(), 0);
            QCOMPARE(controller.steps, stepsBeforeLibraries + stepsAfterLibraries + libraries);
            // The unreadable file is kept, beside a library that loads.
            const QStringList aside = keptAside(path);
            QCOMPARE(aside.size(), 1);
            QCOMPARE(readFile(QFileInfo(path).dir().filePath(aside.first())), garbage);
            // Loads the library again outside a launch, from what the reset left on disk. It is
            // found by its identifier, so the names in the rows must match those of LaunchLibrary.
            for (const LaunchLibrary& launchLibrary : LaunchLibrary::inLaunchOrder()) {
                if (launchLibrary.identifier == library)
                    launchLibrary.load();
            }
        }
    }

    void libraryValueOutOfRangeIsRefused_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QByteArray>("content");
        // Where the damaged value lies, as the alert names it.
        QTest::addColumn<QString>("place");
        // A good favourite, then one whose location holds `fields`.
        const auto locations = [](const char* fields) -> QByteArray {
            // The fields land in the second entry, and the closing "}}]" ends its location, the
            // entry and the list. As the first entry is good, an alert naming "Index 1" shows that
            // the place is counted from zero and points at the damaged entry.
            return QByteArray(R"([{"name": "Home", "location": {"latitude": 48.8584, "longitude": 2.2945}},)"
                              R"( {"name": "Broken", "location": {)")
                   + fields + "}}]";
        };
        const auto add = [](const char* name, const char* fileName, const char* stem, const QByteArray& content,
                            const char* place) {
            QTest::newRow(name) << QString::fromLatin1(fileName) << QString::fromLatin1(stem) << content
                                << QString::fromLatin1(place);
        };
        const char* const locationsFile = "Locations.json";
        const char* const locationStem = "LocationLoadingFailedAlert";
        // 1e308 is still a finite double, so it parses as a number and must be refused for its
        // size.
        add("latitude far beyond a pole", locationsFile, locationStem,
            locations(R"("latitude": 1e308, "longitude": 2.2945)"), "Index 1 / location / latitude");
        // Only a millionth of a degree beyond -90, so a check on a rounded value would let it
        // through.
        add("latitude just beyond a pole", locationsFile, locationStem,
            locations(R"("latitude": -90.000001, "longitude": 2.2945)"), "Index 1 / location / latitude");
        // JSON has no literal for this value, so it is written as a string, as is "Infinity"
        // further down.
        add("latitude not a number", locationsFile, locationStem,
            locations(R"("latitude": "NaN", "longitude": 2.2945)"), "Index 1 / location / latitude");
        // Half a degree beyond 180: cut down to whole degrees it would be 180 and seem to be in
        // range.
        add("longitude just east of the date line", locationsFile, locationStem,
            locations(R"("latitude": 48.8584, "longitude": 180.5)"), "Index 1 / location / longitude");
        add("longitude just west of the date line", locationsFile, locationStem,
            locations(R"("latitude": 48.8584, "longitude": -180.5)"), "Index 1 / location / longitude");
        // One below the least 32-bit integer, -2147483648, so it would overflow if converted to an
        // int before being checked.
        add("longitude beyond the integers", locationsFile, locationStem,
            locations(R"("latitude": 48.8584, "longitude": -2147483649)"), "Index 1 / location / longitude");
        add("longitude infinite", locationsFile, locationStem,
            locations(R"("latitude": 48.8584, "longitude": "Infinity")"), "Index 1 / location / longitude");
        // Year 1 as written, but 02:00 at +05:00 is 21:00 UTC on the day before, which lies ahead
        // of year 1. The limit therefore has to be checked after converting to UTC.
        add("date before the year 1 in UTC", locationsFile, locationStem,
            locations(R"("latitude": 1, "longitude": 2, "date": "0001-01-01T02:00:00.000+05:00")"),
            "Index 1 / location / date");
        // The other end: 23:00 at -05:00 is 04:00 UTC on the first day of the year 10000.
        add("date after the year 9999 in UTC", locationsFile, locationStem,
            locations(R"("latitude": 1, "longitude": 2, "date": "9999-12-31T23:00:00.000-05:00")"),
            "Index 1 / location / date");
        // The date itself is ordinary, and in UTC it falls on the day before, at 09:46. Only the
        // offset is out of bounds, as time zones in use go no further than +14:00.
        add("date offset beyond any time zone", locationsFile, locationStem,
            locations(R"("latitude": 1, "longitude": 2, "date": "2024-01-31T09:45:00.000+23:59")"),
            "Index 1 / location / date");
        // The profiles store the same kind of location, so the limits must hold there too. The
        // list has a single entry, hence index 0.
        add("remote profile location beyond a pole", "RemoteProfiles.json", "RemoteProfileLoadingFailedAlert",
            R"([{"name": "Trip", "location": {"latitude": 91, "longitude": 0}}])", "Index 0 / location / latitude");
        add("remote profile location just east of the date line", "RemoteProfiles.json", "RemoteProfileLoadingFailedAlert",
            R"([{"name": "Trip", "location": {"latitude": 0, "longitude": 180.5}}])", "Index 0 / location / longitude");
        add("remote profile location just west of the date line", "RemoteProfiles.json", "RemoteProfileLoadingFailedAlert",
            R"([{"name": "Trip", "location": {"latitude": 0, "longitude": -180.5}}])", "Index 0 / location / longitude");
        // 00:30 at +01:00 is 23:30 UTC on the day before year 1. The place follows the keys of the
        // nested objects down to the value.
        add("remote profile date before the year 1 in UTC", "RemoteProfiles.json", "RemoteProfileLoadingFailedAlert",
            R"([{"name": "Trip", "dateTime": {"withDate": {"_0": "0001-01-01T00:30:00.000+01:00"}}}])",
            "Index 0 / dateTime / withDate / _0");
    }

    // A stored number out of its range is damage like any other: the library is refused with the
    // file and the value named, and a reset keeps the file aside as it was.
    void libraryValueOutOfRangeIsRefused()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, stem);
        QFETCH(QByteArray, content);
        QFETCH(QString, place);
        const QString path = libraryPath(fileName);
        writeFile(path, content);

        AppController controller(withModifiers(Qt::NoModifier));
        // One answer for one alert: a second alert would be recorded as well and fail the
        // comparison of the stems.
        AlertAnswerer answerer({stem + QStringLiteral("ResetButton")});
        QVERIFY(launchAndLoad(controller));

        QCOMPARE(answerer.stems(), QStringList{stem});
        const QString informative = answerer.alerts().first().informativeText;
        // Both are needed to find the damage: the path names the file, the place the value within
        // it.
        QVERIFY2(informative.contains(path) && informative.contains(place), qPrintable(informative));
        const QStringList aside = keptAside(path);
        QCOMPARE(aside.size(), 1);
        // The bytes put aside are the ones written above, so nothing of the user's data is lost by
        // the reset.
        QCOMPARE(readFile(QFileInfo(path).dir().filePath(aside.first())), content);
        // The library starts afresh and loads at the next launch.
        for (const LaunchLibrary& library : LaunchLibrary::inLaunchOrder())
            library.load();
    }

    // A reset that cannot write the library's folder says so, and the launch goes on with the
    // library empty and its file untouched.
    void failedResetIsReported()
    {
        const QString path = libraryPath(QStringLiteral("Keywords.json"));
        // Must come before the folder is made immutable, because no file can be created in it
        // afterwards.
        writeFile(path, garbage);
        const QString folder = QFileInfo(path).absolutePath();
        // Permission bits do not stop root: the immutable attribute stops everyone.
        const auto chattr = [&folder](const char* flag) {
            // execute() returns the exit code, or a negative number when the program cannot be
            // started, so a system without chattr counts as a failure too and the test is skipped.
            return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), folder}) == 0;
        };
        if (!chattr("+i"))
            QSKIP("The test folder cannot be made immutable here");
        // Runs on every way out, also when a check below fails and returns early. Left immutable,
        // the folder could not be removed by init() before the next test.
        const auto restore = qScopeGuard([&] { chattr("-i"); });

        AppController controller(withModifiers(Qt::NoModifier));
        // The answers follow the order of the alerts: first the choice to reset, then the notice
        // that the reset has failed.
        AlertAnswerer answerer({QStringLiteral("KeywordLoadingFailedAlertResetButton"),
                                QStringLiteral("LibraryResetFailedAlertOKButton")});
        // True even though the reset failed: only the choice to quit ends a launch.
        QVERIFY(launchAndLoad(controller));

        QCOMPARE(answerer.stems(),
                 (QStringList{QStringLiteral("KeywordLoadingFailedAlert"), QStringLiteral("LibraryResetFailedAlert")}));
        const AlertAnswerer::Alert& alert = answerer.alerts().last();
        QCOMPARE(alert.text, localizedString(QStringLiteral("LibraryResetFailedAlertMessageText")));
        QVERIFY2(alert.informativeText.contains(path), qPrintable(alert.informativeText));
        QVERIFY(halvex::KeywordManager::shared().items().isEmpty());
        // The attribute stops changes to the folder's entries but not reading, so the file can
        // still be compared.
        QCOMPARE(readFile(path), garbage);
    }

    // A reset empties the library that failed, not another one.
    void resetEmptiesOnlyTheUnreadableLibrary()
    {
        halvex::KeywordManager& keywords = halvex::KeywordManager::shared();
        // Put in memory and on disk, so that the checks at the end can find the keywords missing
        // from either.
        keywords.setItems({std::make_shared<halvex::KeywordItem>(QStringLiteral("Alps"))});
        keywords.save();
        writeFile(libraryPath(QStringLiteral("Locations.json")), garbage);

        AppController controller(withModifiers(Qt::NoModifier));
        AlertAnswerer answerer({QStringLiteral("LocationLoadingFailedAlertResetButton")});
        QVERIFY(launchAndLoad(controller));

        QCOMPARE(answerer.stems(), QStringList{QStringLiteral("LocationLoadingFailedAlert")});
        QCOMPARE(keywords.items().size(), 1);
        QVERIFY(!readFile(libraryPath(QStringLiteral("Keywords.json"))).isEmpty());
        // Holds whether the reset has written a new file or left none, as a missing file reads as
        // empty.
        QVERIFY(readFile(libraryPath(QStringLiteral("Locations.json"))) != garbage);
    }

    void resetOfOneTagSetDomainKeepsTheOther()
    {
        using halvex::TagSetManager;
        TagSetManager& tagSets = TagSetManager::shared();
        // The function ignores the set it is given, so the chosen domain ends up equal to the
        // popular set, a value that can be recognised after the launch.
        tagSets.replace(TagSetManager::Domain::chosen, [](const halvex::TagSet&) { return halvex::TagSet::popular(); });
        tagSets.commit(TagSetManager::Domain::chosen);
        // Read after the commit and before the launch, to show later that resetting the other
        // domain did not rewrite this file.
        const QByteArray chosenFile = readFile(libraryPath(QStringLiteral("TagSet-chosen.json")));
        writeFile(libraryPath(QStringLiteral("TagSet-popular.json")), garbage);

        AppController controller(withModifiers(Qt::NoModifier));
        AlertAnswerer answerer({QStringLiteral("TagSetLoadingFailedAlertResetButton")});
        QVERIFY(launchAndLoad(controller));

        QCOMPARE(answerer.stems(), QStringList{QStringLiteral("TagSetLoadingFailedAlert")});
        QCOMPARE(tagSets.chosenTagSet(), halvex::TagSet::popular());
        QCOMPARE(readFile(libraryPath(QStringLiteral("TagSet-chosen.json"))), chosenFile);
        // The reset puts the built-in popular set back in place of the unreadable one.
        QCOMPARE(tagSets.popularTagSet(), halvex::TagSet::popular());
        // No domain may stay marked as unreadable once the reset is done.
        QVERIFY(tagSets.unreadableDomains().isEmpty());
    }

    void twoUnreadableLibrariesAlertInLibraryOrder_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("stems");
        QTest::addColumn<bool>("launched");
        QTest::newRow("reset both") << QStringList{"KeywordLoadingFailedAlertResetButton",
                                                   "LocationLoadingFailedAlertResetButton"}
                                    << QStringList{"KeywordLoadingFailedAlert", "LocationLoadingFailedAlert"}
                                    << true;
        QTest::newRow("reset, then quit") << QStringList{"KeywordLoadingFailedAlertResetButton",
                                                         "LocationLoadingFailedAlertQuitButton"}
                                          << QStringList{"KeywordLoadingFailedAlert", "LocationLoadingFailedAlert"}
                                          << false;
        // One answer and one stem, although both files are damaged: after quitting at the
        // keywords, the alert for the locations must not open.
        QTest::newRow("quit at the first") << QStringList{"KeywordLoadingFailedAlertQuitButton"}
                                           << QStringList{"KeywordLoadingFailedAlert"} << false;
    }

    void twoUnreadableLibrariesAlertInLibraryOrder()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, stems);
        QFETCH(bool, launched);
        // Written in the reverse of the loading order, so the order of the alerts cannot come from
        // the order in which the files were made.
        writeFile(libraryPath(QStringLiteral("Locations.json")), garbage);
        writeFile(libraryPath(QStringLiteral("Keywords.json")), garbage);

        AppController controller(withModifiers(Qt::NoModifier));
        AlertAnswerer answerer(answers);
        QCOMPARE(launchAndLoad(controller), launched);
        QCOMPARE(answerer.stems(), stems);
        // An empty answer marks an alert that was dismissed without the wanted button, which the
        // comparison of the stems would not reveal.
        for (const AlertAnswerer::Alert& alert : answerer.alerts())
            QVERIFY(!alert.answer.isEmpty());
    }
};

QTEST_MAIN(AppControllerLaunchTest)
#include "AppControllerLaunchTest.moc"
