#pragma once

#include "editkit/ChoiceListModel.h"
#include "editkit/GenericEditionViewController.h"

class QListView;

namespace corvelle {

class SearchField;

// An editor that picks one choice of a list that a search field narrows. The choice is kept by
// value while its row shows, wherever a new search moves it. A search that hides the user's pick
// drops it: the editor is back to the value it was loaded with, unchanged, so that a value the
// user no longer sees picked is never written. Typing in the list goes to the search field.
class ChoiceListEditionViewController : public GenericEditionViewController {
    Q_OBJECT

public:
    void resetValue() override;
    void focus() override;

    QListView* valuesTableView() const { return listView_; }
    SearchField* searchField() const { return searchField_; }
    // The value of the picked choice (the loaded value until the user picks), or none.
    const std::optional<QString>& selectedChoiceValue() const { return selectedValue_; }
    // A custom value is the choice the list shows picked: none picked, or one the search hides,
    // gives none, and says how to pick one.
    std::optional<QString> customValueProblem() const override;

protected:
    explicit ChoiceListEditionViewController(QWidget* parent = nullptr);

    // The form's list and search field; called from the subclass's setupViews().
    void setupChoiceViews(QListView* listView, SearchField* searchField);
    void setCanBeEdited(bool canBeEdited);
    void setChoices(const QList<ChoiceListModel::Choice>& choices);
    // Picks the choice of that value, as a load does: the value is not marked changed.
    void selectValueQuietly(const std::optional<QString>& value);
    // The custom-value problem in the words of the subclass's list: the text that asks for a
    // choice, and the one that says the search shows none picked.
    std::optional<QString> choiceProblem(const QString& noChoiceKey, const QString& hiddenChoiceKey) const;

private:
    void applySearch();
    void showSelectedValue();
    void userSelectionChanged();

    ChoiceListModel model_;
    QListView* listView_ = nullptr;
    SearchField* searchField_ = nullptr;
    std::optional<QString> selectedValue_;
    // The value the editor was loaded with; a dropped pick falls back to it.
    std::optional<QString> loadedValue_;
    // The user's pick while a search hides it: clearing the search brings it back.
    std::optional<QString> hiddenPick_;
    bool canBeEdited_ = true;
    bool selecting_ = false;
};

} // namespace corvelle
