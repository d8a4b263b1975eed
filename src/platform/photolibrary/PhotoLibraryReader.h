#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>

namespace photolibrary {

// What the photo library asks of the tag engine, in plain values: which files are movies, and
// their tags as ExifTool gives them. Called from the library's worker threads.
class PhotoLibraryReader {
public:
    virtual ~PhotoLibraryReader() = default;

    // Whether a file of that name is a movie the grid shows.
    virtual bool isMovie(const QString& path) const = 0;
    // Runs ExifTool with `arguments` over the files; the future gives its output, empty when the
    // files could not be read.
    virtual QFuture<QByteArray> readTags(const QStringList& arguments, const QStringList& files) const = 0;
};

} // namespace photolibrary
