/*
 * Runs the remote-profiles window: its commands change the library, read and write profile files,
 * open the property sheets and apply the first selected profile in the background. Each command
 * pairs a test that enables it with a handler, and the handlers check the state again because
 * panels, questions and queued calls can delay them. Creating, deleting and importing change the
 * manager first and then call storeProfiles. An apply goes from applyProfile through a question to
 * startApply, and ends in finishApply, which reports the outcome.
 */
#include "photos/RCWindowController.h"
#include "photos/RemoteControlCommand.h"

#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/libraries/PhotosAppAuthorizer.h"
#include "engine/halvex/libraries/PhotosRemoteProfileFile.h"
#include "photos/PhotosSettings.h"
#include "photos/RCEditPropertyWindowController.h"
#include "photos/RCProfilesViewController.h"
#include "photos/RCPropertiesViewController.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/veilcast/ProgressOverlay.h"
#include "widgets/FormTexts.h"
#include "widgets/LibraryAlert.h"
#include "widgets/LibraryErrorText.h"
#include "widgets/TextLocalizer.h"
#include "widgets/WindowGeometry.h"

#include "ui_RCWindow.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QSet>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace corvelle {

using halvex::PhotosRemoteProfile;
using halvex::PhotosRemoteProfilePtr;

namespace {

// Both file panels use this one description, so import and export agree on the file type and share
// the setting for the last folder.
LibraryWindowController::FileKind profileFiles()
{
    return {QStringLiteral("RemoteProfilesFileTypeName"), halvex::PhotosRemoteProfileFile::fileExtension,
            Settings::remoteProfileFilesLastFolder()};
}

} // namespace

// The base template's static pointer for this window class. The specialisation has to be declared
// before anything makes the compiler instantiate the general one.
template<>
RCWindowController* LibraryWindow<RCWindowController, halvex::PhotosRemoteManager>::instance_ = nullptr;

RCWindowController::RCWindowController(halvex::PhotosRemoteManager& manager, QWidget* parent)
    : LibraryWindow(manager, parent)
    , ui_(std::make_unique<Ui::RCWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpPlaceholder(ui_->placeholderView);
    ui_->placeholderView->setAutoFillBackground(true);

    // The commands are made before the two views further down, whose constructors read
    // deleteAction() and applyAction(). The tests can therefore run while properties_ is still
    // unset, hence the null checks in the apply and edit tests.
    const auto idle = [this] { return isIdle(); };
    const auto idleWithSelection = [this] { return isIdle() && hasSelection(); };
    createAction_ = addCommand(RemoteControlCommand::createProfile, QStringLiteral("createProfile:"),
                               QStringLiteral("RemoteProfileCreateMenuItem"), idle, [this] { createProfile(); });
    deleteAction_
        = addCommand(RemoteControlCommand::deleteProfiles, QStringLiteral("deleteProfiles:"),
                     QStringLiteral("RemoteProfileDeleteMenuItem"), idleWithSelection, [this] { deleteProfiles(); });
    QAction* importing = addCommand(
        RemoteControlCommand::importProfiles, QStringLiteral("importProfiles:"),
        QStringLiteral("RemoteProfileImportMenuItem"), idle, [this] {
            chooseFileToOpen(QStringLiteral("RemoteProfilesImportPanelTitle"), profileFiles(),
                             [this](const QString& path) { importProfiles(path); });
        });
    QAction* exporting = addCommand(
        RemoteControlCommand::exportProfiles, QStringLiteral("exportProfiles:"),
        QStringLiteral("RemoteProfileExportMenuItem"), idleWithSelection, [this] {
            chooseFileToSave(QStringLiteral("RemoteProfilesExportPanelTitle"), profileFiles(),
                             QStringLiteral("RemoteProfileDefaultExportFilename"),
                             [this](const QString& path) { exportProfiles(path); });
        });
    // Asks more than the other commands: the shown profile must also hold an edit, as one without
    // any has nothing to apply.
    applyAction_ = addCommand(
        RemoteControlCommand::applyProfile, QStringLiteral("applyProfile:"),
        QStringLiteral("RemoteProfileApplyMenuItem"),
        [this] { return isIdle() && hasSelection() && properties_ && properties_->canApplyChanges(); },
        [this] { applyProfile(); });
    // Idleness is not asked for, so a property can be opened while an apply runs; an open sheet is
    // what disables the command.
    editAction_ = addCommand(
        RemoteControlCommand::editProperty, QStringLiteral("editProperty:"),
        QStringLiteral("RemoteProfileEditMenuItem"),
        [this] { return properties_ && properties_->canEditProperty() && !editSheet(); },
        [this] { properties_->editSelectedProperty(); });
    toolbarItemFileMenu()->addActions({importing, exporting});

    profiles_ = new RCProfilesViewController(*this, manager_, this);
    properties_ = new RCPropertiesViewController(*this, manager_, this);
    brisa::FilledSubview::setFilledSubview(ui_->mainLeftContainerView, profiles_);
    brisa::FilledSubview::setFilledSubview(ui_->mainRightContainerView, properties_);
    ui_->splitView->setSizes({300, 560});

    installToolbar();
    WindowGeometry::keep(this, Settings::remoteProfilesWindowGeometry());
    setUpToolbar(QStringLiteral("RemoteProfileWindowToolbar"), createAction_, deleteAction_, editAction_);
    setUpTouchBar();
    // Connected after the properties view has made its own connection to the same signal. Slots
    // run in the order they were connected, so the view has picked the new profile by the time the
    // commands are tested against it.
    connect(&manager_, &halvex::PhotosRemoteManager::profilesChanged, this, [this] { updateInterface(); });
    updateInterface();
}

RCWindowController::~RCWindowController()
{
    // QObject drops its connections only in its own destructor, after ui_ and the other members
    // are gone. A note arriving in between would run updateInterface on members that no longer
    // exist.
    disconnect(&manager_, nullptr, this, nullptr);
}

QWidget* RCWindowController::placeholderView() const
{
    return ui_->placeholderView;
}

void RCWindowController::setUpTouchBar()
{
    // The set's test always passes, so the bar keeps the same items whatever is selected.
    brisa::DynamicTouchBarItemSet& set = dynamicTouchBar().addItemSet([] { return true; });
    addTouchBarCommand(set, QStringLiteral("plus"), createAction_);
    set.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
    addTouchBarCommand(set, QStringLiteral("arrow.down"), applyAction_);
}

void RCWindowController::updateInterface()
{
    const int count = int(manager_.profiles().size());
    setTitles(localizedString(QStringLiteral("RemoteProfileWindowTitle")),
              localizedString(QStringLiteral("RemoteProfileWindowSubtitle"), {count}));
    // This placeholder stands for an empty library. When there are profiles but none is selected,
    // the properties view shows its own.
    ui_->placeholderView->setVisible(count == 0);
    if (properties_)
        properties_->updateInterface();
    // Comes last, and also serves changes the manager sends no note for, such as the start and the
    // end of an apply.
    refreshCommands();
}

// Commands

void RCWindowController::createProfile()
{
    if (!isIdle())
        return;
    auto profile = std::make_shared<PhotosRemoteProfile>();
    profile->setName(localizedString(QStringLiteral("RemoteProfileUntitledConfiguration")));
    // The size is the index just past the end: with three profiles, the new one goes in at 3. It
    // is inserted before it is selected, because the table can only select a profile that has a
    // row.
    manager_.insertProfiles({profile}, int(manager_.profiles().size()));
    manager_.setSelectedProfiles({profile});
    storeProfiles();
}

void RCWindowController::deleteProfiles()
{
    if (!isIdle() || !hasSelection())
        return;
    // The indexes are gathered first and removed in one call. Removing them one at a time would
    // shift the later ones: with 1 and 3 selected, taking out 1 moves the other to 2.
    brisa::IndexSet indexes;
    for (const PhotosRemoteProfilePtr& profile : manager_.selectedProfiles())
        indexes.insert(int(manager_.profiles().indexOf(profile)));
    if (indexes.isEmpty())
        return;
    manager_.removeProfiles(indexes);
    // Leaves nothing selected, so pressing Delete again does not go on to a neighbouring profile.
    manager_.setSelectedProfiles({});
    storeProfiles();
}

void RCWindowController::storeProfiles()
{
    // A failed save is reported but not rolled back: the change stays in memory, and the next
    // store saves the library again. The error is caught here, so callers such as the model's move
    // need no handling of their own.
    try {
        manager_.save();
    } catch (const halvex::LibraryError& error) {
        showAlert(QStringLiteral("RemoteProfilesSaveDidFail"), {libraryErrorText(error)});
    }
}

// Import and export

void RCWindowController::importProfiles(const QString& path)
{
    // The window may have become busy while the file panel was open.
    if (!isIdle())
        return;
    QList<PhotosRemoteProfilePtr> profiles;
    try {
        profiles = halvex::PhotosRemoteProfileFile::from(path).profiles();
    } catch (const halvex::LibraryError& error) {
        // What the reader found wrong inside the file ("the value at profiles / Index 0 / name")
        // means nothing to the user: the file is no profiles file, or a damaged one.
        const QList<halvex::LocalizedText>& texts = error.texts();
        // One matching text among several is enough. The alert then names the file without its
        // folder, so /photos/trip.dat appears as trip.dat; other errors keep their own text.
        const bool damaged = std::any_of(texts.cbegin(), texts.cend(), [](const halvex::LocalizedText& text) {
            return text.key.startsWith(QLatin1String("LibraryFile"));
        });
        showAlert(QStringLiteral("RemoteProfilesImportDidFail"),
                  {damaged ? localizedString(QStringLiteral("RemoteProfilesImportDamagedText"), {QFileInfo(path).fileName()})
                           : libraryErrorText(error)});
        return;
    }
    // A readable file without profiles changes nothing, and neither saves nor alerts.
    if (profiles.isEmpty())
        return;
    // Imported profiles are added after the existing ones and replace none of them: two profiles
    // imported into a library of three go in from index 3.
    manager_.insertProfiles(profiles, int(manager_.profiles().size()));
    storeProfiles();
}

void RCWindowController::exportProfiles(const QString& path)
{
    // Writes the whole selection, unlike an apply, which uses its first profile alone.
    if (!isIdle() || !hasSelection())
        return;
    try {
        // The file replaces an old one only once it is whole.
        halvex::PhotosRemoteProfileFile(manager_.selectedProfiles()).exportTo(path);
    } catch (const halvex::LibraryError& error) {
        showAlert(QStringLiteral("RemoteProfilesExportDidFail"), {libraryErrorText(error)});
    }
}

// Apply

void RCWindowController::applyProfile()
{
    if (!isIdle() || !hasSelection())
        return;
    // If the authorizer refuses, the user gets the same alert as for a failed apply and is not
    // asked the question.
    if (!halvex::PhotosAppAuthorizer::perform()) {
        showAlert(QStringLiteral("RemoteApplyChangesDidFail"), {});
        return;
    }
    auto* alert = new QMessageBox;
    alert->setObjectName(QStringLiteral("RemoteProfileFirstUseAlert"));
    alert->setIcon(QMessageBox::Question);
    alert->setText(localizedString(QStringLiteral("RemoteProfileFirstUseAlertMessageText")));
    alert->setInformativeText(localizedString(QStringLiteral("RemoteProfileFirstUseAlertInformativeText"),
                                              {int(halvex::PhotosAppAuthorizer::selectedEditors().size())}));
    QPushButton* proceed =
        alert->addButton(localizedString(QStringLiteral("RemoteProfileFirstUseAlertContinueButton")), QMessageBox::AcceptRole);
    alert->addButton(localizedString(QStringLiteral("RemoteProfileFirstUseAlertCancelButton")), QMessageBox::RejectRole);
    alert->setDefaultButton(proceed);
    // The answer can come after the window is gone; the guarded pointer is then null and nothing
    // starts. Any answer other than the continue button counts as a cancel.
    const QPointer<RCWindowController> self(this);
    brisa::SheetPresenter::safeBeginSheetModal(alert, this, [self, proceed](QAbstractButton* clicked) {
        if (self && clicked == proceed)
            self->startApply();
    });
}

void RCWindowController::startApply()
{
    // Checked again because the question stayed open for an unknown time. The profile is also
    // taken now, so the one applied is the first selected at the moment of the answer.
    if (!isIdle() || !hasSelection())
        return;
    const PhotosRemoteProfilePtr profile = manager_.selectedProfiles().first();
    // Held in a member because the work outlasts this function; finishApply clears it.
    photosAppRemote_.emplace(1, profile->editionsDescription());
    showProgress(QStringLiteral("RemoteApplyOverlayTitle"),
                 QStringLiteral("RemoteApplyOverlaySubtitle"));
    const QPointer<RCWindowController> self(this);
    photosAppRemote_->performInBackground([self](const std::optional<QVariantMap>& result) {
        if (self)
            self->finishApply(result);
    });
    updateInterface();
}

void RCWindowController::finishApply(const std::optional<QVariantMap>& result)
{
    // Cleared before the interface is updated and before applyFinished goes out, so code run from
    // either finds the remote already gone.
    photosAppRemote_.reset();
    progressOverlay().hide();
    updateInterface();
    const QVariantMap outcome = result.value_or(QVariantMap());
    // The first outcome that fits is the one reported: an error, then failures, then a cancel,
    // then success. An apply that was cancelled after some files had failed therefore shows the
    // failures.
    if (outcome.contains(QStringLiteral("errorKey"))) {
        showAlert(QStringLiteral("RemoteApplyChangesDidFail"), {});
    } else {
        const QVariantList failures = outcome.value(QStringLiteral("failures")).toList();
        const int fileCount = outcome.value(QStringLiteral("fileCount")).toInt();
        if (!failures.isEmpty()) {
            // Each file that kept its tags, with the reason.
            QStringList lines;
            // A file can fail more than once, so the alert counts distinct paths while the details
            // keep one line per failure. Three failures over two paths, out of ten files, give the
            // numbers 2 and 10 and three lines.
            QSet<QString> failedFiles;
            for (const QVariant& failure : failures) {
                const QVariantMap entry = failure.toMap();
                failedFiles.insert(entry.value(QStringLiteral("path")).toString());
                lines << localizedString(QStringLiteral("RemoteApplyFailureLine"),
                                         {QDir::toNativeSeparators(entry.value(QStringLiteral("path")).toString()),
                                          localizedString(entry.value(QStringLiteral("reasonKey")).toString(),
                                                          entry.value(QStringLiteral("arguments")).toList())});
            }
            showAlert(QStringLiteral("RemoteApplyChangesDidFinishWithFailures"),
                      {QString::number(failedFiles.size()), QString::number(fileCount)}, lines.join(QLatin1Char('\n')));
        } else if (outcome.value(QStringLiteral("cancelled")).toBool()) {
            showAlert(QStringLiteral("RemoteApplyChangesWasCancelled"), {});
        } else {
            showAlert(QStringLiteral("RemoteApplyChangesDidFinish"), {QString::number(fileCount)});
        }
    }
    // Sent after each of the outcomes above and carries no result, so a listener learns that the
    // apply ended, not how.
    Q_EMIT applyFinished();
}

// Arguments come in as text, which is why counts pass through QString::number first; each is
// wrapped in a QVariant for LibraryAlert.
void RCWindowController::showAlert(const QString& stem, const QStringList& informativeArguments, const QString& details)
{
    QVariantList arguments;
    for (const QString& argument : informativeArguments)
        arguments << argument;
    LibraryAlert::show(this, stem, arguments, details);
}

// Property sheets

void RCWindowController::editProperty(RCProfileEditableProperty property)
{
    // The properties view queues this call, so by now a sheet may have opened or the selection may
    // have emptied. The second test also guards the first() below.
    if (editSheet() || !hasSelection())
        return;
    RCEditPropertyWindowController* sheet = RCProfileEditableProperties::makeSheet(property, this);
    if (!sheet)
        return;
    // The sheet gets the first selected profile, the same one the properties view shows, and gets
    // it before it is presented. The library is saved from the callback passed with it.
    sheet->setProfile(manager_.selectedProfiles().first());
    presentEditSheet(sheet, [this] { storeProfiles(); });
}

RCEditPropertyWindowController* RCWindowController::editWindowController() const
{
    // Gives null both when no sheet is open and when the open one is of another class.
    return qobject_cast<RCEditPropertyWindowController*>(editSheet());
}

} // namespace corvelle
