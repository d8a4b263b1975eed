/*
 * Holds what the editor's sections share: access to the window, the toolbar and touch-bar items,
 * the task button and the swap between grid and list file bars. setUpSection builds the views and
 * both bars, then starts observing and does a first update. Toolbar items are given as closures
 * that build a view and closures that refresh it, so later changes reach them through updates. The
 * window is held weakly and may go first, so methods that need it test the pointer and otherwise
 * return null, false or do nothing.
 */
#include "sectionkit/EditorViewController.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorMediaInfoCommand.h"
#include "sectionkit/EditorTagCommand.h"

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filemodel/MetadataFileListModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicToolbarItem.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorContentSection.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/LocalizedTaskText.h"
#include "sectionkit/TasksPopoverController.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/controls/SpinningProgressIndicator.h"
#include "widgets/menus/PresetPopUpMenu.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace corvelle {

namespace {

// The chosen index of a section switcher; none for any other sender.
std::optional<int> chosenIndex(QObject* sender)
{
    // The order of the tests matters for widgets: tab bars and combo boxes are widgets too, so
    // they have to be tried before the general widget case. Where nothing is chosen Qt answers -1,
    // which is passed on as an index; sectionAtSwitcherIndex has to deal with it.
    if (auto* group = qobject_cast<QButtonGroup*>(sender))
        return group->checkedId();
    if (auto* tabs = qobject_cast<QTabBar*>(sender))
        return tabs->currentIndex();
    if (auto* box = qobject_cast<QComboBox*>(sender))
        return box->currentIndex();
    // The toolbar's title group: a widget around its button group.
    if (auto* widget = qobject_cast<QWidget*>(sender)) {
        // Only direct children are searched, so that a button group deeper inside some other
        // widget is not taken for the switcher's.
        if (auto* group = widget->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly))
            return group->checkedId();
    }
    return std::nullopt;
}

// What a toolbar button needs: its look, and one of two targets. When application is set,
// addToolbarItem ignores action.
struct CommandButton {
    // Both strings are Latin-1 literals, so the bare pointers stay valid however long the struct
    // is kept.
    const char* titleKey;
    const char* symbolName;
    // The window's command; none for a command of the application.
    CommandHandle action;
    // A command of the application rather than of the window controller.
    std::optional<ApplicationCommands::Id> application = std::nullopt;
};

CommandButton commandButton(EditorViewController::ToolbarCommand command)
{
    using Command = EditorViewController::ToolbarCommand;
    // Every command must have a case that returns. A value without one would run into
    // Q_UNREACHABLE, which is undefined behaviour and not an error that can be caught.
    switch (command) {
    case Command::removeFiles:
        return {"EditorWindowToolbarRemoveFiles", "delete.left", EditorFileCommand::removeAllFiles};
    case Command::inspectFiles:
        return {"EditorWindowToolbarInspectFiles", "doc.text.magnifyingglass", EditorFileCommand::inspectSelectedFiles};
    case Command::saveAllFiles:
        return {"EditorWindowToolbarSaveAllFiles", "square.and.arrow.down", EditorFileCommand::saveAllEditedFiles};
    case Command::editTags:
        return {"EditorWindowToolbarEditTags", "square.and.pencil", EditorTagCommand::editSelectedTableValue};
    case Command::eraseTags:
        return {"EditorWindowToolbarEraseTags", "eraser.line.dashed", EditorTagCommand::clearSelectedTableValue};
    case Command::restoreTags:
        return {"EditorWindowToolbarRestoreTags", "arrow.uturn.left.circle",
                EditorTagCommand::restoreSelectedTableValue};
    case Command::editingActions:
        return {"EditorWindowToolbarEditingActions", "ellipsis.circle",
                EditorTagCommand::quickActionSelectedTableValue};
    case Command::editCoverArt:
        return {"EditorWindowToolbarEditCovertArt", "photo.artframe", EditorImageCommand::editQuicktimeCovertArt};
    case Command::downloadInfo:
        return {"EditorWindowToolbarDownloadInfo", "film", EditorMediaInfoCommand::downloadVideoInfo};
    case Command::editLocation:
        return {"EditorWindowToolbarEditLocation", "mappin.and.ellipse", EditorLocationCommand::searchLocation};
    case Command::eraseLocation:
        return {"EditorWindowToolbarEraseLocation", "eraser.line.dashed", EditorLocationCommand::clearLocation};
    case Command::restoreLocation:
        return {"EditorWindowToolbarRestoreLocation", "arrow.uturn.left.circle",
                EditorLocationCommand::restoreLocation};
    // The empty handle fills the place of the window's command, and the fourth field sends the
    // button to the application instead.
    case Command::managePresets:
        return {"EditorWindowToolbarManagePresets", "bolt", {}, ApplicationCommands::showPresetManager};
    case Command::photosRemote:
        return {"EditorWindowToolbarPhotosRemote", "camera.aperture", {}, ApplicationCommands::showRemoteControl};
    }
    Q_UNREACHABLE();
}

// The application's action is asked for when the command comes: the application may end before
// the toolbar.
bool applicationValidates(ApplicationCommands::Id command)
{
    const QAction* action = ApplicationCommands::action(command);
    return action && action->isEnabled();
}

void sendToApplication(ApplicationCommands::Id command)
{
    // Asked for afresh at each call and never stored, so a missing action makes this do nothing
    // instead of using a dangling pointer.
    if (QAction* action = ApplicationCommands::action(command))
        action->trigger();
}

} // namespace

const QString EditorViewController::centeredItemIdentifier = QStringLiteral("CenteredItemIdentifier");

EditorViewController::EditorViewController(EditorWindowHost* editorWindowController)
    : editorWindowController_(editorWindowController)
    , toolbarItemSet_([] { return true; })
{
}

EditorViewController::~EditorViewController() = default;

EditorWindowHost* EditorViewController::editorWindowController() const
{
    return editorWindowController_;
}

QAbstractButton* EditorViewController::taskButton() const
{
    return taskButton_;
}

void EditorViewController::setTaskButton(QAbstractButton* button)
{
    taskButton_ = button;
}

// To be called once for each controller: a second call would add the items again and connect the
// signal twice.
void EditorViewController::setUpSection()
{
    setupViews();
    addToolbarItems();
    addTouchBarItems();
    // The touch bar's buttons show their actions' states as the window's rules leave them.
    if (editorWindowController_) {
        // Only the touch bar is reloaded here. Calling updateInterface instead would make the
        // window update itself in answer to its own signal.
        connect(editorWindowController_, &EditorWindowHost::actionsRefreshed, this,
                [this] { dynamicTouchBar_.reloadDisplayedItems(); });
    }
    startObserving();
    // Comes last because it refreshes the items that the steps above have added.
    updateInterface();
}

void EditorViewController::updateInterface()
{
    // The window goes first, so that the touch bar then reads states that are up to date. The
    // reload runs without a window too, which lets the buttons turn themselves off.
    if (editorWindowController_)
        editorWindowController_->updateInterface();
    dynamicTouchBar_.reloadDisplayedItems();
}

// Gives the caller a menu of its own to show and delete.
std::unique_ptr<QMenu> EditorViewController::fileContextualMenu() const
{
    if (!editorWindowController_)
        return nullptr;
    QMenu* source = editorWindowController_->fileContextualMenu();
    if (!source)
        return nullptr;
    auto copy = std::make_unique<QMenu>(source->title());
    // The actions are shared, not copied: QMenu does not take ownership of actions added this way.
    // Deleting the copy therefore leaves the window's menu whole, and an action disabled in one is
    // disabled in both.
    copy->addActions(source->actions());
    return copy;
}

MetadataFileList* EditorViewController::metadataFileList() const
{
    return editorWindowController_ ? editorWindowController_->metadataFileList() : nullptr;
}

halvex::TagValueTable* EditorViewController::tagValueTable() const
{
    return editorWindowController_ ? editorWindowController_->tagValueTable() : nullptr;
}

bool EditorViewController::isTaskManagerBusy() const
{
    // The task manager is shared by the whole program, so the answer is not limited to tasks
    // started from this window.
    return editorWindowController_ && halvex::TaskManager::shared().isBusy();
}

bool EditorViewController::hasTasksWithProblems() const
{
    if (!editorWindowController_)
        return false;
    const QList<std::shared_ptr<halvex::AbstractTask>> tasks = halvex::TaskManager::shared().tasks();
    return std::any_of(tasks.begin(), tasks.end(), [](const std::shared_ptr<halvex::AbstractTask>& task) {
        // A task that is still running does not count even if it already has messages. The same
        // goes for one that ended without any, so a clean finish lets the task button disappear.
        return task->isDone() && !task->messages().isEmpty();
    });
}

brisa::UserDefaults* EditorViewController::userDefaults() const
{
    return editorWindowController_ ? &brisa::UserDefaults::standard() : nullptr;
}

bool EditorViewController::hasWindowController() const
{
    return !editorWindowController_.isNull();
}

void EditorViewController::switchSections(QObject* sender)
{
    EditorWindowHost* window = editorWindowController_;
    if (!window)
        return;
    const std::optional<int> index = chosenIndex(sender);
    // Two steps can come up empty: the sender may be no switcher, or its index may belong to no
    // section. Either way the window stays on the section it shows.
    const std::optional<EditorContentSection> section = index ? sectionAtSwitcherIndex(*index) : std::nullopt;
    if (!section)
        return;
    switch (*section) {
    case EditorContentSection::preview: window->switchToPreviewSection(); break;
    case EditorContentSection::tags: window->switchToTagsSection(); break;
    case EditorContentSection::map: window->switchToMapSection(); break;
    case EditorContentSection::raw: window->switchToRawSection(); break;
    // Listed so that the switch covers every section, but the switcher does not lead to the
    // welcome section.
    case EditorContentSection::welcome: break;
    }
}

void EditorViewController::toggleTasksPopover()
{
    // The popover needs a button to hang from, and there is none until the tasks item has built
    // its view.
    if (taskButton_)
        TasksPopoverController::shared().toggle(taskButton_, PopoverController::Edge::bottom);
}

// --- Toolbar items

void EditorViewController::addTasksToolbarItem()
{
    // The first closure builds the button and wires it up; the second decides whether it is shown
    // and whether it spins or carries the warning mark.
    toolbarItemSet().addItem(
        QString(), false, QString(),
        [this] {
            auto* button = new QToolButton;
            button->setAutoRaise(true);
            button->setFixedSize(28, 24);
            auto* layout = new QHBoxLayout(button);
            layout->setContentsMargins(6, 0, 6, 0);
            layout->setSpacing(4);
            auto* spinner = new SpinningProgressIndicator(button);
            spinner->setObjectName(QStringLiteral("taskSpinner"));
            spinner->startAnimation();
            layout->addWidget(spinner, 0, Qt::AlignCenter);
            // How far the running task is, counted: the list with its Cancel is one click away.
            auto* count = new QLabel(button);
            count->setObjectName(QStringLiteral("taskProgressCount"));
            count->hide();
            layout->addWidget(count, 0, Qt::AlignCenter);
            // Puts text, visibility, width and tooltip in step with the running task.
            const auto showCount = [button, count] {
                const std::shared_ptr<halvex::AbstractTask> task = countedRunningTask();
                const QString text = task ? progressCountText(*task) : QString();
                count->setText(text);
                // Has to come before the width is worked out, since a layout leaves hidden widgets
                // out of its size hint.
                count->setVisible(!text.isEmpty());
                // Without a count the button is 28 wide. With one it is as wide as its layout
                // asks, but at least 28: a spinner of 16 and a count of 40 would give 6 + 16 + 4 +
                // 40 + 6 = 72.
                button->setFixedSize(text.isEmpty() ? 28 : std::max(28, button->layout()->sizeHint().width()), 24);
                button->setToolTip(text.isEmpty() ? localizedString(QStringLiteral("EditorWindowToolbarTasks"))
                                                  : localizedString(QStringLiteral("EditorWindowToolbarTasksCounted"), {text}));
            };
            halvex::TaskManager& manager = halvex::TaskManager::shared();
            // The count can change when a task advances, when it starts or ends, and when it is
            // taken off the list, hence three signals. The button is the context object, so the
            // connections end with it and the closure never touches a deleted label.
            connect(&manager, &halvex::TaskManager::taskProgressed, button, showCount);
            connect(&manager, &halvex::TaskManager::taskStatusChanged, button, showCount);
            connect(&manager, &halvex::TaskManager::taskRemoved, button, showCount);
            // Shows the count of a task that was already running when the button was made, without
            // waiting for the next signal.
            showCount();
            connect(button, &QToolButton::clicked, this, &EditorViewController::toggleTasksPopover);
            // Closing the list lets go of the tasks that ended: the button may go with them.
            connect(&TasksPopoverController::shared(), &TasksPopoverController::finishedTasksCleared, this,
                    &EditorViewController::updateInterface);
            // Gives toggleTasksPopover its anchor. If the item builds its view again, the new
            // button takes the old one's place.
            setTaskButton(button);
            return button;
        },
        [this](brisa::DynamicToolbarItem& item, QWidget* view) {
            const bool busy = isTaskManagerBusy();
            // A task that ended with problems keeps the button, marked, until its list is seen.
            item.setHidden(!busy && !hasTasksWithProblems());
            if (auto* button = qobject_cast<QToolButton*>(view)) {
                // Found by the object name given when the button was built; the two strings have
                // to stay the same.
                auto* spinner = button->findChild<SpinningProgressIndicator*>(QStringLiteral("taskSpinner"));
                if (spinner) {
                    spinner->setVisible(busy);
                    busy ? spinner->startAnimation() : spinner->stopAnimation();
                }
                // Spinner and icon take turns: while tasks run the icon is empty, and once they
                // are done the mark stands in the spinner's place.
                button->setIcon(busy ? QIcon() : brisa::SymbolIcons::icon(QStringLiteral("exclamationmark.circle")));
            }
            item.setLabel(localizedString(QStringLiteral("EditorWindowToolbarTasks")));
        });
}

// The argument is the segment to show as chosen at the start; without one no segment is marked.
void EditorViewController::addSectionSwitcherToolbarItem(std::optional<int> selected)
{
    toolbarItemSet().addItem(
        centeredItemIdentifier, false, QString(),
        [this, selected] {
            brisa::DynamicToolbarItemContainer::TitleGroupSettings settings;
            // The order of the titles has to agree with sectionAtSwitcherIndex, which turns a
            // segment's id into a section. The raw section has no segment here, although
            // switchSections can go there.
            settings.titles = QStringList{localizedString(QStringLiteral("ToolbarPreviewSectionTitle")),
                                          localizedString(QStringLiteral("ToolbarTagsSectionTitle")),
                                          localizedString(QStringLiteral("ToolbarMapSectionTitle"))};
            // An index of -1 stands for no selection.
            settings.selectedIndex = selected.value_or(-1);
            QWidget* view = brisa::DynamicToolbarItemContainer::createTitleGroup(settings);
            // At least 280 wide, and no wider: the toolbar keeps it centred.
            view->setMinimumWidth(280);
            view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            auto* segments = view->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
            // Sends the whole view, in which chosenIndex finds the button group. idClicked answers
            // to clicks and not to a segment being checked by code, so marking a segment does not
            // switch sections.
            connect(segments, &QButtonGroup::idClicked, this, [this, view] { switchSections(view); });
            return view;
        },
        [this](brisa::DynamicToolbarItem& item, QWidget* view) {
            item.setEnabled(hasWindowController());
            // A section whose view is not there yet is not offered.
            if (auto* segments = view ? view->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
                EditorWindowHost* window = editorWindowController();
                for (QAbstractButton* segment : segments->buttons()) {
                    const std::optional<EditorContentSection> section =
                        sectionAtSwitcherIndex(segments->id(segment));
                    // A segment needs all three: an id that belongs to a section, a living window,
                    // and the window's word that the section can be shown.
                    segment->setEnabled(section && window && window->canShowSection(*section));
                }
            }
        });
}

void EditorViewController::addPresetsToolbarItem()
{
    // The menu is held here until the end of the function, then handed to toolbarMenus_. The two
    // actions made below are its children and are deleted with it.
    auto menu = std::make_unique<PresetPopUpMenu>();
    // The title item of the button's pull-down.
    auto* title = new QAction(localizedString(QStringLiteral("EditorWindowToolbarPresets")), menu.get());
    title->setData(-1);
    title->setEnabled(false);
    auto* manage = new QAction(localizedString(QStringLiteral("ShowPresetManagerTitle")), menu.get());
    manage->setData(-1);
    connect(manage, &QAction::triggered, this, [] { sendToApplication(ApplicationCommands::showPresetManager); });
    // The state is asked for each time the menu opens, because the application's action can change
    // or go away in between.
    connect(menu.get(), &QMenu::aboutToShow, manage, [manage] {
        manage->setEnabled(applicationValidates(ApplicationCommands::showPresetManager));
    });
    menu->setTopItems({title});
    menu->setBottomItems({manage});
    // The window may go before its toolbar's menus.
    const QPointer<EditorWindowHost> window = editorWindowController();
    // The first closure tells whether a preset can be applied, the second applies it. Both capture
    // the weak window pointer rather than this controller.
    menu->setApplyPreset([window](const halvex::PresetItemPtr& preset) { return window && window->canApplyPreset(preset); },
                         [window](const halvex::PresetItemPtr& preset) {
                             if (window)
                                 window->applyPreset(preset);
                         });
    // The presets come in once the toolbar exists.
    QTimer::singleShot(0, menu.get(), [presets = menu.get()] { presets->reloadItems(); });
    // The toolbar item gets a bare pointer, so this has to come before the move below, which
    // leaves the local variable empty.
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarPresets"), QStringLiteral("bolt"), menu.get());
    // Keeps the menu alive for as long as the controller holds it. Without this it would be
    // deleted on return, and the toolbar button would be left with a dangling pointer.
    toolbarMenus_.push_back(std::move(menu));
}

void EditorViewController::addOpenFilesToolbarItem()
{
    EditorWindowHost* window = editorWindowController();
    // Without a window the item is still added, but with a null menu. The window's menu is used as
    // it is, not copied, and is not added to toolbarMenus_.
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarOpenFiles"), QStringLiteral("plus"),
                       window ? window->openFilesMenu() : nullptr);
}

void EditorViewController::addHelpToolbarItem()
{
    ApplicationCommands* application = ApplicationCommands::current();
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarHelp"), QStringLiteral("questionmark.circle"),
                       application ? application->toolbarItemHelpMenu() : nullptr);
}

void EditorViewController::addFlexibleSpaceToolbarItem()
{
    toolbarItemSet().addItem(brisa::DynamicToolbarItem::flexibleSpaceIdentifier);
}

void EditorViewController::addMenuToolbarItem(const QString& titleKey, const QString& symbolName, QMenu* menu)
{
    toolbarItemSet().addItem(
        brisa::DynamicToolbarItemContainer::MenuButtonSettings{localizedString(titleKey), symbolName, menu});
}

void EditorViewController::addToolbarItem(ToolbarCommand command)
{
    // Everything that tells one command from another is in this record; the rest of the method
    // treats all commands alike apart from the choice between application and window.
    const CommandButton button = commandButton(command);
    brisa::DynamicToolbarItemContainer::ImageButtonSettings settings;
    settings.title = localizedString(QString::fromLatin1(button.titleKey));
    settings.symbolName = QString::fromLatin1(button.symbolName);
    brisa::DynamicToolbarItem::Update update;
    QPointer<QAction> shared;
    // The inner name hides the parameter. It is the application's command id, captured by value so
    // that the closures do not depend on the local record.
    if (const std::optional<ApplicationCommands::Id> command = button.application) {
        settings.action = [command] { sendToApplication(*command); };
        update = [command](brisa::DynamicToolbarItem& item, QWidget*) { item.setEnabled(applicationValidates(*command)); };
    } else {
        // The window's own action, so that the button, the menus and the shortcut are one
        // command; a command the window has no action of stays off.
        EditorWindowHost* window = editorWindowController();
        // Null when the window is gone or has no such action. The update closure below then keeps
        // the item disabled.
        shared = window ? window->commandAction(button.action) : nullptr;
        settings.command = shared;
        // The item shows the state the action's rule gave it; it follows each change of it.
        update = [this, shared](brisa::DynamicToolbarItem& item, QWidget*) {
            // The window is tested as well as the action, so the item turns off once the window is
            // gone even if the action still exists.
            item.setEnabled(editorWindowController() && shared && shared->isEnabled());
        };
    }
    brisa::DynamicToolbarItem& item = toolbarItemSet().addItem(settings, std::move(update));
    // Only window commands get this connection; items for application commands are refreshed by
    // their update closure alone. The closure keeps a reference to the item, and the connection
    // lasts as long as the item set, so the item must not be removed or moved while the set lives.
    if (shared)
        connect(shared, &QAction::changed, &toolbarItemSet(), [&item] { item.update(); });
}

// Puts a new grid or list bar in the container in place of the current one, which may be null on
// the first call. The caller has to store the returned bar: the old one is deleted soon after, and
// a pointer kept to it would dangle.
EditorFileBarController* EditorViewController::replaceFileBar(EditorFileBarController* current, FileViewModeUserChoice mode,
                                                             QWidget* container)
{
    // Saved before the new bar exists, so that restoreScrollPosition below can read what was just
    // stored.
    if (current)
        current->saveScrollPosition();
    // The keys (space for Quick Look, the arrows) keep working in the new form.
    const bool hadFocus = current && current->isAncestorOf(QApplication::focusWidget());
    // Focus was noted above, before the exchange, because taking the old bar out of the container
    // can move the focus elsewhere. Any mode other than grid gives the list.
    EditorFileBarController* bar = nullptr;
    if (mode == FileViewModeUserChoice::grid)
        bar = new EditorFileGridBarController(this);
    else
        bar = new EditorFileListBarController(this);
    brisa::FilledSubview::setFilledSubview(container, bar);
    if (current) {
        // deleteLater leaves the old bar alive until control is back in the event loop. It stops
        // observing now so that it does not react to changes alongside the new bar in the
        // meantime. The delay also lets a call that came from one of the old bar's own handlers
        // finish.
        current->stopObserving();
        current->deleteLater();
    }
    // Done once the bar sits in its container.
    bar->restoreScrollPosition();
    // The new bar takes the focus only if the old one had it, so switching the view does not pull
    // the keyboard away from another field.
    if (hadFocus)
        bar->focus();
    return bar;
}

} // namespace corvelle
