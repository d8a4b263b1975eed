#pragma once

#include "editor/EditorWindowInterface.h"
#include "widgets/CommandHandle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QMessageBox;

namespace halvex {
class PresetItem;
class TagEditor;
} // namespace halvex

namespace corvelle {
class EditorTagBarController;
class EditorWindowController;
class MetadataFileList;
} // namespace corvelle

namespace corvelle::test {

// An editor window on files, driven as its user drives it: its commands, the rows of its tag
// table, its open panel, its section and preset menus; what it says read back from its alerts.
// Each step that fails fails the current test (check QTest::currentTestFailed() after it). Every
// wait has a deadline a loaded machine meets.
class EditorWindowDriver {
public:
    EditorWindowDriver();
    ~EditorWindowDriver();
    EditorWindowDriver(const EditorWindowDriver&) = delete;
    EditorWindowDriver& operator=(const EditorWindowDriver&) = delete;

    EditorWindowController& controller() const { return *controller_; }
    MetadataFileList& list() const;

    // Shows the window and opens the files, their tags read, in the Tags section.
    void open(const QStringList& paths);
    // Until the task manager is idle.
    static void waitForTasks();

    int indexOf(const QString& path) const;
    std::shared_ptr<halvex::TagEditor> editor(const QString& path) const;
    // Selects that file alone.
    void selectFile(const QString& path);
    // A click on the row of the tag ("Group:Name") in the tag table.
    void selectTag(const QString& tag);

    bool isEnabled(CommandHandle command) const;
    void trigger(CommandHandle command);
    // Chooses the file in the open panel the window shows (or is about to).
    void chooseInPanel(const QString& path);
    // The item of the section at `index` of the displayed tag set, from a section menu as the
    // Tags menu's.
    void applySection(EditorWindowInterface::SectionCommand command, int index);
    // The preset, alone in the library, from a preset menu as the Presets menu's.
    void applyPreset(const std::shared_ptr<halvex::PresetItem>& preset);

    QList<QMessageBox*> shownAlerts() const;
    // Each alert's message, informative and detailed texts.
    QStringList alertTexts() const;
    void closeAlerts();

    // File > Save All, when a file has unsaved changes, and its end.
    void saveAll();
    // The messages of the saves so far: each its file and key.
    const QStringList& saveMessages() const { return saveMessages_; }

    EditorTagBarController* tagBar() const;

private:
    std::unique_ptr<EditorWindowController> controller_;
    QStringList saveMessages_;
};

} // namespace corvelle::test
