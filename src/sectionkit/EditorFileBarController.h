#pragma once

#include "platform/brisa/core/IndexSet.h"
#include "sectionkit/EditorBarController.h"
#include "sectionkit/FileViewModeUserChoice.h"

#include <QPointer>

#include <optional>

class QAbstractButton;
class QAction;
class QAbstractItemView;
class QDropEvent;
class QKeyEvent;
class QMimeData;

namespace corvelle {

// What the two file bars, the table and the grid, share: their keys (space for Quick Look,
// with or without a modifier; Delete removes the selected files), the validation of their
// selection commands, and what a drop does: rows dragged inside the bar move the list's files,
// file URLs from outside are opened and go where they were dropped.
//
// The bar never changes the file list for a command: it asks the window controller, which acts
// on the list. Without a window controller every command does nothing and is disabled.
class EditorFileBarController : public EditorBarController {
    Q_OBJECT

public:
    explicit EditorFileBarController(EditorViewController* editorViewController);

    // Where the files of the last drop of files are to go, handed out once.
    std::optional<int> takeDropFilesIndex();

    // The bar's selection commands; Delete removes the selected files.
    enum class BarCommand { selectAll, deselectAll, selectPrevious, selectNext, removeSelection };
    // Whether the command can act on the list's selection; false without a window.
    bool canPerform(BarCommand command) const;

    // Scrolls the first selected file into sight, if it is not; nothing without a selection.
    void scrollSelectionIntoView();

    // The buttons of the bar's row: select files by a filter, sort them, show the selected ones
    // in the file manager, and the list and grid layouts.
    QAbstractButton* selectFilesButton() const { return buttonRow_.selectFiles; }
    QAbstractButton* sortFilesButton() const { return buttonRow_.sortFiles; }
    QAbstractButton* showFilesButton() const { return buttonRow_.showFiles; }
    QAbstractButton* columnLayoutButton() const { return buttonRow_.columnLayout; }
    QAbstractButton* gridLayoutButton() const { return buttonRow_.gridLayout; }
    // Hides or shows the two layout buttons together (a section with one layout hides them).
    void setLayoutButtonsHidden(bool hidden);

protected:
    // The bar's view: it gets the keys, and its viewport the drops.
    virtual QAbstractItemView* fileItemView() const = 0;
    // The private type of the rows dragged inside this bar.
    virtual QString rowDragType() const = 0;
    // Where rows or files dropped at this point of the viewport go; none refuses the drop.
    virtual std::optional<int> dropDestination(QDropEvent* event, bool movesRows) const = 0;

    struct ButtonRow {
        QAbstractButton* selectFiles = nullptr;
        QAbstractButton* sortFiles = nullptr;
        QAbstractButton* showFiles = nullptr;
        QAbstractButton* columnLayout = nullptr;
        QAbstractButton* gridLayout = nullptr;
    };
    // Call from setupViews(): each button triggers the window's command (EditorFileCommand's
    // showFileSelectPanel, showFileSortPanel, revealSelectedFilesInFinder) and is enabled as the command is;
    // the layout button of `shownMode` is checked, the other switches the section's layout
    // (EditorViewCommand::toggleFileViewMode). Without a window every button is disabled.
    void installButtonRow(const ButtonRow& row, FileViewModeUserChoice shownMode);
    // Runs one of the window's actions, as the double click does.
    void performWindowAction(QAction* action);

    // Call from setupViews(): installs the key and drop handling on the view.
    void installFileItemViewHandling();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The first showing brings the first selected file into sight, once the view is laid out: a
    // bar is made anew for each section, list or grid form and launch.
    void viewDidAppear() override;

private:
    bool keyPressed(QKeyEvent* event);
    bool dragMoved(QDropEvent* event);
    bool dropped(QDropEvent* event);

    std::optional<int> dropFilesIndex_;
    bool hasAppeared_ = false;
    // From a key press of the user's that the view handles until the events posted meanwhile.
    bool handlingUserKey_ = false;
    ButtonRow buttonRow_;
    // The window's actions of the bar's keys.
    QPointer<QAction> quickLookAction_;
    QPointer<QAction> removeFilesAction_;
};

} // namespace corvelle
