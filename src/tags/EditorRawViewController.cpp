/*
 * Compares the tags of the selected files in one table. Entering the section starts a load: names
 * and stored values are gathered first, a pool thread builds the comparison table, and a queued
 * call installs it. updateColumns() then resets the model and lays out spans, widths and heights,
 * as it does after a search, while updateInterface() chooses between the table, placeholder and
 * progress views. Each action made here has a rule, and canRun() decides from it both whether the
 * action is enabled and whether it runs. setupViews() has to come before the toolbar and touch bar
 * items, which use those actions and menus.
 */
#include "tags/EditorRawViewController.h"
#include "sectionkit/EditorFileCommand.h"
#include "tags/EditorRawCommand.h"

#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagComparatorExporter.h"
#include "engine/halvex/tags/TagComparatorTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagStorageValueProvider.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/FileDialogSheet.h"
#include "tags/EditorRawTableModel.h"
#include "tags/InspectorGroupTableCellView.h"
#include "tags/InspectorValueTableCellView.h"
#include "tags/TagSetCommitAlert.h"
#include "tags/TagsSettings.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/FormTexts.h"
#include "widgets/LibraryErrorText.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorRawView.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QThreadPool>
#include <QToolButton>

namespace corvelle {

namespace {

// The room the table's frame, its scroll bar and the spacing between columns take.
constexpr int reservedWidth = 28 + 2 + 30;
constexpr int wideColumnWidth = 260;

// The title column gets more room than a value column; updateColumns() and columnDidResize() both
// hold columns to these widths.
int minimumColumnWidth(int column)
{
    return column == 0 ? 240 : 200;
}

} // namespace

QString EditorRawViewController::fileExtension(ExportFormat format)
{
    // There is no default case, so a compiler can warn about a format added without an extension;
    // the empty string below is met only by a value outside the enum.
    switch (format) {
    case ExportFormat::txt: return QStringLiteral("txt");
    case ExportFormat::rtf: return QStringLiteral("rtf");
    case ExportFormat::csv: return QStringLiteral("csv");
    }
    return {};
}

EditorRawViewController::EditorRawViewController(EditorWindowHost* editorWindowController)
    : EditorViewController(editorWindowController)
{
    ui_ = std::make_unique<Ui::EditorRawView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpSection();
}

EditorRawViewController::~EditorRawViewController()
{
    // The table is a child widget, deleted by the base class's destructor when the delegate part
    // of this object is already gone, so its pointer back here is cleared first.
    ui_->tableView->setRightClickDelegate(nullptr);
}

QTableView* EditorRawViewController::tableView() const
{
    return ui_->tableView;
}

QWidget* EditorRawViewController::placeholderView() const
{
    return ui_->placeholderView;
}

QWidget* EditorRawViewController::progressView() const
{
    return ui_->progressView;
}

QString EditorRawViewController::windowTitle() const
{
    return localizedString(QStringLiteral("EditorInspectCorvelleWindowTitle"));
}

QString EditorRawViewController::windowSubtitle() const
{
    // Without a window there is no list to ask, and the subtitle counts 0 files.
    const MetadataFileList* list = editorWindowController() ? metadataFileList() : nullptr;
    return localizedString(QStringLiteral("EditorComparatorWindowSubtitle"),
                           {qlonglong(list ? list->selection().count() : 0)});
}

void EditorRawViewController::makeActions()
{
    // Each action with its rule, asked again when it is triggered: a stale menu item or
    // touch-bar button never acts.
    const auto make = [this](CommandHandle command, const char* name, const QString& textKey,
                             std::function<bool()> isEnabled, std::function<void()> run) {
        auto* action = new QAction(localizedString(textKey), this);
        CommandHandle::nameAction(action, command, name);
        connect(action, &QAction::triggered, this, [this, action, run] {
            if (canRun(action))
                run();
        });
        // Actions are looked up by command in actions_ and by pointer in rules_; canRun() refuses
        // an action that has no entry in rules_.
        actions_.insert(command, action);
        rules_.insert(action, std::move(isEnabled));
        return action;
    };
    const auto always = [] { return true; };
    const auto tagRow = [this] { return hasSelectedTagRow(); };
    const auto anyRow = [this] { return !selectedRows().isEmpty(); };
    const auto content = [this] { return !dataSource_.isEmpty(); };
    make(EditorRawCommand::goBack, "goBack:", QStringLiteral("EditorWindowToolbarGoBackTitle"), always,
         [this] { goBack(); });
    make(EditorRawCommand::focusSearchField, "focusSearchField:", QStringLiteral("EditorRawFocusSearchField"), tagRow,
         [this] { focusSearchField(); })
        ->setShortcut(QKeySequence::Find);
    // A shortcut works only once its action belongs to a widget. The context set next limits it to
    // times when the focus is in this view or one of its children.
    addAction(actions_.value(EditorRawCommand::focusSearchField));
    actions_.value(EditorRawCommand::focusSearchField)->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // The menus have no parent widget: the unique_ptr members own them, and the table and toolbar
    // get plain pointers.
    tagsMenu_ = std::make_unique<QMenu>();
    tagsMenu_->addAction(make(EditorRawCommand::copyTagsNames, "copyTagsNames:",
                              QStringLiteral("EditorRawCopyTagsNames"), tagRow, [this] { copyTagsNames(); }));
    tagsMenu_->addAction(make(EditorRawCommand::addToDisplayedTags, "addToDisplayedTags:",
                              QStringLiteral("EditorRawAddToDisplayedTags"), anyRow, [this] { addToDisplayedTags(); }));
    exportMenu_ = std::make_unique<QMenu>();
    exportMenu_->addAction(make(EditorRawCommand::exportTableToTXT,
                                "exportTableToTXT:", QStringLiteral("EditorRawExportTableToTXT"), content,
                                [this] { exportTable(ExportFormat::txt); }));
    exportMenu_->addAction(make(EditorRawCommand::exportTableToRTF,
                                "exportTableToRTF:", QStringLiteral("EditorRawExportTableToRTF"), content,
                                [this] { exportTable(ExportFormat::rtf); }));
    exportMenu_->addAction(make(EditorRawCommand::exportTableToCSV,
                                "exportTableToCSV:", QStringLiteral("EditorRawExportTableToCSV"), content,
                                [this] { exportTable(ExportFormat::csv); }));
    // The selection or the table may have changed since a menu was last open, so the rules are
    // asked again just before it shows.
    for (QMenu* menu : {tagsMenu_.get(), exportMenu_.get()})
        connect(menu, &QMenu::aboutToShow, this, [this] { refreshActions(); });
}

void EditorRawViewController::refreshActions()
{
    for (QAction* action : std::as_const(actions_))
        action->setEnabled(canRun(action));
}

void EditorRawViewController::setupViews()
{
    // Actions and menus come first: the table takes tagsMenu_ below, and updateInterface()
    // refreshes the actions.
    makeActions();
    model_ = new EditorRawTableModel(&dataSource_, this);
    // A tag staged in a file, edited and not yet saved, is marked as in the Tags section.
    model_->setStagedTest([this](const ostrak::TagName& tagName, int file) {
        // An index past the list gives an empty weak pointer, and a closed file's editor no longer
        // locks; both count as not staged. The name is tried as the row has it and again without
        // its copy number, so an edit staged under either form marks the row.
        const std::shared_ptr<halvex::TagEditor> editor = columnEditors_.value(file).lock();
        return editor && (editor->isEdited(tagName) || editor->isEdited(halvex::SaveArguments::withoutCopyNumber(tagName)));
    });
    groupCell_ = new InspectorGroupTableCellView(this);
    valueCell_ = new InspectorValueTableCellView(this);
    QTableView* table = ui_->tableView;
    table->setModel(model_);
    table->setItemDelegate(valueCell_);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The header would raise a row to its own minimum section size; 1 lets the heights from
    // heightOfRow() apply as they are.
    table->verticalHeader()->setMinimumSectionSize(1);
    // The header has one minimum for all columns, so it takes the value columns' 200;
    // columnDidResize() enforces the larger 240 of column 0.
    table->horizontalHeader()->setMinimumSectionSize(minimumColumnWidth(1));
    table->horizontalHeader()->setMaximumSectionSize(100000);
    table->horizontalHeader()->setSectionsMovable(false);
    ui_->tableView->setRightClickDelegate(this);
    ui_->tableView->setMenu(tagsMenu_.get());
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { columnDidResize(column, newWidth); });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateInterface(); });

    // A field that already exists is emptied to match the empty search text set next.
    if (searchField_)
        searchField_->clear();
    dataSource_.setSearch(QString());
    ui_->tableView->hide();
    ui_->placeholderView->hide();
    ui_->progressView->show();
    ui_->progressIndicator->startAnimation();
    QPointer<EditorRawViewController> weakSelf(this);
    // Spans and widths need the new table's rows and columns, so updateColumns() waits for the
    // load to end.
    reloadDataSource([weakSelf] {
        if (!weakSelf)
            return;
        weakSelf->updateInterface();
        weakSelf->updateColumns();
    });
}

void EditorRawViewController::reloadDataSource(std::function<void()> completion)
{
    // A call during a load is dropped together with its completion, which then never runs. This
    // also keeps loadingEditors_ matched to the one load under way.
    if (isLoadingDataSource_)
        return;
    QList<std::pair<QString, halvex::TagStorage>> pairs;
    loadingEditors_.clear();
    if (const MetadataFileList* list = editorWindowController() ? metadataFileList() : nullptr) {
        // Names and stored values are taken before the worker starts, and it is given these pairs,
        // not the editors. Both lists grow together, so the first file has index 0 in each, the
        // number the staged-edit test is asked with.
        for (const std::shared_ptr<halvex::TagEditor>& editor : list->selectedEditors()) {
            pairs.append({editor->fileName(), editor->storage()});
            loadingEditors_.append(editor);
        }
    }
    // Set before updateInterface(), which reads it to swap the table for the progress view.
    isLoadingDataSource_ = true;
    updateInterface();
    QPointer<EditorRawViewController> weakSelf(this);
    QThreadPool::globalInstance()->start([weakSelf, pairs, completion] {
        QList<std::shared_ptr<const halvex::TagComparatorProvider>> providers;
        for (const auto& [fileName, storage] : pairs)
            providers.append(std::make_shared<const halvex::TagStorageValueProvider>(fileName, storage));
        auto table = std::make_shared<const halvex::TagComparatorTable>(providers, true);
        // Queued to the application object, because this view may be gone when the worker ends.
        // weakSelf is tested inside the queued call, on the application object's thread; if the
        // view is gone, the table is dropped and the completion does not run.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weakSelf, table, completion] {
                if (!weakSelf)
                    return;
                weakSelf->installTable(table);
                if (completion)
                    completion();
            },
            Qt::QueuedConnection);
    });
}

void EditorRawViewController::installTable(std::shared_ptr<const halvex::TagComparatorTable> table)
{
    // The editors change over together with the table, so a column is not tested against a file of
    // another load. The model learns of the new table only through updateColumns(), which the
    // completion given by setupViews() calls in the same turn of the event loop.
    columnEditors_ = loadingEditors_;
    dataSource_.setTable(std::move(table));
    isLoadingDataSource_ = false;
    updateInterface();
}

void EditorRawViewController::updateInterface()
{
    // Loading outranks the other two states: whether the old table is empty or not, only the
    // progress view shows until the load ends.
    const bool empty = dataSource_.isEmpty();
    ui_->tableView->setVisible(!isLoadingDataSource_ && !empty);
    ui_->placeholderView->setVisible(!isLoadingDataSource_ && empty);
    ui_->progressView->setVisible(isLoadingDataSource_);
    if (isLoadingDataSource_)
        ui_->progressIndicator->startAnimation();
    else
        ui_->progressIndicator->stopAnimation();
    refreshActions();
    // Staged edits come and go with edits and saves made elsewhere: the marks are drawn anew.
    ui_->tableView->viewport()->update();
    EditorViewController::updateInterface();
}

void EditorRawViewController::updateColumns()
{
    // setColumnWidth() below emits sectionResized for each width that changes; the flag makes
    // columnDidResize() ignore these, so the heights are worked out once at the end and not for
    // each column.
    isUpdatingColumns_ = true;
    QTableView* table = ui_->tableView;
    // The reset goes first, so that heading rows, spans and widths are set against the rows the
    // model now reports.
    model_->reload();
    // Row delegates are bound to row numbers and outlast the reset. Without this, a row that was a
    // heading before a search would still be drawn by the heading cell when it now holds a tag.
    for (int row : std::as_const(headingRows_))
        table->setItemDelegateForRow(row, nullptr);
    headingRows_.clear();
    table->clearSpans();
    const int columns = dataSource_.numberOfColumns();
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (!model_->isHeading(row))
            continue;
        headingRows_ << row;
        table->setItemDelegateForRow(row, groupCell_);
        // Qt does not accept a span of a single cell, so a table with one column gets none.
        if (columns > 1)
            table->setSpan(row, 0, 1, columns);
    }
    if (columns > 0) {
        // The width left after the reserved 60 is shared equally. A table 900 wide with 4 columns
        // gives 840 / 4 = 210, which is raised to 260 each, and the table scrolls sideways; at
        // 1500 wide each gets 360. With 2 columns at 460 wide the share stays 200, and only the
        // title column is raised, to 240. The check on columns also avoids a division by zero.
        const double share = double(table->width() - reservedWidth) / columns;
        const int width = share <= wideColumnWidth && columns > 2 ? wideColumnWidth : int(share);
        for (int column = 0; column < columns; ++column)
            table->setColumnWidth(column, std::max(width, minimumColumnWidth(column)));
    }
    // Heights depend on the widths just set, so they come after them.
    updateRowHeights();
    isUpdatingColumns_ = false;
    // A model reset clears the selection without a selectionChanged signal, so the rules that
    // depend on selected rows have to be asked again here.
    updateInterface();
}

void EditorRawViewController::columnDidResize(int column, int newWidth)
{
    if (isUpdatingColumns_)
        return;
    // Column 0 dragged to 210 passes the header's minimum of 200 but is set back to 240. That
    // emits sectionResized again, and the nested call with 240 updates the row heights, so this
    // one returns.
    if (newWidth < minimumColumnWidth(column)) {
        ui_->tableView->setColumnWidth(column, minimumColumnWidth(column));
        return;
    }
    updateRowHeights();
}

void EditorRawViewController::updateRowHeights()
{
    QTableView* table = ui_->tableView;
    // The vertical header's sections are fixed, so a row keeps the height set here until the next
    // pass.
    for (int row = 0; row < model_->rowCount(); ++row)
        table->setRowHeight(row, heightOfRow(row));
}

int EditorRawViewController::heightOfRow(int row) const
{
    // A row outside the table gets the minimum height and is not read from the source.
    if (row < 0 || row >= dataSource_.numberOfRows())
        return InspectorValueTableCellView::minimumRowHeight;
    const halvex::TagComparatorRow content = dataSource_.row(row);
    if (content.isHeading())
        return InspectorGroupTableCellView::rowHeight;
    int height = InspectorValueTableCellView::minimumRowHeight;
    const QFont font = ui_->tableView->font();
    // The tallest cell decides, each measured at its own column's width: with a minimum of 22 and
    // needs of 18, 54 and 40, the row gets 54. The search text goes in as well, so that the value
    // measured is built like the one the model hands to the delegate.
    for (int column = 0; column < dataSource_.numberOfColumns(); ++column) {
        const int width = ui_->tableView->columnWidth(column);
        height = std::max(height, InspectorValueTableCellView::heightNeeded(
                                      content.entry().search(column, dataSource_.search(), false), width, font));
    }
    return height;
}

// --- Toolbar and touch bar

void EditorRawViewController::addToolbarItems()
{
    // The closures given to the toolbar hold this view weakly: if an item outlives the view, its
    // button does nothing and it is disabled at the next check.
    QPointer<EditorRawViewController> weakSelf(this);
    // The button runs the window's own command through performAction(), not this section's goBack
    // action. The weak pointer turns null if that action is deleted.
    const QPointer<QAction> uninspect = editorWindowController()
        ? editorWindowController()->commandAction(EditorFileCommand::uninspectSelectedFiles)
        : nullptr;
    toolbarItemSet().addItem(
        QString(), false, QString(),
        [weakSelf, uninspect] {
            auto* container = new QWidget;
            auto* layout = new QHBoxLayout(container);
            layout->setContentsMargins(1, 1, 1, 1);
            auto* button = new QToolButton(container);
            button->setObjectName(QStringLiteral("goBackButton"));
            button->setAutoRaise(true);
            button->setIcon(brisa::SymbolIcons::icon(QStringLiteral("chevron.left")));
            button->setText(localizedString(QStringLiteral("EditorWindowToolbarGoBackTitle")));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            QFont font = button->font();
            font.setWeight(QFont::Medium);
            button->setFont(font);
            layout->addWidget(button);
            // The button is also the connection's context, so the connection ends with it.
            QObject::connect(button, &QToolButton::clicked, button, [weakSelf, uninspect] {
                if (weakSelf && weakSelf->editorWindowController())
                    weakSelf->editorWindowController()->performAction(uninspect);
            });
            return container;
        },
        [weakSelf](brisa::DynamicToolbarItem& item, QWidget*) {
            // The item is enabled only while the window shows the raw section.
            EditorWindowHost* window = weakSelf ? weakSelf->editorWindowController() : nullptr;
            item.setEnabled(window && window->contentSection() == EditorContentSection::raw);
        });
    addFlexibleSpaceToolbarItem();
    brisa::DynamicToolbarItem& search = toolbarItemSet().addItem(
        brisa::DynamicToolbarItemContainer::SearchFieldSettings{
            localizedString(QStringLiteral("EditorWindowToolbarSearchValue")),
            localizedString(QStringLiteral("EditorWindowSearchValueTooltip")),
            [weakSelf](const QString& text) {
                if (weakSelf)
                    weakSelf->searchValue(text);
            }},
        [weakSelf](brisa::DynamicToolbarItem& item, QWidget*) {
            item.setEnabled(weakSelf && weakSelf->canSearchValue());
        });
    // The item's view may hold the line edit or be the line edit itself, so both are tried.
    // searchField_ stays null if neither fits, and it turns null by itself when the field is
    // deleted; its users test it for that reason.
    searchField_ = search.view() ? search.view()->findChild<QLineEdit*>() : nullptr;
    if (!searchField_)
        searchField_ = qobject_cast<QLineEdit*>(search.view());
    if (searchField_)
        searchField_->setObjectName(QStringLiteral("rawSearchField"));
    addTasksToolbarItem();
    addFlexibleSpaceToolbarItem();
    // Both menus are made in makeActions(), so before setupViews() has run these pointers would be
    // null.
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarTags"), QStringLiteral("tag"), tagsMenu_.get());
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarExport"), QStringLiteral("arrowshape.turn.up.right"),
                       exportMenu_.get());
    addHelpToolbarItem();
}

void EditorRawViewController::addTouchBarItems()
{
    QPointer<EditorRawViewController> weakSelf(this);
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar().addItemSet({});
    const auto addButton = [&items, weakSelf](const QString& symbol, QAction* action) {
        // A deleted action leaves a null command: pressing the button then does nothing, and
        // canRun() finds no rule for null, so the item is disabled.
        const QPointer<QAction> command(action);
        items.addItem(
            [symbol, command](brisa::DynamicTouchBarItemButtonSettings& settings) {
                settings.symbolName = symbol;
                settings.action = [command] {
                    if (command)
                        command->trigger();
                };
            },
            [weakSelf, command](brisa::DynamicTouchBarItem& item) { item.setEnabled(weakSelf && weakSelf->canRun(command)); });
    };
    addButton(QStringLiteral("chevron.backward"), action(EditorRawCommand::goBack));
    items.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
    addButton(QStringLiteral("magnifyingglass"), action(EditorRawCommand::focusSearchField));
}

// --- Validation

QList<int> EditorRawViewController::selectedRows() const
{
    QList<int> rows;
    // A view has no selection model until a model is set.
    if (!ui_->tableView->selectionModel())
        return rows;
    // Gives one index for each fully selected row, in no promised order; hence the sort, which the
    // copied and added tags rely on for their row order.
    for (const QModelIndex& index : ui_->tableView->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool EditorRawViewController::hasSelectedTagRow() const
{
    const QList<int> rows = selectedRows();
    // Headings do not count, and an empty selection gives false.
    return std::any_of(rows.begin(), rows.end(), [this](int row) { return !model_->isHeading(row); });
}

bool EditorRawViewController::canRun(QAction* action) const
{
    const auto rule = rules_.constFind(action);
    // An action without a rule, null included, is refused; otherwise its rule is asked now, so the
    // answer is not a stored one.
    return rule != rules_.cend() && (*rule)();
}

bool EditorRawViewController::canSearchValue() const
{
    // Search stays off until the first table is installed, and for a table that disables it.
    return dataSource_.table() && !dataSource_.table()->disablesSearch();
}

// --- Actions

void EditorRawViewController::searchValue(const QString& text)
{
    if (!canSearchValue())
        return;
    dataSource_.setSearch(text);
    // A new search text can change which rows exist and where the headings fall, so the whole
    // layout is rebuilt, not just repainted.
    updateColumns();
    updateInterface();
}

void EditorRawViewController::goBack()
{
    if (EditorWindowHost* window = editorWindowController())
        window->switchToPreferredSection();
}

void EditorRawViewController::focusSearchField()
{
    // Tested here too, because the method is public and can be called without going through the
    // action's rule.
    if (hasSelectedTagRow() && searchField_ && window()) {
        searchField_->setFocus(Qt::ShortcutFocusReason);
        searchField_->selectAll();
    }
}

void EditorRawViewController::exportTable(ExportFormat format)
{
    QWidget* host = window();
    // Without a window, or where no sheet can be shown, the export ends before a panel is made.
    if (!host || !brisa::SheetPresenter::canHostSheet(this))
        return;
    // Fetched before the panel opens and held by the callback below, so a reload or the end of
    // this section cannot take it away while the user picks a file.
    std::shared_ptr<const halvex::TagComparatorTable> table = dataSource_.exportTable();
    if (!table)
        return;
    const QString extension = fileExtension(format);
    QFileDialog* panel = FileDialogSheet::makePanel(host, QStringLiteral("rawExportPanel"),
                                                    QStringLiteral("ExportPanelExportButtonTitle"));
    FileDialogFolder::follow(panel, Settings::rawTagsExportLastFolder());
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    // For csv the filter is "*.csv", and a name typed as "tags" is saved as "tags.csv".
    panel->setNameFilter(QStringLiteral("*.") + extension);
    panel->setDefaultSuffix(extension);
    QPointer<EditorRawViewController> weakSelf(this);
    FileDialogSheet::present(host, panel, [weakSelf, table, format](const QUrl& url) {
        // Writing needs only the captured table and format, so the export goes ahead even if this
        // view is gone by then; the view is needed just to show an error.
        const halvex::TagComparatorExporter exporter(table);
        const QString path = url.toLocalFile();
        try {
            switch (format) {
            case ExportFormat::txt: exporter.exportAsTXT(path); break;
            case ExportFormat::rtf: exporter.exportAsRTF(path); break;
            case ExportFormat::csv: exporter.exportAsCSV(path); break;
            }
        } catch (const halvex::LibraryError& error) {
            if (weakSelf)
                weakSelf->showExportError(libraryErrorText(error));
        }
    });
}

void EditorRawViewController::showExportError(const QString& reason)
{
    TagSetCommitAlert::showFailure(QStringLiteral("EditorInspectExportDidFail"), reason, window());
}

void EditorRawViewController::copyTagsNames()
{
    QStringList names;
    for (int row : selectedRows()) {
        // Headings have no tag name, so they are passed over.
        if (!model_->isHeading(row))
            names << dataSource_.row(row).entry().tagName().rawValue();
    }
    // With no tag selected, both the tag pasteboard and the system clipboard keep what they hold.
    if (names.isEmpty())
        return;
    // Two selected tags named A and B give "A, B"; the same text goes to the tag pasteboard and,
    // where there is one, the system clipboard.
    const QString text = names.join(QStringLiteral(", "));
    halvex::TagPasteboard::shared().setText(text);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void EditorRawViewController::addToDisplayedTags()
{
    QList<halvex::TagSet::FlatEntry> entries;
    for (int row : selectedRows()) {
        if (!model_->isHeading(row))
            entries << halvex::TagSet::FlatEntry(dataSource_.row(row).entry().tagName());
    }
    // The action's rule accepts a selection of any rows, so one without a tag is stopped here,
    // before the stored list is touched.
    if (entries.isEmpty())
        return;
    halvex::TagSetManager& manager = halvex::TagSetManager::shared();
    const auto domain = halvex::TagSetManager::Domain::chosen;
    // The insert position is the current count, which is the end of the list: with 5 tags there,
    // the new ones start at index 5.
    manager.insert(domain, entries, manager.tagSet(domain).count());
    // The overlay confirms a stored change, so it is skipped when the commit does not succeed.
    if (!TagSetCommitAlert::commit(manager, domain, window()))
        return;
    if (EditorWindowHost* window = editorWindowController())
        window->showTagAddedOverlay();
}

// --- Right clicks

bool EditorRawViewController::shouldRightClickRow(QAbstractItemView*, const QModelIndex& row)
{
    // The menu's commands work on tags, so a heading row does not take the right click.
    return !model_->isHeading(row.row());
}

void EditorRawViewController::willDisplayMenu(QAbstractItemView*, QMenu*)
{
    // The rules are asked again here, so the menu's items match the selection at the time of the
    // click.
    refreshActions();
}

} // namespace corvelle
