#pragma once

#include "engine/halvex/kit/EngineOption.h"
#include "engine/halvex/kit/IPTCDigestUpdate.h"
#include "engine/halvex/tags/TagEdit.h"
#include "engine/ostrak/TagName.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTemporaryDir;

namespace ostrak {
class ETSettings;
class TagDatabase;
struct TagRecordSet;
} // namespace ostrak

namespace halvex {

// The ExifTool arguments that write the staged edits of one file, and nothing else: tags that
// are not edited are left as the file holds them when it is written.
//
// A value goes in ExifTool's numeric form ("-TAG#=3") when the tag has choices and the value is
// one of their stored values, in printed form otherwise. A repeated tag is written to its group. A list tag gets one assignment per item,
// so an item holding ", " stays one item; a tag of one text (a movie's keywords) gets its items
// joined into one text ("alps, lake"), as ExifTool would keep only the last of several
// assignments. Empty values and items are left out, and an edit left with none deletes the tag. A QuickTime tag named without its block ("QuickTime"
// group, no such movie-header tag) goes to the blocks ETSettings prefers; deleting it deletes it
// from every block.
//
// A signed EXIF GPS coordinate also writes its hemisphere into the Ref tag, unless an edit sets
// that itself. Likewise a date with a zone written into an EXIF date, which holds none, writes
// the zone into the EXIF offset tag beside it (OffsetTimeOriginal for DateTimeOriginal ...), so
// that the file states the instant staged. An edit that marks IPTC as UTF-8 recodes the Latin IPTC the file holds. The
// arguments name no output: ExifToolWriter writes the copy that replaces the file.
//
// A picture or other binary value travels as "base64:" text; ExifTool would store that text as
// it stands, so the decoded bytes go into a file of their own that the tag is read from
// ("-TAG<=FILE"). The files live as long as the arguments (any copy of them).
class SaveArguments {
public:
    struct Options {
        bool fixInvalidOffsets = true;
        bool iptcAsUTF8 = true;
        IPTCDigestUpdate iptcDigestUpdate = IPTCDigestUpdate::updateIfExists;
        bool updateFileModifyDate = false;
        EngineOption engineOptions = EngineOption::all;
        // Written as XMP-x:XMPToolkit when XMP is written; empty leaves ExifTool's own.
        QString xmpToolkit;
    };

    // What the file holds when it is written, as far as the options depend on it.
    struct FileState {
        bool hasIPTC = false;
        bool hasIPTCDigest = false;
        // IPTC:CodedCharacterSet as read ("UTF8"); empty when absent.
        QString iptcCharacterSet;

        // As the values read from the file say.
        static FileState of(const ostrak::TagRecordSet& set);
    };

    SaveArguments(const QList<TagEdit>& edits, const Options& options, const FileState& file,
                  const ostrak::ETSettings& settings, const ostrak::TagDatabase& database);

    // Where one edit goes.
    struct Destination {
        // The tags that hold the edit once written; none when no tag can hold it (a QuickTime
        // tag that no block has).
        QList<ostrak::TagName> tags;
        // The values written, empty ones left out; none deletes the tag.
        QStringList values;
        // The bytes a "base64:" value is written as; none for a value written as text.
        std::optional<QByteArray> bytes;
        // The EXIF offset tag written beside a date with a zone, and the zone it is given
        // ("+02:00"); none for other edits.
        std::optional<ostrak::TagName> zoneTag = std::nullopt;
        QString zone = {};

        bool deletes() const { return values.isEmpty(); }

        friend bool operator==(const Destination&, const Destination&) = default;
    };

    // ExifTool numbers repeated tag names ("ItemList:Copy1:Title" when Keys has a Title too) but
    // writes by group only: the name without its copy numbers.
    static ostrak::TagName withoutCopyNumber(const ostrak::TagName& name);
    // The EXIF offset tag that holds the zone of a date tag written into EXIF; none for others.
    static std::optional<ostrak::TagName> zoneTagOf(const ostrak::TagName& dateTag, const ostrak::TagDatabase& database);
    // The zone a date text ends with, as an EXIF offset tag holds it ("+02:00"; "Z" as
    // "+00:00"); empty when it names none.
    static QString zoneOf(const QString& date);
    // `converted`, a date tag's value turned into the tag's own form, with the zone that `given`
    // states put back where the tag is an EXIF date, whose form has no room for it: the save
    // writes that zone into the offset tag beside the date. `converted` as it is otherwise.
    static QString keepingZone(const ostrak::TagName& dateTag, const QString& given, const QString& converted,
                               const ostrak::TagDatabase& database);

    const QStringList& arguments() const { return arguments_; }
    // One per edit, in edit order.
    const QList<Destination>& destinations() const { return destinations_; }
    // Some edit sets an IPTC value or deletes an IPTC tag.
    bool writesIPTC() const { return writesIPTC_; }
    // Why the arguments cannot be used: a binary value that is not base64, or no room for its
    // bytes; empty when they can.
    const QString& error() const { return error_; }

private:
    // The bytes of a "base64:" value; none, with error() set, when it is not base64.
    std::optional<QByteArray> decodeBinaryValue(const QString& value);
    // The file holding the bytes; empty, with error() set, when it cannot be made.
    QString writeBinaryValue(const QByteArray& bytes);

    QStringList arguments_;
    QList<Destination> destinations_;
    std::shared_ptr<QTemporaryDir> binaryFolder_;
    QString error_;
    int binaryFileCount_ = 0;
    bool writesIPTC_ = false;
};

} // namespace halvex
