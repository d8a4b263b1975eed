#pragma once

#include "editkit/GenericEditionViewController.h"
#include "engine/halvex/editions/UseCustomValueSettings.h"
#include "presets/PresetEditStepSettingsViewController.h"

#include <QPointer>

#include <memory>

namespace Ui {
class PresetEditStepEditCurrentValueView;
}

namespace corvelle {


// The settings page that sets a custom value, in the tag's own value editor (the date action
// editor for dates and times), replacing the current value or put before or after it where the
// editor allows. A new editor is made each time the page is attached.
class PresetEditStepEditCurrentValueViewController : public PresetEditStepSettingsViewController {
    Q_OBJECT

public:
    explicit PresetEditStepEditCurrentValueViewController(QWidget* parent = nullptr);
    ~PresetEditStepEditCurrentValueViewController() override;

    void attachToPresetSheet(PresetEditEditionWindowController* sheet) override;
    void storeIntoCache(bool commit) override;
    void focus() override;

    void attachToEditorHost(EditorEditValuesInterfaceController* host) override;
    void applyToEditorHost(bool finishing) override;
    // Not while the editor gives no value to set (one that cannot be written, no choice shown
    // chosen, no number typed): the page says why, above the editor.
    bool canContinue() const override;

    // The value editor the page hosts (a date action editor for date tags); none until loaded.
    GenericEditionViewController* editionViewController() const { return editionViewController_; }
    const QList<halvex::PresetValueInsertion>& allInsertions() const { return allInsertions_; }

private:
    void reloadInsertions();
    void reloadEditor();
    void changeInsertion();
    void readEditedValue();
    // Shows why the entry cannot be written, or nothing; with `refreshHosts` the hosts' buttons
    // follow.
    void showEntryProblem(bool refreshHosts);

    std::unique_ptr<Ui::PresetEditStepEditCurrentValueView> ui_;
    QPointer<GenericEditionViewController> editionViewController_;
    QList<ostrak::TagItem> sourceTagItems_;
    halvex::UseCustomValueSettings settings_;
    QList<halvex::PresetValueInsertion> allInsertions_;
};

} // namespace corvelle
