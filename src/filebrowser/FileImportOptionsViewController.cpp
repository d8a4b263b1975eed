/*
 * Ties a pane of controls to three import settings in the standard user defaults. A change in a
 * control is stored at once, and the note about a set key leads through userDefaultsDidSetKey to
 * reloadControls, so a setting changed elsewhere reaches the controls by the same path.
 * lastAllowedTypesCount_ links the two directions: each reload records it, and
 * controlTextDidChange compares it with the field while the user types.
 */
#include "filebrowser/FileImportOptionsViewController.h"

#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/WindowControl.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/TokenField.h"

#include "ui_FileImportOptionsView.h"

#include <QDialog>

namespace corvelle {

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

} // namespace

FileImportOptionsViewController::FileImportOptionsViewController(QObject* parent)
    : QObject(parent)
    , ui_(std::make_unique<Ui::FileImportOptionsView>())
    , view_(new QWidget)
{
    ui_->setupUi(view_);
    FormTexts::localize(view_);
    setUpControls();
}

FileImportOptionsViewController::~FileImportOptionsViewController()
{
    // No note may reach the controls while they go.
    userSettingsDidSyncKeySubscriber_.unsubscribe();
    // The view is made without a parent, so it is deleted here. If a parent it was given later has
    // deleted it already, the QPointer is null and the delete does nothing.
    delete view_;
}

QAbstractButton* FileImportOptionsViewController::unfoldFoldersRadioButton() const
{
    return ui_->unfoldFoldersRadioButton;
}

QAbstractButton* FileImportOptionsViewController::useRecursiveRadioButton() const
{
    return ui_->useRecursiveRadioButton;
}

TokenField* FileImportOptionsViewController::unfoldAllowedTypesField() const
{
    return ui_->unfoldAllowedTypesField;
}

QPushButton* FileImportOptionsViewController::continueButton() const
{
    return ui_->continueButton;
}

void FileImportOptionsViewController::setUpControls()
{
    QFont titleFont = ui_->titleLabel->font();
    titleFont.setBold(true);
    ui_->titleLabel->setFont(titleFont);
    QPalette notePalette = ui_->allowedTypesNote->palette();
    // A label draws its text in the WindowText role, so the placeholder colour is put there to
    // make the note look like a hint.
    notePalette.setColor(QPalette::WindowText, notePalette.color(QPalette::PlaceholderText));
    ui_->allowedTypesNote->setPalette(notePalette);
    ui_->unfoldAllowedTypesField->setPlaceholderText(localizedString(QStringLiteral("FileImportOptionsAllowedTypesPlaceholder")));

    using Controller = FileImportOptionsViewController;
    // clicked is not emitted by setChecked, so when reloadControls sets the buttons it does not
    // store the settings again and start a loop.
    connect(ui_->unfoldFoldersRadioButton, &QAbstractButton::clicked, this, &Controller::changeUnfoldFolders);
    connect(ui_->useRecursiveRadioButton, &QAbstractButton::clicked, this, &Controller::changeRecursiveUnfold);
    connect(ui_->unfoldAllowedTypesField, &TokenField::textEdited, this, &Controller::controlTextDidChange);
    connect(ui_->unfoldAllowedTypesField, &TokenField::editingFinished, this, &Controller::changeUnfoldAllowedTypes);
    connect(ui_->continueButton, &QPushButton::clicked, this, &Controller::continueSheetView);

    userSettingsDidSyncKeySubscriber_.subscribe(brisa::UserDefaults::didSetKeyNotification, &defaults(),
                                                [this](const brisa::Notification& note) { userDefaultsDidSetKey(note); });
    reloadControls();
}

void FileImportOptionsViewController::reloadControls()
{
    const bool unfold = defaults().value(Settings::useUnfoldFoldersImport());
    const bool recursive = defaults().value(Settings::useRecursiveUnfoldImport());
    const QStringList allowedTypes = defaults().value(Settings::unfoldImportAllowedTypes());
    // Recorded from the settings and not from the field, so it stands for what is stored while the
    // field's text moves on.
    lastAllowedTypesCount_ = int(allowedTypes.size());
    ui_->unfoldFoldersRadioButton->setChecked(unfold);
    ui_->useRecursiveRadioButton->setEnabled(unfold);
    // The stored choice stays visible while the button is disabled; turning unfolding off does not
    // clear it, and turning it on again brings it back into effect.
    ui_->useRecursiveRadioButton->setChecked(recursive);
    ui_->allowedTypesLabel->setEnabled(unfold);
    ui_->unfoldAllowedTypesField->setEnabled(unfold);
    // Types are shown as one text with commas between them: the list jpg, png becomes "jpg,png".
    ui_->unfoldAllowedTypesField->setText(allowedTypes.join(QLatin1Char(',')));
}

// The note comes for other keys too. Reloading for those would replace the text in the field for
// nothing, so only the three keys shown here count.
void FileImportOptionsViewController::userDefaultsDidSetKey(const brisa::Notification& note)
{
    const QString key = brisa::UserDefaults::editedKeyName(note);
    if (key == Settings::useUnfoldFoldersImport().name() || key == Settings::useRecursiveUnfoldImport().name()
        || key == Settings::unfoldImportAllowedTypes().name())
        reloadControls();
}

// Only stores the value. The dependent controls are enabled or disabled by reloadControls when the
// note about this key arrives.
void FileImportOptionsViewController::changeUnfoldFolders()
{
    defaults().set(Settings::useUnfoldFoldersImport(), ui_->unfoldFoldersRadioButton->isChecked());
}

void FileImportOptionsViewController::changeRecursiveUnfold()
{
    defaults().set(Settings::useRecursiveUnfoldImport(), ui_->useRecursiveRadioButton->isChecked());
}

void FileImportOptionsViewController::changeUnfoldAllowedTypes()
{
    defaults().set(Settings::unfoldImportAllowedTypes(), ui_->unfoldAllowedTypesField->tokens());
}

void FileImportOptionsViewController::controlTextDidChange()
{
    const std::optional<int> count = ui_->unfoldAllowedTypesField->countTokensInEditing();
    // With two types stored, typing on inside the second token keeps the count at 2 and stores
    // nothing yet; a third token makes it 3 and the list is stored. An edit that leaves the count
    // alone is stored on editingFinished. When the field gives no count, the tokens are stored
    // right away.
    if (count && *count == lastAllowedTypesCount_)
        return;
    changeUnfoldAllowedTypes();
}

void FileImportOptionsViewController::continueSheetView()
{
    // Null once the widget has been deleted from outside, for example together with a window that
    // had become its parent.
    if (!view_)
        return;
    if (!brisa::WindowControl::endEditing(view_))
        return;
    // The pane finds its sheet as the window it sits in, and takes it for one only if it is a
    // modal dialog with a parent. Placed in an ordinary window, Continue ends the editing and
    // closes nothing.
    const auto* sheet = qobject_cast<QDialog*>(view_->window());
    if (sheet && sheet->parentWidget() && sheet->windowModality() != Qt::NonModal)
        brisa::SheetPresenter::endSheet(view_, 1);
}

} // namespace corvelle
