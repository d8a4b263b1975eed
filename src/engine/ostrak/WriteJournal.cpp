#include "engine/ostrak/WriteJournal.h"

#include "engine/ostrak/DetachedThreads.h"
#include "engine/ostrak/WriteCopies.h"
#include "engine/ostrak/WriteStop.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrak {

namespace {

// A value is kept that long at most: the list names the edit, it does not keep a whole text.
constexpr qsizetype keptValueLength = 300;

QString identityText(const FileIdentity& identity)
{
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(identity.device)
        .arg(identity.inode)
        .arg(identity.size)
        .arg(identity.modifiedSeconds)
        .arg(identity.modifiedNanoseconds);
}

std::optional<FileIdentity> identityOf(const QJsonValue& value)
{
    const QStringList parts = value.toString().split(QLatin1Char(':'));
    if (parts.size() != 5)
        return std::nullopt;
    bool ok[5] = {};
    FileIdentity identity{parts[0].toULongLong(&ok[0]), parts[1].toULongLong(&ok[1]), parts[2].toLongLong(&ok[2]),
                          parts[3].toLongLong(&ok[3]), parts[4].toLongLong(&ok[4])};
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool each) { return each; }))
        return std::nullopt;
    return identity;
}

QJsonObject editObject(const WriteJournal::Edit& edit)
{
    QJsonObject object{{QStringLiteral("tag"), edit.tag}};
    if (edit.pictureBytes >= 0)
        object.insert(QStringLiteral("picture"), double(edit.pictureBytes));
    else if (edit.value)
        object.insert(QStringLiteral("value"), *edit.value);
    return object;
}

WriteJournal::Edit editOfObject(const QJsonObject& object)
{
    WriteJournal::Edit edit{object.value(QStringLiteral("tag")).toString(), std::nullopt, -1};
    if (object.contains(QStringLiteral("picture")))
        edit.pictureBytes = qint64(object.value(QStringLiteral("picture")).toDouble());
    else if (object.value(QStringLiteral("value")).isString())
        edit.value = object.value(QStringLiteral("value")).toString().left(keptValueLength + 1);
    return edit;
}

// Looks again at a folder whose files were not all seen: first a moment after the first look,
// then each time twice as long after, about four minutes in all.
constexpr std::chrono::milliseconds firstLookAgain {2000};
constexpr int looksAgain = 7;

} // namespace

struct WriteJournal::Life {
    std::mutex mutex;
    std::condition_variable ended;
    bool gone = false;
};

WriteJournal::WriteJournal() : life_(std::make_shared<Life>()) {}

WriteJournal::~WriteJournal()
{
    {
        const std::lock_guard lock(life_->mutex);
        life_->gone = true;
    }
    life_->ended.notify_all();
    if (appendDescriptor_ >= 0)
        ::close(appendDescriptor_);
}

// Never destroyed: a write given up on may still wait in a call on a slow share while the
// program ends, and leaves its folder's entry when the call returns.
WriteJournal& WriteJournal::shared()
{
    static WriteJournal* const journal = new WriteJournal;
    return *journal;
}

void WriteJournal::setPath(const QString& path)
{
    QMutexLocker locker(&mutex_);
    // Another list: what the former one kept of left copies is its own.
    if (path != path_) {
        leftCopies_.clear();
        removedLeftCopies_.clear();
    }
    path_ = path;
    if (appendDescriptor_ >= 0) {
        ::close(appendDescriptor_);
        appendDescriptor_ = -1;
    }
}

QString WriteJournal::path() const
{
    QMutexLocker locker(&mutex_);
    return path_;
}

void WriteJournal::enter(const QString& folder)
{
    // A name the list cannot carry is not listed: one folder a line.
    if (folder.contains(QLatin1Char('\n')))
        return;
    QMutexLocker locker(&mutex_);
    if (path_.isEmpty())
        return;
    // Listed before the first hidden copy is made there; a folder already listed is not
    // written again for each file.
    if (underWay_[folder]++ == 0 && !earlier_.contains(folder) && !storedFolders_.contains(folder))
        store();
}

void WriteJournal::leave(const QString& folder)
{
    QMutexLocker locker(&mutex_);
    const auto entry = underWay_.find(folder);
    if (entry == underWay_.end())
        return;
    if (--*entry > 0)
        return;
    underWay_.erase(entry);
    // While a save goes on its folders stay listed, rather than the list being written again
    // between two of its files; the end of the save writes it without them.
    if (!earlier_.contains(folder) && saves_.isEmpty())
        store();
}

WriteJournal::Edit WriteJournal::editOf(const QString& tag, const std::optional<QStringList>& values)
{
    Edit edit{tag, std::nullopt, -1};
    if (!values)
        return edit;
    // A picture's text is not copied, only measured.
    if (values->size() == 1 && values->constFirst().startsWith(QLatin1String("base64:"))) {
        edit.pictureBytes = (values->constFirst().size() - 7) / 4 * 3;
        return edit;
    }
    const QString text = values->join(QStringLiteral(", "));
    edit.value = text.size() > keptValueLength ? text.left(keptValueLength) + QChar(0x2026) : text;
    return edit;
}

quint64 WriteJournal::beginSave(const QList<SavedFile>& files)
{
    QMutexLocker locker(&mutex_);
    const quint64 save = nextSave_++;
    if (path_.isEmpty() || files.isEmpty())
        return save;
    saves_.insert(save, Save{files, {}});
    store();
    return save;
}

void WriteJournal::replacing(quint64 save, const QList<Replacing>& files)
{
    if (files.isEmpty())
        return;
    std::function<void()> onDisk;
    {
        QMutexLocker locker(&mutex_);
        const auto found = saves_.find(save);
        if (found == saves_.end())
            return;
        // One line a file rather than the whole list again: a save of many files would
        // otherwise write the list as many times, each time longer.
        QByteArray lines;
        for (const Replacing& file : files) {
            found->replacements.insert(file.path, {file.before, file.after});
            const QJsonObject record{{QStringLiteral("save"), double(save)},
                                     {QStringLiteral("path"), file.path},
                                     {QStringLiteral("before"), identityText(file.before)},
                                     {QStringLiteral("after"), identityText(file.after)}};
            if (!lines.isEmpty())
                lines += '\n';
            lines += QJsonDocument(record).toJson(QJsonDocument::Compact);
        }
        onDisk = append(lines);
    }
    // Several files' lines reach the disk together: each writer thread waits on its own.
    onDisk();
}

std::function<void()> WriteJournal::append(const QByteArray& line)
{
    if (appendDescriptor_ < 0) {
        store();
        return [] {};
    }
    const QByteArray text = '\n' + line;
    if (::write(appendDescriptor_, text.constData(), size_t(text.size())) != text.size()) {
        // A list that cannot take the line is written whole, or not at all.
        store();
        return [] {};
    }
    // Its own descriptor: the list may be written anew meanwhile and the first one closed.
    const int descriptor = ::fcntl(appendDescriptor_, F_DUPFD_CLOEXEC, 0);
    return [descriptor] {
        if (descriptor < 0)
            return;
        ::fdatasync(descriptor);
        ::close(descriptor);
    };
}

void WriteJournal::endSave(quint64 save)
{
    QMutexLocker locker(&mutex_);
    // A save that ends because the program stops writing (a confirmed quit) was cut short as by
    // a crash: it stays listed, and the next start tells which files kept their old values.
    if (WriteStop::isStopped())
        return;
    if (saves_.remove(save) > 0)
        store();
}

void WriteJournal::readEarlier()
{
    QFile file(path_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        found_.unreadableReason = file.errorString();
        return;
    }
    const QByteArray content = file.readAll();
    file.close();
    // The list as written whole, on its first line, then a line for each file that its save was
    // about to replace.
    const QList<QByteArray> contentLines = content.split('\n');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(contentLines.value(0), &error);
    if (document.isObject()) {
        const QJsonObject root = document.object();
        for (const QJsonValue& folder : root.value(QStringLiteral("folders")).toArray()) {
            if (QDir::isAbsolutePath(folder.toString()))
                earlier_.insert(folder.toString());
        }
        for (const QJsonValue& folder : root.value(QStringLiteral("leftCopies")).toArray()) {
            if (QDir::isAbsolutePath(folder.toString()))
                leftCopies_.insert(folder.toString());
        }
        QList<QJsonObject> saves;
        for (const QJsonValue& value : root.value(QStringLiteral("saves")).toArray())
            saves.append(value.toObject());
        // Each line goes into its file's entry. A line cut short by a power cut is left out: the
        // file it would name was not replaced before the line was on the disk.
        for (qsizetype index = 1; index < contentLines.size(); ++index) {
            const QJsonObject record = QJsonDocument::fromJson(contentLines.at(index)).object();
            if (!record.contains(QStringLiteral("save")))
                continue;
            const QJsonValue number = record.value(QStringLiteral("save"));
            for (QJsonObject& save : saves) {
                if (save.value(QStringLiteral("number")) != number)
                    continue;
                QJsonArray files = save.value(QStringLiteral("files")).toArray();
                for (qsizetype entry = 0; entry < files.size(); ++entry) {
                    QJsonObject object = files.at(entry).toObject();
                    if (object.value(QStringLiteral("path")) != record.value(QStringLiteral("path")))
                        continue;
                    object.insert(QStringLiteral("before"), record.value(QStringLiteral("before")));
                    object.insert(QStringLiteral("after"), record.value(QStringLiteral("after")));
                    files.replace(entry, object);
                }
                save.insert(QStringLiteral("files"), files);
            }
        }
        for (QJsonObject save : std::as_const(saves)) {
            // Numbers name the saves of one run only: the saves of this run take them again.
            save.remove(QStringLiteral("number"));
            const QJsonArray editLists = save.value(QStringLiteral("edits")).toArray();
            bool kept = false;
            for (const QJsonValue& entry : save.value(QStringLiteral("files")).toArray()) {
                const QJsonObject object = entry.toObject();
                const QString path = object.value(QStringLiteral("path")).toString();
                if (!QDir::isAbsolutePath(path))
                    continue;
                InterruptedFile interrupted{path, {}, FileState::unknown};
                const int list = object.value(QStringLiteral("edits")).toInt(-1);
                for (const QJsonValue& edit : list >= 0 && list < editLists.size() ? editLists.at(list).toArray() : QJsonArray())
                    interrupted.edits.append(editOfObject(edit.toObject()));
                earlierReplacements_.insert(path, {identityOf(object.value(QStringLiteral("before"))),
                                                   identityOf(object.value(QStringLiteral("after")))});
                found_.files.append(interrupted);
                kept = true;
            }
            if (kept)
                earlierSaves_.append(save);
        }
        return;
    }
    // A list of folders, one a line, as earlier versions wrote it.
    const QList<QByteArray> lines = content.split('\n');
    const bool folders = std::all_of(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.isEmpty() || QDir::isAbsolutePath(QString::fromUtf8(line));
    });
    if (folders) {
        for (const QByteArray& line : lines) {
            if (!line.isEmpty())
                earlier_.insert(QString::fromUtf8(line));
        }
        return;
    }
    // Kept aside for whoever wants to look at it; the next list takes its place.
    const QString aside = path_ + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    found_.unreadableReason = QStringLiteral("-");
    if (QFile::rename(path_, aside))
        found_.setAsidePath = aside;
}

int WriteJournal::lookAt(const QString& folder)
{
    QStringList paths;
    {
        QMutexLocker locker(&mutex_);
        for (const InterruptedFile& file : std::as_const(found_.files)) {
            if (file.state == FileState::unknown && QFileInfo(file.path).absolutePath() == folder)
                paths.append(file.path);
        }
    }
    // Each file looked at without the lock: its disk may be slow to answer.
    QHash<QString, FileState> states;
    int unseen = 0;
    for (const QString& path : std::as_const(paths)) {
        struct stat status = {};
        std::optional<FileIdentity> now;
        if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
            now = FileIdentity::of(status);
        } else if (errno != ENOENT && errno != ENOTDIR) {
            // The disk answered, but not with the file or its absence: not seen.
            ++unseen;
            continue;
        }
        QMutexLocker locker(&mutex_);
        const auto [before, after] = earlierReplacements_.value(path);
        locker.unlock();
        FileState state = FileState::oldValues;
        if (!now)
            state = FileState::missing;
        else if (after && *now == *after)
            state = FileState::newValues;
        else if (after && !(before && *now == *before))
            state = FileState::changed;
        states.insert(path, state);
    }
    QMutexLocker locker(&mutex_);
    for (InterruptedFile& file : found_.files) {
        if (const auto state = states.constFind(file.path); state != states.constEnd())
            file.state = *state;
    }
    return unseen;
}

bool WriteJournal::lookThrough(const QString& folder, bool listed)
{
    removeLeftCopies(folder);
    struct stat status = {};
    const bool reached = ::stat(QFile::encodeName(folder).constData(), &status) == 0;
    // Gone for good, not out of reach: nothing is left there to remove.
    const bool gone = !reached && (errno == ENOENT || errno == ENOTDIR);
    const bool present = reached && S_ISDIR(status.st_mode);
    const bool cleared = !listed || gone || (reached && !present) || (present && WriteCopies::removeLeftovers(folder));
    const int unseen = lookAt(folder);
    if (listed && cleared) {
        QMutexLocker locker(&mutex_);
        if (earlier_.remove(folder)) {
            found_.pendingFolders.removeOne(folder);
            if (present)
                found_.clearedFolders.append(folder);
            store();
        }
    }
    return cleared && unseen == 0;
}

void WriteJournal::clearEarlierRuns(std::function<void()> lookedThrough, std::function<void()> lookedAgain)
{
    QStringList folders;
    QSet<QString> listedFolders;
    {
        QMutexLocker locker(&mutex_);
        if (!path_.isEmpty())
            readEarlier();
        listedFolders = earlier_;
        QSet<QString> all = earlier_ + leftCopies_;
        for (const InterruptedFile& file : std::as_const(found_.files))
            all.insert(QFileInfo(file.path).absolutePath());
        folders = all.values();
        std::sort(folders.begin(), folders.end());
        found_.pendingFolders = QStringList(listedFolders.begin(), listedFolders.end());
        std::sort(found_.pendingFolders.begin(), found_.pendingFolders.end());
    }
    if (folders.isEmpty()) {
        if (lookedThrough)
            lookedThrough();
        return;
    }
    const auto remaining = std::make_shared<std::atomic<int>>(int(folders.size()));
    *lookingThrough_ += int(folders.size());
    for (const QString& folder : std::as_const(folders)) {
        // A share that does not answer holds only its own thread; its folder stays listed.
        DetachedThreads::run([this, folder, listed = listedFolders.contains(folder), remaining, lookedThrough, lookedAgain,
                              looking = lookingThrough_, life = life_] {
            bool done = lookThrough(folder, listed);
            if (--*remaining == 0 && lookedThrough)
                lookedThrough();
            std::chrono::milliseconds wait = firstLookAgain;
            bool gone = false;
            for (int look = 0; !done && look < looksAgain; ++look, wait *= 2) {
                {
                    std::unique_lock lock(life->mutex);
                    gone = life->ended.wait_for(lock, wait, [&life] { return life->gone; });
                }
                if (gone)
                    break;
                done = lookThrough(folder, listed);
                if (!done && lookedAgain)
                    lookedAgain();
            }
            // The looks of the folder end, each of its files seen or given up on.
            --*looking;
            if (!gone && lookedAgain)
                lookedAgain();
        });
    }
}

WriteJournal::EarlierRuns WriteJournal::earlierRuns() const
{
    QMutexLocker locker(&mutex_);
    return found_;
}

bool WriteJournal::isLookingThrough() const
{
    return lookingThrough_->load() > 0;
}

void WriteJournal::forgetEarlierSaves()
{
    QMutexLocker locker(&mutex_);
    if (earlierSaves_.isEmpty())
        return;
    earlierSaves_.clear();
    store();
}

void WriteJournal::copiesLeft(const QString& folder)
{
    if (folder.contains(QLatin1Char('\n')))
        return;
    QMutexLocker locker(&mutex_);
    if (path_.isEmpty() || leftCopies_.contains(folder))
        return;
    leftCopies_.insert(folder);
    store();
}

QStringList WriteJournal::leftCopyFolders() const
{
    QMutexLocker locker(&mutex_);
    QStringList folders = leftCopies_.values();
    std::sort(folders.begin(), folders.end());
    return folders;
}

void WriteJournal::clearLeftCopies(const QString& folder)
{
    {
        QMutexLocker locker(&mutex_);
        if (!leftCopies_.contains(folder))
            return;
    }
    removeLeftCopies(folder);
}

void WriteJournal::removeLeftCopies(const QString& folder)
{
    std::function<void()> told;
    {
        QMutexLocker locker(&mutex_);
        if (!leftCopies_.contains(folder))
            return;
    }
    // A folder out of reach, or gone with its disk, looks the same: it stays listed until it
    // can be looked through.
    int removed = 0;
    if (!QFileInfo(folder).isDir() || !WriteCopies::removeLeftovers(folder, &removed))
        return;
    {
        QMutexLocker locker(&mutex_);
        if (!leftCopies_.remove(folder))
            return;
        store();
        // A folder found without any (another program removed them) is not told of.
        if (removed == 0)
            return;
        removedLeftCopies_.append(folder);
        told = leftCopiesRemoved_;
    }
    if (told)
        told();
}

QStringList WriteJournal::takeRemovedLeftCopies()
{
    QMutexLocker locker(&mutex_);
    QStringList folders = std::exchange(removedLeftCopies_, {});
    std::sort(folders.begin(), folders.end());
    return folders;
}

void WriteJournal::setLeftCopiesRemovedHandler(std::function<void()> handler)
{
    QMutexLocker locker(&mutex_);
    leftCopiesRemoved_ = std::move(handler);
}

QStringList WriteJournal::listed() const
{
    QMutexLocker locker(&mutex_);
    QSet<QString> folders = earlier_;
    for (auto entry = underWay_.cbegin(); entry != underWay_.cend(); ++entry)
        folders.insert(entry.key());
    QStringList sorted = folders.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void WriteJournal::store()
{
    if (path_.isEmpty())
        return;
    if (appendDescriptor_ >= 0) {
        ::close(appendDescriptor_);
        appendDescriptor_ = -1;
    }
    QSet<QString> folders = earlier_;
    for (auto entry = underWay_.cbegin(); entry != underWay_.cend(); ++entry)
        folders.insert(entry.key());
    storedFolders_ = folders;
    if (folders.isEmpty() && saves_.isEmpty() && earlierSaves_.isEmpty() && leftCopies_.isEmpty()) {
        QFile::remove(path_);
        return;
    }
    QStringList sorted = folders.values();
    std::sort(sorted.begin(), sorted.end());
    QJsonArray saves;
    for (const QJsonObject& save : earlierSaves_)
        saves.append(save);
    QList<quint64> numbers = saves_.keys();
    std::sort(numbers.begin(), numbers.end());
    for (const quint64 number : std::as_const(numbers)) {
        const Save& save = saves_[number];
        // The files of a save mostly share their edits: each list of edits is kept once.
        QJsonArray editLists;
        QHash<QByteArray, int> listIndex;
        QJsonArray files;
        for (const SavedFile& file : save.files) {
            QJsonArray edits;
            for (const Edit& edit : file.edits)
                edits.append(editObject(edit));
            const QByteArray key = QJsonDocument(edits).toJson(QJsonDocument::Compact);
            auto index = listIndex.constFind(key);
            if (index == listIndex.constEnd()) {
                index = listIndex.insert(key, int(editLists.size()));
                editLists.append(edits);
            }
            QJsonObject entry{{QStringLiteral("path"), file.path}, {QStringLiteral("edits"), *index}};
            if (const auto replaced = save.replacements.constFind(file.path); replaced != save.replacements.constEnd()) {
                entry.insert(QStringLiteral("before"), identityText(replaced->first));
                entry.insert(QStringLiteral("after"), identityText(replaced->second));
            }
            files.append(entry);
        }
        saves.append(QJsonObject{{QStringLiteral("number"), double(number)}, {QStringLiteral("edits"), editLists}, {QStringLiteral("files"), files}});
    }
    QStringList left = leftCopies_.values();
    std::sort(left.begin(), left.end());
    QJsonObject root{{QStringLiteral("folders"), QJsonArray::fromStringList(sorted)}, {QStringLiteral("saves"), saves}};
    if (!left.isEmpty())
        root.insert(QStringLiteral("leftCopies"), QJsonArray::fromStringList(left));
    // A list that cannot be written costs only the clearing at the next start.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    if (file.commit())
        appendDescriptor_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

} // namespace ostrak
