/*
 * Creates and localizes the form, then runs the shared setup; loading and reading values are left
 * entirely to the base class.
 */
#include "editkit/UnknownEditionViewController.h"

#include "widgets/FormTexts.h"

#include "ui_UnknownEditionView.h"

namespace corvelle {

UnknownEditionViewController::UnknownEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::UnknownEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

UnknownEditionViewController::~UnknownEditionViewController() = default;

} // namespace corvelle
