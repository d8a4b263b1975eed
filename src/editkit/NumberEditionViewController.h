#pragma once

#include "editkit/GenericEditionViewController.h"

#include <memory>

class QLineEdit;

namespace Ui {
class NumberEditionView;
}

namespace corvelle {

class IncrementStepper;

// Edits one number in a field written in the locale's form, with a stepper beside it.
class NumberEditionViewController : public GenericEditionViewController {
    Q_OBJECT

public:
    explicit NumberEditionViewController(QWidget* parent = nullptr);
    ~NumberEditionViewController() override;

    EditionKind editionKind() const override { return EditionKind::number; }


    void resetValue() override;
    void focus() override;
    std::optional<QString> editedValue() const override;
    // A number beyond the tag's range or half typed ("-"), a fraction or another notation ("1e3",
    // "0x10") where the tag holds whole numbers, or an emptied field, is no value the tag can be
    // given: it is named here rather than applied as nothing or as part of what was typed.
    std::optional<QString> entryProblem() const override;
    // An empty field is no number to set, changed or not.
    std::optional<QString> customValueProblem() const override;
    void loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row) override;
    void loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet) override;

    QLineEdit* valueTextField() const;
    IncrementStepper* valueStepper() const;

protected:
    void setupViews() override;

private:
    void useTagItem(const ostrak::TagItem& tagItem);
    void showValue(const QString& value);

    std::unique_ptr<Ui::NumberEditionView> ui_;
    std::optional<ostrak::TagItem> tagItem_;
    bool loading_ = false;
};

} // namespace corvelle
