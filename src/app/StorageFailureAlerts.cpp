#include "app/StorageFailureAlerts.h"

#include "engine/ostrak/TagDatabaseLoader.h"
#include "platform/brisa/core/UserDefaults.h"
#include "widgets/LibraryAlert.h"
#include "widgets/TextLocalizer.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <utility>

namespace corvelle {

const QString StorageFailureAlerts::settingsAlertStem = QStringLiteral("SettingsSaveDidFail");
const QString StorageFailureAlerts::tagDatabaseCacheAlertStem = QStringLiteral("TagDatabaseCacheSaveDidFail");

StorageFailureAlerts::StorageFailureAlerts(QObject* parent)
    : QObject(parent)
{
    // Every settings domain: the application's and the one it shares with the engine.
    settingsSubscriber_.subscribe(brisa::UserDefaults::writeDidFailNotification, nullptr,
                                  [](const brisa::Notification& note) {
                                      show(settingsAlertStem,
                                           note.userInfo.value(brisa::UserDefaults::filePathUserInfoKey).toString(),
                                           note.userInfo.value(brisa::UserDefaults::reasonUserInfoKey).toString());
                                  });
}

void StorageFailureAlerts::watchTagDatabase()
{
    if (std::exchange(watchingTagDatabase_, true))
        return;
    ostrak::TagDatabaseLoader::whenReady(this, [] {
        if (const auto failure = ostrak::TagDatabaseLoader::database().cacheWriteFailure())
            show(tagDatabaseCacheAlertStem, failure->path, failure->reason);
    });
}

void StorageFailureAlerts::show(const QString& stem, const QString& path, const QString& reason)
{
    // The library files' own sentence: the file, the reason, and that the old file is whole.
    const QString failure = localizedString(QStringLiteral("FileWriteError"), {QDir::toNativeSeparators(path), reason});
    // On the window the user works in, the preferences window when a preference was changed;
    // beside another alert rather than on it.
    QWidget* window = QApplication::activeWindow();
    if (qobject_cast<QMessageBox*>(window))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    LibraryAlert::show(window, stem, {failure});
}

} // namespace corvelle
