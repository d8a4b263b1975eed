#include "sectionkit/EditorFileBarController.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorViewCommand.h"

#include "filemodel/FilesLeftAlone.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/FileUrlDragData.h"
#include "widgets/lists/FileRowDragData.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

namespace corvelle {

std::optional<int> EditorFileBarController::takeDropFilesIndex()
{
    return std::exchange(dropFilesIndex_, std::nullopt);
}

bool EditorFileBarController::canPerform(BarCommand command) const
{
    const MetadataFileList* list = editorWindowController() ? metadataFileList() : nullptr;
    if (!list)
        return false;
    const brisa::IndexSet& selection = list->selection();
    const int count = int(list->files().size());
    switch (command) {
    case BarCommand::selectAll:
        return selection.count() != count;
    case BarCommand::deselectAll:
    case BarCommand::removeSelection:
        return !selection.isEmpty();
    case BarCommand::selectPrevious:
        return !selection.isEmpty() && selection.first() >= 1;
    case BarCommand::selectNext:
        return !selection.isEmpty() && selection.last() + 1 <= count - 1;
    }
    return false;
}

EditorFileBarController::EditorFileBarController(EditorViewController* editorViewController)
    : EditorBarController(editorViewController)
{
    if (EditorWindowHost* host = editorWindowController()) {
        quickLookAction_ = host->commandAction(EditorViewCommand::toggleQuickLook);
        removeFilesAction_ = host->commandAction(EditorFileCommand::removeSelectedFiles);
    }
}

void EditorFileBarController::installButtonRow(const ButtonRow& row, FileViewModeUserChoice shownMode)
{
    buttonRow_ = row;
    EditorWindowHost* host = editorWindowController();
    const QPointer<EditorWindowHost> weakHost(host);
    const auto bind = [host, weakHost](QAbstractButton* button, CommandHandle command, const char* symbol) {
        button->setIcon(brisa::SymbolIcons::icon(QString::fromLatin1(symbol)));
        QAction* action = host ? host->commandAction(command) : nullptr;
        if (!action) {
            button->setEnabled(false);
            return;
        }
        // The window's own action: its rule, asked as for the menu item, decides whether the
        // button acts.
        QObject::connect(button, &QAbstractButton::clicked, action, [weakHost, action] {
            if (weakHost)
                weakHost->performAction(action);
        });
        const auto follow = [button, action] { button->setEnabled(action->isEnabled()); };
        QObject::connect(action, &QAction::changed, button, follow);
        follow();
    };
    bind(row.selectFiles, EditorFileCommand::showFileSelectPanel, "line.3.horizontal.decrease.circle");
    bind(row.sortFiles, EditorFileCommand::showFileSortPanel, "arrow.up.arrow.down");
    bind(row.showFiles, EditorFileCommand::revealSelectedFilesInFinder, "doc.viewfinder");

    QAction* toggle = host ? host->commandAction(EditorViewCommand::toggleFileViewMode) : nullptr;
    const QList<std::pair<QAbstractButton*, FileViewModeUserChoice>> layouts{
        {row.columnLayout, FileViewModeUserChoice::list}, {row.gridLayout, FileViewModeUserChoice::grid}};
    for (const auto& [button, mode] : layouts) {
        button->setIcon(brisa::SymbolIcons::icon(mode == FileViewModeUserChoice::list ? QStringLiteral("list.bullet")
                                                                                     : QStringLiteral("square.grid.2x2")));
        button->setCheckable(true);
        button->setChecked(mode == shownMode);
        button->setEnabled(toggle != nullptr);
        const bool switches = mode != shownMode;
        connect(button, &QAbstractButton::clicked, this, [this, button, switches, toggle = QPointer<QAction>(toggle)] {
            // The layout shown stays checked; the other one switches to itself.
            button->setChecked(!switches);
            if (switches && toggle)
                performWindowAction(toggle);
        });
    }
}

void EditorFileBarController::setLayoutButtonsHidden(bool hidden)
{
    for (QAbstractButton* button : {buttonRow_.columnLayout, buttonRow_.gridLayout}) {
        if (button)
            button->setHidden(hidden);
    }
}

void EditorFileBarController::performWindowAction(QAction* action)
{
    if (EditorWindowHost* host = editorWindowController())
        host->performAction(action);
}

void EditorFileBarController::scrollSelectionIntoView()
{
    QAbstractItemView* view = fileItemView();
    const MetadataFileList* list = editorWindowController() ? metadataFileList() : nullptr;
    if (!view || !view->model() || !list || list->selection().isEmpty())
        return;
    const QModelIndex first = view->model()->index(list->selection().first(), 0);
    if (!first.isValid())
        return;
    // The scroll range follows the rows only once the view has laid them out.
    view->doItemsLayout();
    view->scrollTo(first, QAbstractItemView::EnsureVisible);
}

void EditorFileBarController::viewDidAppear()
{
    EditorBarController::viewDidAppear();
    if (std::exchange(hasAppeared_, true))
        return;
    QTimer::singleShot(0, this, &EditorFileBarController::scrollSelectionIntoView);
}

void EditorFileBarController::installFileItemViewHandling()
{
    QAbstractItemView* view = fileItemView();
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    view->viewport()->setAcceptDrops(true);
    // The user scrolling the files (the wheel, the bar, the keys; never the program) takes up
    // again the files of a cancelled save: their stills are asked for once more. The bars tell
    // of their own actions. A key moves the view's current item and the view scrolls to it as
    // the program would: a move of the bars while the view handles a key of the user's is his.
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [] { FilesLeftAlone::shared().takeUpAll(); });
        connect(bar, &QAbstractSlider::valueChanged, this, [this] {
            if (handlingUserKey_)
                FilesLeftAlone::shared().takeUpAll();
        });
    }
}

bool EditorFileBarController::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* view = fileItemView();
    if (view && watched == view && event->type() == QEvent::KeyPress) {
        if (keyPressed(static_cast<QKeyEvent*>(event)))
            return true;
        // The view handles the key once this filter returns, before the events posted now.
        if (!std::exchange(handlingUserKey_, true))
            QTimer::singleShot(0, this, [this] { handlingUserKey_ = false; });
        return false;
    }
    if (view && watched == view->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return dragMoved(static_cast<QDropEvent*>(event));
        case QEvent::Drop:
            return dropped(static_cast<QDropEvent*>(event));
        default:
            break;
        }
    }
    return EditorBarController::eventFilter(watched, event);
}

bool EditorFileBarController::keyPressed(QKeyEvent* event)
{
    EditorWindowHost* host = editorWindowController();
    // The view would toggle the current item's selection: the space bar is Quick Look's, whatever
    // modifier is held.
    if (event->key() == Qt::Key_Space) {
        if (host)
            host->performAction(quickLookAction_);
        return true;
    }
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && canPerform(BarCommand::removeSelection)) {
        if (host)
            host->performAction(removeFilesAction_);
        return true;
    }
    return false;
}

bool EditorFileBarController::dragMoved(QDropEvent* event)
{
    // The type is this bar's and this launch's: rows of any other list or run are not ours.
    if (event->mimeData()->hasFormat(rowDragType())) {
        if (dropDestination(event, true)) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
        return true;
    }
    const QList<QUrl> urls = FileUrlDragData::localFileUrls(event->mimeData());
    EditorWindowHost* host = editorWindowController();
    const bool opens = host && host->canOpenFiles(urls);
    if (opens && dropDestination(event, false))
        event->acceptProposedAction();
    else
        event->ignore();
    return true;
}

bool EditorFileBarController::dropped(QDropEvent* event)
{
    MetadataFileList* list = editorWindowController() ? metadataFileList() : nullptr;
    if (event->mimeData()->hasFormat(rowDragType())) {
        const std::optional<brisa::IndexSet> rows = FileRowDragData::rows(event->mimeData(), rowDragType());
        const std::optional<int> destination = rows ? dropDestination(event, true) : std::nullopt;
        if (!destination) {
            event->ignore();
            return true;
        }
        if (list && !rows->isEmpty())
            list->moveFiles(*rows, *destination);
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return true;
    }
    const QList<QUrl> urls = FileUrlDragData::localFileUrls(event->mimeData());
    const std::optional<int> destination = urls.isEmpty() ? std::nullopt : dropDestination(event, false);
    EditorWindowHost* host = editorWindowController();
    if (!destination || !host) {
        event->ignore();
        return true;
    }
    event->acceptProposedAction();
    dropFilesIndex_ = *destination;
    // The window takes the index back as it opens the files: it never outlives this drop.
    host->addFiles(urls);
    return true;
}

} // namespace corvelle
