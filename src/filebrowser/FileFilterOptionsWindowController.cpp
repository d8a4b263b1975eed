/*
 * Moves a filter between fileFilter_ and the controls of the sheet. setFileFilter stores a filter
 * that differs and reloadControls shows it; the user's edits then live in the controls alone until
 * validateSheet has readControls build a new filter from them. Cancelling drops those edits, but
 * not a reset, which goes through setFileFilter and changes fileFilter_ at once. The Touch Bar
 * buttons run the same cancelSheet and validateSheet as the buttons of the sheet.
 */
#include "filebrowser/FileFilterOptionsWindowController.h"

#include "platform/brisa/core/StringHelpers.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/SegmentedButtons.h"

#include "ui_FileFilterOptionsWindow.h"

#include <QButtonGroup>

namespace corvelle {

namespace {

using Filter = MetadataFileListFilter;
using StringConstraint = Filter::StringConstraint;

// Index 1 of the pop-up stands for matches and index 0 for every other kind, so a constraint of
// none also shows as 0.
void showConstraint(const StringConstraint& constraint, QLineEdit* field, QComboBox* popUp)
{
    field->setText(constraint.text());
    popUp->setCurrentIndex(constraint.kind() == StringConstraint::Case::matches ? 1 : 0);
}

// The way back from showConstraint. The text decides first: a blank one gives none, whatever the
// pop-up shows. With "IMG" in the field, index 0 gives contains("IMG") and index 1 gives
// matches("IMG").
StringConstraint readConstraint(const QLineEdit* field, const QComboBox* popUp)
{
    const std::optional<QString> text = brisa::nonBlank(field->text());
    if (!text)
        return StringConstraint::none();
    switch (popUp->currentIndex()) {
    case 0: return StringConstraint::contains(*text);
    case 1: return StringConstraint::matches(*text);
    // A combo box without a current item has index -1 and ends up here.
    default: return StringConstraint::none();
    }
}

} // namespace

FileFilterOptionsWindowController::FileFilterOptionsWindowController(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::FileFilterOptionsWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    for (QComboBox* popUp : {ui_->filenameMatchPopUp, ui_->tagValueMatchPopUp}) {
        // Whatever items the form brings are dropped, because showConstraint and readConstraint
        // count on exactly this order: the plain search at 0, the regular expression at 1.
        popUp->clear();
        popUp->addItem(localizedString(QStringLiteral("EditionFileFilterSearchValueTitle")));
        popUp->addItem(localizedString(QStringLiteral("EditionFileFilterUseRegexTitle")));
    }
    // The titles must follow the order of the constraint's cases, since a button's id is the
    // ordinal of its case. A title moved here without its case would make the button select
    // another constraint. The same goes for the three groups below.
    fileEdition_ = SegmentedButtons::make(ui_->fileEditionSegmentControl,
                                          {QStringLiteral("EditionFileFilterIgnoreFileEditionTitle"),
                                           QStringLiteral("EditionFileFilterEditedFileEditionTitle"),
                                           QStringLiteral("EditionFileFilterUneditedFileEditionTitle")});
    fileMedia_ = SegmentedButtons::make(ui_->fileMediaSegmentControl,
                                        {QStringLiteral("EditionFileFilterIgnoreFileMediaTitle"),
                                         QStringLiteral("EditionFileFilterFilesMediaTitle"),
                                         QStringLiteral("EditionFileFilterFoldersMediaTitle")});
    gpsEdition_ = SegmentedButtons::make(ui_->gpsEditionSegmentControl,
                                         {QStringLiteral("EditionFileFilterIgnoreGpsEditionTitle"),
                                          QStringLiteral("EditionFileFilterEditedGpsEditionTitle"),
                                          QStringLiteral("EditionFileFilterUneditedGpsEditionTitle")});
    gpsValue_ = SegmentedButtons::make(ui_->gpsValueSegmentControl,
                                       {QStringLiteral("EditionFileFilterIgnoreGpsValueTitle"),
                                        QStringLiteral("EditionFileFilterWithGpsValueTitle"),
                                        QStringLiteral("EditionFileFilterWithoutGpsValueTitle")});
    connect(ui_->resetButton, &QAbstractButton::clicked, this, &FileFilterOptionsWindowController::resetFilter);
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &FileFilterOptionsWindowController::cancelSheet);
    connect(ui_->validateButton, &QAbstractButton::clicked, this, &FileFilterOptionsWindowController::validateSheet);
    dynamicTouchBar_.addItemSet({}).addSheetButtons(
        this, localizedString(QStringLiteral("EditorPanelCancelTouchButton")), [this] { cancelSheet(); },
        localizedString(QStringLiteral("EditorPanelApplyTouchButton")), [this] { validateSheet(); });
    // Has to come after the button groups are made, as it selects a button in each. The call is
    // needed because setFileFilter returns early for a filter equal to the initial one and would
    // leave the controls as the form made them.
    reloadControls();
}

// Defaulted here and not in the header, where Ui::FileFilterOptionsWindow is only declared: the
// unique_ptr needs the complete type to delete it.
FileFilterOptionsWindowController::~FileFilterOptionsWindowController() = default;

QLineEdit* FileFilterOptionsWindowController::filenameTextField() const
{
    return ui_->filenameTextField;
}

QComboBox* FileFilterOptionsWindowController::filenameMatchPopUp() const
{
    return ui_->filenameMatchPopUp;
}

QAbstractButton* FileFilterOptionsWindowController::resetButton() const
{
    return ui_->resetButton;
}

QAbstractButton* FileFilterOptionsWindowController::cancelButton() const
{
    return ui_->cancelButton;
}

QAbstractButton* FileFilterOptionsWindowController::validateButton() const
{
    return ui_->validateButton;
}

void FileFilterOptionsWindowController::setFileFilter(const MetadataFileListFilter& filter)
{
    if (filter == fileFilter_)
        return;
    fileFilter_ = filter;
    reloadControls();
}

// Overwrites the controls with fileFilter_, so edits that readControls has not taken over are
// lost.
void FileFilterOptionsWindowController::reloadControls()
{
    dynamicTouchBar_.reloadDisplayedItems();
    showConstraint(fileFilter_.filenameConstraint, ui_->filenameTextField, ui_->filenameMatchPopUp);
    showConstraint(fileFilter_.tagValueConstraint, ui_->tagValueTextField, ui_->tagValueMatchPopUp);
    SegmentedButtons::selectCase(fileEdition_, fileFilter_.fileEditionConstraint);
    SegmentedButtons::selectCase(fileMedia_, fileFilter_.fileMediaConstraint);
    SegmentedButtons::selectCase(gpsEdition_, fileFilter_.gpsEditionConstraint);
    SegmentedButtons::selectCase(gpsValue_, fileFilter_.gpsValueConstraint);
}

void FileFilterOptionsWindowController::readControls()
{
    // A fresh filter is filled and then replaces the old one whole. A constraint added to the
    // filter type therefore needs a line here and one in reloadControls, or it falls back to its
    // default when the sheet is applied.
    Filter filter;
    filter.filenameConstraint = readConstraint(ui_->filenameTextField, ui_->filenameMatchPopUp);
    filter.tagValueConstraint = readConstraint(ui_->tagValueTextField, ui_->tagValueMatchPopUp);
    filter.fileEditionConstraint = SegmentedButtons::selectedCase<Filter::FileEditionConstraint>(fileEdition_);
    filter.fileMediaConstraint = SegmentedButtons::selectedCase<Filter::FileMediaConstraint>(fileMedia_);
    filter.gpsEditionConstraint = SegmentedButtons::selectedCase<Filter::GpsEditionConstraint>(gpsEdition_);
    filter.gpsValueConstraint = SegmentedButtons::selectedCase<Filter::GpsValueConstraint>(gpsValue_);
    fileFilter_ = filter;
}

void FileFilterOptionsWindowController::resetFilter()
{
    setFileFilter(Filter());
}

void FileFilterOptionsWindowController::cancelSheet()
{
    // done() hides the dialog, so a second call, say from the Touch Bar after the button, finds it
    // hidden and does not end it twice.
    if (isVisible())
        done(QDialog::Rejected);
}

void FileFilterOptionsWindowController::validateSheet()
{
    // Returns before the controls are read, so a sheet that has already ended keeps the filter it
    // ended with.
    if (!isVisible())
        return;
    // Must precede done(), which emits the finished signal: a handler that asks for fileFilter()
    // there has to get the new filter.
    readControls();
    done(QDialog::Accepted);
}

} // namespace corvelle
