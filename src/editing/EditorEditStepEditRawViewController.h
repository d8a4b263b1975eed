#pragma once

#include "editkit/EditionEditStepViewController.h"

#include <memory>

class QPlainTextEdit;

namespace Ui {
class EditorEditStepEditRawView;
}

namespace corvelle {

// The raw value page: the value as plain text, written unchanged into every tag of every file.
// A list shows as ExifTool prints it, its items joined with ", ", and is read back the same way,
// each file keeping whole the items of its own that the text still holds (see
// TagEditorList::setRawValue); continuing with the list as shown stages nothing.
// The text field keeps its own undo history, apart from the window's. Tags that held several
// values, or none, show an empty text; continuing without touching it writes nothing.
class EditorEditStepEditRawViewController : public EditionEditStepViewController {
    Q_OBJECT

public:
    explicit EditorEditStepEditRawViewController(QWidget* parent = nullptr);
    ~EditorEditStepEditRawViewController() override;

    void setupViews() override;
    void updateInterface() override;
    void configure(EditorEditValuesInterfaceController* host) override;
    void focus() override;
    std::optional<Step> step() const override { return Step::rawEdition; }
    std::optional<Step> previousStep() const override;
    bool canContinue() const override { return true; }
    // The text as loaded is no change: the host reads "Done" until the user types.
    bool hasValueChanges() const override;
    void setChangesHandler(std::function<void()> handler) override;
    void leave(bool finishing) override;

    QPlainTextEdit* valueTextView() const;

private:
    void reloadValue();

    std::unique_ptr<Ui::EditorEditStepEditRawView> ui_;
    std::optional<EditorEditionCache::ValueSet> valueSet_;
    std::function<void()> changesHandler_;
};

} // namespace corvelle
