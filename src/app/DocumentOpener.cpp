/*
 * Sorts the handed-over URLs by extension into four groups and deals with them in turn: presets,
 * one tag set, remote profiles, then everything else. The two library imports ask first through
 * `confirmed` and report a LibraryError through `showFailure`; both alerts block, so later groups
 * wait for the user. Remote profiles and other files leave through the two functions given to the
 * constructor. Declining an import skips that group alone.
 */
#include "app/DocumentOpener.h"

#include "app/ApplicationAlert.h"
#include "app/settings/DocumentExtensions.h"
#include "editor/EditorWindowInterface.h"
#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/libraries/PresetFile.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetFile.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "widgets/LibraryErrorText.h"

#include <QFileInfo>

namespace corvelle {

namespace {

// Takes what follows the last dot: "/a/Set.CVPRESET" gives "cvpreset", but "/a/set.cvpreset.zip"
// gives "zip".
QString lowercasedExtension(const QUrl& url)
{
    return QFileInfo(url.path()).suffix().toLower();
}

bool confirmed(const QString& stem)
{
    const int continueButton = 0;
    const int cancelButton = 1;
    // Escape and closing the alert answer 1, the cancel index, so only an explicit Continue counts
    // as consent.
    return ApplicationAlert::run({stem, {QStringLiteral("ContinueButton"), QStringLiteral("CancelButton")}},
                                 QMessageBox::Question, cancelButton)
           == continueButton;
}

void showFailure(const QString& stem, const halvex::LibraryError& error)
{
    ApplicationAlert::run({stem, {QStringLiteral("OKButton")}, {libraryErrorText(error)}}, QMessageBox::Critical, 0);
}

} // namespace

DocumentOpener::DocumentOpener(EditorWindowProvider showEditorWindow, RemoteProfilesImporter importRemoteProfiles)
    : showEditorWindow_(std::move(showEditorWindow)), importRemoteProfiles_(std::move(importRemoteProfiles))
{
}

bool DocumentOpener::isPresetFile(const QUrl& url)
{
    const QString extension = lowercasedExtension(url);
    return extension == presetFileExtension || extension == presetsFileExtension;
}

bool DocumentOpener::isTagSetFile(const QUrl& url)
{
    const QString extension = lowercasedExtension(url);
    return extension == tagSetFileExtension || extension == tagSetsFileExtension;
}

bool DocumentOpener::isRemoteProfilesFile(const QUrl& url)
{
    return lowercasedExtension(url) == remoteProfilesFileExtension;
}

void DocumentOpener::openDocuments(const QList<QUrl>& urls) const
{
    QList<QUrl> presetUrls;
    QList<QUrl> tagSetUrls;
    QStringList remoteProfilesPaths;
    QList<QUrl> otherUrls;
    for (const QUrl& url : urls) {
        if (isPresetFile(url))
            presetUrls << url;
        else if (isTagSetFile(url))
            tagSetUrls << url;
        else if (isRemoteProfilesFile(url))
            remoteProfilesPaths << url.toLocalFile();
        else
            otherUrls << url;
    }

    if (!presetUrls.isEmpty())
        importPresetFiles(presetUrls);
    // Only one tag set can take the place of the displayed one.
    if (!tagSetUrls.isEmpty())
        importTagSetFile(tagSetUrls.first());
    if (!remoteProfilesPaths.isEmpty() && importRemoteProfiles_)
        importRemoteProfiles_(remoteProfilesPaths);
    if (!otherUrls.isEmpty()) {
        // The provider is asked only when there are files to add, so a hand-over of presets alone
        // does not bring up the editor window from here. When it answers null the files are not
        // added.
        if (EditorWindowInterface* editor = showEditorWindow_())
            editor->addFiles(otherUrls);
    }
}

void DocumentOpener::importPresetFiles(const QList<QUrl>& urls)
{
    // One question covers the whole batch, however many files it holds.
    if (!confirmed(QStringLiteral("ImportingPresetFilesAlert")))
        return;
    halvex::PresetManager& manager = halvex::PresetManager::shared();
    for (const QUrl& url : urls) {
        // The try stands inside the loop: a LibraryError from one file shows its alert, and the
        // next file is still imported.
        try {
            const halvex::PresetFile file = halvex::PresetFile::from(url.toLocalFile());
            // The index is the group count read anew for each file: with 4 groups present, the
            // file's groups go in at index 4, behind the existing ones.
            manager.insertGroups(file.groups(), int(manager.groups().size()));
            // The presets stay in the library when storing them fails, and the user is told.
            manager.save();
        } catch (const halvex::LibraryError& error) {
            showFailure(QStringLiteral("PresetManagerImportDidFail"), error);
        }
    }
}

void DocumentOpener::importTagSetFile(const QUrl& url)
{
    if (!confirmed(QStringLiteral("ImportingTagsetFilesAlert")))
        return;
    using halvex::TagSetManager;
    TagSetManager& manager = TagSetManager::shared();
    try {
        // Read before the library is touched: a file that cannot be read changes nothing.
        const halvex::TagSet imported = halvex::TagSetFile::from(url.toLocalFile()).tagSet();
        // The callback ignores the tag set it is handed and answers the imported one, so the
        // chosen set is replaced whole, not merged.
        manager.replace(TagSetManager::Domain::chosen, [&](const halvex::TagSet&) { return imported; });
        manager.commit(TagSetManager::Domain::chosen);
    } catch (const halvex::LibraryError& error) {
        showFailure(QStringLiteral("TagSetImportDidFail"), error);
    }
}

} // namespace corvelle
