#include "widgets/LibraryWindowController.h"

#include "platform/brisa/ui/DynamicToolbar.h"
#include "platform/brisa/ui/DynamicToolbarItemSet.h"
#include "platform/brisa/ui/DynamicTouchBarItemButtonSettings.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/WindowControl.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/CommandActions.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QFileDialog>
#include <QToolBar>

namespace corvelle {

LibraryWindowController::LibraryWindowController(QWidget* parent)
    : QMainWindow(parent)
    , toolbar_(new brisa::DynamicToolbar(this))
    , commands_(new CommandActions(this))
{
    brisa::WindowControl::addCloseShortcuts(this);
    connect(commands_, &CommandActions::performed, this, [this] { updateInterface(); });
}

LibraryWindowController::~LibraryWindowController() = default;

const QList<QAction*>& LibraryWindowController::commandActions() const
{
    return commands_->actions();
}

QAction* LibraryWindowController::addCommand(const QString& name, const QString& titleKey,
                                             std::function<bool()> isEnabled, std::function<void()> run)
{
    return commands_->add(name, titleKey, std::move(isEnabled), std::move(run));
}

void LibraryWindowController::installToolbar()
{
    addToolBar(toolbar_->toolbar());
    toolbar_->toolbar()->setMovable(false);
    toolbar_->toolbar()->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void LibraryWindowController::refreshCommands()
{
    commands_->refresh();
    toolbar_->reloadDisplayedItems();
    touchBar_.reloadDisplayedItems();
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
    const QPointer<QAction> action(command);
    set.addItem(settings, [action](brisa::DynamicToolbarItem& item, QWidget*) {
        item.setEnabled(action && action->isEnabled());
    });
}

void LibraryWindowController::addToolbarHelpMenu(brisa::DynamicToolbarItemSet& set, const QString& titleKey)
{
    ApplicationCommands* application = ApplicationCommands::current();
    set.addItem(brisa::DynamicToolbarItemContainer::MenuButtonSettings{
        localizedString(titleKey), QStringLiteral("questionmark.circle"),
        application ? application->toolbarItemHelpMenu() : nullptr});
}

void LibraryWindowController::addTouchBarCommand(brisa::DynamicTouchBarItemContainer& set, const QString& symbol,
                                                 QAction* command)
{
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

QFileDialog* LibraryWindowController::chooseFileToOpen(const QString& titleKey, const QString& filter,
                                                       const Settings::StringKey& folder,
                                                       std::function<void(const QString& path)> chosen)
{
    auto* dialog = new QFileDialog(this, localizedString(titleKey), {}, filter);
    FileDialogFolder::follow(dialog, folder);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, std::move(chosen));
    brisa::SheetPresenter::presentSheet(this, dialog, {});
    return dialog;
}

QFileDialog* LibraryWindowController::chooseFileToSave(const QString& titleKey, const QString& filter,
                                                       const Settings::StringKey& folder, const QString& suffix,
                                                       const QString& nameKey,
                                                       std::function<void(const QString& path)> chosen)
{
    auto* dialog = new QFileDialog(this, localizedString(titleKey), {}, filter);
    FileDialogFolder::follow(dialog, folder);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(suffix);
    dialog->selectFile(localizedString(nameKey));
    connect(dialog, &QFileDialog::fileSelected, this, std::move(chosen));
    brisa::SheetPresenter::presentSheet(this, dialog, {});
    return dialog;
}

void LibraryWindowController::presentEditSheet(QDialog* sheet, std::function<void()> accepted)
{
    editSheet_ = sheet;
    const bool presented = brisa::SheetPresenter::presentSheet(this, sheet, [this, accepted](int returnCode) {
        if (returnCode == QDialog::Accepted)
            accepted();
        editSheet_ = nullptr;
        updateInterface();
    });
    if (!presented)
        editSheet_ = nullptr;
    updateInterface();
}

} // namespace corvelle
