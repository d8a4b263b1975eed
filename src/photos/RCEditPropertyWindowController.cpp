#include "photos/RCEditPropertyWindowController.h"

#include "engine/halvex/libraries/PhotosRemoteProfileSignals.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvelle {

RCEditPropertyWindowController::RCEditPropertyWindowController(QWidget* parent) : QDialog(parent)
{
}

RCEditPropertyWindowController::~RCEditPropertyWindowController()
{
    disconnect(&halvex::PhotosRemoteProfileSignals::shared(), nullptr, this, nullptr);
}

void RCEditPropertyWindowController::windowDidLoad(QWidget* content)
{
    setObjectName(nibName());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(content, 1);
    auto* buttons = new QDialogButtonBox(this);
    validateButton_ = buttons->addButton(localizedString(QStringLiteral("RemoteEditSaveAction")), QDialogButtonBox::AcceptRole);
    validateButton_->setObjectName(QStringLiteral("validateButton"));
    validateButton_->setDefault(true);
    cancelButton_ = buttons->addButton(localizedString(QStringLiteral("RemoteEditCancelAction")), QDialogButtonBox::RejectRole);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &RCEditPropertyWindowController::validateEdition);
    connect(buttons, &QDialogButtonBox::rejected, this, &RCEditPropertyWindowController::cancelEdition);
    FormTexts::localize(this);

    setupViews();
    setupTouchBar();
    connect(&halvex::PhotosRemoteProfileSignals::shared(), &halvex::PhotosRemoteProfileSignals::infoChanged, this, &RCEditPropertyWindowController::profileDidChange);
    connect(&halvex::PhotosRemoteProfileSignals::shared(), &halvex::PhotosRemoteProfileSignals::valuesChanged, this, &RCEditPropertyWindowController::profileDidChange);
    loadValue();
    updateInterface();
}

void RCEditPropertyWindowController::setupTouchBar()
{
    touchBar_.addItemSet([] { return true; })
        .addTrailingSheetButtons(this, localizedString(QStringLiteral("RemoteEditCancelAction")), [this] { cancelEdition(); },
                                 localizedString(QStringLiteral("RemoteEditSaveAction")), [this] { validateEdition(); });
}

void RCEditPropertyWindowController::setProfile(const halvex::PhotosRemoteProfilePtr& profile)
{
    profile_ = profile;
    reload();
}

void RCEditPropertyWindowController::cancelEdition()
{
    done(QDialog::Rejected);
}

void RCEditPropertyWindowController::validateEdition()
{
    // The field being typed in commits its text first.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // A text typed that cannot be read is never saved as another value: the sheet stays open.
    if (entryProblem()) {
        updateInterface();
        return;
    }
    saveValue();
    done(QDialog::Accepted);
}

void RCEditPropertyWindowController::updateInterface()
{
    if (cancelButton_)
        cancelButton_->setEnabled(true);
    if (validateButton_)
        validateButton_->setEnabled(!entryProblem());
    touchBar_.reloadDisplayedItems();
}

void RCEditPropertyWindowController::reload()
{
    loadValue();
    updateInterface();
}

void RCEditPropertyWindowController::profileDidChange(const halvex::PhotosRemoteProfile* profile)
{
    if (profile == profile_.get())
        loadValue();
}

} // namespace corvelle
