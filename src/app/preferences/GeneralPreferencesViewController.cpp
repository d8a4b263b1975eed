/*
 * Each pop-up is filled with the cases of an enum, and a choice made in it is written to the user
 * defaults. No slot here touches a control: the write comes back as a note through
 * settingDidChange, which picks the matching reload method, and that method reads the stored value
 * again. The constructor has to build the view first, since every other method reaches the
 * controls through ui_.
 */
#include "app/preferences/GeneralPreferencesViewController.h"

#include "photos/PhotosSettings.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "widgets/TextLocalizer.h"

#include "ui_GeneralPreferencesView.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace corvelle {

GeneralPreferencesViewController::GeneralPreferencesViewController()
    : PreferencesPane(QStringLiteral("General"))
{
    // ui_ is null until this call, so it comes before any line that uses a control.
    buildView(ui_);
    setCaseList<NotificationGeneralUserChoice>(ui_->notificationPopUpButton);
    setCaseList<DateStyleGeneralUserChoice>(ui_->dateStylePopUpButton);
    setCaseList<TimeStyleGeneralUserChoice>(ui_->timeStylePopUpButton);
    setCaseList<GPSFormatGeneralUserChoice>(ui_->gpsFormatPopUpButton);
    setCaseList<PresetGroupsGeneralUserChoice>(ui_->presetGroupsPopUpButton);

    // QComboBox emits activated only when the user picks an item, not when code selects one. The
    // reload methods can therefore set a box without causing another write.
    connect(ui_->notificationPopUpButton, &QComboBox::activated, this, &GeneralPreferencesViewController::changeNotification);
    connect(ui_->dateStylePopUpButton, &QComboBox::activated, this, &GeneralPreferencesViewController::changeDateStyle);
    connect(ui_->timeStylePopUpButton, &QComboBox::activated, this, &GeneralPreferencesViewController::changeTimeStyle);
    connect(ui_->gpsFormatPopUpButton, &QComboBox::activated, this, &GeneralPreferencesViewController::changeGPSFormat);
    connect(ui_->presetGroupsPopUpButton, &QComboBox::activated, this, &GeneralPreferencesViewController::changePresetGroup);
    connect(ui_->restoreNotificationButton, &QPushButton::clicked, this, &GeneralPreferencesViewController::restoreNotification);
    connect(ui_->restoreDateTimeStyleButton, &QPushButton::clicked, this, &GeneralPreferencesViewController::restoreDateTimeStyle);
    connect(ui_->restoreGPSFormatButton, &QPushButton::clicked, this, &GeneralPreferencesViewController::restoreGPSFormat);
    connect(ui_->restorePresetGroupButton, &QPushButton::clicked, this, &GeneralPreferencesViewController::restorePresetGroup);
    connect(ui_->restoreMapDisplayFilenameButton, &QPushButton::clicked, this,
            &GeneralPreferencesViewController::restoreMapDisplayFilename);
    connect(ui_->restoreMapDisplayOtherItemsButton, &QPushButton::clicked, this,
            &GeneralPreferencesViewController::restoreMapDisplayOtherItems);
    connect(ui_->choosePhotoLibraryButton, &QPushButton::clicked, this, &GeneralPreferencesViewController::choosePhotoLibrary);

    buildTouchBar();
    // Notes only tell of writes made from now on. Values stored earlier cause none, so each
    // control is filled once by the direct reload calls that follow.
    subscribeToSettings();

    reloadNotification();
    reloadDateStyle();
    reloadTimeStyle();
    reloadGPSFormat();
    reloadPresetGroups();
    reloadPhotoLibrary();
}

// Defined here rather than in the header because unique_ptr needs the complete form class to
// delete it, and the header only declares that class. The form object merely points at the
// widgets; the base class deletes those with the view.
GeneralPreferencesViewController::~GeneralPreferencesViewController() = default;

void GeneralPreferencesViewController::changeNotification()
{
    // The last argument counts only when the box has no case selected; allNotifications is then
    // stored, the same value that restoreNotification writes.
    storeSelection(ui_->notificationPopUpButton, Settings::generalUserChoiceNotification(),
                   NotificationGeneralUserChoice::allNotifications);
}

void GeneralPreferencesViewController::changeDateStyle()
{
    storeSelection(ui_->dateStylePopUpButton, Settings::generalUserChoiceDateStyle(), DateStyleGeneralUserChoice::medium);
}

void GeneralPreferencesViewController::changeTimeStyle()
{
    storeSelection(ui_->timeStylePopUpButton, Settings::generalUserChoiceTimeStyle(), TimeStyleGeneralUserChoice::medium);
}

void GeneralPreferencesViewController::changeGPSFormat()
{
    // The fallback comes from a function rather than a fixed case. restoreGPSFormat calls the same
    // one, so both paths agree on the default.
    storeSelection(ui_->gpsFormatPopUpButton, Settings::generalUserChoiceGPSFormat(), defaultGPSFormat());
}

void GeneralPreferencesViewController::changePresetGroup()
{
    storeSelection(ui_->presetGroupsPopUpButton, Settings::generalUserChoicePresetGroups(),
                   PresetGroupsGeneralUserChoice::showGroups);
}

void GeneralPreferencesViewController::restoreNotification()
{
    defaults().set(Settings::generalUserChoiceNotification(), NotificationGeneralUserChoice::allNotifications);
}

void GeneralPreferencesViewController::restoreDateTimeStyle()
{
    // These are two separate writes under two keys, so the date and the time box are reloaded
    // independently, each by its own branch in settingDidChange.
    defaults().set(Settings::generalUserChoiceDateStyle(), DateStyleGeneralUserChoice::medium);
    defaults().set(Settings::generalUserChoiceTimeStyle(), TimeStyleGeneralUserChoice::medium);
}

void GeneralPreferencesViewController::restoreGPSFormat()
{
    defaults().set(Settings::generalUserChoiceGPSFormat(), defaultGPSFormat());
}

void GeneralPreferencesViewController::restorePresetGroup()
{
    defaults().set(Settings::generalUserChoicePresetGroups(), PresetGroupsGeneralUserChoice::showGroups);
}

void GeneralPreferencesViewController::restoreMapDisplayFilename()
{
    // This pane has no control that shows the choice, which is why settingDidChange has no branch
    // for its key. The same holds for restoreMapDisplayOtherItems.
    defaults().set(Settings::mapDisplayFilenameUserChoice(), MapDisplayFilenameUserChoice::hide);
}

void GeneralPreferencesViewController::restoreMapDisplayOtherItems()
{
    defaults().set(Settings::mapDisplayOtherItemsUserChoice(), MapDisplayOtherItemsUserChoice::hide);
}

void GeneralPreferencesViewController::settingDidChange(const QString& keyName)
{
    // Writes from other panes and from elsewhere arrive here too. Keys are told apart by name, and
    // a name without a branch is ignored. A new control needs a branch here as well as a first
    // reload in the constructor, or it will not follow its setting.
    if (keyName == Settings::generalUserChoiceNotification().name())
        reloadNotification();
    else if (keyName == Settings::generalUserChoiceDateStyle().name())
        reloadDateStyle();
    else if (keyName == Settings::generalUserChoiceTimeStyle().name())
        reloadTimeStyle();
    else if (keyName == Settings::generalUserChoiceGPSFormat().name())
        reloadGPSFormat();
    else if (keyName == Settings::generalUserChoicePresetGroups().name())
        reloadPresetGroups();
    else if (keyName == Settings::photoLibraryFolder().name())
        reloadPhotoLibrary();
}

void GeneralPreferencesViewController::reloadNotification()
{
    showSetting(ui_->notificationPopUpButton, Settings::generalUserChoiceNotification());
}

void GeneralPreferencesViewController::reloadDateStyle()
{
    showSetting(ui_->dateStylePopUpButton, Settings::generalUserChoiceDateStyle());
}

void GeneralPreferencesViewController::reloadTimeStyle()
{
    showSetting(ui_->timeStylePopUpButton, Settings::generalUserChoiceTimeStyle());
}

void GeneralPreferencesViewController::reloadGPSFormat()
{
    showSetting(ui_->gpsFormatPopUpButton, Settings::generalUserChoiceGPSFormat());
}

void GeneralPreferencesViewController::reloadPresetGroups()
{
    showSetting(ui_->presetGroupsPopUpButton, Settings::generalUserChoicePresetGroups());
}

void GeneralPreferencesViewController::reloadPhotoLibrary()
{
    // Native separators are for display only and the stored path keeps its form: on Windows,
    // C:/Photos is shown as C:\Photos. The tool tip repeats the whole text, so a path too long for
    // the field can still be read. An empty setting leaves both empty.
    const QString folder = defaults().value(Settings::photoLibraryFolder());
    ui_->photoLibraryField->setText(QDir::toNativeSeparators(folder));
    ui_->photoLibraryField->setToolTip(ui_->photoLibraryField->text());
}

void GeneralPreferencesViewController::choosePhotoLibrary()
{
    // The dialog opens at the folder stored now; with an empty path QFileDialog starts in the
    // current working directory.
    auto* panel = new QFileDialog(view(), localizedString(QStringLiteral("GeneralPreferencesPhotoLibraryPanelTitle")),
                                  defaults().value(Settings::photoLibraryFolder()));
    panel->setObjectName(QStringLiteral("photoLibraryPanel"));
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    // The answer arrives later through a callback, when the pane may already be gone. QPointer
    // turns null once the pane is destroyed, and the callback tests it before writing.
    QPointer<GeneralPreferencesViewController> pane = this;
    brisa::SheetPresenter::presentSheet(view(), panel, [pane, panel](int returnCode) {
        // A cancelled sheet gives an empty list, so the stored folder stays as it was and first()
        // is never called on an empty list. After acceptance only the setting is written; the
        // field follows through reloadPhotoLibrary.
        const QStringList chosen = returnCode == QDialog::Accepted ? panel->selectedFiles() : QStringList();
        if (pane && !chosen.isEmpty())
            pane->defaults().set(Settings::photoLibraryFolder(), chosen.first());
    });
}

} // namespace corvelle
