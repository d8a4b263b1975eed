#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

class QAction;
class QWidget;

namespace corvelle {
class EditorWindowController;
} // namespace corvelle

namespace corvelle::test {

// What the user of an editor window can see of it, taken at one moment: the tasks of the shared
// task manager, the staged edits of its files, its section, its files in their order and the
// selection, the copied tags and the clipboard, the checked state of its actions, and the state
// of each widget it shows (item views' rows, selection, columns and sort; stacks, tabs, sliders,
// buttons, fields).
struct CommandEffectsSnapshot {
    static CommandEffectsSnapshot take(const EditorWindowController& controller);

    QList<const void*> tasks;
    QMap<QString, QStringList> edits;
    QString section;
    QStringList files;
    QList<int> selection;
    QString copied;
    QString clipboard;
    QMap<QString, bool> checked;
    QStringList view;
};

// A command triggered as the user triggers it (its action), and what it did that its user could
// see. While the command runs and while the tasks it started run, every alert, sheet, dialog,
// file chooser, popover or other window it opens is read and answered with Cancel (or closed), so
// that nothing changes the files; the URLs it hands to other programs (a file manager, a browser)
// are kept instead of opened. Once the tasks ended, what changed since before the trigger is told
// in words; nothing when the command did nothing the user could see.
//
// Each task it started that ended with messages must name a file in each, and each file so named
// must be named by an alert over the window: unnamedRefusals() lists those that are not.
class CommandEffects : public QObject {
    Q_OBJECT

public:
    explicit CommandEffects(EditorWindowController& controller);
    ~CommandEffects() override;

    // Every window shown but `kept` answered with Cancel or closed (what a command opened late).
    static void closeWindowsBut(const QWidget* kept);

    // Puts a known value on the copied tags and the clipboard, so that a copy of any value shows
    // as a change; pastes find something to paste.
    static void seedPasteboards();

    // Triggers the action and waits for what it started to end. What it did, each in a few
    // words; empty when the user saw nothing.
    QStringList trigger(QAction* action);

    // What the last trigger's tasks refused without naming the file over the window.
    const QStringList& unnamedRefusals() const { return unnamedRefusals_; }
    // The texts of the alerts the last trigger showed.
    const QStringList& alerts() const { return alerts_; }

private Q_SLOTS:
    void answerShown();
    bool openUrl(const QUrl& url);

private:
    // A window, sheet, menu or alert shown now that was not shown before the trigger.
    QList<QWidget*> shownWindows() const;

    EditorWindowController& controller_;
    QSet<const QWidget*> shownBefore_;
    QTimer answerer_;
    QStringList opened_;
    QStringList alerts_;
    QStringList unnamedRefusals_;
};

} // namespace corvelle::test
