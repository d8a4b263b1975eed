/*
 * Builds the form of an editor that adds no value handling to its base class: the widgets are
 * created, their texts localized, and the shared setup is run.
 */
#include "editkit/NotWritableEditionViewController.h"

#include "widgets/FormTexts.h"

#include "ui_NoWritableEditionView.h"

namespace corvelle {

NotWritableEditionViewController::NotWritableEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::NoWritableEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

NotWritableEditionViewController::~NotWritableEditionViewController() = default;

} // namespace corvelle
