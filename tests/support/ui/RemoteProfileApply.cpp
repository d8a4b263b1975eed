/*
 * Drives a window of its own through one apply and answers the two message boxes that come up on
 * the way. Each failed check returns from the function at once, so a caller that goes on has to
 * ask whether the current test has failed.
 */
#include "RemoteProfileApply.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PhotosRemoteManager.h"
#include "photos/RCProfilesViewController.h"
#include "photos/RCWindowController.h"
#include "photos/RemoteControlCommand.h"
#include "support/ui/CommandLookup.h"
#include "support/WaitDeadlines.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace corvelle::test {

void applyRemoteProfile(const std::shared_ptr<halvex::PhotosRemoteProfile>& profile, const QString& libraryPath)
{
    // Declared before the window, which refers to it, and so destroyed after it.
    halvex::PhotosRemoteManager manager(libraryPath);
    manager.setProfiles({profile});
    RCWindowController window(manager);
    window.show();
    QTableView* profiles = window.profilesViewController()->tableView();
    // Selects row 0, the only profile given, across all its columns.
    profiles->selectionModel()->select(
        QItemSelection(profiles->model()->index(0, 0), profiles->model()->index(0, profiles->model()->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    // Listens before the command is triggered, so that no early signal is missed.
    QSignalSpy finished(&window, &RCWindowController::applyFinished);
    commandAction(window.commandActions(), RemoteControlCommand::applyProfile)->trigger();
    const auto alert = [&window]() -> QMessageBox* {
        for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
            // A closed box may still be a child of the window, so only a visible one counts.
            if (box->isVisible())
                return box;
        }
        return nullptr;
    };
    QMessageBox* shown = nullptr;
    QTRY_VERIFY((shown = alert()) != nullptr);
    // The first use asks to go on.
    for (QAbstractButton* button : shown->buttons()) {
        if (button->text() == localizedString(QStringLiteral("RemoteProfileFirstUseAlertContinueButton")))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // wait() only notices signals sent after it is called; the count covers an apply that ended
    // during the click.
    QVERIFY(finished.size() || finished.wait(waitDeadline));
    QTRY_VERIFY((shown = alert()) != nullptr);
    QCOMPARE(shown->objectName(), QStringLiteral("RemoteApplyChangesDidFinish"));
    QTest::mouseClick(shown->buttons().constFirst(), Qt::LeftButton);
    QTRY_VERIFY(!halvex::TaskManager::shared().isBusy());
    // Lets events already queued be handled while the window and manager still exist.
    QTest::qWait(0);
}

} // namespace corvelle::test
