/*
 * Runs the sheet that composes the tag set of one domain. An edit, whether from a button, a key, a
 * drop or a rename, goes to the manager first and is then committed; the displayed model is not
 * edited directly. When the manager signals setsEdited, reloadTables() pushes the current set into
 * the list, renews the check marks on the available tags and refreshes the buttons. A search
 * engine fills the available list as the search text changes. Edits address entries by row number,
 * so rows are read from the selection just before they are used.
 */
#include "tags/TagListOptionsWindowController.h"

#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/libraries/TagSetFile.h"
#include "platform/brisa/core/StringHelpers.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/TableSelection.h"
#include "sectionkit/FileDialogSheet.h"
#include "tags/TagListAvailableTagsModel.h"
#include "tags/TagListDisplayedEntriesModel.h"
#include "tags/TagSetCommitAlert.h"
#include "tags/TagsSettings.h"
#include "widgets/controls/ListSearchTyping.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/FormTexts.h"
#include "widgets/LibraryErrorText.h"
#include "widgets/lists/FileRowDragData.h"
#include "widgets/TagDatabaseStatusLine.h"
#include "widgets/TextLocalizer.h"

#include "ui_TagListOptionsWindow.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>

namespace corvelle {

// Both extensions are kept without the dot: the name filters add it themselves, and
// setDefaultSuffix() takes the bare form.
const QString TagListOptionsWindowController::tagSetFileExtension = QStringLiteral("cvtagset");
const QString TagListOptionsWindowController::tagSetsFileExtension = QStringLiteral("cvtagsset");

TagListOptionsWindowController::TagListOptionsWindowController(QWidget* parent, halvex::TagSetManager& manager)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::TagListOptionsWindow>())
    , manager_(manager)
{
    // The widgets exist only from here on, and all later steps reach them through ui_.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("TagListOptionsWindow"));
    FormTexts::localize(this);
    ui_->progressIndicator->hide();
    new TagDatabaseStatusLine(ui_->tagDatabaseStatusLabel, TagDatabaseStatusLine::Waiting::tagLists);

    availableModel_ = new TagListAvailableTagsModel(this);
    displayedModel_ = new TagListDisplayedEntriesModel(this);
    // setModel() gives a view its selection model, so it has to come before the selectionChanged
    // connections further down, for this list and the displayed one.
    ui_->availableTagsTableView->setModel(availableModel_);
    ui_->availableTagsTableView->setDragEnabled(true);
    ui_->availableTagsTableView->setDragDropMode(QAbstractItemView::DragOnly);
    ui_->availableTagsTableView->setDefaultDropAction(Qt::CopyAction);
    QListView* displayed = ui_->displayedEntriesTableView;
    displayed->setModel(displayedModel_);
    displayed->setDragEnabled(true);
    displayed->setAcceptDrops(true);
    displayed->setDropIndicatorShown(true);
    // With overwriting off, Qt's own clean-up after a move drag goes through removeRows(), which
    // the model does not implement, so the drop handler does the whole move.
    displayed->setDragDropOverwriteMode(false);
    displayed->setDragDropMode(QAbstractItemView::DragDrop);
    displayed->setDefaultDropAction(Qt::MoveAction);
    // Sends the list's key presses through eventFilter() before the list handles them.
    displayed->installEventFilter(this);
    displayedModel_->setDropHandler([this](const QMimeData* data, int row) { return acceptDrop(data, row); });
    displayedModel_->setRenameHandler([this](int row, const QString& title) {
        // The title as typed: blank or not, it is the user's.
        manager_.renameSection(selectedDomain_, row, title);
        commit();
        return true;
    });

    connect(ui_->tagsSearchField, &QLineEdit::textChanged, this, &TagListOptionsWindowController::searchTagItems);
    ListSearchTyping::install(ui_->availableTagsTableView, ui_->tagsSearchField);
    // textChanged also fires for changes made by code, so the clear() in insertNewSection()
    // disables the insert button as well.
    connect(ui_->sectionTextField, &QLineEdit::textChanged, this, &TagListOptionsWindowController::updateInterface);
    // This connection only refreshes the buttons; it inserts nothing.
    connect(ui_->sectionTextField, &QLineEdit::returnPressed, this, &TagListOptionsWindowController::updateInterface);
    connect(ui_->insertTagsButton, &QAbstractButton::clicked, this, &TagListOptionsWindowController::insertSelectedTags);
    connect(ui_->insertSectionButton, &QAbstractButton::clicked, this, &TagListOptionsWindowController::insertNewSection);
    connect(ui_->deleteEntriesButton, &QAbstractButton::clicked, this,
            &TagListOptionsWindowController::deleteSelectedEntries);
    connect(ui_->moveUpButton, &QAbstractButton::clicked, this, &TagListOptionsWindowController::moveUpSelectedEntry);
    connect(ui_->moveDownButton, &QAbstractButton::clicked, this, &TagListOptionsWindowController::moveDownSelectedEntry);
    connect(ui_->restoreButton, &QAbstractButton::clicked, this, &TagListOptionsWindowController::restoreTagSet);
    connect(ui_->importButton, &QAbstractButton::clicked, this, &TagListOptionsWindowController::importTagSetFile);
    connect(ui_->exportButton, &QAbstractButton::clicked, this, &TagListOptionsWindowController::exportTagSetFile);
    connect(ui_->closeButton, &QAbstractButton::clicked, this, &TagListOptionsWindowController::closeSheet);
    connect(ui_->availableTagsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TagListOptionsWindowController::updateInterface);
    connect(displayed->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TagListOptionsWindowController::updateInterface);
    // The model resets when the search changes, which leaves the selection model silent.
    connect(availableModel_, &QAbstractItemModel::modelReset, this, &TagListOptionsWindowController::updateInterface);
    connect(displayedModel_, &QAbstractItemModel::modelReset, this, &TagListOptionsWindowController::updateInterface);

    // The engine calls back on the main thread, and stops with the sheet.
    searchEngine_.onStateChange([this] {
        ui_->progressIndicator->setVisible(searchEngine_.isSearching());
        updateInterface();
    });
    searchEngine_.onTagItemChange([this] {
        // setItems() resets the model, so updateInterface() already runs through modelReset; the
        // call below runs it again once the progress indicator is up to date.
        availableModel_->setItems(searchEngine_.tagItems());
        ui_->progressIndicator->setVisible(searchEngine_.isSearching());
        updateInterface();
    });
    // Comes before the first search and reload, since both can reach updateInterface(), which
    // reloads the touch bar's items.
    setupTouchBar();
    // The signal is not filtered by domain: reloadTables() reads this sheet's own set again, and
    // an equal set leaves the displayed rows alone.
    connect(&manager_, &halvex::TagSetManager::setsEdited, this, [this] { reloadTables(); });
    // Both lists are still empty here: this starts the first search with the field's text, and the
    // next call shows the current set.
    searchTagItems();
    reloadTables();
}

TagListOptionsWindowController::~TagListOptionsWindowController()
{
    // QObject would cut this connection only in its own destructor, after ui_ and the other
    // members are gone. Cutting it here keeps a late setsEdited from running reloadTables() on a
    // partly destroyed sheet.
    disconnect(&manager_, nullptr, this, nullptr);
}

void TagListOptionsWindowController::setupTouchBar()
{
    // The callbacks below are stored and run later, so they hold a guarded pointer, which turns
    // null when the sheet is destroyed, instead of a plain this.
    QPointer<TagListOptionsWindowController> weakSelf(this);
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar_.addItemSet({});
    items.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
    items.addItem(
        [weakSelf](brisa::DynamicTouchBarItemButtonSettings& settings) {
            settings.title = localizedString(QStringLiteral("EditorPanelCloseTouchButton"));
            settings.width = brisa::DynamicTouchBarItemButtonSettings::standardWidth;
            settings.bezelColor = brisa::DynamicTouchBarItemButtonSettings::accentColor();
            settings.action = [weakSelf] {
                if (weakSelf)
                    weakSelf->closeSheet();
            };
        },
        [weakSelf](brisa::DynamicTouchBarItem& item) { item.setEnabled(weakSelf != nullptr); });
}

QListView* TagListOptionsWindowController::availableTagsTableView() const
{
    return ui_->availableTagsTableView;
}

QListView* TagListOptionsWindowController::displayedEntriesTableView() const
{
    return ui_->displayedEntriesTableView;
}

QLineEdit* TagListOptionsWindowController::tagsSearchField() const
{
    return ui_->tagsSearchField;
}

QLineEdit* TagListOptionsWindowController::sectionTextField() const
{
    return ui_->sectionTextField;
}

QAbstractButton* TagListOptionsWindowController::insertTagsButton() const
{
    return ui_->insertTagsButton;
}

QAbstractButton* TagListOptionsWindowController::insertSectionButton() const
{
    return ui_->insertSectionButton;
}

// Asks the manager at each call instead of the displayed model, which lags behind until
// reloadTables() has run.
halvex::TagSet TagListOptionsWindowController::tagSet() const
{
    return manager_.tagSet(selectedDomain_);
}

void TagListOptionsWindowController::reloadTables()
{
    const halvex::TagSet set = tagSet();
    // A reset forgets the selection; the rows that still exist keep theirs.
    const QList<int> selected = selectedRows(ui_->displayedEntriesTableView);
    // Has to be read before setTagSet() replaces the model's set. It repeats the condition under
    // which setTagSet() resets, so the two must change together.
    const bool resets = set.count() != displayedModel_->tagSet().count();
    displayedModel_->setTagSet(set);
    if (resets) {
        // Rows are kept by number: with rows 1 and 4 selected and a set cut from five entries to
        // four, row 1 stays selected and row 4 is dropped. After an insertion above them, the same
        // numbers stand for other entries.
        QList<int> kept;
        for (int row : selected) {
            if (row < set.count())
                kept << row;
        }
        brisa::TableSelection::selectOnlyRows(ui_->displayedEntriesTableView, kept);
    }
    const QList<ostrak::TagName> names = set.tagNames();
    availableModel_->setDisplayedTags(QSet<ostrak::TagName>(names.begin(), names.end()));
    updateInterface();
}

QList<int> TagListOptionsWindowController::selectedRows(const QListView* view) const
{
    QList<int> rows;
    // A view has no selection model until it is given a model.
    if (!view->selectionModel())
        return rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no order, while insertion and the move buttons rely on first()
    // being the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// New entries go before the topmost selected row: rows 5 and 2 give 2. Without a selection they go
// to the top of the list, row 0.
int TagListOptionsWindowController::insertionRow() const
{
    const QList<int> rows = selectedRows(ui_->displayedEntriesTableView);
    return rows.isEmpty() ? 0 : rows.first();
}

// Turns rows of the available list into tag entries. Rows out of range are skipped, so the result
// can be shorter than the input or empty, which the callers check.
QList<halvex::TagSet::FlatEntry> TagListOptionsWindowController::availableEntries(const QList<int>& rows) const
{
    QList<halvex::TagSet::FlatEntry> entries;
    const QList<ostrak::TagItem>& items = availableModel_->items();
    for (int row : rows) {
        // The results may have changed since the rows were taken.
        if (row >= 0 && row < items.size())
            entries << halvex::TagSet::FlatEntry(items.at(row).tagName());
    }
    return entries;
}

// Ends an edit: the callers change the manager first and then call this once.
bool TagListOptionsWindowController::commit()
{
    return TagSetCommitAlert::commit(manager_, selectedDomain_, this);
}

bool TagListOptionsWindowController::canInsertSelectedTags() const
{
    return !selectedRows(ui_->availableTagsTableView).isEmpty();
}

// The same blank test as in insertNewSection(), so the button is enabled just when a title can be
// taken.
bool TagListOptionsWindowController::canInsertNewSection() const
{
    return brisa::nonBlank(ui_->sectionTextField->text()).has_value();
}

bool TagListOptionsWindowController::canDeleteSelectedEntries() const
{
    return !selectedRows(ui_->displayedEntriesTableView).isEmpty();
}

// Runs on selection changes, model resets, typing and search progress, so it only derives the
// enabled states and must not edit the set or the selection.
void TagListOptionsWindowController::updateInterface()
{
    ui_->insertTagsButton->setEnabled(canInsertSelectedTags());
    ui_->insertSectionButton->setEnabled(canInsertNewSection());
    ui_->deleteEntriesButton->setEnabled(canDeleteSelectedEntries());
    dynamicTouchBar_.reloadDisplayedItems();
}

void TagListOptionsWindowController::searchTagItems()
{
    // Starts from the engine's current request and replaces its string alone, so the other
    // settings carry over. The results come back through onTagItemChange().
    halvex::TagItemSearchRequest request = searchEngine_.request();
    request.string = ui_->tagsSearchField->text();
    searchEngine_.search(request);
}

void TagListOptionsWindowController::insertSelectedTags()
{
    const QList<halvex::TagSet::FlatEntry> entries = availableEntries(selectedRows(ui_->availableTagsTableView));
    if (entries.isEmpty())
        return;
    // The insertion row is read before the edit, while the selection still refers to the list that
    // the user sees.
    manager_.insert(selectedDomain_, entries, insertionRow());
    commit();
}

void TagListOptionsWindowController::insertNewSection()
{
    const std::optional<QString> title = brisa::nonBlank(ui_->sectionTextField->text());
    if (!title)
        return;
    // Cleared only after the title has been copied out of the field; clearing also runs
    // updateInterface() through textChanged.
    ui_->sectionTextField->clear();
    manager_.insert(selectedDomain_, {halvex::TagSet::FlatEntry(halvex::TagSection(*title))}, insertionRow());
    commit();
}

void TagListOptionsWindowController::deleteSelectedEntries()
{
    const QList<int> rows = selectedRows(ui_->displayedEntriesTableView);
    if (rows.isEmpty())
        return;
    // The rows go in one call because removing them one by one would shift the numbers of those
    // further down.
    manager_.remove(selectedDomain_, brisa::IndexSet(rows));
    commit();
}

void TagListOptionsWindowController::moveUpSelectedEntry()
{
    const QList<int> rows = selectedRows(ui_->displayedEntriesTableView);
    if (rows.isEmpty())
        return;
    // Only the topmost selected entry moves, even when several are selected.
    manager_.moveEntryUp(selectedDomain_, rows.first());
    commit();
    // A move keeps the count, so the reload leaves the old row number selected. The selection is
    // therefore moved along with the entry: row 3 becomes 2, and row 0 stays 0.
    brisa::TableSelection::selectOnlyRow(ui_->displayedEntriesTableView, std::max(0, rows.first() - 1));
}

void TagListOptionsWindowController::moveDownSelectedEntry()
{
    const QList<int> rows = selectedRows(ui_->displayedEntriesTableView);
    if (rows.isEmpty())
        return;
    // As when moving up, only the topmost selected entry moves.
    manager_.moveEntryDown(selectedDomain_, rows.first());
    commit();
    // The new row is capped at the last one: among four entries, row 2 becomes 3 and row 3 stays
    // 3. The inner max keeps the cap at 0 for an empty set.
    brisa::TableSelection::selectOnlyRow(ui_->displayedEntriesTableView,
                                         std::min(rows.first() + 1, std::max(0, tagSet().count() - 1)));
}

void TagListOptionsWindowController::restoreTagSet()
{
    manager_.restoreDefault(selectedDomain_);
    commit();
}

// The row type in the drag data tells the two cases apart: rows of the available list are inserted
// as new entries, and rows of the displayed list are moved within it. The target row counts
// positions as they were before the drop. False means that the set was left alone.
bool TagListOptionsWindowController::acceptDrop(const QMimeData* data, int row)
{
    if (const auto rows = FileRowDragData::rows(data, TagListAvailableTagsModel::availableRowType())) {
        const QList<halvex::TagSet::FlatEntry> entries = availableEntries(QList<int>(rows->begin(), rows->end()));
        if (entries.isEmpty())
            return false;
        manager_.insert(selectedDomain_, entries, row);
        commit();
        // Only the row at the drop position is selected, however many tags were inserted.
        brisa::TableSelection::selectOnlyRow(ui_->displayedEntriesTableView, row);
        return true;
    }
    if (const auto rows = FileRowDragData::rows(data, TagListDisplayedEntriesModel::displayedRowType())) {
        QList<int> moved;
        for (int index : *rows) {
            // The set may have become shorter since the drag began, so rows past its end are left
            // out.
            if (index < tagSet().count())
                moved << index;
        }
        if (moved.isEmpty())
            return false;
        manager_.move(selectedDomain_, brisa::IndexSet(moved), row);
        commit();
        // An entry taken from above the drop point leaves a gap that shifts its target up by one:
        // row 1 dropped before row 4 ends at 3, while row 5 dropped before row 2 ends at 2.
        brisa::TableSelection::selectOnlyRow(ui_->displayedEntriesTableView, moved.first() < row ? row - 1 : row);
        return true;
    }
    return false;
}

void TagListOptionsWindowController::importTagSet(const QString& path)
{
    std::optional<QString> failure;
    // The replacement is computed from the current set inside the manager's call. When the file
    // cannot be read, the function returns the current set, so nothing is replaced, and the error
    // text is carried out in failure.
    manager_.replace(selectedDomain_, [&path, &failure](const halvex::TagSet& current) {
        try {
            return halvex::TagSetFile::from(path).tagSet();
        } catch (const halvex::LibraryError& error) {
            failure = libraryErrorText(error);
        }
        return current;
    });
    // The alert waits until replace() has returned, and a failed import ends without a commit.
    if (failure) {
        TagSetCommitAlert::showFailure(QStringLiteral("TagSetImportDidFail"), *failure, this);
        return;
    }
    commit();
}

void TagListOptionsWindowController::exportTagSet(const QString& path)
{
    // Only a LibraryError becomes an alert; an exception of another type passes through to the
    // caller.
    try {
        tagSet().exportTo(path);
    } catch (const halvex::LibraryError& error) {
        TagSetCommitAlert::showFailure(QStringLiteral("TagSetExportDidFail"), libraryErrorText(error), this);
    }
}

void TagListOptionsWindowController::importTagSetFile()
{
    QFileDialog* panel = FileDialogSheet::makePanel(this, QStringLiteral("tagSetImportPanel"),
                                                    QStringLiteral("ImportPanelImportButtonTitle"));
    FileDialogFolder::follow(panel, Settings::tagSetFilesLastFolder());
    panel->setFileMode(QFileDialog::ExistingFile);
    // The filter is the localized label followed by " (*.cvtagset *.cvtagsset)", so an import
    // offers both kinds of file.
    panel->setNameFilter(localizedString(QStringLiteral("TagSetFilesFilter")) + QStringLiteral(" (*.")
                         + tagSetFileExtension + QStringLiteral(" *.") + tagSetsFileExtension + QLatin1Char(')'));
    // The panel answers later, when the sheet may already be gone, so the callback checks a
    // guarded pointer before it imports.
    QPointer<TagListOptionsWindowController> weakSelf(this);
    FileDialogSheet::present(this, panel, [weakSelf](const QUrl& url) {
        if (weakSelf)
            weakSelf->importTagSet(url.toLocalFile());
    });
}

void TagListOptionsWindowController::exportTagSetFile()
{
    QFileDialog* panel = FileDialogSheet::makePanel(this, QStringLiteral("tagSetExportPanel"),
                                                    QStringLiteral("ExportPanelExportButtonTitle"));
    FileDialogFolder::follow(panel, Settings::tagSetFilesLastFolder());
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    // Unlike the import, the export offers the first extension alone.
    panel->setNameFilter(localizedString(QStringLiteral("TagSetFilesFilter")) + QStringLiteral(" (*.")
                         + tagSetFileExtension + QLatin1Char(')'));
    // Added to a name typed without an extension, so "mine" is saved as "mine.cvtagset".
    panel->setDefaultSuffix(tagSetFileExtension);
    panel->selectFile(localizedString(QStringLiteral("TagSetDefaultExportFilename")));
    QPointer<TagListOptionsWindowController> weakSelf(this);
    FileDialogSheet::present(this, panel, [weakSelf](const QUrl& url) {
        if (weakSelf)
            weakSelf->exportTagSet(url.toLocalFile());
    });
}

void TagListOptionsWindowController::closeSheet()
{
    // A stored touch bar action can still call this once the sheet is hidden; the check keeps
    // done() from emitting finished a second time.
    if (isVisible())
        done(QDialog::Accepted);
}

bool TagListOptionsWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // Delete and Backspace remove the selected entries while the displayed list has the focus
    // (the rename field takes its own keys).
    if (watched == ui_->displayedEntriesTableView && event->type() == QEvent::KeyPress) {
        // The cast relies on the KeyPress test above, as Qt delivers that type as a QKeyEvent.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            deleteSelectedEntries();
            // The key counts as handled even when nothing was selected, so the list does not see
            // it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvelle
