#pragma once

#include "editor/EditorWindowInterface.h"
#include "widgets/CommandHandle.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFileDialog;
class QMessageBox;

namespace halvex {
class PresetItem;
class TagEditor;
} // namespace halvex

namespace corvelle {
class EditorTagBarController;
class EditorTagsViewController;
class EditorWindowController;
class MetadataFileList;
class TagValueTableModel;
} // namespace corvelle

namespace halvex {
class TagValueTable;
} // namespace halvex

namespace corvelle::test {

// An editor window on files, driven as its user drives it: opened on copies of the fixtures, its
// commands, the rows of its tag table, its panels and sheets, its section and preset menus, its
// save; what it says read back from its alerts and its saves. The window tests open, stage, save
// and wait through it. Each step that fails fails the current test (check
// QTest::currentTestFailed() after it). Every wait has a deadline a loaded machine meets. As it
// ends, the driver closes the alerts shown and waits for the tasks before the window goes.
class EditorWindowDriver {
public:
    EditorWindowDriver();
    ~EditorWindowDriver();
    EditorWindowDriver(const EditorWindowDriver&) = delete;
    EditorWindowDriver& operator=(const EditorWindowDriver&) = delete;

    EditorWindowController& controller() const { return *controller_; }
    // Closes the window at once, whatever tasks still run; the driver then only waits for them as
    // it ends.
    void closeNow()
    {
        owned_.reset();
        controller_ = nullptr;
    }
    // The window, handed to another owner (the application object, which puts its main menu in
    // the window's menu bar) that keeps it while the driver drives it: the driver ends first.
    std::unique_ptr<EditorWindowController> handOver() { return std::move(owned_); }
    MetadataFileList& list() const;
    halvex::TagValueTable& table() const;

    // Opens files as the application does: movies, sounds and sidecars, not pictures, and a
    // folder as the files it holds; the section views stand in for the real ones.
    static void openAsTheApplication();
    // A new window shown empty at that size, on the section a window opens on when none was
    // chosen before.
    static std::unique_ptr<EditorWindowDriver> showNew(QSize size = QSize(1300, 800));
    // Shows the window at that size; what each save reports is kept from then on.
    void show(QSize size = QSize(1300, 800));
    // Adds the files to the window, until their tags are read.
    void addFiles(const QStringList& paths);
    // Brings them in as the import of the File menu does (a folder as one item), until their
    // tags are read.
    void importFiles(const QStringList& paths);
    // Shows the window at that size and opens the files, their tags read, in the Tags section.
    void open(const QStringList& paths, QSize size = QSize(1300, 800));
    // The same on copies of the fixtures in `folder`, each named "<prefix><index>-<fixture>";
    // `prepare` changes the copies before the window opens them. The copies' paths, in order.
    QStringList openCopies(const QString& folder, const QStringList& fixtures,
                           const std::function<void(const QStringList&)>& prepare = {}, const QString& prefix = {});

    int indexOf(const QString& path) const;
    std::shared_ptr<halvex::TagEditor> editor(const QString& path) const;
    // Selects that file alone.
    void selectFile(const QString& path);
    // Selects the files at those rows of the file list, until the Tags section shows them.
    void selectFiles(const QList<int>& rows);
    // The row of the tag ("Group:Name") in the tag table; -1 when it has none.
    int rowOf(const QString& tag) const;
    // A click on the title of the row in the tag table: it selects the row (a click into a boxed
    // value would edit it).
    void clickTagRow(int row, Qt::KeyboardModifiers modifiers = {});
    // A click on the row of the tag, once it is there, until the table has it selected.
    void selectTag(const QString& tag);
    // The rows of these tags selected as clicks with the Control key select them.
    void selectTags(const QStringList& tags);

    bool isEnabled(CommandHandle command) const;
    // The command, as a menu opened now shows it: fails the test when it is off.
    void trigger(CommandHandle command);
    // The command's action triggered as a menu opened now triggers it, when it shows it on;
    // whether it did.
    bool perform(CommandHandle command);
    // The file panel the window shows, once it does; none when none comes (the test failed).
    QFileDialog* shownPanel() const;
    // Chooses the file in the open panel the window shows (or is about to).
    void chooseInPanel(const QString& path);
    // Date > Change All Dates, each date of the selected files moved `hours` later, applied from
    // its sheet.
    void shiftAllDates(int hours);
    // The item of the section at `index` of the displayed tag set, from a section menu as the
    // Tags menu's.
    void applySection(EditorWindowInterface::SectionCommand command, int index);
    // The preset, alone in the library, from a preset menu as the Presets menu's.
    void applyPreset(const std::shared_ptr<halvex::PresetItem>& preset);

    // The sheet attached to the window, as that class; none while none, or another, shows.
    template <class Sheet>
    Sheet* sheet() const
    {
        return qobject_cast<Sheet*>(attachedSheet());
    }
    QWidget* attachedSheet() const;

    QList<QMessageBox*> shownAlerts() const;
    // The alert the application shows, over this window or any other, once it does; none when
    // none comes (the test failed).
    static QMessageBox* waitForAlert();
    // The text of the alert shown next, a plain one or one with its list behind Show Details:
    // its informative text and every detail line; the alert is then accepted.
    static QString takeAlertText();
    // Each alert's message, informative and detailed texts.
    QStringList alertTexts() const;
    void closeAlerts();

    // File > Save All, when a file has unsaved changes, and its end: the tasks done and nothing
    // left unsaved.
    void saveAll();
    // The messages of the saves so far: each its file and key.
    const QStringList& saveMessages() const { return saveMessages_; }

    // The Tags section and its tag table, once shown.
    EditorTagsViewController* tagsSection() const;
    EditorTagBarController* tagBar() const;
    TagValueTableModel* tagModel() const;

private:
    // Until the window shows the files' section rather than its welcome.
    void waitForFilesSection();

    std::unique_ptr<EditorWindowController> owned_;
    EditorWindowController* controller_ = nullptr;
    QStringList saveMessages_;
    bool shown_ = false;
};

} // namespace corvelle::test
