/*
 * Keeps one picked choice in step with a list whose rows come and go with the search. The pick is
 * held as a value, and after each change of rows showSelectedValue() looks up its row again and
 * selects it. The selecting_ flag tells these selections from the user's, which arrive in
 * userSelectionChanged(). A subclass hands over its widgets with setupChoiceViews() before
 * anything else here is used, since the other methods work on them directly.
 */
#include "editkit/ChoiceListEditionViewController.h"

#include "widgets/TextLocalizer.h"
#include "widgets/controls/ListSearchTyping.h"
#include "widgets/controls/SearchField.h"

#include <QItemSelectionModel>
#include <QListView>

#include <utility>

namespace corvelle {

ChoiceListEditionViewController::ChoiceListEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
{
}

void ChoiceListEditionViewController::setupChoiceViews(QListView* listView, SearchField* searchField)
{
    listView_ = listView;
    searchField_ = searchField;
    // The model goes in before the connection below: setModel() gives the view a new selection
    // model, and a connection made earlier would listen to the old one.
    listView_->setModel(&model_);
    connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChoiceListEditionViewController::userSelectionChanged);
    connect(listView_, &QListView::doubleClicked, this, &ChoiceListEditionViewController::validateHostEdition);
    connect(searchField_, &QLineEdit::textChanged, this, &ChoiceListEditionViewController::applySearch);
    ListSearchTyping::install(listView_, searchField_);
}

void ChoiceListEditionViewController::resetValue()
{
    GenericEditionViewController::resetValue();
    setCanBeEdited(true);
    // The three values are cleared before the search is applied, so applySearch() finds no pick to
    // drop or bring back and just refreshes the rows.
    selectedValue_.reset();
    loadedValue_.reset();
    hiddenPick_.reset();
    applySearch();
}

void ChoiceListEditionViewController::focus()
{
    listView_->setFocus(Qt::OtherFocusReason);
}

void ChoiceListEditionViewController::setCanBeEdited(bool canBeEdited)
{
    canBeEdited_ = canBeEdited;
    // The mode limits what the user can do. showSelectedValue() goes through the selection model,
    // so a read-only value still shows selected.
    listView_->setSelectionMode(canBeEdited ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

void ChoiceListEditionViewController::setChoices(const QList<ChoiceListModel::Choice>& choices)
{
    // New rows can disturb the selection, and the flag keeps that from counting as a pick.
    selecting_ = true;
    model_.setChoices(choices);
    selecting_ = false;
    showSelectedValue();
}

void ChoiceListEditionViewController::selectValueQuietly(const std::optional<QString>& value)
{
    selectedValue_ = value;
    // Remembered apart from the selection, as the value to return to when a search hides a later
    // pick.
    loadedValue_ = value;
    hiddenPick_.reset();
    showSelectedValue();
    updateEntryProblem();
}

std::optional<QString> ChoiceListEditionViewController::customValueProblem() const
{
    return choiceProblem(QStringLiteral("ChoiceListNoChoiceProblem"), QStringLiteral("ChoiceListHiddenChoiceProblem"));
}

std::optional<QString> ChoiceListEditionViewController::choiceProblem(const QString& noChoiceKey,
                                                                      const QString& hiddenChoiceKey) const
{
    if (std::optional<QString> problem = entryProblem())
        return problem;
    // A selected value isn't enough: its row must also be among those the search leaves.
    if (selectedValue_ && model_.rowOfValue(*selectedValue_))
        return std::nullopt;
    return localizedString(searchField_ && !searchField_->text().trimmed().isEmpty() ? hiddenChoiceKey : noChoiceKey);
}

void ChoiceListEditionViewController::applySearch()
{
    selecting_ = true;
    model_.setSearchText(searchField_->text());
    selecting_ = false;
    // Say "A" was loaded and the user picked "B". A search that hides "B" puts it in hiddenPick_,
    // selects "A" again and clears the change mark; once "B" shows again, the branch below
    // restores and marks it. A loaded value that gets hidden is not dropped, as it carries no
    // change.
    if (hasValueChanges() && selectedValue_ && !model_.rowOfValue(*selectedValue_)) {
        hiddenPick_ = selectedValue_;
        selectedValue_ = loadedValue_;
        setHasValueChanges(false);
    } else if (hiddenPick_ && !hasValueChanges() && model_.rowOfValue(*hiddenPick_)) {
        // The search shows the pick again (it was cleared, say): the pick is back.
        selectedValue_ = std::exchange(hiddenPick_, std::nullopt);
        markValueChanged();
    }
    showSelectedValue();
    // A search that hides the choice, or shows it again, changes what a custom value would be.
    updateEntryProblem();
}

void ChoiceListEditionViewController::showSelectedValue()
{
    selecting_ = true;
    listView_->selectionModel()->clearSelection();
    const auto row = selectedValue_ ? model_.rowOfValue(*selectedValue_) : std::nullopt;
    if (row) {
        const QModelIndex index = model_.index(*row);
        listView_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        // Moves the keyboard position to the row, and NoUpdate leaves the selection just made as
        // it is.
        listView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        listView_->scrollTo(index);
    }
    selecting_ = false;
}

void ChoiceListEditionViewController::userSelectionChanged()
{
    if (selecting_ || !canBeEdited_)
        return;
    const QModelIndexList rows = listView_->selectionModel()->selectedRows();
    // Only a new pick replaces the pick; a search that hides it has already dropped it.
    if (rows.isEmpty())
        return;
    selectedValue_ = model_.valueAtRow(rows.constFirst().row());
    // The new pick replaces the one a search had hidden, which must not come back when the search
    // is cleared.
    hiddenPick_.reset();
    markValueChanged();
    updateEntryProblem();
}

} // namespace corvelle
