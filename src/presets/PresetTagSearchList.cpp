/*
 * Joins a search field, a tag table and a search engine into one tag chooser. Typing starts a
 * search; when the engine reports new tags they fill the model, and tagItemsChanged tells the
 * page. A selection made by the user goes out as userSelected, while isReloading_ silences the
 * selection changes made by the code itself. The page marks its current tag through showChosen.
 */
#include "presets/PresetTagSearchList.h"

#include "presets/PresetPageKeys.h"
#include "presets/PresetSelectTagNameTableCellView.h"
#include "widgets/TagDatabaseStatusLine.h"

#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace corvelle {

PresetTagSearchList::PresetTagSearchList(QTableView* tableView, QLineEdit* searchField, QWidget* progressIndicator,
                                         QLabel* tagDatabaseStatusLabel, QWidget* page)
    : tableView_(tableView)
    , searchField_(searchField)
    , progressIndicator_(progressIndicator)
    , model_(new PickerListModel<ostrak::TagItem>([](const ostrak::TagItem& item) { return item.title(); }, QString(), this))
{
    model_->setDetail([](const ostrak::TagItem& item) { return item.tagName().rawValue(); });
    model_->setCheckedElement(std::nullopt);
    model_->showIn(tableView_);
    tableView_->setItemDelegate(new PresetSelectTagNameTableCellView(tableView_));
    progressIndicator_->hide();
    new TagDatabaseStatusLine(tagDatabaseStatusLabel, TagDatabaseStatusLine::Waiting::tagLists);
    connect(tableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (isReloading_)
            return;
        // An emptied selection is reported too, as nullopt.
        const QModelIndexList selected = tableView_->selectionModel()->selectedRows();
        Q_EMIT userSelected(selected.isEmpty() ? std::nullopt : model_->elementAt(selected.first().row()));
    });
    connect(searchField_, &QLineEdit::textChanged, this, [this] { search(); });
    searchEngine_.onStateChange([this] { updateProgress(); });
    searchEngine_.onTagItemChange([this] {
        // Replacing the elements can change the table's selection, which must not pass for a
        // user's choice. The flag is lowered before tagItemsChanged goes out.
        isReloading_ = true;
        model_->setElements(searchEngine_.tagItems());
        isReloading_ = false;
        Q_EMIT tagItemsChanged();
        updateProgress();
    });
    PresetPageKeys::tie(tableView_, searchField_, page);
}

PresetTagSearchList::~PresetTagSearchList() = default;

void PresetTagSearchList::search()
{
    // Starting from the engine's present request keeps its other fields as they were; only the
    // text and filter are replaced.
    halvex::TagItemSearchRequest request = searchEngine_.request();
    request.string = searchField_->text();
    request.filter = filter_;
    searchEngine_.search(std::move(request));
}

bool PresetTagSearchList::contains(const ostrak::TagName& tagName) const
{
    return std::any_of(model_->elements().begin(), model_->elements().end(),
                       [&tagName](const ostrak::TagItem& item) { return item.tagName() == tagName; });
}

void PresetTagSearchList::showChosen(const std::optional<ostrak::TagName>& tagName)
{
    std::optional<ostrak::TagItem> checked;
    QItemSelection rows;
    // Without a tag the loop does not run, so both the check mark and the selection are cleared.
    // The same happens when the tag is not among the listed ones.
    for (int row = 0; tagName && row < model_->elements().size(); ++row) {
        if (model_->elements().at(row).tagName() == *tagName) {
            checked = model_->elements().at(row);
            rows.select(model_->index(row), model_->index(row));
        }
    }
    model_->setCheckedElement(checked);
    // The earlier value is put back rather than false, so a call made during a reload does not end
    // the silence early.
    const bool wasReloading = std::exchange(isReloading_, true);
    tableView_->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    isReloading_ = wasReloading;
    if (!rows.isEmpty())
        PresetPageKeys::centreSelection(tableView_);
}

void PresetTagSearchList::updateProgress()
{
    progressIndicator_->setVisible(searchEngine_.isSearching());
}

} // namespace corvelle
