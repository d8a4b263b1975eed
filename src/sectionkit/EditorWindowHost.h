#pragma once

#include "sectionkit/EditorContentSection.h"
#include "widgets/CommandHandle.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

class QAction;
class QItemSelectionModel;
class QMenu;
class QWidget;

namespace halvex {
class PresetItem;
class TagEditor;
class TagValueTable;
} // namespace halvex

namespace corvelle {

class MetadataFileList;
class MetadataFileListModel;

// What the section views, their bars, their cells and the task reports reach of the editor
// window controller, which implements it: they never see the window controller itself. They hold
// it weakly (QPointer): it may be gone before them.
class EditorWindowHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The host of the editor window that holds `widget`; null for any other window.
    static EditorWindowHost* hostOf(const QWidget* widget);

    // The editor window; null while it is not made yet.
    virtual QWidget* window() const = 0;
    // Title, subtitle and toolbar follow the current section.
    virtual void updateInterface() = 0;
    virtual QMenu* fileContextualMenu() const = 0;
    virtual MetadataFileList* metadataFileList() const = 0;
    virtual halvex::TagValueTable* tagValueTable() const = 0;

    virtual void switchToPreviewSection() = 0;
    virtual void switchToTagsSection() = 0;
    virtual void switchToMapSection() = 0;
    virtual void switchToRawSection() = 0;

    // The editors of newly opened files, in the order the import task read them.
    virtual void addTagEditors(const QList<std::shared_ptr<halvex::TagEditor>>& editors) = 0;

    // Whether one of the window's actions may run: its rule is asked now. False for none.
    virtual bool validateAction(QAction* action) const;
    // Runs one of the window's actions when its rule, asked now, allows it.
    virtual void performAction(QAction* action);
    // The menu of the toolbar's Open Files button; none by default.
    virtual QMenu* openFilesMenu() const { return nullptr; }
    // The window's action of a command, which menus and bars hold; none by default. Asked while
    // a section, bar or menu is made; they hold the action from then on.
    virtual QAction* commandAction(CommandHandle command) const
    {
        Q_UNUSED(command);
        return nullptr;
    }
    // The model of the open files and its selection, which every file table of the window shows;
    // none by default (a table then keeps a model of its own over metadataFileList()).
    virtual MetadataFileListModel* fileListModel() const { return nullptr; }
    virtual QItemSelectionModel* fileSelectionModel() const { return nullptr; }
    // Opens files and folders dropped on a file bar or the window; nothing by default.
    virtual void addFiles(const QList<QUrl>& urls) { Q_UNUSED(urls); }
    // The section on screen; the welcome section by default.
    virtual EditorContentSection contentSection() const { return EditorContentSection::welcome; }
    // Whether the window has a view for the section, and so offers it; every section by default.
    virtual bool canShowSection(EditorContentSection section) const
    {
        Q_UNUSED(section);
        return true;
    }
    // Leaves the raw section for the section the user chose last; nothing by default.
    virtual void switchToPreferredSection() {}
    // Whether the file list shows the section's extra columns; none by default (nor in the
    // sections that have none).
    virtual std::optional<bool> showsSectionColumnsInFileList() const { return std::nullopt; }
    // Whether dropped URLs hold something to open: any local file, since the import names each
    // one it cannot open (one of a kind the program does not open too) in its report.
    virtual bool canOpenFiles(const QList<QUrl>& urls) const { return !urls.isEmpty(); }
    // Saves the files of these editors; nothing by default.
    virtual void saveFiles(const QList<std::shared_ptr<halvex::TagEditor>>& editors) { Q_UNUSED(editors); }
    // The selected files can be acted on (they are there and no task holds them); false by default.
    virtual bool canActOnSelectedFiles() const { return false; }
    // The selected files' locations can be written; false by default.
    virtual bool canEditLocations() const { return false; }
    // The "tag added" message over the window; nothing by default.
    virtual void showTagAddedOverlay() {}
    // Whether the preset (the one a preset menu item stands for) can be applied to the selected
    // files now, false by default; applying it when it can, nothing by default.
    virtual bool canApplyPreset(const std::shared_ptr<halvex::PresetItem>& preset) const
    {
        Q_UNUSED(preset);
        return false;
    }
    virtual void applyPreset(const std::shared_ptr<halvex::PresetItem>& preset) { Q_UNUSED(preset); }

Q_SIGNALS:
    // The window's actions were brought up to date with their rules.
    void actionsRefreshed();

protected:
    // Makes this the host that hostOf() finds for the widgets of `window`.
    void attachToWindow(QWidget* window);
};

} // namespace corvelle
