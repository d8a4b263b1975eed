#pragma once

#include "engine/ostrak/ExifToolResult.h"
#include "engine/ostrak/FileIdentity.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ostrak {

class ExifToolPool;

// Runs one write command on one file through the ExifTool pool: tag assignments
// ("-GROUP:TAG=VALUE"), deletions ("-GROUP:TAG=") and options, then the file. Values may hold
// any character. The result carries the updated, unchanged and failed counts and ExifTool's
// error output. Backups are the caller's business.
//
// The file is never written in place: ExifTool rewrites a second name of it (a hard link, or a
// copy where the file system has none) made under temporaryName() in the file's folder, and the
// new copy, given the file's permission bits and owner, then trades names with the file in one
// step. A write stopped at any moment leaves the old file or the new one, and the name is short
// and hidden whatever the file's. What a killed write left is removed by the next write of the
// same file, or by WriteCopies::removeLeftovers(). With "-P" the file keeps its modification date to the
// nanosecond. ("-overwrite_original" is what the writer does anyway and is passed over.)
//
// Nothing is written over a file that another program wrote, replaced or deleted meanwhile: a
// file deleted while ExifTool works is not made again ("ExifToolFileGoneError"), and one written
// or replaced meanwhile keeps the other program's data ("ExifToolFileChangedError"). A write
// that fails for want of room says so, naming the disk's mount point ("ExifToolDiskFullError",
// "ExifToolQuotaExceededError"); any other failure of the file system gives the file and its
// reason in plain words ("ExifToolWriteError", "ExifToolReplaceError", see FileFailure). The file
// is left as it was in each case.
//
// Several files given the same edits are written by one ExifTool command (writeEach()), each
// file as a write of its own would be: its own copy, checks, outcome, messages and replacement.
// Files given edits of their own are written by one request to the tag reader (writeApart()),
// each kept apart the same way.
//
// Safe to use from any thread; two writes of one file in this program follow one another.
class ExifToolWriter {
public:
    // The file a write found and the new file that took its name: what a later write of ours
    // expects to find there.
    struct Replacement {
        FileIdentity before;
        FileIdentity after;
    };

    // One file of writeEach(): its path, and the file its write is only into (see write()).
    struct File {
        QString path;
        std::optional<FileIdentity> expected;
    };

    // What writeEach() did to one file: the result a write of it alone gives, and the
    // replacement once the file was replaced (also when the write then failed: the new file
    // could not give the name back).
    struct Outcome {
        ExifToolResult result;
        std::optional<Replacement> replacement;
    };

    struct Options {
        // The arguments are a save's (SaveArguments), which the pool's tag readers write for less
        // (ExifToolRequest::writesEdits).
        bool byTagReader = false;
        // Off: the caller syncs the folder once it has written its files there (syncFolder()),
        // rather than once for each file. The file's own data reach the disk before it is
        // replaced either way.
        bool syncsFolder = true;
        // Set by the caller when it gave up waiting for the write (its disk stopped answering,
        // the user cancelled): the write, whenever it goes on, then removes its copies and never
        // replaces the file, which stays as the caller said. It is asked just before each call
        // that makes, links or renames a name beside the file, and again once such a call
        // returns, which is undone when it was given up on meanwhile. The same holds from the
        // moment the program stops writing (WriteStop).
        std::shared_ptr<const std::atomic<bool>> givenUp;
        // Asked once the new file holds the name, before the old one is let go, with the write's
        // outcome and the file's place among those written (0 for write()): false (the caller
        // gave up waiting meanwhile) gives the name back to the old file, which stays as the
        // caller said. True, the caller takes the outcome from here if it no longer waits for the
        // write. On a file system that cannot trade names, asked just before the rename.
        std::function<bool(qsizetype file, const ExifToolResult&, const Replacement&)> replaces;
        // Told before the new files take their names, once for the files of a write whose copies
        // are on the disk, with each file's place among those written: a run that ends meanwhile
        // leaves its caller knowing what either file is.
        std::function<void(const QList<std::pair<qsizetype, Replacement>>& files)> replacing;
        // Told once the copies are made beside the files, before ExifTool is asked to write them.
        std::function<void()> copiesMade;
        // The names a listing of a folder of the files found, when the caller listed it just
        // before (none otherwise; it lists nothing itself): a name the listing did not hold is
        // not looked for beside the file, each look a request on a share far away. Those are
        // what a killed write left under the copies' names, and the file's name in another case
        // on a disk that does not tell case apart. A copy left there since all the same is
        // removed when the second name finds its name taken, and the name made again.
        std::function<std::optional<QSet<QString>>(const QString& folder)> listedNames;
        // A folder of the files that the caller holds open already, from a listing just before,
        // handed over (the writer closes it), or -1: the writes' lock on the folder is taken on
        // it rather than on the folder opened again, a request on a share far away.
        std::function<int(const QString& folder)> takeOpenedFolder;
    };

    explicit ExifToolWriter(ExifToolPool& pool);
    ExifToolWriter(ExifToolPool& pool, Options options);
    ExifToolWriter();

    ExifToolResult write(const QString& path, const QStringList& arguments,
                         std::chrono::milliseconds timeout = std::chrono::minutes(10)) const;
    // The same, only into the file `expected` describes: a file that differs when the write
    // begins is not written ("ExifToolFileChangedError"). `replacement`, when given, is set once
    // the file is replaced.
    ExifToolResult write(const QString& path, const QStringList& arguments, const std::optional<FileIdentity>& expected,
                         Replacement* replacement = nullptr,
                         std::chrono::milliseconds timeout = std::chrono::minutes(10)) const;

    // The same arguments written into each of `files` (distinct files) by one ExifTool command;
    // an outcome for each file, in their order. What ExifTool says of one file goes to that
    // file alone; what it says of none (a warning about a value) goes to each.
    QList<Outcome> writeEach(const QList<File>& files, const QStringList& arguments,
                             std::chrono::milliseconds timeout = std::chrono::minutes(10)) const;

    // Each of `files` written with its own arguments (`arguments`, in the files' order), as that
    // many writes of one file would be: its own copy, checks, outcome, messages and replacement.
    // With a tag reader (Options::byTagReader) they go in one request; ExifTool's own process, or
    // a reader that does not take them all, writes them one command a file.
    QList<Outcome> writeApart(const QList<File>& files, const QList<QStringList>& arguments,
                              std::chrono::milliseconds timeout = std::chrono::minutes(10)) const;

    // Makes the renames done in the folder last through a power cut.
    static void syncFolder(const QString& folder);

    // The name of the copy written for the file named `fileName` (WriteCopies::temporaryName()).
    static QString temporaryName(const QString& fileName);

private:
    struct FileCopy;
    // A write's arguments as handed over (-overwrite_original last), and whether the written
    // file keeps the file's modification date.
    struct Arguments {
        QStringList list;
        bool keepDate = false;
    };
    static Arguments argumentsOf(const QStringList& given);

    // writeEach() with one list of arguments for all, writeApart() with one a file.
    QList<Outcome> writeFiles(const QList<File>& files, const QList<QStringList>& arguments,
                              std::chrono::milliseconds timeout) const;
    // ExifTool's results for the copies handed over (by their places in `copies`): written by one
    // command, or each by its own arguments.
    std::vector<ExifToolResult> writeHandedTogether(const QStringList& arguments, const std::vector<FileCopy>& copies,
                                                    const std::vector<size_t>& handed, std::chrono::milliseconds timeout) const;
    std::vector<ExifToolResult> writeHandedApart(const std::vector<Arguments>& arguments, const std::vector<FileCopy>& copies,
                                                 const std::vector<size_t>& handed, std::chrono::milliseconds timeout) const;

    // What a command that wrote several files said of the `which`th of the files it was handed.
    static ExifToolResult resultOfOne(const ExifToolResult& whole, const std::vector<FileCopy>& copies,
                                      const std::vector<size_t>& handed, size_t which);
    // Makes the copy ExifTool wrote ready to replace the file, when `result` says it wrote one:
    // it takes what the file had, and its data start for the disk (`descriptor`, open on the
    // copy, waits for them). Fills in the result's error where the file is not to be replaced;
    // the replacement it is to be.
    std::optional<Replacement> readyCopy(FileCopy& copy, ExifToolResult& result, bool keepDate, int& descriptor) const;
    // Gives the file the ready copy, its data on the disk; fills in the result's error where the
    // file is not replaced. The replacement once it is.
    std::optional<Replacement> replace(FileCopy& copy, ExifToolResult& result, qsizetype index,
                                       const Replacement& replacement) const;
    // The file is not replaced, for `reason`: its copies go.
    static std::nullopt_t notReplaced(FileCopy& copy, ExifToolResult& result, ExifToolMessage reason);
    // The caller gave up on the write, or the program stopped writing beside the files
    // (WriteStop): no name is made, linked, written or renamed from then on.
    bool isGivenUp() const;

    ExifToolPool& pool_;
    Options options_;
};

} // namespace ostrak
