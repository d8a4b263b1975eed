#pragma once

#include "engine/halvex/tags/TagItemSearchEngine.h"
#include "engine/ostrak/TagItem.h"
#include "presets/PresetEditStepViewController.h"

#include <memory>

namespace Ui {
class PresetEditStepSelectTagsView;
}

class QTableView;

namespace corvelle {

class PresetTagSearchList;

// The first page of the preset entry sheet: a searchable list of every tag of the tag database,
// the chosen one marked. Choosing a tag writes it into the sheet's cache at once, and resets a
// cached operation that the tag's editor cannot run. A search that hides the chosen tag unchooses
// it; typing in the list goes to the search field.
class PresetEditStepSelectTagsViewController : public PresetEditStepViewController {
    Q_OBJECT

public:
    explicit PresetEditStepSelectTagsViewController(QWidget* parent = nullptr);
    ~PresetEditStepSelectTagsViewController() override;

    void attachToPresetSheet(PresetEditEditionWindowController* sheet) override;
    std::optional<Step> step() const override { return Step::tagSelection; }
    std::optional<Step> previousStep() const override { return std::nullopt; }
    std::optional<Step> nextStep() const override { return Step::actionSelection; }
    bool canContinue() const override { return selectedTagName_.has_value(); }
    void storeIntoCache(bool commit) override;
    void focus() override;
    // Only the preset sheet hosts this page: an editor host gets an empty page that applies nothing.
    void attachToEditorHost(EditorEditValuesInterfaceController* host) override;
    void applyToEditorHost(bool finishing) override;

    halvex::TagItemSearchEngine& searchEngine();
    QTableView* tableView() const;
    void searchTagItems();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reloadSelection();
    void tagItemsDidChange();
    void selectionDidChange(const std::optional<ostrak::TagItem>& item);

    std::unique_ptr<Ui::PresetEditStepSelectTagsView> ui_;
    std::unique_ptr<PresetTagSearchList> tags_;
    std::optional<ostrak::TagName> selectedTagName_;
};

} // namespace corvelle
