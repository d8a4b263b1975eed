#include "presets/SavePresetWindowController.h"

#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/WindowControl.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_SavePresetWindow.h"

namespace corvelle {

SavePresetWindowController::SavePresetWindowController(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::SavePresetWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &SavePresetWindowController::cancelSheet);
    connect(ui_->saveButton, &QPushButton::clicked, this, &SavePresetWindowController::saveSheet);

    touchBar_.addItemSet({}).addSheetButtons(
        this, localizedString(QStringLiteral("EditorPanelCancelTouchButton")), [this] { cancelSheet(); },
        localizedString(QStringLiteral("EditorPanelSaveTouchButton")), [this] { saveSheet(); });
    touchBar_.reloadDisplayedItems();
}

SavePresetWindowController::~SavePresetWindowController() = default;

QString SavePresetWindowController::name() const
{
    return ui_->nameTextField->text();
}

QString SavePresetWindowController::detail() const
{
    return ui_->detailTextField->text();
}

void SavePresetWindowController::cancelSheet()
{
    done(0);
}

void SavePresetWindowController::saveSheet()
{
    brisa::WindowControl::forceEndEditing(this);
    done(1);
}

} // namespace corvelle
