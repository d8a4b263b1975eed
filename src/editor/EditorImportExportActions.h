#pragma once

#include "engine/halvex/tasks/ImportTagValuesTask.h"
#include "engine/ostrak/TagItem.h"
#include "sectionkit/EditorCommandFamily.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;

namespace halvex {
class AbstractTask;
class TagEditor;
} // namespace halvex

namespace corvelle {

class EditorWindowController;
class SidecarLookout;

// The Import and Export commands of the editor window: one file's tags copied into the
// selected files, sidecar files written and read, CSV tables of every listed file.
//
// The tag and sidecar commands act on the selected files, the CSV commands on every listed
// file; none acts in the raw section. Each command asks for what it needs in a file dialog on
// the window and queues one task; nothing is written to the media files before a save but the
// sidecars an export makes.
class EditorImportExportActions : public EditorCommandFamily {
public:
    // One command of a sidecar kind: its handle and name; a null handle for one the kind lacks.
    struct SidecarCommand {
        CommandHandle handle;
        const char* name = nullptr;
    };
    // One sidecar kind: the extension the task gets, and its commands.
    struct SidecarKind {
        QString extension;
        SidecarCommand exportToFolder;
        SidecarCommand importBeside;
        SidecarCommand exportBeside;
    };
    static const QList<SidecarKind>& sidecarKinds();

    // The file dialogs' object name, for whoever drives them.
    static const QString panelObjectName;

    explicit EditorImportExportActions(EditorWindowController& controller);

    // --- Rules

    bool canImportExportTags() const;
    bool canImportExportCSVTable() const;
    // The tags of a section of the chosen tag set (the section a section item stands for): the
    // tag database knows some of them, and files are listed.
    bool canExportCSVTableWithSection(const QList<ostrak::TagName>& names) const;

    // --- Actions

    void importTagsWithFastOptions();
    // The same, leaving out the tags or the tag streams chosen in a picker; the choice is kept
    // for the next import.
    void importTagsWithTagOptions();
    void importTagsWithStreamOptions();
    void exportTagsToFolder(const QString& extension);
    void syncSidecarsBeside(const QString& extension, bool exports);
    void importCopies();
    void importCSVTable();
    void exportCSVTableWithAllTags();
    // The columns are the tags chosen in a picker, in its order; the choice is kept for next time.
    void exportCSVTableWithOptions();
    // The columns are the section's tags that the tag database knows, in order.
    void exportCSVTableWithSection(const QList<ostrak::TagName>& names);

    // The folder that holds every file (a selected folder stands for itself);
    // none when they share none.
    static std::optional<QString> commonFolder(const QList<std::shared_ptr<halvex::TagEditor>>& editors);
private:
    using ImportContinuation = std::function<void(halvex::ImportTagValuesTask::Settings settings)>;
    // Asks for the file whose tags go into the selected files, then hands on the task's settings.
    void chooseImportSource(ImportContinuation continuation);
    // The tag items of the names the tag database knows, in order.
    static QList<ostrak::TagItem> knownTagItems(const QList<ostrak::TagName>& names);
    static QList<ostrak::TagName> tagNames(const QList<ostrak::TagItem>& items);

    using UrlCompletion = std::function<void(const QUrl& url)>;
    // A window-modal dialog; the completion runs with the chosen URL only when confirmed.
    void showPanel(QFileDialog* panel, UrlCompletion completion);
    QFileDialog* makePanel(const QString& acceptKey) const;
    void chooseCSVDestination(const QList<ostrak::TagItem>& items);
    QList<std::shared_ptr<halvex::TagEditor>> allEditors() const;
    static void addTask(std::shared_ptr<halvex::AbstractTask> task);
    // Adds the import of tags from another file; what it could not read is told over the window.
    static void addImportTask(QPointer<EditorWindowController> controller, const halvex::ImportTagValuesTask::Settings& settings);

    // Why no selected file can take an import from its sidecar of that extension: each is such a
    // sidecar itself, or none has one beside it, as last looked; empty when one may, or for a
    // large selection.
    QString noSidecarReason(const QString& extension);
    // Why no selected row can have its sidecar of that extension written beside it: all are folder
    // rows, or files of that kind, each its own sidecar; empty when one can.
    QString noSidecarBesideReason(const QString& extension) const;
    // The sidecar of the file beside it, as last looked: false only when looked and not found, or
    // when the file would be its own sidecar.
    bool mayHaveSidecar(const halvex::TagEditor& editor, const QString& extension);
    // Whether the file's sidecar of that extension is the file itself: "trip.xmp" for XMP.
    static bool isOwnSidecar(const halvex::TagEditor& editor, const QString& extension);

    EditorWindowController& controller_;
    QPointer<SidecarLookout> sidecars_;
};

} // namespace corvelle
