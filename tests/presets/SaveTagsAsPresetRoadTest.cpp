/*
 * Drives the real save sheet through the editor window and checks the result in the shared preset
 * library and in the file it is stored in. The fixture starts from an empty library and one opened
 * photo in the tags section; openSheet() selects rows and triggers the command, save() enters the
 * name and clicks, and presets() and entryTags() read back what the library holds. The test is one
 * chain: later steps rely on the preset and the open sheet that earlier ones left, so their order
 * matters.
 */
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "presets/SavePresetWindowController.h"
#include "sectionkit/EditorContentSection.h"
#include "sectionkit/EditorPresetCommand.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using halvex::PresetItemPtr;

// Save Tags as Preset in the editor window over a copy of the photo: the rows the user selects
// become the preset's entries, and a name the library holds already is not taken silently: the
// user is asked whether the new preset replaces the old one.
class SaveTagsAsPresetRoadTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    // The sheet is found as a child of the editor's window, so the pointer holds only until that
    // sheet is closed.
    SavePresetWindowController* openSheet(const QStringList& tags)
    {
        window_->selectTags(tags);
        window_->trigger(EditorPresetCommand::savePreset);
        SavePresetWindowController* sheet = nullptr;
        // QTRY_VERIFY leaves by a bare return when it fails, which a function returning a pointer
        // cannot contain; the void lambda takes that return.
        [&] {
            QTRY_VERIFY((sheet = window_->controller().window()->findChild<SavePresetWindowController*>()) && sheet->isVisible());
        }();
        return sheet;
    }

    QList<PresetItemPtr> presets() const
    {
        QList<PresetItemPtr> all;
        for (const halvex::PresetGroupPtr& group : halvex::PresetManager::shared().groups())
            all << group->presets();
        return all;
    }

    QStringList entryTags(const PresetItemPtr& preset) const
    {
        QStringList tags;
        // The order of the entries is kept, so comparisons with this list check order as well as
        // content.
        for (const halvex::PresetItem::Entry& entry : preset->entries())
            tags << entry.tagName.rawValue();
        return tags;
    }

    void save(SavePresetWindowController* sheet, const QString& name)
    {
        // Both widgets are looked up by object name; renaming either in the sheet makes
        // findChild() return null here.
        sheet->findChild<QLineEdit*>(QStringLiteral("nameTextField"))->setText(name);
        sheet->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    }

private Q_SLOTS:
    void init()
    {
        // The library is shared by the whole process, and the counts in the test hold only if it
        // starts empty.
        halvex::PresetManager::shared().setGroups({});
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->openCopies(folder_.path(), {QStringLiteral("photo.jpg")});
        window_->selectFiles({0});
        window_->controller().setContentSection(EditorContentSection::tags);
        test::waitForTasks();
    }

    void cleanup()
    {
        window_.reset();
        halvex::PresetManager::shared().setGroups({});
    }

    void selectedRowsBecomeEntriesAndATakenNameAsks()
    {
        const QStringList three{QStringLiteral("XMP-dc:Title"), QStringLiteral("XMP-dc:Description"),
                                QStringLiteral("XMP-dc:Subject")};
        // No group exists yet, so this save must also bring about the group that holds the preset.
        save(openSheet(three), QStringLiteral("Trip"));
        QTRY_VERIFY(!window_->controller().window()->findChild<SavePresetWindowController*>());
        QCOMPARE(presets().size(), 1);
        QCOMPARE(entryTags(presets().first()), three);

        // The same name again: asked, and Cancel keeps the sheet open and the library as it was.
        SavePresetWindowController* sheet = openSheet({QStringLiteral("XMP-dc:Title")});
        // The spaces are deliberate: " Trip " must count as the taken name "Trip".
        save(sheet, QStringLiteral(" Trip "));
        QMessageBox* asked = nullptr;
        QTRY_VERIFY((asked = sheet->findChild<QMessageBox*>(QStringLiteral("SavePresetNameTakenAlert"))) && asked->isVisible());
        QVERIFY(asked->text().contains(QStringLiteral("Trip")));
        test::lookAt(asked, QStringLiteral("save-preset-name-taken"));
        asked->button(QMessageBox::Cancel)->click();
        QTRY_VERIFY(!sheet->findChild<QMessageBox*>(QStringLiteral("SavePresetNameTakenAlert")));
        QVERIFY(sheet->isVisible());
        QCOMPARE(presets().size(), 1);
        QCOMPARE(entryTags(presets().first()), three);

        // Replace: the old preset takes the new entries in its place, no second preset is made.
        const PresetItemPtr old = presets().first();
        // This is the sheet that Cancel left open, with only the title row chosen, so one entry is
        // expected after replacing.
        save(sheet, QStringLiteral("Trip"));
        QTRY_VERIFY((asked = sheet->findChild<QMessageBox*>(QStringLiteral("SavePresetNameTakenAlert"))) && asked->isVisible());
        asked->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<SavePresetWindowController*>());
        QCOMPARE(presets().size(), 1);
        QCOMPARE(presets().first(), old);
        QCOMPARE(entryTags(old), QStringList{QStringLiteral("XMP-dc:Title")});
        // A second manager reads the file afresh, which shows that the replacement was written and
        // not just held in memory. Nothing waits here, so the file must be complete once the sheet
        // is gone.
        halvex::PresetManager stored(halvex::LibraryFile::dataPath(QStringLiteral("Presets.json")));
        stored.load();
        QCOMPARE(stored.groups().first()->presets().size(), 1);
        QCOMPARE(stored.groups().first()->presets().first()->entries(), old->entries());

        // Another name makes another preset without a question.
        save(openSheet({QStringLiteral("XMP-dc:Description")}), QStringLiteral("Other"));
        QTRY_VERIFY(!window_->controller().window()->findChild<SavePresetWindowController*>());
        QCOMPARE(presets().size(), 2);
    }
};

QTEST_MAIN(SaveTagsAsPresetRoadTest)
#include "SaveTagsAsPresetRoadTest.moc"
