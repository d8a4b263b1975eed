#pragma once

#include "editkit/ChoiceListEditionViewController.h"

#include <memory>

namespace Ui {
class EnumEditionView;
}

namespace corvelle {

// Picks one of a tag's enumerated values from a searchable list of "value: description" rows.
class EnumEditionViewController : public ChoiceListEditionViewController {
    Q_OBJECT

public:
    explicit EnumEditionViewController(QWidget* parent = nullptr);
    ~EnumEditionViewController() override;

    EditionKind editionKind() const override { return EditionKind::enumeration; }


    // The picked value; "" when nothing was picked.
    std::optional<QString> editedValue() const override;
    void loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row) override;
    void loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet) override;

protected:
    void setupViews() override;

private:
    void showChoices(const ostrak::TagItem::Choices& choices);

    std::unique_ptr<Ui::EnumEditionView> ui_;
};

} // namespace corvelle
