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
// A picture or other binary value is no text: its description ("(Binary data 966 bytes, ...)")
// is shown read-only under a title that says so, and continuing is off; nothing is written.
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
    bool canContinue() const override { return !holdsData_; }
    std::optional<QString> continueProblem() const override;
    // The text as loaded is no change: the host reads "Done" until the user types.
    bool hasValueChanges() const override;
    void setChangesHandler(std::function<void()> handler) override;
    void leave(bool finishing) override;

    QPlainTextEdit* valueTextView() const;
    QString title() const;
    // The tags hold a picture or other binary data, which this page does not edit.
    bool holdsData() const { return holdsData_; }

private:
    void reloadValue();

    std::unique_ptr<Ui::EditorEditStepEditRawView> ui_;
    std::optional<EditorEditionCache::ValueSet> valueSet_;
    std::function<void()> changesHandler_;
    bool holdsData_ = false;
};

} // namespace corvelle
