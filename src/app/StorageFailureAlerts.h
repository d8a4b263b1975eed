#pragma once

#include "platform/brisa/core/NoteSubscriber.h"

#include <QObject>

namespace corvelle {

// Tells the user what the application could not store for later, with the file and the
// system's reason, in the look of the libraries' own alerts: the settings, once each time their
// file stops accepting writes (the settings stay in force and go to the file with the next
// change that it accepts), and the tag database's cache, once, when the list read from
// ExifTool could not be kept for the next start. Nothing waits for the alert: the application
// goes on.
class StorageFailureAlerts : public QObject {
    Q_OBJECT

public:
    explicit StorageFailureAlerts(QObject* parent = nullptr);

    // Tells of a cache that the tag database could not write, once it is there: call after its
    // loading began.
    void watchTagDatabase();

    static const QString settingsAlertStem;
    static const QString tagDatabaseCacheAlertStem;

private:
    static void show(const QString& stem, const QString& path, const QString& reason);

    brisa::NoteSubscriber settingsSubscriber_;
    bool watchingTagDatabase_ = false;
};

} // namespace corvelle
