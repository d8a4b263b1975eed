/*
 * Holds the edited item and the course that its sheets share. setItem() fills the field through
 * the subclass; cancelling ends with 0 and writes nothing, validating writes through the subclass
 * and ends with 1. Library signals reload the field when they concern the edited item.
 */
#include "presets/PresetEditPropertyWindowController.h"

#include "engine/halvex/libraries/PresetGroup.h"
#include "engine/halvex/libraries/PresetLibrarySignals.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/WindowControl.h"
#include "widgets/TextLocalizer.h"

#include <QPushButton>

namespace corvelle {

PresetEditPropertyWindowController::PresetEditPropertyWindowController(QWidget* parent) : QDialog(parent) {}

PresetEditPropertyWindowController::~PresetEditPropertyWindowController() = default;

void PresetEditPropertyWindowController::setupSheet(QPushButton* cancelButton, QPushButton* validateButton)
{
    connect(cancelButton, &QPushButton::clicked, this, &PresetEditPropertyWindowController::cancelEdition);
    connect(validateButton, &QPushButton::clicked, this, &PresetEditPropertyWindowController::validateEdition);
    touchBar_.addItemSet({}).addTrailingSheetButtons(
        this, localizedString(QStringLiteral("RemoteEditCancelAction")), [this] { cancelEdition(); },
        localizedString(QStringLiteral("RemoteEditSaveAction")), [this] { validateEdition(); });
    touchBar_.reloadDisplayedItems();
    // Groups and presets share this handler; with the sheet as context, both connections end when
    // it is destroyed.
    const auto handler = [this](const halvex::PresetLibraryObject* object) { itemDidChangeInfo(object); };
    connect(&halvex::PresetLibrarySignals::shared(), &halvex::PresetLibrarySignals::groupInfoChanged, this, handler);
    connect(&halvex::PresetLibrarySignals::shared(), &halvex::PresetLibrarySignals::presetInfoChanged, this, handler);
}

void PresetEditPropertyWindowController::setItem(const std::shared_ptr<halvex::PresetLibraryObject>& item)
{
    item_ = item;
    loadValues();
}

void PresetEditPropertyWindowController::itemDidChangeInfo(const halvex::PresetLibraryObject* object)
{
    // Changes of other objects leave the typed text alone, while a change of the edited one
    // replaces it. The pointer is only compared, and null matches only when no item is set.
    if (object == item_.get() || (!object && !item_))
        loadValues();
}

void PresetEditPropertyWindowController::cancelEdition()
{
    done(0);
}

void PresetEditPropertyWindowController::validateEdition()
{
    // Ends editing before the value is read, so that a field still being typed in has handed over
    // its text.
    brisa::WindowControl::forceEndEditing(this);
    applyValues();
    done(1);
}

} // namespace corvelle
