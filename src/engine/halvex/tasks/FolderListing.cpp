/*
 * Lists the files of a folder tree with the POSIX directory calls and keeps names that Qt cannot
 * carry apart from the rest. list() starts walk(), which fills one listing across all levels, and
 * then sorts the paths. ofFolderEditor() narrows such a listing by type, path filter, backup
 * folder and writability. isCarried() decides where a name goes, and escapedName() uses it again
 * to show the odd ones.
 */
#include "engine/halvex/tasks/FolderListing.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/ETTagEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace halvex {

QString FolderListing::UnreadableName::escapedName() const
{
    QString text;
    qsizetype start = 0;
    // Valid UTF-8 runs stay readable; every other byte is shown by its value.
    while (start < name.size()) {
        qsizetype end = name.size();
        // Finds the longest readable run by shrinking it from the right. For the bytes 61 FF 62
        // the first round yields "a", the second finds no run and writes \xFF, and the third
        // yields "b".
        while (end > start && !isCarried(name.mid(start, end - start)))
            --end;
        if (end > start) {
            text += QString::fromUtf8(name.mid(start, end - start));
            start = end;
        } else {
            // The cast keeps a byte such as 0xE9 at 233; a signed char would make it negative.
            text += QStringLiteral("\\x") + QString::number(uchar(name.at(start)), 16).rightJustified(2, QLatin1Char('0')).toUpper();
            ++start;
        }
    }
    return text;
}

QString FolderListing::UnreadableName::lossyPath() const
{
    return folder + QLatin1Char('/') + QString::fromUtf8(name);
}

bool FolderListing::isCarried(const QByteArray& name)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(name);
    // Decoding without an error is not enough: the text must also encode back to the same bytes,
    // or Qt would ask the system for another name.
    return !decoder.hasError() && QFile::encodeName(text) == name;
}

FolderListing FolderListing::list(const QString& folder, bool subfolders, const Watcher& watcher)
{
    FolderListing listing;
    listing.walk(QDir(folder).absolutePath(), subfolders, watcher);
    listing.files_.sort();
    return listing;
}

bool FolderListing::walk(const QString& folder, bool subfolders, const Watcher& watcher)
{
    const QByteArray nativeFolder = QFile::encodeName(folder);
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(nativeFolder.constData()), ::closedir);
    // A folder that cannot be opened adds nothing and the walk goes on, since false is kept for a
    // watcher that asks to stop.
    if (!directory)
        return true;
    QStringList subfolderPaths;
    while (const dirent* entry = ::readdir(directory.get())) {
        // Asked for each entry read, hidden ones included, so even a folder that yields no files
        // can be stopped.
        if (watcher && !watcher(int(files_.size())))
            return false;
        const QByteArray name(entry->d_name);
        // Besides hidden names this drops "." and "..", which would send the walk round in
        // circles.
        if (name.startsWith('.'))
            continue;
        if (!isCarried(name)) {
            unreadableNames_.append({folder, name});
            continue;
        }
        const QByteArray nativePath = nativeFolder + '/' + name;
        const QString path = folder + QLatin1Char('/') + QFile::decodeName(name);
        // The kind the folder gives with the name spares a look at each file: on a share far
        // away every look costs a round trip.
        unsigned char kind = entry->d_type;
        if (kind == DT_UNKNOWN) {
            struct stat link = {};
            // lstat() describes the link and not its target, so a link to a folder becomes DT_LNK
            // and is not entered.
            if (::lstat(nativePath.constData(), &link) != 0)
                continue;
            kind = S_ISDIR(link.st_mode) ? DT_DIR : S_ISREG(link.st_mode) ? DT_REG : S_ISLNK(link.st_mode) ? DT_LNK : DT_UNKNOWN;
        }
        if (kind == DT_DIR) {
            if (subfolders)
                subfolderPaths.append(path);
            continue;
        }
        struct stat target = {};
        // Only a link needs stat(), which follows it. A dangling link, a link to a folder, a
        // socket or a pipe fails the test and is passed over.
        if (kind == DT_REG || (kind == DT_LNK && ::stat(nativePath.constData(), &target) == 0 && S_ISREG(target.st_mode)))
            files_.append(path);
    }
    for (const QString& subfolder : std::as_const(subfolderPaths)) {
        if (!walk(subfolder, true, watcher))
            return false;
    }
    return true;
}

FolderListing FolderListing::ofFolderEditor(const ETTagEditor& folder, const QString& backupFolder)
{
    const QString root = folder.source().url().toLocalFile();
    const QSet<QString> types = KitSettings::shared().supportedFileTypes();
    const auto filter = folder.filePathFilter();
    const QString backups = QFileInfo(backupFolder).canonicalFilePath();
    FolderListing listing = list(root, folder.recurseSubfolders());
    const QDir rootFolder(root);
    listing.removeFiles([&](const QString& path) {
        if (!types.contains(QFileInfo(path).suffix().toUpper()))
            return true;
        if (filter && !filter->matches(rootFolder.relativeFilePath(path)))
            return true;
        // The added slash keeps neighbours apart: with backups in /p/bak, /p/bak/a.jpg is dropped
        // while /p/bakery/a.jpg stays.
        if (!backups.isEmpty() && QFileInfo(path).canonicalFilePath().startsWith(backups + QLatin1Char('/')))
            return true;
        const std::optional<MediaType> type = MediaType::type(QFileInfo(path).suffix());
        // Tested last, so unwritableFiles_ gets only files that passed the other tests. A suffix
        // without a known type is kept in the listing.
        if (type && !type->isWritable()) {
            listing.unwritableFiles_.append(path);
            return true;
        }
        return false;
    });
    return listing;
}

TaskMessage FolderListing::unwritableLeftMessage(const QString& path)
{
    const QFileInfo file(path);
    const std::optional<MediaType> type = MediaType::type(file.suffix());
    return TaskMessage::warning(path, QStringLiteral("FileNotWritableLeftWarning"),
                                {file.fileName(), type ? type->identifier() : file.suffix().toUpper()});
}

} // namespace halvex
