/*
 * Decides when the user is told about saves that an earlier run left unfinished, and puts the
 * journal's findings into words. The journal's callbacks are queued to the main thread, where they
 * set flags and call one of the three tell methods; each of these returns early until its
 * conditions hold, so they can be called in any order. The first alert needs the window and either
 * the end of the look or the end of the wait; the follow-up needs the first alert. Both take their
 * file lines from fileLines().
 */
#include "app/InterruptedSaveAlert.h"

#include "widgets/LibraryAlert.h"
#include "widgets/TextLocalizer.h"

#include <QDir>
#include <QHash>
#include <QTimer>

#include <algorithm>

namespace corvelle {

namespace {

// The files named in the alert itself; every one is in its details.
constexpr int namedFiles = 10;

// An unknown state leaves the switch and gets the text after it, as would a value outside the
// enum.
QString stateText(const ostrak::WriteJournal::InterruptedFile& file)
{
    using State = ostrak::WriteJournal::FileState;
    const QString path = QDir::toNativeSeparators(file.path);
    switch (file.state) {
    case State::oldValues:
        return localizedString(QStringLiteral("InterruptedSaveFileOldValues"), {path});
    case State::newValues:
        return localizedString(QStringLiteral("InterruptedSaveFileNewValues"), {path});
    case State::changed:
        return localizedString(QStringLiteral("InterruptedSaveFileChanged"), {path});
    case State::missing:
        return localizedString(QStringLiteral("InterruptedSaveFileMissing"), {path});
    case State::unknown:
        break;
    }
    return localizedString(QStringLiteral("InterruptedSaveFileUnknown"), {path});
}

// The picture's size is asked first: zero bytes or more make it a picture edit, a negative size
// means no picture. After that a value that is set is shown as it is, even when empty, and an
// unset one is told as a deletion.
QString editText(const ostrak::WriteJournal::Edit& edit)
{
    QString value;
    if (edit.pictureBytes >= 0)
        value = localizedString(QStringLiteral("InterruptedSaveEditPicture"), {edit.pictureBytes});
    else if (edit.value)
        value = *edit.value;
    else
        value = localizedString(QStringLiteral("InterruptedSaveEditDeleted"));
    return localizedString(QStringLiteral("InterruptedSaveEditLine"), {edit.tag, value});
}

} // namespace

const QString InterruptedSaveAlert::stem = QStringLiteral("InterruptedSaveAlert");
const QString InterruptedSaveAlert::unreadableStem = QStringLiteral("InterruptedSaveJournalAlert");
const QString InterruptedSaveAlert::leftCopiesStem = QStringLiteral("LeftCopiesRemovedAlert");
const QString InterruptedSaveAlert::followUpStem = QStringLiteral("InterruptedSaveFollowUpAlert");

InterruptedSaveAlert::InterruptedSaveAlert(QObject* parent) : QObject(parent) {}

// The handler for removed copies is set before the look starts, so that a removal during the look
// finds it in place. The callbacks hold a QPointer, as the shared journal may outlive this alert.
void InterruptedSaveAlert::lookThroughEarlierRuns()
{
    ostrak::WriteJournal::shared().setLeftCopiesRemovedHandler([self = QPointer<InterruptedSaveAlert>(this)] {
        // On the thread that removed them: the alert is the main thread's.
        QMetaObject::invokeMethod(
            self, [self] {
                if (self)
                    self->tellRemovedLeftCopies();
            },
            Qt::QueuedConnection);
    });
    ostrak::WriteJournal::shared().clearEarlierRuns(
        [self = QPointer<InterruptedSaveAlert>(this)] {
            // On the last look's thread: the alert is the main thread's.
            QMetaObject::invokeMethod(
                self, [self] {
                    if (!self)
                        return;
                    self->lookedThrough_ = true;
                    self->showIfDue();
                },
                Qt::QueuedConnection);
        },
        [self = QPointer<InterruptedSaveAlert>(this)] {
            // This may come before the first alert was shown. followUpIfDue() then does nothing,
            // and showIfDue() calls it once the first alert is up, so the news is not lost.
            QMetaObject::invokeMethod(
                self, [self] {
                    if (self)
                        self->followUpIfDue();
                },
                Qt::QueuedConnection);
        });
}

void InterruptedSaveAlert::windowShown(QWidget* window, std::chrono::milliseconds wait)
{
    // Set before the calls below, since showIfDue() and tellRemovedLeftCopies() both return at
    // once without a window.
    window_ = window;
    // With the default wait, a look that ends after two seconds shows the alert then; one still
    // going after five has it shown with what is known so far. If nothing is known yet, shown_
    // stays false and the end of the look asks again.
    QTimer::singleShot(wait, this, [this] {
        waitedLongEnough_ = true;
        showIfDue();
    });
    showIfDue();
    tellRemovedLeftCopies();
}

void InterruptedSaveAlert::tellRemovedLeftCopies()
{
    // Kept for the window until it is shown.
    if (!window_)
        return;
    // Taken after the window check, so that folders reported before there is a window stay with
    // the journal until windowShown() asks for them.
    const QStringList folders = ostrak::WriteJournal::shared().takeRemovedLeftCopies();
    if (folders.isEmpty())
        return;
    QStringList named;
    for (const QString& folder : folders)
        named.append(QStringLiteral("“%1”").arg(QDir::toNativeSeparators(folder)));
    LibraryAlert::show(window_, leftCopiesStem, {named.join(QStringLiteral(", "))});
}

void InterruptedSaveAlert::showIfDue()
{
    if (shown_ || !window_ || !(lookedThrough_ || waitedLongEnough_))
        return;
    const ostrak::WriteJournal::EarlierRuns found = ostrak::WriteJournal::shared().earlierRuns();
    if (found.isEmpty())
        return;
    // Set before the alert is shown: the end of the look and the end of the wait both lead here,
    // and whichever comes second must find it set, even if showing the alert lets events through.
    shown_ = true;
    // Something was found but no file can be named, so the list itself is told as unreadable. A
    // lone dash as the reason selects the text that names where the list was set aside. unseen_
    // stays empty here, so no follow-up comes after this alert.
    if (found.files.isEmpty()) {
        const QString reason = found.unreadableReason == QStringLiteral("-")
            ? localizedString(QStringLiteral("InterruptedSaveJournalGarbled"), {QDir::toNativeSeparators(found.setAsidePath)})
            : found.unreadableReason;
        LibraryAlert::show(window_, unreadableStem,
                           {QDir::toNativeSeparators(ostrak::WriteJournal::shared().path()), reason});
        return;
    }
    const auto [informative, details] = texts(found);
    LibraryAlert::show(window_, stem, {informative}, details);
    for (const ostrak::WriteJournal::InterruptedFile& file : found.files) {
        if (file.state == ostrak::WriteJournal::FileState::unknown)
            unseen_.append(file.path);
    }
    pendingFolders_ = found.pendingFolders;
    // Told: the next start tells it no more.
    ostrak::WriteJournal::shared().forgetEarlierSaves();
    // Seen meanwhile, between the look that the alert read and now.
    followUpIfDue();
}

void InterruptedSaveAlert::followUpIfDue()
{
    if (!shown_ || followedUp_ || unseen_.isEmpty() || !window_)
        return;
    const ostrak::WriteJournal::EarlierRuns found = ostrak::WriteJournal::shared().earlierRuns();
    QList<ostrak::WriteJournal::InterruptedFile> files;
    // Narrowed to the files that the first alert told as not looked at, so that the others are not
    // told twice.
    for (const ostrak::WriteJournal::InterruptedFile& file : found.files) {
        if (unseen_.contains(file.path))
            files.append(file);
    }
    const bool allSeen = std::none_of(files.cbegin(), files.cend(), [](const auto& file) {
        return file.state == ostrak::WriteJournal::FileState::unknown;
    });
    // A file still unknown holds the follow-up back while the looks go on; the next call tries
    // again. Once they have ended, three files of which two were seen give two states and one file
    // not reached.
    if (!allSeen && ostrak::WriteJournal::shared().isLookingThrough())
        return;
    followedUp_ = true;
    const bool copiesRemoved = std::any_of(pendingFolders_.cbegin(), pendingFolders_.cend(), [&found](const QString& folder) {
        return found.clearedFolders.contains(folder);
    });
    const auto [informative, details] = followUpTexts(files, copiesRemoved);
    LibraryAlert::show(window_, followUpStem, {informative}, details);
}

namespace {

// The files as each was found: named in order (new values and the few first, then the many with
// their old values), counted by state when there are more than are named; each with its edits in
// the details. Whether each was found whole, with its old or its new values.
struct FileLines {
    QString informative;
    QString details;
    bool allSeenWhole = true;
};

// `givenUp` changes the wording for unknown files alone, in their line and in their count. The
// pointers gathered here refer to elements of `found`, which must stay unchanged until the lines
// are built.
FileLines fileLines(const QList<ostrak::WriteJournal::InterruptedFile>& found, bool givenUp)
{
    using State = ostrak::WriteJournal::FileState;
    // Those that hold their old values, most of them after a crash, come last: the few whose
    // save had ended, or that another program took meanwhile, are not lost among them.
    static const QList<State> order{State::newValues, State::changed, State::missing, State::unknown, State::oldValues};
    QList<const ostrak::WriteJournal::InterruptedFile*> files;
    for (const ostrak::WriteJournal::InterruptedFile& file : found)
        files.append(&file);
    std::stable_sort(files.begin(), files.end(), [](const auto* a, const auto* b) {
        return order.indexOf(a->state) < order.indexOf(b->state);
    });
    QStringList named;
    QStringList details;
    for (const ostrak::WriteJournal::InterruptedFile* file : std::as_const(files)) {
        // The looks at it were given up: it is not to be looked at any more.
        const QString state = givenUp && file->state == State::unknown
            ? localizedString(QStringLiteral("InterruptedSaveFileNotReached"), {QDir::toNativeSeparators(file->path)})
            : stateText(*file);
        if (named.size() < namedFiles)
            named.append(state);
        details.append(state);
        for (const ostrak::WriteJournal::Edit& edit : file->edits)
            details.append(QStringLiteral("    ") + editText(edit));
    }
    // More files than are named: how many are in each state.
    QStringList counted;
    // Twelve files, two with new values and ten with old ones, give the counts 2 and 10, then two
    // new and eight old files by name, then a line for 2 more. Exactly ten files are named in full
    // and get no counts. The details list them all either way.
    if (files.size() > namedFiles) {
        const QHash<State, QString> countKeys{
            {State::newValues, QStringLiteral("InterruptedSaveCountNewValues")},
            {State::changed, QStringLiteral("InterruptedSaveCountChanged")},
            {State::missing, QStringLiteral("InterruptedSaveCountMissing")},
            {State::unknown, givenUp ? QStringLiteral("InterruptedSaveCountNotReached") : QStringLiteral("InterruptedSaveCountUnknown")},
            {State::oldValues, QStringLiteral("InterruptedSaveCountOldValues")}};
        for (const State state : order) {
            const auto count = std::count_if(files.cbegin(), files.cend(), [state](const auto* file) { return file->state == state; });
            if (count > 0)
                counted.append(localizedString(countKeys.value(state), {qlonglong(count)}));
        }
        named.append(localizedString(QStringLiteral("InterruptedSaveMoreFiles"), {qlonglong(files.size() - namedFiles)}));
    }
    FileLines lines;
    lines.informative = (counted.isEmpty() ? QString() : counted.join(QLatin1Char('\n')) + QStringLiteral("\n\n"))
        + named.join(QLatin1Char('\n'));
    lines.details = details.join(QLatin1Char('\n'));
    // A single changed, missing or unknown file keeps the callers from saying that no file was
    // damaged.
    lines.allSeenWhole = std::all_of(files.cbegin(), files.cend(), [](const auto* file) {
        return file->state == State::oldValues || file->state == State::newValues;
    });
    return lines;
}

} // namespace

// Passes false for `givenUp`, as the looks may still be going on. Removed copies take one line
// however many folders were cleared, while each pending folder has its own.
std::pair<QString, QString> InterruptedSaveAlert::texts(const ostrak::WriteJournal::EarlierRuns& found)
{
    const FileLines files = fileLines(found.files, false);
    QStringList copies;
    if (!found.clearedFolders.isEmpty())
        copies.append(localizedString(QStringLiteral("InterruptedSaveCopiesRemoved")));
    for (const QString& folder : found.pendingFolders)
        copies.append(localizedString(QStringLiteral("InterruptedSaveCopiesPending"), {QDir::toNativeSeparators(folder)}));
    // Told only of files that were looked at, each found as the save left it.
    const QString informative = localizedString(QStringLiteral("InterruptedSaveAlertFiles"), {qlonglong(found.files.size())})
        + (files.allSeenWhole ? QString(QLatin1Char(' ') + localizedString(QStringLiteral("InterruptedSaveNoFileDamaged"))) : QString())
        + QStringLiteral("\n\n") + files.informative
        + (copies.isEmpty() ? QString() : QStringLiteral("\n\n") + copies.join(QLatin1Char('\n')))
        + QStringLiteral("\n\n") + localizedString(QStringLiteral("InterruptedSaveEditsInDetails"));
    return {informative, files.details};
}

// Passes true for `givenUp`: the follow-up comes when the files were seen or the looks have ended,
// so what is still unknown is told as not reached.
std::pair<QString, QString> InterruptedSaveAlert::followUpTexts(const QList<ostrak::WriteJournal::InterruptedFile>& found,
                                                                bool copiesRemoved)
{
    const FileLines files = fileLines(found, true);
    const QString informative = localizedString(QStringLiteral("InterruptedSaveFollowUpFiles"), {qlonglong(found.size())})
        + (files.allSeenWhole ? QString(QLatin1Char(' ') + localizedString(QStringLiteral("InterruptedSaveNoFileDamaged"))) : QString())
        + QStringLiteral("\n\n") + files.informative
        + (copiesRemoved ? QStringLiteral("\n\n") + localizedString(QStringLiteral("InterruptedSaveCopiesRemoved")) : QString());
    return {informative, files.details};
}

} // namespace corvelle
