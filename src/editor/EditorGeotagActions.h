#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace halvex {
class AbstractTask;
class TagEditor;
} // namespace halvex

namespace corvelle {

class EditorWindowController;

// The Location menu's geotags: a GPS track into the selected files, and their positions out
// as a KML or GPX track. Each acts on the selected files that can be geotagged and names the
// others; with none, the commands are off and say why.
class EditorGeotagActions {
public:
    using Editors = QList<std::shared_ptr<halvex::TagEditor>>;

    explicit EditorGeotagActions(EditorWindowController& controller);

    // A folder, or a file of a kind ExifTool geotags (an M4A too: QuickTime holds its place).
    static bool canGeotag(const halvex::TagEditor& editor);
    // Why the file cannot be geotagged ("ExifTool cannot write MP3 files"); empty when it can.
    static QString geotagRefusal(const halvex::TagEditor& editor);
    // Why the geotag and track commands are off with files selected; empty when they are on.
    QString noGeotagReason() const;
    // Files are selected, and one can be geotagged (or more than 99 are selected).
    bool canImportExportGeotags() const;
    // The panels of the three commands.
    void importGeotags();
    void exportGeotags(bool kml);
    // The tasks the panels queue over the selected files that can be geotagged; null when
    // there is none. The import reads the files again once written.
    std::shared_ptr<halvex::AbstractTask> queueGeotagImport(const QString& trackPath, const QString& offsetText);
    std::shared_ptr<halvex::AbstractTask> queueGeotagExport(const QString& destination, bool kml);

private:
    Editors selectedEditors() const;
    // The editors of every file the window holds open, folders left out.
    Editors openFileEditors() const;
    // The selected editors that can be geotagged; the others, with why, into `left`.
    Editors geotagEditors(QList<std::pair<QString, QString>>* left = nullptr) const;

    EditorWindowController& controller_;
};

} // namespace corvelle
