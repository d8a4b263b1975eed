/*
 * Lets a test check the order of the launch steps while the real work still happens. Each override
 * appends an entry to one shared list and then calls the base class, so a step is listed when it
 * starts, ahead of any recorded step it calls itself.
 */
#pragma once

#include "app/AppController.h"
#include "app/LaunchLibrary.h"

// The application controller with a record of the launch steps as they run: each step's name,
// each library by its identifier.
class RecordingAppController : public corvelle::AppController {
public:
    using AppController::AppController;

    // Nothing here clears the list, so entries add up over the life of the controller.
    QStringList steps;

protected:
    void updateLaunchStatistics() override
    {
        steps << QStringLiteral("updateLaunchStatistics");
        AppController::updateLaunchStatistics();
    }
    void resetScrollPositions() override
    {
        steps << QStringLiteral("resetScrollPositions");
        AppController::resetScrollPositions();
    }
    void setMainMenuTitles() override
    {
        steps << QStringLiteral("setMainMenuTitles");
        AppController::setMainMenuTitles();
    }
    void configureEngines() override
    {
        steps << QStringLiteral("configureEngines");
        AppController::configureEngines();
    }
    void becomeNotificationDelegate() override
    {
        steps << QStringLiteral("becomeNotificationDelegate");
        AppController::becomeNotificationDelegate();
    }
    // Recorded before the outcome is known, so a library in the list may still have failed to
    // load. The result and handOver pass through unchanged.
    bool loadLibrary(const corvelle::LaunchLibrary& library, const std::function<void()>& handOver) override
    {
        steps << library.identifier;
        return AppController::loadLibrary(library, handOver);
    }
    void checkOptionKey() override
    {
        steps << QStringLiteral("checkOptionKey");
        AppController::checkOptionKey();
    }
    void attachSectionMenus() override
    {
        steps << QStringLiteral("attachSectionMenus");
        AppController::attachSectionMenus();
    }
    void attachPresetsMenu() override
    {
        steps << QStringLiteral("attachPresetsMenu");
        AppController::attachPresetsMenu();
    }
};
