#pragma once

#include "engine/halvex/editions/CopyTagValueSettings.h"
#include "engine/halvex/tags/TagItemSearchEngine.h"
#include "engine/ostrak/TagItem.h"
#include "presets/PresetEditStepSettingsViewController.h"

#include <memory>

namespace Ui {
class PresetEditStepCopyOtherValueView;
}

class QTableView;

namespace corvelle {

class PresetTagSearchList;

// The settings page that copies another tag's value into the edited tag: the source tag chosen in
// a searchable list of every known tag, the raw or the printed value, and where it goes. A search
// that hides the chosen source unchooses it: the page cannot finish until a source in the list
// is chosen. Typing in the list goes to the search field.
class PresetEditStepCopyOtherValueViewController : public PresetEditStepSettingsViewController {
    Q_OBJECT

public:
    explicit PresetEditStepCopyOtherValueViewController(QWidget* parent = nullptr);
    ~PresetEditStepCopyOtherValueViewController() override;

    void attachToPresetSheet(PresetEditEditionWindowController* sheet) override;
    // In the preset sheet the default source tag stands until another is chosen or a search
    // hides it. Over the files of the edit flow no source is proposed: the page waits for the
    // user's, and for one that a selected file holds a value in, and says so.
    bool canContinue() const override;
    // Why the page cannot copy from its source into the files of the edit flow; none in the
    // preset sheet, whose files are not known yet.
    std::optional<QString> sourceProblem() const;
    std::optional<QString> continueProblemInEditorHost() const override { return sourceProblem(); }
    void storeIntoCache(bool commit) override;
    void focus() override;

    void attachToEditorHost(EditorEditValuesInterfaceController* host) override;
    void applyToEditorHost(bool finishing) override;

    const halvex::CopyTagValueSettings& settings() const { return settings_; }
    const QList<halvex::PresetValueInsertion>& allInsertions() const { return allInsertions_; }
    halvex::TagItemSearchEngine& searchEngine();
    QTableView* tableView() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reloadPopUps();
    void selectSettingsInPopUps();
    void reloadSelection();
    void tagItemsDidChange();
    void selectionDidChange(const std::optional<ostrak::TagItem>& item);
    void changeFormatter();
    void changeInsertion();
    void prepare();
    void setHasSource(bool hasSource);
    void showSourceProblem();

    std::unique_ptr<Ui::PresetEditStepCopyOtherValueView> ui_;
    std::unique_ptr<PresetTagSearchList> tags_;
    QList<halvex::CopyTagValueSettings::Formatter> allFormatters_;
    QList<halvex::PresetValueInsertion> allInsertions_;
    std::optional<QList<ostrak::TagItem>> sourceTagItems_;
    halvex::CopyTagValueSettings settings_;
    // Whether settings_.tagName is a source the user can see chosen.
    bool hasSource_ = true;
};

} // namespace corvelle
