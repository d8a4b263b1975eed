/*
 * Triggers one command of the editor window and tells what came of it as a list of short texts.
 * trigger() takes a snapshot before and after the action and reports where they differ, together
 * with the windows, URLs and tasks that turned up in between. A timer dismisses new windows
 * meanwhile, so that a modal one cannot hold the command up. The lists of what was opened, alerted
 * and refused start empty with each trigger(), so they tell of the latest command. Seed the
 * pasteboards before triggering a command that copies.
 */
#include "support/ui/CommandEffects.h"

#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "support/WaitDeadlines.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

namespace corvelle::test {

namespace {

// What seedPasteboards() leaves behind; a copy shows as a change when it differs from this.
const QString seededText = QStringLiteral("walk-seed");

// The state of one widget its user sees, beyond its being shown.
QString widgetState(const QWidget* widget)
{
    QString state = QString::fromLatin1(widget->metaObject()->className()) + u'/' + widget->objectName();
    // A header is an item view as well, so it is asked for first; the branch below would describe
    // its model's rows and miss its columns.
    if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
        QStringList sections;
        for (int section = 0; section < header->count(); ++section) {
            // Each shown column is written as logical@visual: column 2 dragged to the front gives
            // "2@0". A hidden one is left out, so hiding it changes the text.
            if (!header->isSectionHidden(section))
                sections << QString::number(section) + u'@' + QString::number(header->visualIndex(section));
        }
        state += u" columns " + sections.join(u',');
        if (header->isSortIndicatorShown())
            state += QStringLiteral(" sorted %1 %2").arg(header->sortIndicatorSection()).arg(int(header->sortIndicatorOrder()));
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        if (const QAbstractItemModel* model = view->model()) {
            // The full size is written but the text of 40 rows at most: a row added further down
            // shows in the count, a changed text there does not.
            state += QStringLiteral(" %1x%2").arg(model->rowCount()).arg(model->columnCount());
            // The rows in their order, by their first cells.
            for (int row = 0; row < std::min(model->rowCount(), 40); ++row)
                state += u" |" + model->index(row, 0).data().toString().left(40);
        }
        if (const QItemSelectionModel* selection = view->selectionModel()) {
            QList<int> rows;
            for (const QModelIndex& index : selection->selectedIndexes()) {
                // The selection has an index for each cell, so a row selected across five columns
                // comes five times and is kept once.
                if (!rows.contains(index.row()))
                    rows << index.row();
            }
            // Sorted, so that the same rows selected in another order read as the same state.
            std::sort(rows.begin(), rows.end());
            QStringList selected;
            for (int row : std::as_const(rows))
                selected << QString::number(row);
            state += u" selected " + selected.join(u',');
        }
    } else if (const auto* stack = qobject_cast<const QStackedWidget*>(widget)) {
        state += u" page " + QString::number(stack->currentIndex());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        state += u" tab " + QString::number(tabs->currentIndex());
    } else if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget)) {
        // Where a scroll bar stands follows the contents; it is not a state of the view.
        if (!qobject_cast<const QScrollBar*>(widget))
            state += u" value " + QString::number(slider->value());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        state += u" item " + QString::number(combo->currentIndex());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->isCheckable())
            state += button->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off");
    }
    return state;
}

QString describeWindow(const QWidget* window)
{
    QString title = window->windowTitle();
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        title = box->text();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(window->metaObject()->className()), title);
}

// The first entry at which two lists part, for a message.
QString firstDifference(const QStringList& before, const QStringList& after)
{
    // value() gives an empty text past the end, so a longer list differs at its first extra entry:
    // [a] against [a, b] gives " -> b".
    for (qsizetype index = 0; index < std::max(before.size(), after.size()); ++index) {
        if (before.value(index) != after.value(index))
            return QStringLiteral("%1 -> %2").arg(before.value(index), after.value(index));
    }
    return {};
}

} // namespace

// Reads the state without changing it. Tasks are kept as bare addresses, which trigger() compares
// and does not follow. Without a file list, the files, edits and selection stay empty.
CommandEffectsSnapshot CommandEffectsSnapshot::take(const EditorWindowController& controller)
{
    CommandEffectsSnapshot snapshot;
    for (const auto& task : halvex::TaskManager::shared().tasks())
        snapshot.tasks << task.get();
    snapshot.section = QString::number(int(controller.contentSection()));
    if (MetadataFileList* list = controller.metadataFileList()) {
        for (const auto& file : list->files()) {
            const QString path = file->url().toLocalFile();
            snapshot.files << path;
            QStringList edits;
            // An edit without values deletes the tag and is told apart from one with an empty
            // list, which ends in a bare "=".
            for (const halvex::TagEdit& edit : file->editor()->edits())
                edits << edit.tagName.rawValue() + u'=' + (edit.values ? edit.values->join(u'|') : QStringLiteral("(deleted)"));
            // Files without edits get no entry, so taking back the last edit of a file makes the
            // map equal to one taken before it.
            if (!edits.isEmpty())
                snapshot.edits.insert(path, edits);
        }
        snapshot.selection = list->selection().toList();
    }
    const halvex::TagPasteboard& pasteboard = halvex::TagPasteboard::shared();
    QStringList copied;
    const halvex::TagPasteboard::CopiedTags tags = pasteboard.copiedTags();
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        copied << it.key().rawValue() + u'=' + it.value().value_or(QStringLiteral("(none)"));
    // Sorted before the text and the coordinate are added, so that the order in which the tags are
    // walked never looks like a change.
    copied.sort();
    if (const auto text = pasteboard.copiedText())
        copied << u"text " + text->text.left(200) + (text->isPicture ? QStringLiteral(" picture") : QString());
    // Twelve significant digits hold the seeded -12.3456789 in full, so small moves of a place
    // show too.
    if (const auto coordinate = pasteboard.coordinate())
        copied << QStringLiteral("coordinate %1 %2").arg(coordinate->latitude(), 0, 'g', 12).arg(coordinate->longitude(), 0, 'g', 12);
    snapshot.copied = copied.join(u'\n');
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
        // A hash for each format shows that the contents changed without keeping a large picture
        // in the snapshot.
        for (const QString& format : data->formats())
            snapshot.clipboard += format + u':' + QString::number(qHash(data->data(format))) + u' ';
    }
    for (QAction* action : controller.commandActions()) {
        if (action->isCheckable())
            snapshot.checked.insert(action->objectName(), action->isChecked());
    }
    QWidget* window = controller.window();
    snapshot.view << QStringLiteral("window state %1").arg(int(window->windowState()));
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Dialogs and menus can be children of the window yet are windows themselves;
        // answerShown() reports those. Hidden widgets have no entry, so showing or hiding a pane
        // changes the list.
        if (widget->isWindow() || !widget->isVisible())
            continue;
        snapshot.view << widgetState(widget);
    }
    return snapshot;
}

// The timer is only set up here; it runs while trigger() does. The URL handlers belong to the
// whole program, so keep one object of this class at a time: a second would take them over.
CommandEffects::CommandEffects(EditorWindowController& controller) : controller_(controller)
{
    answerer_.setInterval(10);
    connect(&answerer_, &QTimer::timeout, this, &CommandEffects::answerShown);
    for (const QString& scheme : {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")})
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
}

// From here on, URLs of these schemes go to the desktop again.
CommandEffects::~CommandEffects()
{
    for (const QString& scheme : {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")})
        QDesktopServices::unsetUrlHandler(scheme);
}

void CommandEffects::seedPasteboards()
{
    halvex::TagPasteboard::shared().setCopiedTags(
        {{ostrak::TagName::fromRawValue(QStringLiteral("XMP-dc:Title")), seededText}});
    halvex::TagPasteboard::shared().setText(seededText);
    // A place no file of the walk holds, so that a copied coordinate shows.
    halvex::TagPasteboard::shared().setCoordinate(halvex::Coordinate(-12.3456789, 98.7654321));
    QGuiApplication::clipboard()->setText(seededText);
}

// Clears the screen between commands. The kept window must not be null, as its children are
// searched; tooltips are left to go by themselves.
void CommandEffects::closeWindowsBut(const QWidget* kept)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == kept || !widget->isVisible() || widget->inherits("QTipLabel"))
            continue;
        // Rejecting answers a dialog as cancelled and ends the exec() that may be waiting for it.
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
    }
    // The sheets over the window, too.
    for (QDialog* dialog : kept->findChildren<QDialog*>()) {
        // Those the first loop has dismissed are hidden by now and are not rejected twice.
        if (dialog->isVisible())
            dialog->reject();
    }
}

// Called by QDesktopServices in place of the desktop: the URL is recorded among the effects and
// nothing is launched.
bool CommandEffects::openUrl(const QUrl& url)
{
    opened_ << url.toString();
    return true;
}

// The windows the command brought up: those now visible, less the editor window, tooltips and what
// shownBefore_ holds.
QList<QWidget*> CommandEffects::shownWindows() const
{
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isWindow() || !widget->isVisible() || widget == controller_.window()
            || widget->inherits("QTipLabel") || shownBefore_.contains(widget))
            continue;
        shown << widget;
    }
    return shown;
}

void CommandEffects::answerShown()
{
    for (QWidget* window : shownWindows()) {
        // Noted before it is dismissed: closing can run events, and a window that refuses to close
        // stays visible. Either way the next tick neither reports it again nor asks it again.
        shownBefore_.insert(window);
        QString description = describeWindow(window);
        // A message box is a dialog too, so it is asked for first. Its three texts are kept
        // together, as trigger() looks in them for the names of refused files.
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            alerts_ << QStringList{box->text(), box->informativeText(), box->detailedText()}.join(u'\n');
            opened_ << u"alert " + description;
            box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(window)) {
            opened_ << u"dialog " + description;
            dialog->reject();
        } else if (auto* menu = qobject_cast<QMenu*>(window)) {
            opened_ << u"menu " + description;
            menu->close();
        } else {
            opened_ << u"window " + description;
            window->close();
        }
    }
}

// Returns an empty list when nothing was seen to happen. Refusals that no alert named go to
// unnamedRefusals_ instead. The action must not be null.
QStringList CommandEffects::trigger(QAction* action)
{
    opened_.clear();
    alerts_.clear();
    unnamedRefusals_.clear();
    shownBefore_.clear();
    // Windows already open are not the command's doing, so they are neither reported nor
    // dismissed.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->isWindow() && widget->isVisible())
            shownBefore_.insert(widget);
    }
    const CommandEffectsSnapshot before = CommandEffectsSnapshot::take(controller_);
    // The command may destroy its own action, for example by rebuilding a menu; the pointer then
    // turns null and the tick is not asked for.
    const QPointer<QAction> triggered(action);
    const bool wasChecked = action->isCheckable() && action->isChecked();
    // Started before the action, because a command that runs a modal dialog returns only once that
    // is dismissed; the timer goes on firing in the dialog's event loop.
    answerer_.start();
    action->trigger();
    halvex::TaskManager& tasks = halvex::TaskManager::shared();
    // What the tasks report as they end comes a moment later; a refusal may start another task.
    for (int round = 0; round < 3; ++round) {
        // The first pause lets a task start that the command put off, the second lets reports and
        // alerts arrive. Dismissing an alert may start a task, which the next round waits for.
        // Three rounds that all time out take 3 x (20 + 60000 + 30) ms, about three minutes.
        QTest::qWait(20);
        if (!QTest::qWaitFor([&tasks] { return !tasks.isBusy(); }, waitDeadline))
            opened_ << QStringLiteral("tasks still running");
        QTest::qWait(30);
        answerShown();
        if (!tasks.isBusy())
            break;
    }
    answerer_.stop();
    // Catches what was shown since the last tick, before the second snapshot and before opened_ is
    // copied.
    answerShown();
    const CommandEffectsSnapshot after = CommandEffectsSnapshot::take(controller_);

    QStringList effects = opened_;
    // A ticked item of a choice stays ticked: the choice it shows is the current one.
    if (wasChecked && triggered && triggered->isChecked())
        effects << QStringLiteral("the current choice, ticked");
    // Goes through the tasks the manager lists at the end, leaving out those it listed before the
    // command.
    for (const auto& task : tasks.tasks()) {
        if (before.tasks.contains(task.get()))
            continue;
        effects << u"task " + task->title().key;
        for (const halvex::TaskMessage& message : task->messages()) {
            // A message without a file counts as unnamed at once, since there is no name to look
            // for in the alerts.
            if (message.filePath.isEmpty()) {
                unnamedRefusals_ << QStringLiteral("task %1: \"%2\" names no file").arg(task->title().key, message.reason.key);
                continue;
            }
            // The name without its folder is enough: /tmp/a/x.jpg counts as named when an alert
            // contains "x.jpg".
            const QString name = QFileInfo(message.filePath).fileName();
            const bool named = std::any_of(alerts_.cbegin(), alerts_.cend(),
                                           [&name](const QString& alert) { return alert.contains(name); });
            if (!named)
                unnamedRefusals_ << QStringLiteral("task %1: %2 (%3) not named over the window")
                                        .arg(task->title().key, name, message.reason.key);
        }
    }
    if (before.edits != after.edits)
        effects << QStringLiteral("edits changed");
    if (before.section != after.section)
        effects << u"section " + before.section + u" -> " + after.section;
    // The lists are compared, not their sizes: one file replaced by another, or a new order, reads
    // "files 3 -> 3".
    if (before.files != after.files)
        effects << QStringLiteral("files %1 -> %2").arg(before.files.size()).arg(after.files.size());
    if (before.selection != after.selection)
        effects << QStringLiteral("file selection changed");
    if (before.copied != after.copied)
        effects << QStringLiteral("copied tags changed");
    if (before.clipboard != after.clipboard)
        effects << QStringLiteral("clipboard changed");
    if (before.checked != after.checked)
        effects << QStringLiteral("checked state changed");
    // Only the first difference is told. A widget newly shown shifts those after it, so [A, B]
    // against [A, C, B] reads "B -> C" though B itself is unchanged.
    if (before.view != after.view)
        effects << u"view: " + firstDifference(before.view, after.view);
    return effects;
}

} // namespace corvelle::test
