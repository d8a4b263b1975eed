/*
 * Gives library windows their shared frame: actions held in one command table, and the toolbar,
 * touch bar, menus, file panels and edit sheet built around them. A derived window adds its
 * commands, hands the resulting actions to the toolbar and touch bar helpers, and supplies
 * updateInterface(). That method is called after a performed command and whenever the edit sheet
 * opens or ends. Buttons keep no enabled state of their own but read it from their action, so the
 * actions have to be refreshed before the bars.
 */
#include "widgets/LibraryWindowController.h"

#include "platform/brisa/ui/DynamicToolbar.h"
#include "platform/brisa/ui/DynamicToolbarItemSet.h"
#include "platform/brisa/ui/DynamicTouchBarItemButtonSettings.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/WindowControl.h"
#include "platform/veilcast/ProgressOverlay.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/CommandActions.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>

namespace corvelle {

LibraryWindowController::LibraryWindowController(QWidget* parent)
    : QMainWindow(parent)
    , toolbar_(new brisa::DynamicToolbar(this))
    , commands_(new CommandActions(this))
    , fileMenu_(new QMenu(this))
    , progressOverlay_(new veilcast::ProgressOverlay(this))
{
    brisa::WindowControl::addCloseShortcuts(this);
    // updateInterface() is pure virtual here, so the constructor must not call it; the lambda
    // reaches the derived version later, when a command reports that it was performed.
    connect(commands_, &CommandActions::performed, this, [this] { updateInterface(); });
    watchMenu(fileMenu_);
}

LibraryWindowController::~LibraryWindowController() = default;

const QList<QAction*>& LibraryWindowController::commandActions() const
{
    return commands_->actions();
}

QAction* LibraryWindowController::addCommand(CommandHandle handle, const QString& name, const QString& titleKey,
                                             std::function<bool()> isEnabled, std::function<void()> run)
{
    return commands_->add(handle, name, titleKey, std::move(isEnabled), std::move(run));
}

void LibraryWindowController::installToolbar()
{
    addToolBar(toolbar_->toolbar());
    toolbar_->toolbar()->setMovable(false);
    toolbar_->toolbar()->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void LibraryWindowController::refreshCommands()
{
    // The actions go first: toolbar and touch bar items copy isEnabled() from their action, so
    // reloading them earlier would show the states from before this refresh.
    commands_->refresh();
    toolbar_->reloadDisplayedItems();
    touchBar_.reloadDisplayedItems();
}

void LibraryWindowController::watchMenu(QMenu* menu)
{
    commands_->watch(menu);
}

void LibraryWindowController::setTitles(const QString& title, const QString& subtitle)
{
    setWindowTitle(title + QStringLiteral(" — ") + subtitle);
}

void LibraryWindowController::setUpPlaceholder(QWidget* placeholder)
{
    placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeholder->setForegroundRole(QPalette::PlaceholderText);
}

void LibraryWindowController::addToolbarCommand(brisa::DynamicToolbarItemSet& set, const QString& titleKey,
                                                const QString& symbol, QAction* command, bool navigational)
{
    brisa::DynamicToolbarItemContainer::ImageButtonSettings settings{localizedString(titleKey), symbol, {}, navigational};
    settings.command = command;
    // The callback is stored with the item and may run after the action is deleted. The QPointer
    // is null by then, and the button shows as disabled instead of reading a dangling pointer.
    const QPointer<QAction> action(command);
    set.addItem(settings, [action](brisa::DynamicToolbarItem& item, QWidget*) {
        item.setEnabled(action && action->isEnabled());
    });
}

void LibraryWindowController::addToolbarMenus(brisa::DynamicToolbarItemSet& set, const QString& keyPrefix)
{
    using Menu = brisa::DynamicToolbarItemContainer::MenuButtonSettings;
    set.addItem(Menu{localizedString(keyPrefix + QStringLiteral("Files")), QStringLiteral("doc.badge.ellipsis"), fileMenu_});
    // There may be no current ApplicationCommands; the Help button is still added then, with a
    // null menu.
    ApplicationCommands* application = ApplicationCommands::current();
    set.addItem(Menu{localizedString(keyPrefix + QStringLiteral("Help")), QStringLiteral("questionmark.circle"),
                     application ? application->toolbarItemHelpMenu() : nullptr});
}

// The three actions must exist already, so addCommand() comes before this call. Items are added in
// the order create, delete, flexible space, edit, Files, Help.
void LibraryWindowController::setUpToolbar(const QString& keyPrefix, QAction* create, QAction* remove, QAction* edit)
{
    brisa::DynamicToolbarItemSet& set = dynamicToolbar().addItemSet({});
    addToolbarCommand(set, keyPrefix + QStringLiteral("Create"), QStringLiteral("plus"), create);
    addToolbarCommand(set, keyPrefix + QStringLiteral("Delete"), QStringLiteral("minus"), remove);
    set.addItem(brisa::DynamicToolbarItem::flexibleSpaceIdentifier);
    addToolbarCommand(set, keyPrefix + QStringLiteral("Edit"), QStringLiteral("square.and.pencil"), edit);
    addToolbarMenus(set, keyPrefix);
}

void LibraryWindowController::addTouchBarCommand(brisa::DynamicTouchBarItemContainer& set, const QString& symbol,
                                                 QAction* command)
{
    // Both callbacks below share this guarded pointer: once the action is gone, a tap does nothing
    // and the item is disabled.
    const QPointer<QAction> action(command);
    set.addItem(
        [action, symbol](brisa::DynamicTouchBarItemButtonSettings& settings) {
            settings.symbolName = symbol;
            settings.action = [action] {
                if (action)
                    action->trigger();
            };
        },
        [action](brisa::DynamicTouchBarItem& item) { item.setEnabled(action && action->isEnabled()); });
}

// Nothing here ends the overlay: the caller hides it through progressOverlay() when its operation
// is over, on failure as well.
void LibraryWindowController::showProgress(const QString& titleKey, const QString& subtitleKey)
{
    progressOverlay_->setTitle(localizedString(titleKey));
    progressOverlay_->setSubtitle(localizedString(subtitleKey));
    progressOverlay_->show(this);
}

namespace {

// Makes the panel that opening and saving share, as a child of the window. The filter joins the
// localised kind name and the extension, which is given without its dot: a name "Presets" with the
// extension "abc" reads "Presets (*.abc)".
QFileDialog* makeFilePanel(QWidget* window, const QString& titleKey, const LibraryWindowController::FileKind& kind)
{
    auto* panel = new QFileDialog(window, localizedString(titleKey), {},
                                  localizedString(kind.nameKey) + QStringLiteral(" (*.") + kind.extension
                                      + QLatin1Char(')'));
    FileDialogFolder::follow(panel, kind.folder);
    return panel;
}

} // namespace

QFileDialog* LibraryWindowController::chooseFileToOpen(const QString& titleKey, const FileKind& kind,
                                                       std::function<void(const QString& path)> chosen)
{
    QFileDialog* panel = makeFilePanel(this, titleKey, kind);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    // With the window as context, the connection ends when the window is destroyed. A cancelled
    // panel emits no fileSelected, so `chosen` is not called then.
    connect(panel, &QFileDialog::fileSelected, this, std::move(chosen));
    brisa::SheetPresenter::presentSheet(this, panel, {});
    return panel;
}

QFileDialog* LibraryWindowController::chooseFileToSave(const QString& titleKey, const FileKind& kind,
                                                       const QString& fileNameKey,
                                                       std::function<void(const QString& path)> chosen)
{
    QFileDialog* panel = makeFilePanel(this, titleKey, kind);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is added to a typed name that has none; the name filter by itself decides just
    // which files are listed.
    panel->setDefaultSuffix(kind.extension);
    panel->selectFile(localizedString(fileNameKey));
    connect(panel, &QFileDialog::fileSelected, this, std::move(chosen));
    brisa::SheetPresenter::presentSheet(this, panel, {});
    return panel;
}

void LibraryWindowController::presentEditSheet(QDialog* sheet, std::function<void()> accepted)
{
    // Set before presenting, so that code run while the sheet opens already finds it through
    // editSheet().
    editSheet_ = sheet;
    const bool presented = brisa::SheetPresenter::presentSheet(this, sheet, [this, accepted](int returnCode) {
        // `accepted` runs while editSheet() still returns the sheet, so it can read the edited
        // values from there. The pointer is cleared next, and the update comes last so that
        // command rules see no open sheet.
        if (returnCode == QDialog::Accepted)
            accepted();
        editSheet_ = nullptr;
        updateInterface();
    });
    // A sheet that was not presented must not stay recorded, or the window would go on reporting
    // an edit in progress. The update below runs in both cases.
    if (!presented)
        editSheet_ = nullptr;
    updateInterface();
}

} // namespace corvelle
