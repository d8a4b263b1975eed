#include "mediainfo/EditorMediaInfoActions.h"
#include "sectionkit/EditorMediaInfoCommand.h"

#include "engine/halvex/kit/KitSettings.h"
#include "filemodel/MetadataFileList.h"
#include "mediainfo/DownloadInfoWindowController.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorWindowHost.h"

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
}

bool EditorMediaInfoActions::canDownloadVideoInfo() const
{
    QWidget* window = controller_.window();
    return window && !brisa::SheetPresenter::attachedSheet(window) && controller_.canActOnSelectedFiles();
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
    if (!canDownloadVideoInfo())
        return;
    QWidget* window = controller_.window();
    const QList<std::shared_ptr<halvex::TagEditor>> editors = controller_.metadataFileList()->selectedEditors();
    auto* sheet = new DownloadInfoWindowController();
    sheet->loadInitialSearchTitle(editors);
    sheet_ = sheet;
    brisa::SheetPresenter::presentSheet(window, sheet, [sheet, editors](int returnCode) {
        if (returnCode == 1)
            sheet->applyResult(editors);
    });
}

} // namespace corvelle
