/*
 * Judges selected files by their kind and gives the localised reason when a command can act on
 * none of them. Each reason is empty as soon as one editor qualifies, and also for an empty
 * selection. The writing and EXIF rules let folder rows pass, while the rules for thumbnails, raw
 * previews and the files themselves go through isFile(), which refuses them.
 */
#include "sectionkit/SelectedFileRules.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/ostrak/TagItem.h"
#include "widgets/TextLocalizer.h"

#include <QStringList>

#include <algorithm>

namespace corvelle {

bool SelectedFileRules::isWritable(const halvex::TagEditor& editor)
{
    if (editor.isFolder())
        return true;
    const std::optional<halvex::MediaType> type = halvex::TagFamilies::typeOf(editor);
    // A file of no known kind is left to the save to judge.
    return !type || type->isFolder() || type->isWritable();
}

// The orientation tag stands in for the whole EXIF block: a kind that can hold it is taken to hold
// EXIF. This tells what the file could store, not whether it has any EXIF now.
bool SelectedFileRules::holdsExif(const halvex::TagEditor& editor)
{
    return editor.isFolder()
        || (isWritable(editor) && halvex::TagFamilies::canHold(editor, ostrak::TagItem::itemEXIFOrientation().tagName()));
}

SelectedFileRules::Editors SelectedFileRules::writable(const Editors& editors)
{
    // Null editors are dropped here, so the result can be shorter than the list even when every
    // file is writable.
    Editors kept;
    for (const auto& editor : editors) {
        if (editor && isWritable(*editor))
            kept << editor;
    }
    return kept;
}

QString SelectedFileRules::noneWritableReason(const Editors& editors)
{
    if (editors.isEmpty()
        || std::any_of(editors.begin(), editors.end(), [](const auto& editor) { return editor && isWritable(*editor); }))
        return {};
    // Each kind is named once, in order of first appearance: files of kinds MP3, WAV, MP3 give
    // "MP3, WAV".
    QStringList kinds;
    for (const auto& editor : editors) {
        if (!editor)
            continue;
        if (const std::optional<halvex::MediaType> type = halvex::TagFamilies::typeOf(*editor);
            type && !kinds.contains(type->identifier()))
            kinds << type->identifier();
    }
    return localizedString(QStringLiteral("CommandOffNoWritableFile"), {kinds.join(QStringLiteral(", "))});
}

QString SelectedFileRules::noExifReason(const Editors& editors)
{
    if (editors.isEmpty()
        || std::any_of(editors.begin(), editors.end(), [](const auto& editor) { return editor && holdsExif(*editor); }))
        return {};
    return localizedString(QStringLiteral("CommandOffNoExifFile"));
}

namespace {

bool isFile(const std::shared_ptr<halvex::TagEditor>& editor)
{
    return editor && !editor->isFolder();
}

// The comparison is exact and case-sensitive, on the identifier of the file's type and not on its
// name. A file without a known type is not raw.
bool isRawImage(const halvex::TagEditor& editor)
{
    static const QStringList raws{"DNG", "CR2", "CR3", "CRW", "NEF", "NRW", "ARW", "ARQ", "SR2", "ORF",
                                  "RAF", "RW2", "RWL", "RAW", "PEF", "SRW", "ERF", "MEF", "MRW", "MOS",
                                  "IIQ", "X3F", "GPR", "FFF", "SRF", "3FR", "DCR", "KDC"};
    const std::optional<halvex::MediaType> type = halvex::TagFamilies::typeOf(editor);
    return type && raws.contains(type->identifier());
}

} // namespace

// Unlike holdsExif(), this does not ask whether the file is writable, since reading a thumbnail
// writes nothing, and a folder row does not qualify.
QString SelectedFileRules::noExifThumbnailReason(const Editors& editors)
{
    if (editors.isEmpty() || std::any_of(editors.begin(), editors.end(), [](const auto& editor) {
            return isFile(editor) && halvex::TagFamilies::canHold(*editor, ostrak::TagItem::itemEXIFOrientation().tagName());
        }))
        return {};
    return localizedString(QStringLiteral("CommandOffNoExifThumbnailFile"));
}

QString SelectedFileRules::noRawPreviewReason(const Editors& editors)
{
    if (editors.isEmpty()
        || std::any_of(editors.begin(), editors.end(), [](const auto& editor) { return isFile(editor) && isRawImage(*editor); }))
        return {};
    return localizedString(QStringLiteral("CommandOffNoRawFile"));
}

QString SelectedFileRules::onlyFoldersReason(const Editors& editors)
{
    // A null editor is no file either, so a list of only nulls gets the folder text as well.
    if (editors.isEmpty() || std::any_of(editors.begin(), editors.end(), isFile))
        return {};
    return localizedString(QStringLiteral("CommandOffFolderRowsOnly"));
}

QString SelectedFileRules::noWritableFileReason(const Editors& editors)
{
    // Folder rows are settled first; past this point the selection has at least one file or is
    // empty.
    if (const QString folders = onlyFoldersReason(editors); !folders.isEmpty())
        return folders;
    // Folders must go before the next test, because isWritable() accepts them: a folder beside an
    // MP3 would otherwise count as writable and hide the reason. An empty list passes through and
    // gives no reason.
    Editors files;
    for (const auto& editor : editors) {
        if (isFile(editor))
            files << editor;
    }
    return noneWritableReason(files);
}

} // namespace corvelle
