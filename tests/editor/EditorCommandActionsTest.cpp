#include "editing/EditorEditStepEditValueViewController.h"
#include "editkit/TextEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "GateTask.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicToolbarItem.h"
#include "platform/brisa/ui/DynamicToolbarItemSet.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "support/ChosenTagSet.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/TileServerStandIn.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/CommandActions.h"
#include "widgets/content/ContentValue.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

constexpr int taskTimeout = 60000;

} // namespace

// The window's commands over one edit of one file, as a user makes it: a title typed in the tag
// sidebar, continued, and saved with the key, then read back by ExifTool.
class EditorCommandActionsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;
    QString path_;

    EditorTagSidebarController* sidebar() const
    {
        return window_->tagsSection() ? window_->tagsSection()->tagSidebarController() : nullptr;
    }
    const CommandActions& commands() const { return window_->controller().commandActionSet(); }
    CommandActions& commands() { return window_->controller().commandActionSet(); }

    // Until no task runs and the events they sent, the deferred ones too, are handled.
    void waitUntilIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        for (int turn = 0; turn < 5; ++turn)
            QTest::qWait(10);
    }

    // The commands whose rule was asked more than `most` times since `before` (`keyed` once
    // more), with their count.
    QStringList askedMoreThan(const QHash<const QAction*, int>& before, int most, const QAction* keyed = nullptr) const
    {
        QStringList over;
        for (QAction* action : window_->controller().commandActions()) {
            const int asked = commands().evaluations(action) - before.value(action);
            if (asked > most + (action == keyed ? 1 : 0))
                over << QStringLiteral("%1 %2").arg(action->objectName()).arg(asked);
        }
        return over;
    }

    // The command of the save key.
    QAction* saveKeyAction() const
    {
        for (QAction* action : window_->controller().commandActions()) {
            if (action->shortcuts().contains(QKeySequence(Qt::ControlModifier | Qt::Key_S)))
                return action;
        }
        return nullptr;
    }

    QHash<const QAction*, int> evaluations() const
    {
        QHash<const QAction*, int> counts;
        for (QAction* action : window_->controller().commandActions())
            counts.insert(action, commands().evaluations(action));
        return counts;
    }

    int total(const QHash<const QAction*, int>& counts) const
    {
        int sum = 0;
        for (int count : counts)
            sum += count;
        return sum;
    }

    // The title row selected: the sidebar's value page, its text field with the focus.
    QPlainTextEdit* openTitlePage()
    {
        window_->selectTag(QStringLiteral("XMP-dc:Title"));
        if (QTest::currentTestFailed())
            return nullptr;
        EditorEditStepEditValueViewController* page = nullptr;
        [&] {
            QTRY_VERIFY((page = qobject_cast<EditorEditStepEditValueViewController*>(sidebar()->currentViewController()))
                        && page->editionViewController());
        }();
        auto* editor = page ? qobject_cast<TextEditionViewController*>(page->editionViewController()) : nullptr;
        if (!editor)
            return nullptr;
        editor->textView()->setFocus();
        editor->textView()->selectAll();
        return editor->textView();
    }

    // The window's save key, pressed where the focus is.
    void pressSave()
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window_->controller().window(), Qt::Key_S, Qt::ControlModifier);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        test::chooseTagSet({QStringLiteral("#Tags"), QStringLiteral("XMP-dc:Title"), QStringLiteral("IFD0:Make")});
    }

    void init()
    {
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::enabled);
        window_ = std::make_unique<test::EditorWindowDriver>();
        path_ = test::copyFixture(folder_.path(), "photo.jpg", QStringLiteral("%1.jpg").arg(QTest::currentTestFunction()));
        window_->open({path_});
        QTRY_VERIFY(sidebar());
        window_->selectFiles({0});
        waitUntilIdle();
    }

    void cleanup()
    {
        waitUntilIdle();
        window_.reset();
        brisa::UserDefaults::standard().setObject(Settings::tagEditingSidebarState().name(), {});
    }

    // One edit of one file asks each command's rule once: typing changes nothing, continuing
    // starts and ends one edit, saving one save (whose key asks its own command once more, as the
    // key is matched). The rules wait for a task that has just started until it ends; the delay
    // is set longer than these tasks take on a loaded machine, so that the count does not hang
    // on the machine's speed. Nothing else asks a rule: the toolbar, the touch bar and the bars
    // show the actions' states.
    void oneEditAsksEachRuleOnce()
    {
        QPlainTextEdit* text = openTitlePage();
        QVERIFY(text);
        waitUntilIdle();
        commands().setTaskStartDelay(taskTimeout);
        const QHash<const QAction*, int> start = evaluations();
        struct Step {
            const char* name;
            std::function<void()> act;
            int mostRefreshes;
        };
        const QList<Step> steps{
            {"typing", [&] { QTest::keyClicks(text, QStringLiteral("Harbour at dusk")); }, 0},
            {"continue",
             [&] {
                 QTest::mouseClick(sidebar()->editionContinueButton(), Qt::LeftButton);
                 QTRY_VERIFY_WITH_TIMEOUT(window_->controller().hasUnsavedChanges(), taskTimeout);
             },
             1},
            {"save",
             [&] {
                 pressSave();
                 QTRY_VERIFY_WITH_TIMEOUT(!window_->controller().hasUnsavedChanges(), taskTimeout);
             },
             1},
        };
        for (const Step& step : steps) {
            const QHash<const QAction*, int> before = evaluations();
            const int refreshes = commands().refreshes();
            step.act();
            waitUntilIdle();
            const int stepRefreshes = commands().refreshes() - refreshes;
            QVERIFY2(stepRefreshes <= step.mostRefreshes, qPrintable(QStringLiteral("%1: %2 refreshes").arg(step.name).arg(stepRefreshes)));
            const QStringList over = askedMoreThan(before, 1, saveKeyAction());
            QVERIFY2(over.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step.name, over.join(QStringLiteral(", ")))));
        }
        const int asked = total(evaluations()) - total(start);
        qInfo("rule evaluations over the edit: %d for %lld commands", asked,
              qlonglong(window_->controller().commandActions().size()));
        QCOMPARE(halvex::test::EndToEnd::read(path_, {QStringLiteral("XMP-dc:Title")}), QStringLiteral("Harbour at dusk"));
    }

    // A task that runs on shows its start once the delay has passed, and its end as it ends;
    // changes that come meanwhile wait with it.
    void aLongTaskIsFollowedAtItsStartAndEnd()
    {
        waitUntilIdle();
        // Long enough that a busy machine does not reach it before the first look below.
        commands().setTaskStartDelay(1000);
        const int refreshes = commands().refreshes();
        auto task = std::make_shared<test::GateTask>();
        halvex::TaskManager::shared().add(task);
        window_->list().setSelection(brisa::IndexSet{});
        QCoreApplication::processEvents();
        QVERIFY(commands().isRefreshScheduled());
        QCOMPARE(commands().refreshes(), refreshes);
        QTRY_COMPARE(commands().refreshes(), refreshes + 1);
        QVERIFY(halvex::TaskManager::shared().isBusy());
        // The selection was followed with the task's start.
        QVERIFY(!test::commandAction(window_->controller().commandActions(), EditorFileCommand::deselectAll)->isEnabled());
        task->open();
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QTRY_COMPARE(commands().refreshes(), refreshes + 2);
        waitUntilIdle();
        QCOMPARE(commands().refreshes(), refreshes + 2);
    }

    // The menus of the sections' toolbar buttons and of the tag table hold the window's own
    // actions, the very ones of the main menu, in the order and with the separators ("|") users
    // see.
    void sectionMenusHoldTheWindowsActions()
    {
        test::TileServerStandIn tiles;
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        defaults.set(Settings::mapStandardTileURLTemplate(), tiles.urlTemplate());
        defaults.set(Settings::mapImageryTileURLTemplate(), QString());
        const auto restore = qScopeGuard([&defaults] {
            defaults.setObject(Settings::mapStandardTileURLTemplate().name(), {});
            defaults.setObject(Settings::mapImageryTileURLTemplate().name(), {});
        });
        const auto toolbarMenu = [this](const char* titleKey) {
            return [this, titleKey]() -> QMenu* {
                for (brisa::DynamicToolbarItem* item : window_->controller().editorViewController()->toolbarItemSet().items()) {
                    if (item->label() == localizedString(QString::fromLatin1(titleKey)))
                        return qobject_cast<QToolButton*>(item->view())->menu();
                }
                return nullptr;
            };
        };
        struct Menu {
            const char* name;
            EditorContentSection section;
            std::function<QMenu*()> menu;
            QString layout;
        };
        const QList<Menu> menus{
            {"preview: edit tags", EditorContentSection::preview, toolbarMenu("EditorWindowToolbarEditTags"),
             "pasteAndMergeTags: clearAndPasteTags: | restoreAllStreams: clearAllStreams: copyAllStreams: | "
             "deleteAllStreamBlocks:"},
            {"preview: sync dates", EditorContentSection::preview, toolbarMenu("EditorWindowToolbarSyncDates"),
             "updateAllDates: syncAllDates:"},
            {"preview: edit location", EditorContentSection::preview, toolbarMenu("EditorWindowToolbarEditLocation"),
             "searchLocation: importLocation: restoreLocation: clearLocation: | copyLocationTags: pasteLocationTags: | "
             "importGeotags:"},
            {"preview: sidecars", EditorContentSection::preview, toolbarMenu("EditorWindowToolbarSidecars"),
             "exportXMPSidecar: exportEXIFSidecar: exportMIESidecar: | importXMPSidecar: importEXIFSidecar: "
             "importMIESidecar: importCopiesSidecar:"},
            {"map: copy location", EditorContentSection::map, toolbarMenu("EditorWindowToolbarCopyLocation"),
             "copyLocationTags: pasteLocationTags: | copyCoordinates: copyCoordinatesDDddddd: copyCoordinatesPreDDMMmmm: "
             "copyCoordinatesPostDDMMSSs: copyCoordinatesISO6709: pasteCoordinates: | copyIPTCLocationAddress:"},
            {"map: autocomplete location", EditorContentSection::map, toolbarMenu("EditorWindowToolbarAutocompleteLocation"),
             "autocompleteUsingEXIFCoordinate: autocompleteUsingXMPCoordinate: autocompleteUsingQuickTimeCoordinate: "
             "autocompleteUsingIPTCAddress: autocompleteUsingXMPAddress:"},
            {"tags: value table", EditorContentSection::tags,
             [this] { return window_->tagBar() ? window_->tagBar()->contextMenu() : nullptr; },
             "editSelectedTableValue: quickActionSelectedTableValue: rawEditSelectedTableValue: | "
             "restoreSelectedTableValue: clearSelectedTableValue: forceSelectedTableValue: | copySelectedTableValue: "
             "cutSelectedTableValue: pasteSelectedTableValue:"},
        };
        for (const Menu& each : menus) {
            window_->controller().setContentSection(each.section);
            QTRY_COMPARE(window_->controller().effectiveSection(), each.section);
            QMenu* menu = each.menu();
            QVERIFY2(menu, each.name);
            QStringList layout;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator()) {
                    layout << QStringLiteral("|");
                    continue;
                }
                layout << item->objectName();
                QVERIFY2(item == test::commandAction(window_->controller().commandActions(), CommandHandle::of(item)),
                         qPrintable(QStringLiteral("%1: %2").arg(each.name, item->objectName())));
            }
            QVERIFY2(layout.join(u' ') == each.layout, qPrintable(QStringLiteral("%1: %2").arg(each.name, layout.join(u' '))));
        }
    }

    // Out of the main menu's verb submenus, in the preview's toolbar menus, an item says its
    // whole command: restore, clear and copy of all tags, and import and export of sidecars,
    // read apart.
    void toolbarMenuItemsSayTheirWholeCommand()
    {
        const QHash<CommandHandle, QString> expected{
            {EditorTagCommand::restoreAllStreams, QStringLiteral("Restore All Tags")},
            {EditorTagCommand::clearAllStreams, QStringLiteral("Clear All Tags")},
            {EditorTagCommand::copyAllStreams, QStringLiteral("Copy All Tags")},
            {EditorTagBlockCommand::deleteAllStreamBlocks, QStringLiteral("Delete All Blocks…")},
            {EditorImportExportCommand::exportXMPSidecar, QStringLiteral("Export XMP Sidecars")},
            {EditorImportExportCommand::exportEXIFSidecar, QStringLiteral("Export EXIF Sidecars")},
            {EditorImportExportCommand::exportMIESidecar, QStringLiteral("Export MIE Sidecars")},
            {EditorImportExportCommand::importXMPSidecar, QStringLiteral("Import XMP Sidecars")},
            {EditorImportExportCommand::importEXIFSidecar, QStringLiteral("Import EXIF Sidecars")},
            {EditorImportExportCommand::importMIESidecar, QStringLiteral("Import MIE Sidecars")},
            {EditorImportExportCommand::importCopiesSidecar, QStringLiteral("Import Tags from Copies in a Folder…")},
        };
        window_->controller().setContentSection(EditorContentSection::preview);
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        QHash<CommandHandle, QString> seen;
        QStringList texts;
        for (brisa::DynamicToolbarItem* item : window_->controller().editorViewController()->toolbarItemSet().items()) {
            auto* button = qobject_cast<QToolButton*>(item->view());
            if (!button || !button->menu())
                continue;
            for (QAction* action : button->menu()->actions()) {
                if (action->isSeparator())
                    continue;
                const QString text = action->text().remove(u'&');
                QVERIFY2(!texts.contains(text), qPrintable(QStringLiteral("twice in the toolbar: ") + text));
                texts << text;
                if (expected.contains(CommandHandle::of(action)))
                    seen.insert(CommandHandle::of(action), text);
            }
        }
        QCOMPARE(seen, expected);
    }

    // From the sidebar to the file, no command is looked up in the table: the sections, bars and
    // keys hold the commands' actions.
    void aTitleReachesTheFileWithoutNames()
    {
        QPlainTextEdit* text = openTitlePage();
        QVERIFY(text);
        const int lookups = commands().lookups();
        QTest::keyClicks(text, QStringLiteral("Quay in the rain"));
        QTest::mouseClick(sidebar()->editionContinueButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window_->controller().hasUnsavedChanges(), taskTimeout);
        waitUntilIdle();
        pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!window_->controller().hasUnsavedChanges(), taskTimeout);
        waitUntilIdle();
        QCOMPARE(halvex::test::EndToEnd::read(path_, {QStringLiteral("XMP-dc:Title")}), QStringLiteral("Quay in the rain"));
        QCOMPARE(commands().lookups(), lookups);
    }
};

QTEST_MAIN(EditorCommandActionsTest)
#include "EditorCommandActionsTest.moc"
