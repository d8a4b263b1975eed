#include "editor/EditorTaskReports.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "filemodel/FileNameOrder.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/StringHelpers.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "platform/veilcast/MessageOverlay.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/LocalizedTaskText.h"
#include "widgets/desktop/UserNotificationCenter.h"
#include "widgets/DetailsAlert.h"
#include "widgets/settings/GeneralSettings.h"
#include "widgets/TextLocalizer.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <array>

namespace corvelle {

namespace {

QWidget* windowOf(const EditorWindowHost* host)
{
    return host ? host->window() : nullptr;
}

} // namespace

EditorTaskReports::EditorTaskReports(EditorWindowHost* editorWindowController, QObject* parent)
    : QObject(parent)
    , editorWindowController_(editorWindowController)
{
}

EditorTaskReports::~EditorTaskReports() = default;

void EditorTaskReports::startObserving()
{
    halvex::TaskManager* manager = &halvex::TaskManager::shared();
    observation_.stop();
    observation_ << connect(manager, &halvex::TaskManager::taskAdded, this, &EditorTaskReports::taskManagerDidAddTask);
    observation_ << connect(manager, &halvex::TaskManager::taskRemoved, this, &EditorTaskReports::taskManagerDidRemoveTask);
}

void EditorTaskReports::stopObserving()
{
    observation_.stop();
    toldBySession_.clear();
    startTimes_.clear();
}

void EditorTaskReports::taskManagerDidAddTask(const std::shared_ptr<halvex::AbstractTask>& task)
{
    if (task)
        startTimes_[task->identifier()].start();
    if (task && !dynamic_cast<const halvex::ImportTagEditorsTask*>(task.get()) && !task->isEdition())
        showTasksAddedOverlay();
    if (editorWindowController_)
        editorWindowController_->updateInterface();
}

void EditorTaskReports::sessionTaskDidEnd(const std::shared_ptr<halvex::AbstractTask>& task)
{
    if (!task || !observation_.isObserving())
        return;
    toldBySession_ << task;
    reportEnd(*task);
}

void EditorTaskReports::taskManagerDidRemoveTask(const std::shared_ptr<halvex::AbstractTask>& task)
{
    if (task && !toldBySession_.removeOne(task))
        reportEnd(*task);
    if (task)
        startTimes_.remove(task->identifier());
    if (editorWindowController_)
        editorWindowController_->updateInterface();
}

namespace {

bool hasError(const QList<halvex::TaskMessage>& messages)
{
    return std::any_of(messages.begin(), messages.end(), [](const halvex::TaskMessage& message) {
        return message.severity == halvex::TaskMessage::Severity::error;
    });
}

const halvex::ImportTagEditorsTask* importOf(const halvex::AbstractTask& task)
{
    return dynamic_cast<const halvex::ImportTagEditorsTask*>(&task);
}

bool isReload(const halvex::AbstractTask& task)
{
    const auto* import = importOf(task);
    return import && !import->settings().editorsToReload.isEmpty();
}

// Saves, reloads and the other work on open files.
bool isFileWork(const halvex::AbstractTask& task)
{
    return isReload(task) || (!importOf(task) && !task.isEdition());
}

} // namespace

bool EditorTaskReports::isAlwaysTold(const halvex::AbstractTask& task)
{
    return isFileWork(task) && hasError(task.messages());
}

void EditorTaskReports::reportEnd(const halvex::AbstractTask& task)
{
    const QList<halvex::TaskMessage> messages = task.messages();
    const bool failed = hasError(messages);
    const auto* import = importOf(task);
    const bool reload = isReload(task);
    // Saves, reloads and the other work on open files: a failure is never announced as done
    // and its alert shows whatever the setting.
    const bool fileWork = isFileWork(task);
    if (!reload || failed) {
        if (fileWork)
            failed ? showTasksFailedOverlay() : showTasksDoneOverlay();
        // Files that did not open have no row to show it: the window says how many, and the
        // task's entry in the task list names each one with its reason.
        if (import && !reload && failed)
            showFilesNotOpenedOverlay(failedFileCount(messages));
        // The files of the folders opened that are of no type the window opens are named, once.
        if (import && !reload)
            showLeftOutFilesAlert(import->leftOutFiles(),
                                  import->settings().supportedTypes.value_or(halvex::ImportTagEditorsTask::supportedTypes()));
        // Folders opened as their files that held none: the open is not left to end in silence.
        if (import && !reload && !failed && !task.isCancelled() && import->settings().unfoldFolders
            && import->editors().isEmpty() && import->leftOutFiles().isEmpty())
            showNothingOpenedAlert(import->settings().unfoldSubfolders);
        showTaskErrorAlert(messages, isAlwaysTold(task));
        if (isWorthANotification(task))
            failed ? postFailedTaskUserNote(task) : postCompletedTaskUserNote(task);
    }
}

bool EditorTaskReports::isWorthANotification(const halvex::AbstractTask& task) const
{
    // The user who looks at the window sees the task end there; one who looked away, or who
    // waited long, is told on the desktop.
    const QWidget* window = windowOf(editorWindowController_);
    if (!window || !window->isVisible() || !window->isActiveWindow())
        return true;
    const auto started = startTimes_.constFind(task.identifier());
    return started != startTimes_.cend() && started->elapsed() >= longTaskMilliseconds;
}

veilcast::MessageOverlay& EditorTaskReports::messageOverlay()
{
    if (!messageOverlay_)
        messageOverlay_ = new veilcast::MessageOverlay(this);
    return *messageOverlay_;
}

void EditorTaskReports::showMessageOverlay(const QString& symbolName, const QString& textKey, bool untilUserActs)
{
    QWidget* window = windowOf(editorWindowController_);
    if (!window)
        return;
    veilcast::MessageOverlay& overlay = messageOverlay();
    overlay.setImage(brisa::SymbolIcons::icon(symbolName));
    overlay.setText(localizedString(textKey));
    untilUserActs ? overlay.showUntilUserActs(window) : overlay.show(window);
}

void EditorTaskReports::showTagAddedOverlay()
{
    showMessageOverlay(QStringLiteral("tag"), QStringLiteral("MessageOverlayTagAdded"));
}

void EditorTaskReports::showTasksAddedOverlay()
{
    showMessageOverlay(QStringLiteral("plus"), QStringLiteral("MessageOverlayTasksAdded"));
}

void EditorTaskReports::showTasksDoneOverlay()
{
    showMessageOverlay(QStringLiteral("checkmark"), QStringLiteral("MessageOverlayTasksDone"));
}

void EditorTaskReports::showTasksFailedOverlay()
{
    showMessageOverlay(QStringLiteral("exclamationmark.circle"), QStringLiteral("MessageOverlayTasksFailed"), true);
}

void EditorTaskReports::showFilesNotOpenedOverlay(int count)
{
    QWidget* window = windowOf(editorWindowController_);
    if (!window || count < 1)
        return;
    veilcast::MessageOverlay& overlay = messageOverlay();
    overlay.setImage(brisa::SymbolIcons::icon(QStringLiteral("exclamationmark.circle")));
    overlay.setText(localizedString(QStringLiteral("MessageOverlayFilesNotOpened"), {count}));
    overlay.showUntilUserActs(window);
}

namespace {

// "A, B and C".
QString joinedList(const QStringList& items)
{
    if (items.size() < 2)
        return items.value(0);
    return localizedString(QStringLiteral("ListLastTwoItems"),
                           {QStringList(items.begin(), items.end() - 1).join(localizedString(QStringLiteral("ListItemSeparator"))),
                            items.back()});
}

bool isTextFile(const QString& path)
{
    static const QSet<QString> extensions{QStringLiteral("txt"), QStringLiteral("text"), QStringLiteral("md"),
                                          QStringLiteral("csv"), QStringLiteral("tsv"), QStringLiteral("log"),
                                          QStringLiteral("rtf"), QStringLiteral("json"), QStringLiteral("html"),
                                          QStringLiteral("htm"), QStringLiteral("srt"), QStringLiteral("nfo")};
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

QString EditorTaskReports::leftOutFilesText(const QStringList& files, const QSet<halvex::MediaType>& openable)
{
    if (files.isEmpty())
        return {};
    // Counted by kind, in this order.
    enum Kind { pictures, textFiles, movies, audioFiles, sidecars, otherFiles, kindCount };
    static const char* const countKeys[kindCount] = {"LeftOutPictures", "LeftOutTextFiles", "LeftOutMovies",
                                                     "LeftOutAudioFiles", "LeftOutSidecars", "LeftOutOtherFiles"};
    std::array<qlonglong, kindCount> counts{};
    for (const QString& file : files) {
        Kind kind = otherFiles;
        if (isTextFile(file)) {
            kind = textFiles;
        } else if (const auto type = halvex::MediaType::type(QFileInfo(file).suffix())) {
            switch (type->kind()) {
            case halvex::MediaKind::image:
                kind = pictures;
                break;
            case halvex::MediaKind::movie:
                kind = movies;
                break;
            case halvex::MediaKind::audio:
                kind = audioFiles;
                break;
            case halvex::MediaKind::sidecar:
                kind = sidecars;
                break;
            case halvex::MediaKind::other:
                break;
            }
        }
        ++counts[kind];
    }
    QStringList left;
    for (int kind = 0; kind < kindCount; ++kind) {
        if (counts[kind] > 0)
            left << localizedString(QString::fromLatin1(countKeys[kind]), {counts[kind]});
    }
    // What the window opens, by the kinds of the openable types.
    QList<halvex::MediaKind> openableKinds;
    for (const halvex::MediaType& type : openable) {
        if (!type.isFolder() && !openableKinds.contains(type.kind()))
            openableKinds << type.kind();
    }
    QStringList opens;
    const std::pair<halvex::MediaKind, const char*> kindNames[] = {{halvex::MediaKind::movie, "OpenableMovies"},
                                                                   {halvex::MediaKind::audio, "OpenableAudioFiles"},
                                                                   {halvex::MediaKind::image, "OpenablePictures"},
                                                                   {halvex::MediaKind::sidecar, "OpenableSidecars"}};
    for (const auto& [kind, key] : kindNames) {
        if (openableKinds.contains(kind))
            opens << localizedString(QString::fromLatin1(key));
    }
    if (opens.isEmpty())
        opens << localizedString(QStringLiteral("OpenableOtherFiles"));
    return localizedString(files.size() == 1 ? QStringLiteral("FilesNotOpenedOneText") : QStringLiteral("FilesNotOpenedManyText"),
                           {joinedList(left), joinedList(opens)});
}

void EditorTaskReports::showLeftOutFilesAlert(const QStringList& files, const QSet<halvex::MediaType>& openable)
{
    QWidget* window = windowOf(editorWindowController_);
    if (!window || files.isEmpty())
        return;
    // In the order of their names, as the files are listed; the first in the text, every one in
    // the details.
    QStringList sorted = files;
    const FileNameOrder order;
    std::stable_sort(sorted.begin(), sorted.end(), [&order](const QString& a, const QString& b) {
        const QByteArray first = order.sortKey(QFileInfo(a).fileName());
        const QByteArray second = order.sortKey(QFileInfo(b).fileName());
        return first != second ? first < second : a < b;
    });
    QStringList first = sorted.mid(0, maximumFilesInAlertText);
    if (sorted.size() > maximumFilesInAlertText)
        first << localizedString(QStringLiteral("LeftOutFilesMoreText"), {qlonglong(sorted.size() - maximumFilesInAlertText)});
    auto* alert = new DetailsAlert;
    alert->setObjectName(QStringLiteral("LeftOutFilesAlert"));
    alert->setIcon(QMessageBox::Information);
    alert->setText(leftOutFilesText(sorted, openable));
    alert->setInformativeText(first.join(QLatin1Char('\n')));
    alert->setDetailLines(sorted);
    alert->setButton(localizedString(QStringLiteral("TaskErrorAlertOKButton")));
    brisa::SheetPresenter::presentSheet(window, alert, {});
}

void EditorTaskReports::showNothingOpenedAlert(bool withSubfolders)
{
    QWidget* window = windowOf(editorWindowController_);
    if (!window)
        return;
    auto* alert = new QMessageBox;
    alert->setObjectName(QStringLiteral("NothingOpenedAlert"));
    alert->setIcon(QMessageBox::Information);
    alert->setText(localizedString(QStringLiteral("NothingOpenedText")));
    alert->setInformativeText(localizedString(withSubfolders ? QStringLiteral("NothingOpenedInFoldersOrSubfoldersText")
                                                             : QStringLiteral("NothingOpenedInFoldersText")));
    alert->addButton(localizedString(QStringLiteral("TaskErrorAlertOKButton")), QMessageBox::AcceptRole);
    brisa::SheetPresenter::presentSheet(window, alert, {});
}

QString EditorTaskReports::leftFilesText(const QList<halvex::TaskMessage>& messages)
{
    // Files the work left as they were, each named by its warning, are counted.
    QSet<QString> files;
    for (const halvex::TaskMessage& message : messages) {
        if (message.severity != halvex::TaskMessage::Severity::warning || message.filePath.isEmpty())
            return localizedString(QStringLiteral("TaskErrorAlertFilesText"), {toldFileCount(messages)});
        files.insert(message.filePath);
    }
    if (files.size() == 1)
        return localizedString(QStringLiteral("TaskOneFileLeftAlertText"));
    return localizedString(QStringLiteral("TaskFilesLeftAlertText"), {qlonglong(files.size())});
}

int EditorTaskReports::failedFileCount(const QList<halvex::TaskMessage>& messages)
{
    QSet<QString> files;
    bool unnamed = false;
    for (const halvex::TaskMessage& message : messages) {
        if (message.severity != halvex::TaskMessage::Severity::error)
            continue;
        if (message.filePath.isEmpty())
            unnamed = true;
        else
            files.insert(message.filePath);
    }
    // A failure that names no file (the opening stopped) still failed at least one.
    return std::max(int(files.size()), unnamed ? 1 : 0);
}

int EditorTaskReports::toldFileCount(const QList<halvex::TaskMessage>& messages)
{
    if (hasError(messages))
        return failedFileCount(messages);
    QSet<QString> files;
    for (const halvex::TaskMessage& message : messages) {
        if (!message.filePath.isEmpty())
            files.insert(message.filePath);
    }
    return std::max(int(files.size()), 1);
}

QString EditorTaskReports::errorAlertText(const QList<halvex::TaskMessage>& errors)
{
    // Each message is a sentence of its own with one full stop: "A is read-only. B is damaged."
    // A message that ends without one is given it; one that ends with one keeps it alone.
    QStringList texts;
    texts.reserve(errors.size());
    for (const halvex::TaskMessage& error : errors) {
        QString text = localizedDescription(error).trimmed();
        if (text.isEmpty())
            continue;
        static const QString endings = QStringLiteral(".!?…");
        if (!endings.contains(text.back()))
            text += QLatin1Char('.');
        texts << text;
    }
    // The texts keep their accents: they name files, which must stay findable by that name.
    return brisa::reducedStringAtEnd(texts.join(QLatin1Char(' ')), maximumErrorTextLength);
}

void EditorTaskReports::tellMessagesWhenDone(EditorWindowHost* host, const std::shared_ptr<halvex::AbstractTask>& task)
{
    // With every message listed over the window, the task's are too: told once.
    if (!task || brisa::UserDefaults::standard().value(Settings::editionUserChoiceErrorAlert()) == ErrorAlertEditionUserChoice::display)
        return;
    QPointer<EditorWindowHost> weakHost(host);
    std::weak_ptr<halvex::AbstractTask> weakTask = task;
    task->setCompletionHandler([weakHost, weakTask] {
        const std::shared_ptr<halvex::AbstractTask> done = weakTask.lock();
        if (!weakHost || !done || done->messages().isEmpty() || !weakHost->window())
            return;
        // A failure of work on open files is told by the window's reports whatever the setting:
        // one alert, not two.
        if (isAlwaysTold(*done))
            return;
        showMessagesAlert(weakHost, done->messages());
    });
}

void EditorTaskReports::showMessagesAlert(EditorWindowHost* host, const QList<halvex::TaskMessage>& unordered,
                                          const QString& title)
{
    if (!host || unordered.isEmpty() || !host->window())
        return;
    // Counted in files; the messages, in the order of their files' names, in its text or, for
    // many files, behind Show Details.
    presentMessagesAlert(host->window(), unordered, QMessageBox::Warning, title);
}

QList<halvex::TaskMessage> EditorTaskReports::byFileName(QList<halvex::TaskMessage> messages)
{
    const FileNameOrder order;
    QHash<QString, QByteArray> keys;
    for (const halvex::TaskMessage& message : messages)
        keys.insert(message.filePath, order.sortKey(QFileInfo(message.filePath).fileName()));
    // A message that names no file comes first: it says what befell the whole work.
    std::stable_sort(messages.begin(), messages.end(), [&keys](const halvex::TaskMessage& a, const halvex::TaskMessage& b) {
        if (a.filePath.isEmpty() || b.filePath.isEmpty())
            return a.filePath.isEmpty() && !b.filePath.isEmpty();
        const QByteArray& first = keys[a.filePath];
        const QByteArray& second = keys[b.filePath];
        return first != second ? first < second : a.filePath < b.filePath;
    });
    return messages;
}

QString EditorTaskReports::errorDetailsText(const QList<halvex::TaskMessage>& errors)
{
    QStringList lines;
    lines.reserve(errors.size());
    for (const halvex::TaskMessage& error : errors) {
        const QString text = localizedDescription(error).trimmed();
        if (text.isEmpty())
            continue;
        lines << text;
        // ExifTool's own words, where they were kept, under the plain reason.
        if (!error.detail.isEmpty())
            lines << localizedString(QStringLiteral("TaskItemMessageDetailLine"), {error.detail});
    }
    return lines.join(QLatin1Char('\n'));
}

void EditorTaskReports::showTaskErrorAlert(const QList<halvex::TaskMessage>& messages, bool always)
{
    QWidget* window = windowOf(editorWindowController_);
    if (!window || messages.isEmpty())
        return;
    if (!always
        && brisa::UserDefaults::standard().value(Settings::editionUserChoiceErrorAlert()) != ErrorAlertEditionUserChoice::display)
        return;
    presentMessagesAlert(window, messages, QMessageBox::Critical);
}

QString EditorTaskReports::firstLinesText(const QList<halvex::TaskMessage>& messages)
{
    // The messages of the first files, one a line, then how many files more the list names.
    QStringList lines;
    QSet<QString> files;
    for (const halvex::TaskMessage& message : messages) {
        if (!message.filePath.isEmpty() && !files.contains(message.filePath)) {
            if (files.size() == maximumFilesInAlertText)
                break;
            files.insert(message.filePath);
        }
        if (const QString text = localizedDescription(message).trimmed(); !text.isEmpty())
            lines << brisa::reducedStringAtEnd(text, maximumErrorTextLength / maximumFilesInAlertText);
    }
    const int more = toldFileCount(messages) - int(files.size());
    if (more > 0)
        lines << localizedString(QStringLiteral("TaskErrorAlertMoreFilesText"), {qlonglong(more)});
    return lines.join(QLatin1Char('\n'));
}

void EditorTaskReports::presentMessagesAlert(QWidget* window, const QList<halvex::TaskMessage>& messages, QMessageBox::Icon icon,
                                             const QString& title)
{
    // Files are found by their names: the problems come in the order of the names, as the
    // files are listed, not in the order the work met them.
    const QList<halvex::TaskMessage> errors = byFileName(messages);
    const int files = toldFileCount(errors);
    // Counted in files, one or many.
    const QString counted = title.isEmpty() ? leftFilesText(errors) : title;
    if (files > maximumFilesInAlertText || errors.size() > maximumFilesInAlertText) {
        // A paragraph naming them all would run past the alert's edge: the first are told, and
        // the list behind Show Details, which scrolls and grows with the alert, names each file
        // with its reason.
        auto* alert = new DetailsAlert;
        alert->setIcon(icon);
        alert->setText(counted);
        alert->setInformativeText(firstLinesText(errors));
        alert->setDetailLines(errorDetailsText(errors).split(QLatin1Char('\n')));
        alert->setButton(localizedString(QStringLiteral("TaskErrorAlertOKButton")));
        brisa::SheetPresenter::presentSheet(window, alert, {});
        return;
    }
    auto* alert = new QMessageBox;
    alert->setIcon(icon);
    alert->setText(counted);
    alert->setInformativeText(localizedString(QStringLiteral("TaskErrorAlertInformativeText"), {errorAlertText(errors)}));
    alert->addButton(localizedString(QStringLiteral("TaskErrorAlertOKButton")), QMessageBox::AcceptRole);
    brisa::SheetPresenter::safeBeginSheetModal(alert, window, {});
}

QString EditorTaskReports::userNoteTitle(const halvex::AbstractTask& task)
{
    const QString title = localizedText(task.title()).trimmed();
    return title.isEmpty() ? localizedString(QStringLiteral("UntitledTaskUserNoteName")) : title;
}

QString EditorTaskReports::userNoteSubject(const halvex::AbstractTask& task)
{
    const QString description = localizedText(task.description()).trimmed();
    return description.isEmpty() ? userNoteTitle(task) : description;
}

void EditorTaskReports::postCompletedTaskUserNote(const halvex::AbstractTask& task)
{
    if (task.status() == halvex::AbstractTask::Status::cancelled) {
        postUserNote(localizedString(QStringLiteral("CancelledTaskUserNoteTitle"), {userNoteTitle(task)}),
                     localizedString(QStringLiteral("CancelledTaskUserNoteInformativeText"), {userNoteSubject(task)}));
        return;
    }
    postUserNote(localizedString(QStringLiteral("CompletedTaskUserNoteTitle"), {userNoteTitle(task)}),
                 localizedString(QStringLiteral("CompletedTaskUserNoteInformativeText"), {userNoteSubject(task)}));
}

void EditorTaskReports::postFailedTaskUserNote(const halvex::AbstractTask& task)
{
    QList<halvex::TaskMessage> errors = task.messages();
    errors.removeIf([](const halvex::TaskMessage& message) { return message.severity != halvex::TaskMessage::Severity::error; });
    const int files = failedFileCount(errors);
    // The first problems, as the alert words them; a notification has room for a few lines.
    const QString problems = brisa::reducedStringAtEnd(errorAlertText(errors.mid(0, maximumFilesInAlertText)),
                                                       maximumUserNoteTextLength);
    postUserNote(localizedString(QStringLiteral("FailedTaskUserNoteTitle"), {userNoteTitle(task)}),
                 localizedString(QStringLiteral("FailedTaskUserNoteInformativeText"), {files, userNoteSubject(task), problems}));
}

void EditorTaskReports::postUserNote(const QString& title, const QString& text)
{
    if (brisa::UserDefaults::standard().value(Settings::generalUserChoiceNotification())
        != NotificationGeneralUserChoice::allNotifications)
        return;
    UserNotificationCenter::current().add(title, text);
}

} // namespace corvelle
