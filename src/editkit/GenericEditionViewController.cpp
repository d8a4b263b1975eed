/*
 * Keeps the state common to the editors: a changed flag, the last reported problems and the host's
 * handler. An edit reaches the host through markValueChanged(), and a load clears the flag again
 * through resetValue().
 */
#include "editkit/GenericEditionViewController.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

GenericEditionViewController::GenericEditionViewController(QWidget* parent)
    : QWidget(parent)
{
}

GenericEditionViewController::~GenericEditionViewController() = default;

void GenericEditionViewController::setUpEditor()
{
    // Virtual calls made while a base is being constructed do not reach the derived class, so the
    // editor's own constructor has to call this method.
    setupViews();
    startObserving();
}

void GenericEditionViewController::resetValue()
{
    setHasValueChanges(false);
}

void GenericEditionViewController::setHasValueChanges(bool changed)
{
    if (hasValueChanges_ == changed)
        return;
    hasValueChanges_ = changed;
    // Stored before the handler runs, so a following updateEntryProblem() does not report the same
    // problems twice.
    reportedProblems_ = problems();
    changesHandler_();
}

void GenericEditionViewController::updateEntryProblem()
{
    Problems now = problems();
    if (now == reportedProblems_)
        return;
    reportedProblems_ = std::move(now);
    changesHandler_();
}

void GenericEditionViewController::setChangesHandler(std::function<void()> handler)
{
    // Calling an empty std::function throws, so an empty handler becomes one that does nothing.
    changesHandler_ = handler ? std::move(handler) : [] {};
}

void GenericEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>&)
{
    resetValue();
}

void GenericEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>&)
{
    resetValue();
}

void GenericEditionViewController::setVerticalLayout(bool)
{
}

void GenericEditionViewController::markValueChanged()
{
    setHasValueChanges(true);
}

void GenericEditionViewController::validateHostEdition()
{
    Q_EMIT validateEditionRequested();
}

std::optional<halvex::UseCustomValueSettings> GenericEditionViewController::customValue(const PresetEditionRowValue& row)
{
    return row.edition.customValueSettings();
}

} // namespace corvelle
