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
    reportedProblem_ = entryProblem();
    changesHandler_();
}

void GenericEditionViewController::updateEntryProblem()
{
    std::optional<QString> problem = entryProblem();
    if (problem == reportedProblem_)
        return;
    reportedProblem_ = std::move(problem);
    changesHandler_();
}

void GenericEditionViewController::setChangesHandler(std::function<void()> handler)
{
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
