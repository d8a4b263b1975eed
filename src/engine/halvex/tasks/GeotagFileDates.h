#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ostrak {
class ExifToolPool;
}

namespace halvex {

class TagEditor;

// The date a geotag matches a file by, with the zone it states when it states one.
//
// A still is dated by its DateTimeOriginal (EXIF, with its OffsetTimeOriginal when it has one,
// else XMP's); a QuickTime file (a movie, an M4A) by its QuickTime CreateDate, else its content
// creation date (ItemList, Keys or UserData); an XMP sidecar, as its photo or movie, by its XMP
// DateTimeOriginal, DateCreated or CreateDate. Every QuickTime date is UTC: it names its instant,
// read with its zone. A date without a zone (a camera clock's reading) is Qt::LocalTime, to be
// placed by the zone of the camera clock (GeotagOffset::instant()).
class GeotagFileDates {
public:
    enum class Kind { still, quickTime, sidecar };

    static Kind kindOf(const QString& path);
    // The extensions timed and placed as QuickTime files, lower case.
    static const QStringList& quickTimeExtensions();

    // The date rows of a kind, best first.
    static const QStringList& rows(Kind kind);
    // The tag names of the rows, without their groups, for a message ("DateTimeOriginal").
    static QString rowNames(Kind kind);

    // The date of a file from its tags, `value` giving the text of a row or of its zone's tag:
    // the first row (with an edit, when `edited` tells one) that gives a date, else the first
    // row that does. None when no row gives a full date and time.
    static std::optional<QDateTime> dateOf(Kind kind, const std::function<std::optional<QString>(const QString& tag)>& value,
                                           const std::function<bool(const QString& row)>& edited = {});
    // The date the window shows for the file of `editor`, edits not saved included.
    static std::optional<QDateTime> shownDate(const TagEditor& editor, Kind kind);
    // The dates the files hold, read as opening reads them, by path; a file without one is left
    // out.
    static QHash<QString, QDateTime> heldDates(ostrak::ExifToolPool& pool, const QStringList& files,
                                               const QStringList& engineOptions);
};

} // namespace halvex
