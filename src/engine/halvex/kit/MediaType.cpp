/*
 * Describes file types by one constant table and finds the type of a file from its extension, its
 * place on disk or its content. A MediaType is only a pointer to a row of that table, so copies
 * are cheap and two values are equal when they point to the same row. An index from extension to
 * row is built from the table on first use, and type() for a URL goes through type() for an
 * extension for everything but folders. The folder type is the last row, a position that
 * folderEntry() relies on.
 */
#include "engine/halvex/kit/MediaType.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

#include <vector>

namespace halvex {

// One row of the table. Equality compares row addresses while qHash() uses the identifier, so each
// identifier must keep to a single row for both to mean the same thing.
struct MediaType::Entry {
    QString identifier;
    MediaKind kind;
    QStringList extensions;
    bool writable;
};

namespace {

using Kind = MediaKind;
constexpr bool kWritable = true;
constexpr bool kReadOnly = false;

// The types ExifTool 12.57 reads (`exiftool -listf`), with the ones it writes (`-listwf`).
const std::vector<MediaType::Entry>& entries()
{
    // Built once and constant from then on. The index, all() and each MediaType keep addresses of
    // its rows, which would dangle if the vector grew after they were taken. Extensions must be
    // written in lower case without a dot, because type() looks them up in that form, and the
    // first one listed is what preferredExtension() returns.
    static const std::vector<MediaType::Entry> table{
        // Movies
        {"MOV", Kind::movie, {"mov", "qt"}, kWritable},
        {"MP4", Kind::movie, {"mp4"}, kWritable},
        {"M4V", Kind::movie, {"m4v"}, kWritable},
        {"3GP", Kind::movie, {"3gp", "3gpp"}, kWritable},
        {"3G2", Kind::movie, {"3g2", "3gp2"}, kWritable},
        {"F4V", Kind::movie, {"f4v"}, kWritable},
        {"LRV", Kind::movie, {"lrv"}, kWritable},
        {"MQV", Kind::movie, {"mqv"}, kWritable},
        {"CRM", Kind::movie, {"crm"}, kWritable},
        {"360", Kind::movie, {"360"}, kWritable},
        {"INSV", Kind::movie, {"insv"}, kReadOnly},
        {"AVI", Kind::movie, {"avi"}, kReadOnly},
        {"MKV", Kind::movie, {"mkv"}, kReadOnly},
        {"WEBM", Kind::movie, {"webm"}, kReadOnly},
        {"WMV", Kind::movie, {"wmv"}, kReadOnly},
        {"ASF", Kind::movie, {"asf"}, kReadOnly},
        {"DIVX", Kind::movie, {"divx"}, kReadOnly},
        {"M2TS", Kind::movie, {"m2ts", "mts", "m2t", "ts"}, kReadOnly},
        {"MPEG", Kind::movie, {"mpg", "mpeg", "m2v"}, kReadOnly},
        {"VOB", Kind::movie, {"vob"}, kReadOnly},
        {"FLV", Kind::movie, {"flv"}, kReadOnly},
        {"OGV", Kind::movie, {"ogv"}, kReadOnly},
        {"DV", Kind::movie, {"dv"}, kReadOnly},
        {"MXF", Kind::movie, {"mxf"}, kReadOnly},
        // Audio
        {"M4A", Kind::audio, {"m4a"}, kWritable},
        {"M4B", Kind::audio, {"m4b"}, kWritable},
        {"M4P", Kind::audio, {"m4p"}, kWritable},
        {"AAX", Kind::audio, {"aax"}, kWritable},
        {"MP3", Kind::audio, {"mp3"}, kReadOnly},
        {"FLAC", Kind::audio, {"flac"}, kReadOnly},
        {"WAV", Kind::audio, {"wav"}, kReadOnly},
        {"AIFF", Kind::audio, {"aiff", "aif", "aifc"}, kReadOnly},
        {"OGG", Kind::audio, {"ogg"}, kReadOnly},
        {"OPUS", Kind::audio, {"opus"}, kReadOnly},
        {"WMA", Kind::audio, {"wma"}, kReadOnly},
        {"APE", Kind::audio, {"ape"}, kReadOnly},
        {"MPC", Kind::audio, {"mpc"}, kReadOnly},
        {"WV", Kind::audio, {"wv"}, kReadOnly},
        {"MKA", Kind::audio, {"mka"}, kReadOnly},
        // Images
        {"JPEG", Kind::image, {"jpg", "jpeg", "jpe"}, kWritable},
        {"PNG", Kind::image, {"png"}, kWritable},
        {"APNG", Kind::image, {"apng"}, kWritable},
        {"TIFF", Kind::image, {"tif", "tiff"}, kWritable},
        {"HEIC", Kind::image, {"heic"}, kWritable},
        {"HEIF", Kind::image, {"heif", "hif"}, kWritable},
        {"AVIF", Kind::image, {"avif"}, kWritable},
        {"WEBP", Kind::image, {"webp"}, kWritable},
        {"GIF", Kind::image, {"gif"}, kWritable},
        {"JP2", Kind::image, {"jp2", "jpf", "jpx", "jpm"}, kWritable},
        {"JXL", Kind::image, {"jxl"}, kWritable},
        {"JXR", Kind::image, {"jxr", "hdp", "wdp"}, kWritable},
        {"PSD", Kind::image, {"psd", "psb", "psdt"}, kWritable},
        {"MPO", Kind::image, {"mpo"}, kWritable},
        {"THM", Kind::image, {"thm"}, kWritable},
        {"INSP", Kind::image, {"insp"}, kWritable},
        {"PPM", Kind::image, {"ppm", "pgm", "pbm"}, kWritable},
        {"DNG", Kind::image, {"dng"}, kWritable},
        {"CR2", Kind::image, {"cr2"}, kWritable},
        {"CR3", Kind::image, {"cr3"}, kWritable},
        {"CRW", Kind::image, {"crw", "ciff"}, kWritable},
        {"NEF", Kind::image, {"nef"}, kWritable},
        {"NRW", Kind::image, {"nrw"}, kWritable},
        {"ARW", Kind::image, {"arw"}, kWritable},
        {"ARQ", Kind::image, {"arq"}, kWritable},
        {"SR2", Kind::image, {"sr2"}, kWritable},
        {"ORF", Kind::image, {"orf", "ori"}, kWritable},
        {"RAF", Kind::image, {"raf"}, kWritable},
        {"RW2", Kind::image, {"rw2"}, kWritable},
        {"RWL", Kind::image, {"rwl"}, kWritable},
        {"RAW", Kind::image, {"raw"}, kWritable},
        {"PEF", Kind::image, {"pef"}, kWritable},
        {"SRW", Kind::image, {"srw"}, kWritable},
        {"ERF", Kind::image, {"erf"}, kWritable},
        {"MEF", Kind::image, {"mef"}, kWritable},
        {"MRW", Kind::image, {"mrw"}, kWritable},
        {"MOS", Kind::image, {"mos"}, kWritable},
        {"IIQ", Kind::image, {"iiq"}, kWritable},
        {"X3F", Kind::image, {"x3f"}, kWritable},
        {"GPR", Kind::image, {"gpr"}, kWritable},
        {"FFF", Kind::image, {"fff"}, kWritable},
        {"SRF", Kind::image, {"srf"}, kReadOnly},
        {"3FR", Kind::image, {"3fr"}, kReadOnly},
        {"DCR", Kind::image, {"dcr"}, kReadOnly},
        {"KDC", Kind::image, {"kdc"}, kReadOnly},
        {"BMP", Kind::image, {"bmp", "dib"}, kReadOnly},
        {"ICO", Kind::image, {"ico"}, kReadOnly},
        {"EXR", Kind::image, {"exr"}, kReadOnly},
        {"XCF", Kind::image, {"xcf"}, kReadOnly},
        // Metadata sidecars
        {"XMP", Kind::sidecar, {"xmp"}, kWritable},
        {"EXV", Kind::sidecar, {"exv"}, kWritable},
        {"MIE", Kind::sidecar, {"mie"}, kWritable},
        {"EXIF", Kind::sidecar, {"exif"}, kWritable},
        {"ICC", Kind::sidecar, {"icc", "icm"}, kWritable},
        {"VRD", Kind::sidecar, {"vrd"}, kWritable},
        {"DR4", Kind::sidecar, {"dr4"}, kWritable},
        {"NKSC", Kind::sidecar, {"nksc"}, kWritable},
        // Documents
        {"PDF", Kind::other, {"pdf"}, kWritable},
        {"AI", Kind::other, {"ai", "ait"}, kWritable},
        {"EPS", Kind::other, {"eps", "epsf", "eps2", "eps3"}, kWritable},
        {"PS", Kind::other, {"ps", "ps2", "ps3"}, kWritable},
        {"INDD", Kind::other, {"indd", "ind", "indt"}, kWritable},
        // Folders come last.
        {"Folder", Kind::other, {}, kReadOnly},
    };
    return table;
}

// Takes the last row without checking its name. A row added after "Folder" would become the folder
// type, and isFolder() and typeFolder() would follow it.
const MediaType::Entry* folderEntry()
{
    return &entries().back();
}

const QHash<QString, const MediaType::Entry*>& entriesByExtension()
{
    // Maps "jpg", "jpeg" and "jpe" to the one JPEG row, for example. insert() replaces an earlier
    // value, so an extension listed in two rows would go to the later one. The folder row has no
    // extensions and so cannot be reached from here.
    static const QHash<QString, const MediaType::Entry*> index = [] {
        QHash<QString, const MediaType::Entry*> byExtension;
        for (const auto& entry : entries()) {
            for (const auto& extension : entry.extensions)
                byExtension.insert(extension, &entry);
        }
        return byExtension;
    }();
    return index;
}

} // namespace

const QString& MediaType::identifier() const
{
    return entry_->identifier;
}

MediaKind MediaType::kind() const
{
    return entry_->kind;
}

const QStringList& MediaType::extensions() const
{
    return entry_->extensions;
}

QString MediaType::preferredExtension() const
{
    // value(0) gives an empty string for the folder type, whose list is empty, where an index of 0
    // would be out of range.
    return entry_->extensions.value(0);
}

bool MediaType::isWritable() const
{
    return entry_->writable;
}

bool MediaType::isFolder() const
{
    return entry_ == folderEntry();
}

const QList<MediaType>& MediaType::all()
{
    // Made in table order, which is what puts the folder type at the end of the list.
    static const QList<MediaType> types = [] {
        QList<MediaType> list;
        for (const auto& entry : entries())
            list.append(MediaType(&entry));
        return list;
    }();
    return types;
}

QSet<MediaType> MediaType::types(const QList<MediaKind>& kinds)
{
    // An empty list of kinds gives an empty set. Asking for `other` brings in the folder type
    // along with the documents, so a caller that wants files alone has to take it out.
    QSet<MediaType> result;
    for (const auto& type : all()) {
        if (kinds.contains(type.kind()))
            result.insert(type);
    }
    return result;
}

MediaType MediaType::typeFolder()
{
    return MediaType(folderEntry());
}

std::optional<MediaType> MediaType::type(const QString& extension)
{
    // " .JPG" is trimmed and lowered to ".jpg", then loses its dot and finds the JPEG row. Only
    // one dot is removed, so "..jpg" finds nothing.
    QString key = extension.trimmed().toLower();
    if (key.startsWith(QLatin1Char('.')))
        key.remove(0, 1);
    // value() gives a null pointer for an extension the index does not hold, which becomes "none"
    // below.
    if (const auto* entry = entriesByExtension().value(key))
        return MediaType(entry);
    return std::nullopt;
}

std::optional<MediaType> MediaType::type(const QUrl& url)
{
    // A URL that is not a local file is judged by the suffix of its path alone; the disk is not
    // asked.
    if (!url.isLocalFile())
        return type(QFileInfo(url.path()).suffix());

    const QFileInfo info(url.toLocalFile());
    // Asked before the extension, so that a folder named "clips.mov" is a folder and not a movie.
    if (info.isDir())
        return typeFolder();
    // A known extension settles the matter without opening the file, and the file need not exist.
    // suffix() is the part after the last dot: "a.tar.mov" gives "mov".
    if (auto byExtension = type(info.suffix()))
        return byExtension;
    // Only an existing regular file has content to look at; a missing path with an unknown
    // extension ends here.
    if (!info.isFile())
        return std::nullopt;

    // ExifTool recognises files by their content, so a misnamed file is still readable.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
    // The content gives a MIME type, and its usual suffixes lead back into the table: a JPEG
    // picture named "photo.bak" has "jpg" among them and comes out as JPEG.
    QStringList suffixes = mime.suffixes();
    // Tried first, so that the preferred suffix decides when the suffixes of one MIME type belong
    // to different rows. Its second appearance further on does no harm, as the first match
    // returns.
    suffixes.prepend(mime.preferredSuffix());
    for (const auto& suffix : suffixes) {
        if (auto bySuffix = type(suffix))
            return bySuffix;
    }
    return std::nullopt;
}

} // namespace halvex
