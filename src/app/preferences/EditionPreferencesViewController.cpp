/*
 * Ties the lists and the text field of one preferences pane to their settings. A choice by the
 * user is stored, and settingDidChange() reloads the control that shows the changed key, so a
 * restored default or a change from elsewhere reaches the control by the same path. The QuickTime
 * levels and the XMP toolkit text are also held by engine objects, so their handlers pass the
 * value on after storing it. The other settings are only stored.
 */
#include "app/preferences/EditionPreferencesViewController.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/ostrak/ETSettings.h"

#include "ui_EditionPreferencesView.h"

namespace corvelle {

EditionPreferencesViewController::EditionPreferencesViewController()
    : PreferencesPane(QStringLiteral("Edition"))
{
    buildView(ui_);
    // Each list is filled from the enum type that its setting is stored as, so the type here and
    // the one used in the change and restore methods have to be changed together.
    setCaseList<CorrectionsEditionUserChoice>(ui_->correctionPopUpButton);
    setCaseList<ErrorAlertEditionUserChoice>(ui_->errorAlertPopUpButton);
    setCaseList<ErrorsBehaviorEditionUserChoice>(ui_->errorSupportPopUpButton);
    setCaseList<FileModifyDateUpdateUserChoice>(ui_->fileModifyDatePopUpButton);
    setCaseList<halvex::IPTCDigestUpdate>(ui_->iptcDigestPopUpButton);
    setCaseList<IPTCCharSetEditionUserChoice>(ui_->iptcCharSetPopUpButton);
    // One item per engine level. Blocks above 0 are all written, the higher first; a block at 0
    // only when no block above 0 can hold the tag.
    for (QComboBox* box : {ui_->quickTimeKeysPopUpButton, ui_->quickTimeItemListPopUpButton,
                           ui_->quickTimeUserDataPopUpButton}) {
        // For example, with keys at 2, the item list at 1 and user data at 0, a tag is written to
        // the keys first and to the item list as well, but to user data only when neither of those
        // two can hold it.
        setTaggedItems(box, {{"EditionPreferencesQuickTimeLevelPreferred", 2},
                             {"EditionPreferencesQuickTimeLevelAlso", 1},
                             {"EditionPreferencesQuickTimeLevelIfNeeded", 0}});
    }
    ui_->xmpToolkitTextField->setText(QString());
    showAsNote(ui_->quickTimeNote);

    using Pane = EditionPreferencesViewController;
    // QComboBox sends activated only when the user picks an item, not when code selects one, so
    // the reload methods can set a list without storing its value again.
    connect(ui_->correctionPopUpButton, &QComboBox::activated, this, &Pane::changeCorrections);
    connect(ui_->errorAlertPopUpButton, &QComboBox::activated, this, &Pane::changeErrorAlert);
    connect(ui_->errorSupportPopUpButton, &QComboBox::activated, this, &Pane::changeErrorSupport);
    connect(ui_->fileModifyDatePopUpButton, &QComboBox::activated, this, &Pane::changeFileModifyDateUpdate);
    connect(ui_->iptcDigestPopUpButton, &QComboBox::activated, this, &Pane::changeIPTCDigest);
    connect(ui_->iptcCharSetPopUpButton, &QComboBox::activated, this, &Pane::changeIPTCCharSet);
    connect(ui_->quickTimeKeysPopUpButton, &QComboBox::activated, this, &Pane::changeQuickTimeKeysLevels);
    connect(ui_->quickTimeItemListPopUpButton, &QComboBox::activated, this, &Pane::changeQuickTimeItemListLevels);
    connect(ui_->quickTimeUserDataPopUpButton, &QComboBox::activated, this, &Pane::changeQuickTimeUserDataLevels);
    // Sent on Return or when the field is left, so a half-typed text is not stored at each key.
    connect(ui_->xmpToolkitTextField, &QLineEdit::editingFinished, this, &Pane::changeXMPToolkitValue);
    connect(ui_->restoreCorrectionsButton, &QPushButton::clicked, this, &Pane::restoreCorrections);
    connect(ui_->restoreErrorAlertButton, &QPushButton::clicked, this, &Pane::restoreErrorAlert);
    connect(ui_->restoreErrorSupportButton, &QPushButton::clicked, this, &Pane::restoreErrorSupport);
    connect(ui_->restoreFileModifyDateUpdateButton, &QPushButton::clicked, this, &Pane::restoreFileModifyDateUpdate);
    connect(ui_->restoreIPTCDigestButton, &QPushButton::clicked, this, &Pane::restoreIPTCDigest);
    connect(ui_->restoreIPTCCharSetButton, &QPushButton::clicked, this, &Pane::restoreIPTCCharSet);
    connect(ui_->restoreQuickTimeLocationButton, &QPushButton::clicked, this, &Pane::restoreQuickTimeLocation);
    connect(ui_->restoreXMPToolkitValueButton, &QPushButton::clicked, this, &Pane::restoreXMPToolkitValue);

    buildTouchBar();
    subscribeToSettings();

    // The first fill of the controls; from here on settingDidChange() reloads them one setting at
    // a time.
    reloadCorrections();
    reloadErrorAlert();
    reloadErrorSupport();
    reloadFileModifyDate();
    reloadIPTCDigest();
    reloadIPTCCharSet();
    reloadQuickTimeLevels();
    reloadXMPToolkit();
}

// The Ui class is complete only in this file, and its deletion needs the complete type.
EditionPreferencesViewController::~EditionPreferencesViewController() = default;

void EditionPreferencesViewController::changeCorrections()
{
    // The last argument is the case that restoreCorrections() stores. The same holds for the five
    // other enum settings, so a new default has to be entered in both the change and the restore
    // method.
    storeSelection(ui_->correctionPopUpButton, Settings::editionUserChoiceCorrections(),
                   CorrectionsEditionUserChoice::fixInvalidOffsets);
}

void EditionPreferencesViewController::changeErrorAlert()
{
    storeSelection(ui_->errorAlertPopUpButton, Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::ignore);
}

void EditionPreferencesViewController::changeErrorSupport()
{
    storeSelection(ui_->errorSupportPopUpButton, Settings::editionUserChoiceErrorsBehavior(),
                   ErrorsBehaviorEditionUserChoice::ignore);
}

void EditionPreferencesViewController::changeFileModifyDateUpdate()
{
    storeSelection(ui_->fileModifyDatePopUpButton, Settings::editionFileModifyDateUpdate(),
                   FileModifyDateUpdateUserChoice::updateManually);
}

void EditionPreferencesViewController::changeIPTCCharSet()
{
    storeSelection(ui_->iptcCharSetPopUpButton, Settings::editionUserChoiceIPTCCharSet(), IPTCCharSetEditionUserChoice::utf8);
}

void EditionPreferencesViewController::changeIPTCDigest()
{
    storeSelection(ui_->iptcDigestPopUpButton, Settings::editionUserChoiceIPTCDigest(),
                   halvex::IPTCDigestUpdate::updateIfExists);
}

// Like the other enum settings, this one names its default as a case, while the QuickTime levels
// take theirs from their keys. The list is not set here; it follows through settingDidChange().
void EditionPreferencesViewController::restoreCorrections()
{
    defaults().set(Settings::editionUserChoiceCorrections(), CorrectionsEditionUserChoice::fixInvalidOffsets);
}

void EditionPreferencesViewController::restoreErrorAlert()
{
    defaults().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::ignore);
}

void EditionPreferencesViewController::restoreErrorSupport()
{
    defaults().set(Settings::editionUserChoiceErrorsBehavior(), ErrorsBehaviorEditionUserChoice::ignore);
}

void EditionPreferencesViewController::restoreFileModifyDateUpdate()
{
    defaults().set(Settings::editionFileModifyDateUpdate(), FileModifyDateUpdateUserChoice::updateManually);
}

void EditionPreferencesViewController::restoreIPTCCharSet()
{
    defaults().set(Settings::editionUserChoiceIPTCCharSet(), IPTCCharSetEditionUserChoice::utf8);
}

void EditionPreferencesViewController::restoreIPTCDigest()
{
    defaults().set(Settings::editionUserChoiceIPTCDigest(), halvex::IPTCDigestUpdate::updateIfExists);
}

void EditionPreferencesViewController::changeQuickTimeKeysLevels()
{
    // The tag is the level itself, so picking the first item stores 2 and picking the last stores
    // 0. It has to be stored before the sync, which reads the settings and not the lists.
    defaults().set(Settings::userQuickTimeKeysLevel(), selectedTag(ui_->quickTimeKeysPopUpButton));
    syncQuickTimeSettings();
}

void EditionPreferencesViewController::changeQuickTimeItemListLevels()
{
    defaults().set(Settings::userQuickTimeItemListLevel(), selectedTag(ui_->quickTimeItemListPopUpButton));
    syncQuickTimeSettings();
}

void EditionPreferencesViewController::changeQuickTimeUserDataLevels()
{
    defaults().set(Settings::userQuickTimeUserDataLevel(), selectedTag(ui_->quickTimeUserDataPopUpButton));
    syncQuickTimeSettings();
}

// Copies all three levels whichever one changed, so the engine ends up with the set of levels that
// the settings hold. Call it after the new value is stored, or the engine gets the earlier one.
void EditionPreferencesViewController::syncQuickTimeSettings()
{
    ostrak::ETSettings& engine = ostrak::ETSettings::shared();
    engine.setQuickTimeKeysLevel(defaults().value(Settings::userQuickTimeKeysLevel()));
    engine.setQuickTimeItemListLevel(defaults().value(Settings::userQuickTimeItemListLevel()));
    engine.setQuickTimeUserDataLevel(defaults().value(Settings::userQuickTimeUserDataLevel()));
}

void EditionPreferencesViewController::restoreQuickTimeLocation()
{
    // The engine is told once, after the loop, so it is not given a mix of defaults and earlier
    // levels. The list holds addresses, which works because the key functions return references
    // and not temporary keys.
    for (const Settings::IntKey* key : {&Settings::userQuickTimeUserDataLevel(), &Settings::userQuickTimeKeysLevel(),
                                        &Settings::userQuickTimeItemListLevel()})
        defaults().set(*key, key->defaultValue());
    syncQuickTimeSettings();
}

void EditionPreferencesViewController::changeXMPToolkitValue()
{
    // Taken once, before storing, because the change can reload the field; the setting and the kit
    // thus get the same text.
    const QString toolkit = ui_->xmpToolkitTextField->text();
    defaults().set(Settings::editionUserChoiceXMPToolkit(), toolkit);
    halvex::KitSettings::shared().setXmpToolkit(toolkit);
}

void EditionPreferencesViewController::restoreXMPToolkitValue()
{
    defaults().set(Settings::editionUserChoiceXMPToolkit(), QString());
    // The kit holds its own copy of the text, so clearing the setting alone would leave the
    // earlier text in use there.
    halvex::KitSettings::shared().setXmpToolkit(QString());
}

// Only reloads controls: it stores nothing and does not call the engine, so a reload cannot set
// off another change. A key that none of the tests match is ignored.
void EditionPreferencesViewController::settingDidChange(const QString& keyName)
{
    if (keyName == Settings::editionUserChoiceCorrections().name())
        reloadCorrections();
    else if (keyName == Settings::editionUserChoiceErrorAlert().name())
        reloadErrorAlert();
    else if (keyName == Settings::editionFileModifyDateUpdate().name())
        reloadFileModifyDate();
    else if (keyName == Settings::editionUserChoiceErrorsBehavior().name())
        reloadErrorSupport();
    else if (keyName == Settings::editionUserChoiceIPTCCharSet().name())
        reloadIPTCCharSet();
    else if (keyName == Settings::editionUserChoiceIPTCDigest().name())
        reloadIPTCDigest();
    else if (keyName == Settings::userQuickTimeKeysLevel().name() || keyName == Settings::userQuickTimeItemListLevel().name()
             || keyName == Settings::userQuickTimeUserDataLevel().name())
        reloadQuickTimeLevels();
    else if (keyName == Settings::editionUserChoiceXMPToolkit().name())
        reloadXMPToolkit();
}

// This and the five reloads after it read the value from the settings each time, so they can be
// called at any moment and in any order once the lists are filled.
void EditionPreferencesViewController::reloadCorrections()
{
    showSetting(ui_->correctionPopUpButton, Settings::editionUserChoiceCorrections());
}

void EditionPreferencesViewController::reloadErrorAlert()
{
    showSetting(ui_->errorAlertPopUpButton, Settings::editionUserChoiceErrorAlert());
}

void EditionPreferencesViewController::reloadErrorSupport()
{
    showSetting(ui_->errorSupportPopUpButton, Settings::editionUserChoiceErrorsBehavior());
}

void EditionPreferencesViewController::reloadFileModifyDate()
{
    showSetting(ui_->fileModifyDatePopUpButton, Settings::editionFileModifyDateUpdate());
}

void EditionPreferencesViewController::reloadIPTCDigest()
{
    showSetting(ui_->iptcDigestPopUpButton, Settings::editionUserChoiceIPTCDigest());
}

void EditionPreferencesViewController::reloadIPTCCharSet()
{
    showSetting(ui_->iptcCharSetPopUpButton, Settings::editionUserChoiceIPTCCharSet());
}

// One method serves the three level keys, so restoring the defaults can run it up to three times;
// it then just selects the items again. The match is by tag because the items stand in falling
// order: level 2 is at index 0 and level 0 at index 2.
void EditionPreferencesViewController::reloadQuickTimeLevels()
{
    selectItemWithTag(ui_->quickTimeKeysPopUpButton, defaults().value(Settings::userQuickTimeKeysLevel()));
    selectItemWithTag(ui_->quickTimeItemListPopUpButton, defaults().value(Settings::userQuickTimeItemListLevel()));
    selectItemWithTag(ui_->quickTimeUserDataPopUpButton, defaults().value(Settings::userQuickTimeUserDataLevel()));
}

void EditionPreferencesViewController::reloadXMPToolkit()
{
    // Replaces whatever the field holds, a text still being typed included. setText() does not
    // send editingFinished, so the reload does not come back as a change by the user.
    ui_->xmpToolkitTextField->setText(defaults().value(Settings::editionUserChoiceXMPToolkit()));
}

} // namespace corvelle
