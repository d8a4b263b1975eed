/*
 * Puts a name check between the save command and the dialog's result. The form's buttons and the
 * touch bar's end in the same two slots, so both ways of saving get the same check. A free name
 * ends the sheet with 1 at once; a taken one opens a window-modal question, whose answer arrives
 * later through a signal and ends the sheet only on OK.
 */
#include "presets/SavePresetWindowController.h"

#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/WindowControl.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_SavePresetWindow.h"

#include <QMessageBox>
#include <QPushButton>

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
    // Cleared on each attempt, so that a replacement agreed to earlier does not carry over to
    // another name.
    replacesExisting_ = false;
    // With no check installed, every name counts as free.
    if (!isTaken_ || !isTaken_(name())) {
        done(1);
        return;
    }
    // A second save while the question is still open must not stack another one over it.
    for (const QMessageBox* shown : findChildren<QMessageBox*>(QStringLiteral("SavePresetNameTakenAlert"))) {
        if (shown->isVisible())
            return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, QString(),
                                localizedString(QStringLiteral("SavePresetNameTakenMessageText"), {name().trimmed()}),
                                QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setObjectName(QStringLiteral("SavePresetNameTakenAlert"));
    box->setInformativeText(localizedString(QStringLiteral("SavePresetNameTakenInformativeText")));
    box->button(QMessageBox::Ok)->setText(localizedString(QStringLiteral("SavePresetNameTakenReplaceButton")));
    box->button(QMessageBox::Cancel)->setText(localizedString(QStringLiteral("SavePresetNameTakenCancelButton")));
    // Return then declines, so replacing a preset takes a deliberate choice.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this](int result) {
        if (result != QMessageBox::Ok)
            return;
        // Set before done(), whose signals may lead the caller straight to replacesExisting().
        replacesExisting_ = true;
        done(1);
    });
    box->open();
}

} // namespace corvelle
