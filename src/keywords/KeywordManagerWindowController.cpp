#include "keywords/KeywordManagerWindowController.h"
#include "keywords/KeywordManagerCommand.h"

#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/libraries/ThesaurusReader.h"
#include "engine/halvex/libraries/ThesaurusWriter.h"
#include "keywordmodel/KeywordOutlineModel.h"
#include "keywords/KeywordEditItemWindowController.h"
#include "keywords/KeywordOutlineViewController.h"
#include "keywords/KeywordsSettings.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/veilcast/ProgressOverlay.h"
#include "widgets/FormTexts.h"
#include "widgets/LibraryAlert.h"
#include "widgets/LibraryErrorText.h"
#include "widgets/TextLocalizer.h"
#include "widgets/WindowGeometry.h"

#include "ui_KeywordManagerWindow.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace corvelle {

using halvex::KeywordItem;
using halvex::KeywordItemPtr;
using halvex::KeywordManager;

namespace {

LibraryWindowController::FileKind keywordFiles()
{
    return {QStringLiteral("KeywordFileTypeName"), QStringLiteral("txt"), Settings::keywordFilesLastFolder()};
}

// What a worker thread made of a keyword file: its items, or why there are none.
struct ImportResult {
    QList<KeywordItemPtr> items;
    std::optional<halvex::LibraryError> error;
};

// Runs `handler` with the result of `future` on the main thread, once it is there. The watcher
// belongs to `owner`: a window gone by then takes the handler with it.
template<class T, class Handler>
void whenDone(QObject* owner, QFuture<T> future, Handler handler)
{
    auto* watcher = new QFutureWatcher<T>(owner);
    QObject::connect(watcher, &QFutureWatcher<T>::finished, owner, [watcher, handler] {
        watcher->deleteLater();
        handler(watcher->result());
    });
    watcher->setFuture(future);
}

} // namespace

template<>
KeywordManagerWindowController* LibraryWindow<KeywordManagerWindowController, halvex::KeywordManager>::instance_ = nullptr;

KeywordManagerWindowController::KeywordManagerWindowController(KeywordManager& manager, QWidget* parent)
    : LibraryWindow(manager, parent),
      ui_(std::make_unique<Ui::KeywordManagerWindow>()),
      contextMenu_(new QMenu(this))
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpPlaceholder(ui_->placeholderView);

    createAction_ = addCommand(
        KeywordManagerCommand::createKeyword, QStringLiteral("createKeyword:"),
        QStringLiteral("KeywordManagerCreateMenuItem"), [this] { return canCreateItem(); },
        [this] { createItem(takeTargetItem()); });
    editAction_ = addCommand(
        KeywordManagerCommand::editKeyword, QStringLiteral("editKeyword:"),
        QStringLiteral("KeywordManagerEditMenuItem"), [this] { return canEditItem(targetItem()); },
        [this] { editItem(takeTargetItem()); });
    deleteAction_ = addCommand(
        KeywordManagerCommand::deleteKeywords, QStringLiteral("deleteKeywords:"),
        QStringLiteral("KeywordManagerDeleteMenuItem"), [this] { return bool(targetItem()); },
        [this] { deleteItem(takeTargetItem()); });
    QAction* importing = addCommand(
        KeywordManagerCommand::importKeywords, QStringLiteral("importKeywords:"),
        QStringLiteral("KeywordManagerImportMenuItem"), [this] { return !menuItem_; },
        [this] {
            chooseFileToOpen(QStringLiteral("KeywordImportPanelTitle"), keywordFiles(),
                             [this](const QString& path) { importKeywords(path); });
        });
    QAction* exporting = addCommand(
        KeywordManagerCommand::exportKeywords, QStringLiteral("exportKeywords:"),
        QStringLiteral("KeywordManagerExportMenuItem"), [this] { return !menuItem_ && targetItem(); },
        [this] {
            chooseFileToSave(QStringLiteral("KeywordExportPanelTitle"), keywordFiles(),
                             QStringLiteral("KeywordDefaultExportFilename"),
                             [this](const QString& path) { exportKeywords(path); });
        });
    // Enter edits and Delete deletes while the window has the focus; a sheet is a window of
    // its own, where these keys stay its fields'.
    editAction_->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    deleteAction_->setShortcuts({QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)});
    for (QAction* action : {editAction_, deleteAction_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    toolbarItemFileMenu()->addActions({importing, exporting});
    contextMenu_->addAction(createAction_);
    contextMenu_->addAction(editAction_);
    contextMenu_->addAction(deleteAction_);
    watchMenu(contextMenu_);
    connect(contextMenu_, &QMenu::aboutToHide, this, [this] {
        // The chosen command runs just after the menu hides; the row stands until then.
        QTimer::singleShot(0, this, [this] {
            menuItem_.reset();
            updateInterface();
        });
    });

    outline_ = new KeywordOutlineViewController(new KeywordOutlineModel(manager_), this);
    brisa::FilledSubview::setFilledSubview(ui_->mainContainerView, outline_);
    connect(outline_, &KeywordOutlineViewController::editRequested, editAction_, &QAction::trigger);
    connect(outline_, &KeywordOutlineViewController::contextMenuRequested, this,
            [this](const KeywordItemPtr& item, const QPoint& position) { contextMenu(item)->popup(position); });
    // A drop moves an item: the library is stored once the drop is over, as after an edit in the sheet.
    connect(outline_->model(), &KeywordOutlineModel::itemMoved, this, [this] {
        itemsShouldBeSaved_ = true;
        QTimer::singleShot(0, this, [this] { applySavingRule(); });
    });

    installToolbar();
    WindowGeometry::keep(this, Settings::keywordManagerWindowGeometry());
    setUpToolbar(QStringLiteral("KeywordManagerWindowToolbar"), createAction_, deleteAction_, editAction_);
    setUpTouchBar();
    connect(&manager_, &KeywordManager::itemsChanged, this, [this] { updateInterface(); });
    updateInterface();
}

KeywordManagerWindowController::~KeywordManagerWindowController()
{
}

void KeywordManagerWindowController::setUpTouchBar()
{
    addTouchBarCommand(dynamicTouchBar().addItemSet({}), QStringLiteral("plus"), createAction_);
}

void KeywordManagerWindowController::updateInterface()
{
    setTitles(localizedString(QStringLiteral("KeywordManagerWindowTitle")),
              localizedString(QStringLiteral("KeywordManagerWindowSubtitle"), {manager_.keywordCount()}));
    ui_->placeholderView->setVisible(manager_.items().isEmpty());
    refreshCommands();
}

// Commands

KeywordItemPtr KeywordManagerWindowController::targetItem() const
{
    return menuItem_ ? menuItem_->lock() : manager_.currentItem();
}

KeywordItemPtr KeywordManagerWindowController::takeTargetItem()
{
    const KeywordItemPtr item = targetItem();
    menuItem_.reset();
    return item;
}

QMenu* KeywordManagerWindowController::contextMenu(const KeywordItemPtr& item)
{
    menuItem_ = std::weak_ptr<KeywordItem>(item);
    updateInterface();
    return contextMenu_;
}

// Creating, editing, deleting

bool KeywordManagerWindowController::canCreateItem() const
{
    return !editSheet();
}

bool KeywordManagerWindowController::canEditItem(const KeywordItemPtr& item) const
{
    return item && !editSheet();
}

KeywordEditItemWindowController* KeywordManagerWindowController::editItemWindowController() const
{
    return qobject_cast<KeywordEditItemWindowController*>(editSheet());
}

void KeywordManagerWindowController::presentSheet(const KeywordItemPtr& item, std::function<void()> validated)
{
    auto* sheet = new KeywordEditItemWindowController(this);
    sheet->setKeywordItem(item);
    presentEditSheet(sheet, [this, validated] {
        itemsShouldBeSaved_ = true;
        validated();
        // Stored as soon as the row's edit ends: what the list shows survives a crash.
        applySavingRule();
    });
}

void KeywordManagerWindowController::createItem(const KeywordItemPtr& parent)
{
    if (!canCreateItem())
        return;
    const auto item = std::make_shared<KeywordItem>(QString());
    const std::weak_ptr<KeywordItem> weakParent = parent;
    presentSheet(item, [this, item, weakParent] {
        const KeywordItemPtr parent = weakParent.lock();
        // A parent deleted while the sheet was open takes no children: the keyword goes to the
        // top level rather than nowhere.
        if (parent && outline_->model()->indexOf(parent.get()).isValid())
            parent->insertChildren({item}, int(parent->children().size()));
        else
            manager_.insertItems({item}, int(manager_.items().size()));
    });
}

void KeywordManagerWindowController::editItem(const KeywordItemPtr& item)
{
    if (!canEditItem(item))
        return;
    presentSheet(item, [] {});
}

void KeywordManagerWindowController::deleteItem(const KeywordItemPtr& item)
{
    if (!item)
        return;
    manager_.removeItem(item.get());
    if (manager_.currentItem() == item)
        manager_.setCurrentItem(nullptr);
    itemsShouldBeSaved_ = true;
}

// Import and export

void KeywordManagerWindowController::importKeywords(const QString& path)
{
    showProgress(QStringLiteral("KeywordImportOverlayTitle"),
                 QStringLiteral("KeywordImportOverlaySubtitle"));
    whenDone(this, QtConcurrent::run([path] {
        ImportResult result;
        try {
            result.items = halvex::ThesaurusReader::readFile(path);
        } catch (const halvex::LibraryError& error) {
            result.error = error;
        }
        return result;
    }), [this](const ImportResult& result) {
        progressOverlay().hide();
        if (result.error) {
            showFailure(QStringLiteral("KeywordImportDidFail"), libraryErrorText(*result.error));
        } else if (!result.items.isEmpty()) {
            manager_.insertItems(result.items, int(manager_.items().size()));
            itemsShouldBeSaved_ = true;
            // Stored at once: the window may never be left for another (the panel took the
            // focus), and a crash must not lose what was imported.
            applySavingRule();
        }
        Q_EMIT importFinished();
    });
}

void KeywordManagerWindowController::exportKeywords(const QString& path)
{
    const KeywordItemPtr item = manager_.currentItem();
    if (!item)
        return;
    showProgress(QStringLiteral("KeywordExportOverlayTitle"),
                 QStringLiteral("KeywordExportOverlaySubtitle"));
    // The writer replaces the file only once the new text is whole: a failure leaves it as it was.
    whenDone(this, QtConcurrent::run([item, path]() -> std::optional<halvex::LibraryError> {
        try {
            halvex::ThesaurusWriter::write({item}, path);
        } catch (const halvex::LibraryError& error) {
            return error;
        }
        return std::nullopt;
    }), [this](const std::optional<halvex::LibraryError>& error) {
        progressOverlay().hide();
        if (error)
            showFailure(QStringLiteral("KeywordExportDidFail"), libraryErrorText(*error));
        Q_EMIT exportFinished();
    });
}

void KeywordManagerWindowController::showFailure(const QString& stem, const QString& reason)
{
    LibraryAlert::show(this, stem, {reason});
}

// Saving

std::optional<QString> KeywordManagerWindowController::saveItemsIfNeeded()
{
    if (!itemsShouldBeSaved_)
        return std::nullopt;
    try {
        manager_.save();
    } catch (const halvex::LibraryError& error) {
        return libraryErrorText(error);
    }
    itemsShouldBeSaved_ = false;
    return std::nullopt;
}

void KeywordManagerWindowController::applySavingRule()
{
    // While the alert of a failed save is up, the failure is not told again: the library stays
    // marked and the next occasion after it tries anew.
    if (saveFailureShown())
        return;
    if (const std::optional<QString> failure = saveItemsIfNeeded())
        showFailure(QStringLiteral("KeywordSaveDidFail"), *failure);
}

bool KeywordManagerWindowController::saveFailureShown() const
{
    for (QMessageBox* alert : findChildren<QMessageBox*>(QStringLiteral("KeywordSaveDidFail"))) {
        if (alert->isVisible())
            return true;
    }
    return false;
}

bool KeywordManagerWindowController::event(QEvent* event)
{
    // The alert of a failed save takes the activation from the window: it is not asked again
    // while one is up.
    if (event->type() == QEvent::WindowDeactivate)
        applySavingRule();
    return LibraryWindowController::event(event);
}

void KeywordManagerWindowController::closeEvent(QCloseEvent* event)
{
    applySavingRule();
    LibraryWindowController::closeEvent(event);
}

} // namespace corvelle
