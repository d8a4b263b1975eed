#pragma once

#include <QString>
#include <QStringList>

namespace ostrak {

// The hidden names a write makes beside a file: the writer's second name of the file, which
// ExifTool rewrites, and ExifTool's own copy of it. What a killed write left under them is
// removed by the next write of the same file, or by removeLeftovers().
class WriteCopies {
public:
    // The name of the copy written for the file named `fileName`, in the same folder.
    static QString temporaryName(const QString& fileName);
    // True for a name that temporaryName() gives: a folder listing passes over such files.
    static bool isTemporaryName(const QString& fileName);
    // The name ExifTool gives its copy of `path` while it writes it.
    static QString exifToolCopyName(const QString& path);

    // Removes what killed writes left in the folder: the hidden second names and copies of the
    // writer and of ExifTool, made by this user for a file the folder holds, and nothing while a
    // write in the folder runs. False when the folder could not be looked through (a write runs
    // in it, or it cannot be listed). The folders of writes under way are listed in
    // WriteJournal, so that a run that ends before its writes has them cleared by the next.
    // `removed`, when given, counts the names removed.
    static bool removeLeftovers(const QString& folder, int* removed = nullptr);
    // The same, among `names` only: those a listing of the folder just found, which is not
    // listed again. A folder whose names hold nothing a write leaves is not asked anything.
    static bool removeLeftovers(const QString& folder, const QStringList& names, int* removed = nullptr);
};

} // namespace ostrak
