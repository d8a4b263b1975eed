#pragma once

#include "sectionkit/EditorCommandFamily.h"

#include <QPointer>

namespace corvelle {

class DownloadInfoWindowController;
class EditorWindowHost;

// The online information command of the editor window: the download-info sheet for the
// selected files, whose values are written into those files when it ends with 1.
class EditorMediaInfoActions : public EditorCommandFamily {
public:
    explicit EditorMediaInfoActions(EditorWindowHost& controller);

    // Files are selected outside the raw section, and the window carries no sheet.
    bool canDownloadVideoInfo() const;
    // Why the selected files take no information: only folder rows, or none ExifTool writes.
    QString offReason() const;
    // The engine reads movies: the command is shown.
    static bool isMovieSupported();
    void downloadVideoInfo();
    // The sheet on screen; null when none is.
    DownloadInfoWindowController* sheet() const;

private:
    EditorWindowHost& controller_;
    QPointer<DownloadInfoWindowController> sheet_;
};

} // namespace corvelle
