/*
 * Offers one command in the editor window and carries it out: a sheet opens over the window and,
 * if it ends with 1, its values go to the selected files. The enabled test includes the off
 * reason, so a command that has a reason to be off is off.
 */
#include "mediainfo/EditorMediaInfoActions.h"
#include "sectionkit/EditorMediaInfoCommand.h"

#include "engine/halvex/kit/KitSettings.h"
#include "filemodel/MetadataFileList.h"
#include "mediainfo/DownloadInfoWindowController.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/SelectedFileRules.h"

#include <QAction>
#include <QMainWindow>

#include <algorithm>

namespace corvelle {

EditorMediaInfoActions::EditorMediaInfoActions(EditorWindowHost& controller)
    : controller_(controller)
{
    setCommands({
        Command{EditorMediaInfoCommand::downloadVideoInfo,
                QStringLiteral("downloadVideoInfo:"),
                QStringLiteral("MainMenuDownloadVideoInfo"),
                {},
                QStringLiteral("film"),
                [this] { return canDownloadVideoInfo(); },
                {},
                [this] { downloadVideoInfo(); },
                // Only movies are looked up online.
                [] { return isMovieSupported(); }},
    });
    // The information is written into the files themselves: a folder row, or a file ExifTool
    // does not write (an MP3), takes none of it.
    QList<Command> rows = commands();
    // rows is a copy, so the changed list has to be handed back with setCommands(); first() is the
    // single command set above.
    rows.first().offReason = [this] { return offReason(); };
    setCommands(rows);
}

bool EditorMediaInfoActions::canDownloadVideoInfo() const
{
    QWidget* window = controller_.window();
    // An empty reason alone does not enable the command: offReason() is also empty when the window
    // cannot act on the selection, so that is asked separately.
    return window && !brisa::SheetPresenter::attachedSheet(window) && controller_.canActOnSelectedFiles()
        && offReason().isEmpty();
}

QString EditorMediaInfoActions::offReason() const
{
    if (!controller_.canActOnSelectedFiles())
        return {};
    return SelectedFileRules::noWritableFileReason(controller_.metadataFileList()->selectedEditors());
}

bool EditorMediaInfoActions::isMovieSupported()
{
    const QSet<halvex::MediaType> types = halvex::KitSettings::shared().supportedMediaTypes();
    return std::any_of(types.begin(), types.end(),
                       [](const halvex::MediaType& type) { return type.kind() == halvex::MediaKind::movie; });
}

DownloadInfoWindowController* EditorMediaInfoActions::sheet() const
{
    return sheet_;
}

void EditorMediaInfoActions::downloadVideoInfo()
{
    // The method is public and can be called while the command is off; past this check the window
    // is not null.
    if (!canDownloadVideoInfo())
        return;
    QWidget* window = controller_.window();
    const QList<std::shared_ptr<halvex::TagEditor>> editors = controller_.metadataFileList()->selectedEditors();
    auto* sheet = new DownloadInfoWindowController();
    sheet->loadInitialSearchTitle(editors);
    sheet_ = sheet;
    // The editors are captured by value: the values go to the files selected when the sheet
    // opened, even if the selection changes meanwhile.
    brisa::SheetPresenter::presentSheet(window, sheet, [sheet, editors](int returnCode) {
        if (returnCode == 1)
            sheet->applyResult(editors);
    });
}

} // namespace corvelle
