#pragma once

#include "engine/ostrak/WriteJournal.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

class QWidget;

namespace corvelle {

// Tells, once, over the editor window, what a save that an earlier run left unfinished (a crash,
// a forced quit, a power cut) came to: which files it was saving, whether each holds its old
// values or the new ones, that the hidden copies it made beside them were removed, and in the
// details the edits it was saving (file, tag, value), which are not kept. A list of the saves
// under way that could not be read is told instead. The earlier runs are looked through on
// threads of their own (ostrak::WriteJournal); the alert waits for them, but no longer than a
// share may take to answer.
//
// Files that were not looked at yet when the alert was shown (their disk slow to answer, or out
// of reach) are looked at in the background; once each was seen, or the looks were given up, a
// second alert tells what they hold, once.
//
// Hidden copies that a save could not remove (their disk out of reach) and that the start or a
// later save removed are told once too, in an alert of their own naming their folders.
class InterruptedSaveAlert : public QObject {
    Q_OBJECT

public:
    explicit InterruptedSaveAlert(QObject* parent = nullptr);

    // Starts looking through the earlier runs' saves (WriteJournal::clearEarlierRuns()).
    void lookThroughEarlierRuns();
    // The window is shown: the alert goes over it once the look ended, or after `wait`.
    void windowShown(QWidget* window, std::chrono::milliseconds wait = std::chrono::seconds(5));

    static const QString stem;
    static const QString unreadableStem;
    static const QString leftCopiesStem;
    static const QString followUpStem;

    // The alert's informative text and details for what the journal found.
    static std::pair<QString, QString> texts(const ostrak::WriteJournal::EarlierRuns& found);
    // The second alert's informative text and details: `files` are those the first one had not
    // looked at, seen since or given up on; `copiesRemoved` once the hidden copies that the first
    // one said were still to go are gone.
    static std::pair<QString, QString> followUpTexts(const QList<ostrak::WriteJournal::InterruptedFile>& files,
                                                     bool copiesRemoved);

private:
    void showIfDue();
    void tellRemovedLeftCopies();
    void followUpIfDue();

    QPointer<QWidget> window_;
    bool lookedThrough_ = false;
    bool waitedLongEnough_ = false;
    bool shown_ = false;
    // The files the alert told as not looked at yet, and the folders whose copies were still to
    // go; whether the second alert was shown.
    QStringList unseen_;
    QStringList pendingFolders_;
    bool followedUp_ = false;
};

} // namespace corvelle
