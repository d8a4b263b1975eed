/*
 * Reads and writes preset files in two forms, a list of groups or a single preset. Reading goes by
 * the format marker and brings both forms to a list of groups, so callers of from() handle one
 * shape. Writing goes by the extension of the path: the groups form is saved through encode, the
 * single preset is assembled in exportTo().
 */
#include "engine/halvex/libraries/PresetFile.h"

#include "engine/halvex/kit/LibraryFile.h"
#include "platform/brisa/core/KeyedJson.h"

#include <QFileInfo>

namespace halvex {

namespace {

const QString formatKey = QStringLiteral("format");
const QString groupsKey = QStringLiteral("groups");
const QString presetKey = QStringLiteral("preset");

} // namespace

const QString PresetFile::presetFileExtension = QStringLiteral("cvpreset");
const QString PresetFile::presetsFileExtension = QStringLiteral("cvpresets");
const QString PresetFile::presetsFormat = QStringLiteral("Corvelle presets");
const QString PresetFile::presetFormat = QStringLiteral("Corvelle preset");

PresetFile::PresetFile(const QList<PresetGroupPtr>& groups) : groups_(groups)
{
}

PresetFile PresetFile::from(const QString& jsonPath)
{
    try {
        const std::optional<PresetFile> file = LibraryFile(jsonPath, QStringLiteral("PresetFile")).load<PresetFile>();
        // Unlike a library, a file to import cannot be missing.
        if (!file)
            throw LibraryError(QStringLiteral("FileMissingError"), {jsonPath});
        // A file without a group would add nothing without a word.
        if (file->groups().isEmpty())
            throw LibraryError(QStringLiteral("PresetFileNoPresetError"), {});
        return *file;
    } catch (const LibraryError& error) {
        // Both errors thrown above pass through here as well, which is why the one for a file
        // without groups needs no path of its own.
        throw error.after(QStringLiteral("PresetFileError"), {jsonPath});
    }
}

void PresetFile::exportTo(const QString& path) const
{
    // suffix() is the text after the last dot, without the dot: "a.b.CVPRESET" matches, while
    // "a.cvpresets" or a name without extension takes the groups form.
    if (QFileInfo(path).suffix().compare(presetFileExtension, Qt::CaseInsensitive) != 0) {
        LibraryFile(path).save(*this);
        return;
    }
    // The presets of all groups are counted together, so an empty group beside a group of one
    // still passes. The names and descriptions of the groups are not written in this form.
    QList<PresetItemPtr> presets;
    for (const PresetGroupPtr& group : groups_)
        presets.append(group->presets());
    // None fails just as two do, and before the file is touched; the error carries the count.
    if (presets.size() != 1)
        throw LibraryError(QStringLiteral("PresetFileSinglePresetError"), {path, int(presets.size())});
    // Built here because encode only produces the groups form.
    QJsonObject object;
    brisa::KeyedJson::encode(object, formatKey, presetFormat);
    brisa::KeyedJson::encode(object, presetKey, presets.first());
    LibraryFile(path).saveJson(object);
}

} // namespace halvex

using halvex::PresetFile;
using halvex::PresetGroup;
using halvex::PresetGroupPtr;

QJsonValue brisa::JsonCoding<PresetFile>::encode(const PresetFile& file)
{
    QJsonObject object;
    KeyedJson::encode(object, halvex::formatKey, PresetFile::presetsFormat);
    KeyedJson::encode(object, halvex::groupsKey, file.groups());
    return object;
}

PresetFile brisa::JsonCoding<PresetFile>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    const QString format = object.decode<QString>(halvex::formatKey);
    if (format == PresetFile::presetsFormat)
        return PresetFile(object.decode<QList<PresetGroupPtr>>(halvex::groupsKey));
    if (format == PresetFile::presetFormat) {
        const halvex::PresetItemPtr preset = object.decode<halvex::PresetItemPtr>(halvex::presetKey);
        // The wrapping group always exists, so the check for no groups in from() can only fail for
        // the groups form.
        return PresetFile({std::make_shared<PresetGroup>(QString(), QString(), QList<halvex::PresetItemPtr>{preset})});
    }
    throw DecodingError(DecodingError::Kind::DataCorrupted, object.codingPath(halvex::formatKey),
                        QStringLiteral("Expected \"%1\" or \"%2\" but found \"%3\" instead: this is not a preset file.")
                            .arg(PresetFile::presetsFormat, PresetFile::presetFormat, format));
}
