/*
 * Fills the controls of one preferences pane and carries their changes to the settings, the
 * keychain and the engine's debugger. Changes of the debugging and idle-time settings come back
 * through settingDidChange(), which reloads the matching control, so a value set elsewhere shows
 * as well. The password takes an asynchronous path: each save or removal is counted in
 * pendingWrites_ and followed by a read, whose result refreshes the field and its note. The note
 * on debugging is drawn from the debugger's own state and not from the setting.
 */
#include "app/preferences/AdvancedPreferencesViewController.h"

#include "app/settings/AdvancedSettings.h"
#include "engine/halvex/kit/KitDebugger.h"
#include "engine/ostrak/ETSettings.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "platform/brisa/ui/UserKeychain.h"
#include "widgets/TextLocalizer.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/desktop/FileViewer.h"

#include "ui_AdvancedPreferencesView.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace corvelle {

// The password is looked up by this name, so a password stored under an earlier name would not be
// found after a change here.
const QString AdvancedPreferencesViewController::decodingPasswordKeychainName =
        QStringLiteral("Corvelle decoding password");

namespace {

// The items are found by these tags and not by their position in the list.
constexpr int debuggingOffTag = 0;
constexpr int debuggingOnTag = 1;

// The retire times offered, in seconds; the items' tags.
constexpr std::array<int, 6> offeredIdleSeconds = {10, 30, 60, 300, 900, 3600};

// The pane's saves, removals and reads all go through this one keychain, because showPassword()
// relies on their order.
brisa::UserKeychain& keychain()
{
    return brisa::UserKeychain::standard();
}

} // namespace

AdvancedPreferencesViewController::AdvancedPreferencesViewController()
    : PreferencesPane(QStringLiteral("Advanced"))
{
    // Makes the controls behind ui_, so it has to come before everything that uses them.
    buildView(ui_);
    // The setting takes the debugger's real state: it may have been started at launch, and a
    // setting left on from an earlier run does not mean it runs now.
    defaults().set(Settings::enableDebuggingMode(), halvex::KitDebugger::shared().isEnabled());
    ui_->passwordField->setText(QString());

    setTaggedItems(ui_->debuggingModePopButton, {{"AdvancedPreferencesDebuggingOff", debuggingOffTag},
                                                 {"AdvancedPreferencesDebuggingOn", debuggingOnTag}});
    // Each tag must also be in offeredIdleSeconds. reloadTagReaderIdleTime() takes a last item
    // whose tag is missing there for a leftover and removes it.
    setTaggedItems(ui_->tagReaderIdlePopUpButton, {{"AdvancedPreferencesTagReaderIdle10Seconds", 10},
                                                   {"AdvancedPreferencesTagReaderIdle30Seconds", 30},
                                                   {"AdvancedPreferencesTagReaderIdle1Minute", 60},
                                                   {"AdvancedPreferencesTagReaderIdle5Minutes", 300},
                                                   {"AdvancedPreferencesTagReaderIdle15Minutes", 900},
                                                   {"AdvancedPreferencesTagReaderIdle1Hour", 3600}});
    ui_->backupFolderPathControl->addAction(brisa::SymbolIcons::icon(QStringLiteral("folder")),
                                            QLineEdit::LeadingPosition);
    showAsNote(ui_->passwordNote);
    showAsNote(ui_->debuggingNote);
    showAsNote(ui_->backupFolderNote);
    showAsNote(ui_->tagReaderIdleNote);

    using Pane = AdvancedPreferencesViewController;
    // Return applies the field as it stands, an empty one too; leaving the field applies it only
    // when it was typed in, so that passing through the field never stores an empty password.
    connect(ui_->passwordField, &QLineEdit::returnPressed, this, &Pane::changePasswordValue);
    connect(ui_->passwordField, &QLineEdit::editingFinished, this, [this] {
        if (ui_->passwordField->isModified())
            changePasswordValue();
    });
    connect(ui_->restorePasswordValueButton, &QPushButton::clicked, this, &Pane::restorePasswordValue);
    connect(ui_->debuggingModePopButton, &QComboBox::activated, this, &Pane::changeDebuggingMode);
    connect(ui_->restoreDebuggingModeButton, &QPushButton::clicked, this, &Pane::restoreDebuggingMode);
    connect(ui_->openBackupFolderButton, &QPushButton::clicked, this, &Pane::openBackupFolder);
    connect(ui_->tagReaderIdlePopUpButton, &QComboBox::activated, this, &Pane::changeTagReaderIdleTime);
    connect(ui_->restoreTagReaderIdleButton, &QPushButton::clicked, this, &Pane::restoreTagReaderIdleTime);
    // The debugger and the backup folder can change elsewhere while the pane is away.
    view()->installEventFilter(this);

    buildTouchBar();
    subscribeToSettings();

    // The password field stays empty until the keychain answers; the controls below are filled at
    // once.
    reloadPassword();
    reloadDebuggingMode();
    reloadBackupFolder();
    reloadTagReaderIdleTime();
    showDebuggerState();
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
AdvancedPreferencesViewController::~AdvancedPreferencesViewController() = default;

// The event still goes to the base class, whose answer decides whether it is consumed.
bool AdvancedPreferencesViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == view()) {
        showDebuggerState();
        reloadBackupFolder();
    }
    return PreferencesPane::eventFilter(watched, event);
}

void AdvancedPreferencesViewController::settingDidChange(const QString& keyName)
{
    // This setting has two displays: the list shows the stored value, the note shows what the
    // debugger is doing.
    if (keyName == Settings::enableDebuggingMode().name()) {
        reloadDebuggingMode();
        showDebuggerState();
    } else if (keyName == Settings::tagReaderIdleSeconds().name()) {
        reloadTagReaderIdleTime();
    }
}

// Password

void AdvancedPreferencesViewController::reloadPassword()
{
    keychain().readAsync(decodingPasswordKeychainName, this,
                         [this](const brisa::KeychainResult& result) { showPassword(result); });
}

// For example, when a save is asked for before the pane's first read has answered, that read finds
// pendingWrites_ at 1 and is dropped. The save's answer brings the count back to 0 and starts a
// new read, which is shown.
void AdvancedPreferencesViewController::showPassword(const brisa::KeychainResult& result)
{
    // A read made before a write still running is stale; the read after that write follows.
    if (pendingWrites_ > 0)
        return;
    // No value means that no password was read, which is not the same as an empty one:
    // changePasswordValue() then saves even an empty text, and restorePasswordValue() does
    // nothing.
    lastSavedPassword_ = result.password;
    // A password being typed is the user's: it is kept until they apply or remove it.
    if (!ui_->passwordField->isModified())
        ui_->passwordField->setText(result.password.value_or(QString()));
    showKeychainOutcome(result);
}

void AdvancedPreferencesViewController::changePasswordValue()
{
    const QString password = ui_->passwordField->text();
    // QLineEdit sends editingFinished right after returnPressed. With the mark cleared here, that
    // second signal does not apply the text again, and the read after the save may fill the field.
    ui_->passwordField->setModified(false);
    if (lastSavedPassword_ == password)
        return;
    // Noted before the keychain answers, so that applying the same text again in the meantime
    // starts no second save. If the save fails, the read after it puts back what the keychain
    // really holds.
    lastSavedPassword_ = password;
    // The keychain runs its calls one at a time in order, so the last password applied is the
    // one it keeps, and the read after it shows that one.
    ++pendingWrites_;
    keychain().saveAsync(password, decodingPasswordKeychainName, this, [this](const brisa::KeychainResult& result) {
        // Lowered before the read is started, or showPassword() would count this finished save as
        // still running and drop the result.
        --pendingWrites_;
        // A success empties both texts, which ends the display of an earlier failure.
        lastWriteError_ = result.isError() ? result.errorText : QString();
        lastWriteDetail_ = result.isError() ? result.errorDetail : QString();
        reloadPassword();
    });
}

void AdvancedPreferencesViewController::restorePasswordValue()
{
    // lastSavedPassword_ stays set until the read after the removal, so the value seen here is the
    // last one known and not a promise that the item still exists.
    if (!lastSavedPassword_)
        return;
    // showPassword() leaves a field marked as typed in alone, so without this the removed password
    // could stay visible.
    ui_->passwordField->setModified(false);
    ++pendingWrites_;
    keychain().removeAsync(decodingPasswordKeychainName, this, [this](const brisa::KeychainResult& result) {
        --pendingWrites_;
        lastWriteError_ = result.isError() ? result.errorText : QString();
        lastWriteDetail_ = result.isError() ? result.errorDetail : QString();
        reloadPassword();
    });
}

void AdvancedPreferencesViewController::showKeychainOutcome(const brisa::KeychainResult& read)
{
    // A failed write outranks the read that follows it. After a failed save and a good read, the
    // note still names the save's error, until a later save or removal succeeds.
    const QString problem = !lastWriteError_.isEmpty() ? lastWriteError_ : read.isError() ? read.errorText : QString();
    // Chosen by the same tests as the text above, so that the hover text belongs to the failure
    // the note names.
    ui_->passwordNote->setToolTip(!lastWriteError_.isEmpty() ? lastWriteDetail_ : read.isError() ? read.errorDetail : QString());
    if (problem.isEmpty())
        ui_->passwordNote->setText(localizedString(QStringLiteral("AdvancedPreferencesPasswordNote")));
    else
        ui_->passwordNote->setText(localizedString(QStringLiteral("AdvancedPreferencesKeychainErrorNote"), {problem}));
}

// Debugging

void AdvancedPreferencesViewController::reloadDebuggingMode()
{
    const bool enabled = defaults().value(Settings::enableDebuggingMode());
    selectItemWithTag(ui_->debuggingModePopButton, enabled ? debuggingOnTag : debuggingOffTag);
}

// The note is redrawn after the debugger has been started or stopped, because a redraw caused by
// the setting's change alone could still show the state before it.
void AdvancedPreferencesViewController::changeDebuggingMode()
{
    // Read before anything else happens: the modifiers of the choice that sent this.
    const bool withLogFile = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    defaults().set(Settings::enableDebuggingMode(), selectedTag(ui_->debuggingModePopButton) == debuggingOnTag);
    // Read back from the settings, so that the debugger follows the value they hold and not the
    // item in the list.
    if (!defaults().value(Settings::enableDebuggingMode())) {
        halvex::KitDebugger::shared().stop();
        showDebuggerState();
    } else if (withLogFile) {
        askForLogFileAndStart();
    } else {
        startDebugger(std::nullopt);
    }
}

// The list goes back to its off item through settingDidChange(); only the debugger and its note
// need handling here.
void AdvancedPreferencesViewController::restoreDebuggingMode()
{
    defaults().set(Settings::enableDebuggingMode(), false);
    halvex::KitDebugger::shared().stop();
    showDebuggerState();
}

// The setting is already on when this runs, so cancelling the panel does not cancel debugging: the
// debugger then starts without a log file, as it does when the panel cannot be presented.
void AdvancedPreferencesViewController::askForLogFileAndStart()
{
    auto* panel = new QFileDialog(view(), localizedString(QStringLiteral("AdvancedPreferencesDebuggingLogPanelTitle")),
                                  QDir::homePath());
    panel->setObjectName(QStringLiteral("debuggingLogPanel"));
    FileDialogFolder::follow(panel, Settings::debuggingLogLastFolder());
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(localizedString(QStringLiteral("AdvancedPreferencesDebuggingLogFileType")));
    panel->setDefaultSuffix(QStringLiteral("txt"));
    panel->selectFile(QStringLiteral("log"));
    // The panel may answer after the pane is gone. The pointer is null by then, and nothing is
    // started.
    QPointer<AdvancedPreferencesViewController> pane = this;
    const bool presented = brisa::SheetPresenter::presentSheet(view(), panel, [pane, panel](int returnCode) {
        const QStringList chosen = returnCode == QDialog::Accepted ? panel->selectedFiles() : QStringList();
        if (pane)
            pane->startDebugger(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.first()));
    });
    if (!presented)
        startDebugger(std::nullopt);
}

void AdvancedPreferencesViewController::startDebugger(const std::optional<QString>& logFile)
{
    // Kept for the note: when the log file could not be opened, the debugger reports an empty
    // path, and only this member still knows which file was asked for.
    requestedLogFile_ = logFile.value_or(QString());
    halvex::KitDebugger::shared().start(logFile);
    showDebuggerState();
}

void AdvancedPreferencesViewController::showDebuggerState()
{
    const halvex::KitDebugger& debugger = halvex::KitDebugger::shared();
    QString note;
    // The order of the tests matters. An empty log path occurs both when the file failed to open
    // and when none was asked for, so the error string has to be tested before the standard error
    // note is chosen.
    if (!debugger.isEnabled())
        note = localizedString(QStringLiteral("AdvancedPreferencesDebuggingOffNote"));
    else if (!debugger.logFilePath().isEmpty())
        note = localizedString(QStringLiteral("AdvancedPreferencesDebuggingLogFileNote"),
                               {QDir::toNativeSeparators(debugger.logFilePath())});
    else if (!debugger.errorString().isEmpty())
        note = localizedString(QStringLiteral("AdvancedPreferencesDebuggingLogFileErrorNote"),
                               {QDir::toNativeSeparators(requestedLogFile_), debugger.errorString()});
    else
        note = localizedString(QStringLiteral("AdvancedPreferencesDebuggingStandardErrorNote"));
    ui_->debuggingNote->setText(note);
}

// Backup folder

void AdvancedPreferencesViewController::reloadBackupFolder()
{
    const QString folder = ostrak::ETSettings::shared().backupFolder();
    ui_->backupFolderPathControl->setText(QDir::toNativeSeparators(folder));
    // setText() leaves the cursor at the end, which would scroll a long path to its tail; position
    // 0 shows its beginning, and the tooltip has the whole path.
    ui_->backupFolderPathControl->setCursorPosition(0);
    ui_->backupFolderPathControl->setToolTip(QDir::toNativeSeparators(folder));
    ui_->openBackupFolderButton->setEnabled(!folder.isEmpty());
}

void AdvancedPreferencesViewController::openBackupFolder()
{
    // Asked of the engine again, because the field holds the path with native separators and may
    // be older than the engine's value.
    const QString folder = ostrak::ETSettings::shared().backupFolder();
    if (folder.isEmpty())
        return;
    // Revealed even when it cannot be made: the file manager then shows what it can.
    QDir().mkpath(folder);
    FileViewer::activateSelecting({QUrl::fromLocalFile(folder)});
}

// Tag readers

void AdvancedPreferencesViewController::reloadTagReaderIdleTime()
{
    QComboBox* box = ui_->tagReaderIdlePopUpButton;
    // The pool takes at least a second, whatever is stored.
    const int seconds = std::max(1, defaults().value(Settings::tagReaderIdleSeconds()));
    const QSignalBlocker blocker(box);
    // A time set elsewhere that is not offered shows as it is, as the last item, until another
    // is chosen.
    const int last = box->count() - 1;
    // Say 45 is stored: the last item, 3600, is an offered time and stays, and 45 is added as a
    // seventh item. When 60 is stored next, the last item is 45, which is not offered, so it is
    // removed and the list is back to six.
    if (last >= 0 && !std::count(offeredIdleSeconds.begin(), offeredIdleSeconds.end(), box->itemData(last).toInt()))
        box->removeItem(last);
    if (box->findData(seconds) < 0)
        box->addItem(localizedString(QStringLiteral("AdvancedPreferencesTagReaderIdleOtherSeconds"), {seconds}), seconds);
    selectItemWithTag(box, seconds);
}

void AdvancedPreferencesViewController::changeTagReaderIdleTime()
{
    const int seconds = selectedTag(ui_->tagReaderIdlePopUpButton);
    // Only a positive tag is a time; with any other the setting stays as it was.
    if (seconds > 0)
        defaults().set(Settings::tagReaderIdleSeconds(), seconds);
}

void AdvancedPreferencesViewController::restoreTagReaderIdleTime()
{
    // The list is not touched here; it follows through settingDidChange().
    defaults().set(Settings::tagReaderIdleSeconds(), Settings::tagReaderIdleSeconds().defaultValue());
}

} // namespace corvelle
