#pragma once

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/kit/TaskMessage.h"
#include "platform/brisa/core/SignalObservation.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>

namespace halvex {
class AbstractTask;
} // namespace halvex

namespace veilcast {
class MessageOverlay;
} // namespace veilcast

namespace corvelle {

class EditorWindowHost;

// What the editor window shows about the tasks of the shared task manager: a notice when file
// work starts and when it ends, an alert listing a task's messages and a desktop notification,
// each as the settings ask, and a refreshed window after every task added or removed. The editor
// window controller owns it. The files of an import reach the window's session through the
// import task itself, before the manager's taskRemoved; the session then tells how its imports
// and saves ended, which are reported from there.
//
// Imports and edition tasks get no notices (the files appearing, or the values changing, tell
// the user enough), except that an import whose files did not all open says how many did not,
// whatever the alert setting; a reload of open files that succeeds reports nothing at all.
class EditorTaskReports : public QObject {
    Q_OBJECT

public:
    explicit EditorTaskReports(EditorWindowHost* editorWindowController, QObject* parent = nullptr);
    ~EditorTaskReports() override;

    // Follows the tasks the task manager adds and removes.
    void startObserving();
    void stopObserving();

    void taskManagerDidAddTask(const std::shared_ptr<halvex::AbstractTask>& task);
    void taskManagerDidRemoveTask(const std::shared_ptr<halvex::AbstractTask>& task);
    // The end of an import or a save, told by the session that started it, is reported at once
    // (while observing), and not again when the manager removes the task.
    void sessionTaskDidEnd(const std::shared_ptr<halvex::AbstractTask>& task);

    // The window's notice overlay, made on first use.
    veilcast::MessageOverlay& messageOverlay();
    // Each shows the notice over the window; nothing while there is no window. A notice of a
    // failure stands until the user acts in the window.
    void showMessageOverlay(const QString& symbolName, const QString& textKey, bool untilUserActs = false);
    void showTagAddedOverlay();
    void showTasksAddedOverlay();
    void showTasksDoneOverlay();
    void showTasksFailedOverlay();
    // "n files could not be opened"; nothing for no file.
    void showFilesNotOpenedOverlay(int count);
    // The files of opened folders that are of no openable type, by kind and count, and what the
    // window opens: "65 pictures and 5 text files were not opened: Corvelle opens movies, audio
    // files and sidecars". Empty for no file.
    static QString leftOutFilesText(const QStringList& files, const QSet<halvex::MediaType>& openable);
    // An alert over the window with that text, the first files, and every one in its details;
    // nothing for no file or without a window.
    void showLeftOutFilesAlert(const QStringList& files, const QSet<halvex::MediaType>& openable);
    // An alert over the window telling that the folders opened as their files held none, and,
    // when their subfolders were left closed, how to open theirs; nothing without a window.
    void showNothingOpenedAlert(bool withSubfolders);
    // The files named by the error messages (one at least when an error names none).
    static int failedFileCount(const QList<halvex::TaskMessage>& messages);
    // The files an alert of these messages counts: those the errors name; without an error, those
    // the other messages name (one at least).
    static int toldFileCount(const QList<halvex::TaskMessage>& messages);
    // The title of the alert listing the messages, counted in files: how many were left as they
    // were when each message is a warning naming its file, else how many could not be processed.
    static QString leftFilesText(const QList<halvex::TaskMessage>& messages);

    // An alert as a sheet of the window listing the messages, when there are some, there is a
    // window, and "EditionUserChoiceErrorAlert" is "display".
    // `always` shows it whatever the setting: the failure of work on files already open (a save,
    // a reload) must never pass unseen.
    void showTaskErrorAlert(const QList<halvex::TaskMessage>& messages, bool always = false);
    // A desktop notification (UserNotificationCenter) naming the task and telling that it is
    // done (or was stopped), when "GeneralUserChoiceNotification" is "all_notifications";
    // nothing without a session bus. A task's end is notified only when the window is not the
    // active one or the task ran for longTaskMilliseconds at least.
    void postCompletedTaskUserNote(const halvex::AbstractTask& task);
    // The same, telling that the work failed: how many files, and the first reasons.
    void postFailedTaskUserNote(const halvex::AbstractTask& task);
    static constexpr qint64 longTaskMilliseconds = 30000;
    static constexpr int maximumUserNoteTextLength = 300;

    // The messages' texts, each a sentence ending with one full stop, joined with a space; at
    // most maximumErrorTextLength characters.
    static QString errorAlertText(const QList<halvex::TaskMessage>& errors);
    static constexpr int maximumErrorTextLength = 1000;
    // The alert counts the files in its first line, whatever their number. More failed files (or
    // messages) than this: its text gives the first and its details every message, one a line
    // (ExifTool's own words, where kept, on the next), none left out; as many or fewer: its text
    // gives them.
    static constexpr int maximumFilesInAlertText = 3;
    static QString errorDetailsText(const QList<halvex::TaskMessage>& errors);
    // The text of an alert of more messages than that: the messages of the first files, one a
    // line, and how many more files its details name.
    static QString firstLinesText(const QList<halvex::TaskMessage>& messages);
    // The messages in the order of their files' names (digits by their value, case ignored);
    // those that name no file first.
    static QList<halvex::TaskMessage> byFileName(QList<halvex::TaskMessage> messages);
    // Once the task is done, an alert over the host's window lists its messages (the files it left
    // or could not read, and why), unless the settings list every task's messages already. For a
    // command whose task says what it left only in the task list otherwise.
    static void tellMessagesWhenDone(EditorWindowHost* host, const std::shared_ptr<halvex::AbstractTask>& task);
    // An alert over the host's window listing the messages in the order of their files' names,
    // under `title` (leftFilesText() when empty); nothing without messages or a window.
    static void showMessagesAlert(EditorWindowHost* host, const QList<halvex::TaskMessage>& messages,
                                  const QString& title = {});

private:
    // The notices, alert and desktop notification of a task that is done.
    void reportEnd(const halvex::AbstractTask& task);
    // A task whose end the window tells in an alert whatever the settings: a failure of work on
    // files already open.
    static bool isAlwaysTold(const halvex::AbstractTask& task);
    // The alert over `window` telling the messages, counted in files, each file named with its
    // reason.
    static void presentMessagesAlert(QWidget* window, const QList<halvex::TaskMessage>& messages, QMessageBox::Icon icon,
                                     const QString& title = {});
    bool isWorthANotification(const halvex::AbstractTask& task) const;
    // The task's title, and what it did (its description, else its title).
    static QString userNoteTitle(const halvex::AbstractTask& task);
    static QString userNoteSubject(const halvex::AbstractTask& task);
    void postUserNote(const QString& title, const QString& text);
    QPointer<EditorWindowHost> editorWindowController_;
    QPointer<veilcast::MessageOverlay> messageOverlay_;
    brisa::SignalObservation observation_;
    // Reported as their session told, until the manager removes them.
    QList<std::shared_ptr<halvex::AbstractTask>> toldBySession_;
    // When each task the manager added was added, by its identifier.
    QHash<quint64, QElapsedTimer> startTimes_;
};

} // namespace corvelle
