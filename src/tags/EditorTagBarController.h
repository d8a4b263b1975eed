#pragma once

#include "engine/halvex/tables/TagValueTableContent.h"
#include "platform/brisa/core/NoteSubscriber.h"
#include "sectionkit/EditorBarController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/CommandHandle.h"
#include "widgets/controls/RightClickTableViewDelegate.h"

#include <QIcon>
#include <QList>
#include <QPointer>

#include <memory>

class QAction;
class QMenu;
class QTableView;
class QToolButton;

namespace Ui {
class EditorTagBar;
} // namespace Ui

namespace brisa {
struct Notification;
} // namespace brisa

namespace corvelle {

class ContentHeaderTableCellView;
class ContentTableRowView;
class ContentValueTableCellView;
class EditorTagsViewController;
class RightClickTableView;

// The tag table of the tags section: the rows of the window's tag value table, section headings
// and one card per tag, each as tall as its title and value need at the table's width. The bar
// owns no tag data: its model follows the table's reloads (rows removed and inserted, some rows'
// values, or only the selection) and the bar measures the rows and shows the selection after
// each; a selection the user makes goes back to the table as a new request; one the bar or the
// model makes never does. Above the table: a pop-up that jumps to a
// section, and the select, select-dates, filter and displayed-tags buttons, which send the
// window's commands. A placeholder stands in for an empty table.
class EditorTagBarController final : public EditorBarController, public RightClickTableViewDelegate {
    Q_OBJECT

public:
    static constexpr qreal sectionRowHeight = 38;
    // The window commands of the four buttons.
    static const CommandHandle selectTagsCommand;
    static const CommandHandle selectDatesCommand;
    static const CommandHandle filterTagsCommand;
    static const CommandHandle manageTagsCommand;

    explicit EditorTagBarController(EditorViewController* editorViewController);
    ~EditorTagBarController() override;

    EditorTagsViewController* tagsViewController() const;

    QTableView* valueTableView() const;
    QWidget* placeholderView() const;
    QToolButton* selectTagsButton() const;
    QToolButton* selectDatesButton() const;
    QToolButton* filterTagsButton() const;
    QToolButton* manageTagsButton() const;
    QToolButton* jumpPopUpButton() const;
    QMenu* jumpMenu() const { return jumpMenu_.get(); }
    TagValueTableModel* model() const { return model_; }
    QMenu* contextMenu() const { return contextMenu_.get(); }

    // The filter icon shows a set filter.
    bool showsActiveFilter() const { return showsActiveFilter_; }

    void setupViews() override;
    void updateInterface() override;
    void saveScrollPosition() override;
    void restoreScrollPosition() override;
    void focus() override;
    void revealSelection() override;
    void windowDidEndLiveResize() override;
    void splitViewDidEndResizing() override;
    void startObserving() override;
    void stopObserving() override;

    // Measures these rows again, in place.
    void reloadRows(const brisa::IndexSet& rows);
    void updateContentInsets();
    void reloadJumpPopUpButton();
    // Measures every row again at the table's width.
    void updateRowHeights();
    // Scrolls the section heading that the jump menu's item at `menuIndex` names to the top.
    void jumpToSection(int menuIndex);

    // --- Actions

    void selectAll();
    void deselectAll();
    // Whether some row is left to select; false without a section or window.
    bool canSelectAll() const;

    // RightClickTableViewDelegate
    bool shouldRightClickRow(QAbstractItemView* view, const QModelIndex& row) override;
    void willDisplayMenu(QAbstractItemView* view, QMenu* menu) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tableDidReloadEntries(std::optional<TagValueTableModel::ReloadKind> kind, const brisa::IndexSet& changedRows);
    void userDefaultsDidSetKey(const brisa::Notification& note);
    void tableSelectionDidChange();
    void selectRows(const brisa::IndexSet& rows);
    void sendCommand(QAction* command);
    // The buttons of the window's commands, as their actions are.
    void updateWindowButtons();
    bool keyPressed(QKeyEvent* event);
    std::optional<halvex::TagValueTableContent> currentContent() const;
    void updateRowHeight(int row, qreal width);
    void scheduleRowHeights();

    std::unique_ptr<Ui::EditorTagBar> ui_;
    TagValueTableModel* model_ = nullptr;
    ContentTableRowView* rowView_ = nullptr;
    ContentHeaderTableCellView* headerCell_ = nullptr;
    ContentValueTableCellView* valueCell_ = nullptr;
    std::unique_ptr<QMenu> jumpMenu_;
    std::unique_ptr<QMenu> contextMenu_;
    // The window's actions of the buttons and keys.
    struct WindowActions {
        QPointer<QAction> selectTags;
        QPointer<QAction> selectDates;
        QPointer<QAction> filterTags;
        QPointer<QAction> manageTags;
        QPointer<QAction> quickLook;
        QPointer<QAction> editValue;
        QPointer<QAction> restoreTags;
        QPointer<QAction> restoreValue;
    } windowActions_;
    QIcon selectDateTagsImage_;
    QIcon activatedFilterImage_;
    QIcon desactivatedFilterImage_;
    bool showsActiveFilter_ = false;
    bool isReloadingTable_ = false;
    // The bar itself changes the selection: not handed to the table.
    bool isSelectingRows_ = false;
    bool rowHeightsScheduled_ = false;
    // A click has asked to edit its value this turn of the event loop: a double click edits once.
    bool editScheduled_ = false;
    int measuredWidth_ = -1;
    brisa::NoteSubscriber userSettingsDidSyncKeySubscriber_;
};

} // namespace corvelle
