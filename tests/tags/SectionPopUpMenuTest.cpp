/*
 * Exercises a menu whose items stand for the sections of the chosen tag set: first on its own,
 * then as submenus of the main menu, then against an editor window working on image files. The tag
 * set is written through the shared TagSetManager, so it is state that outlives a single test, and
 * a test sets the entries it needs before reading the menu. Choosing an item runs through two
 * callbacks given to the menu: a rule that accepts or refuses the section's tag names, and an
 * action that receives them. The window test follows that path to its end by reading the saved
 * files back.
 */
#include "app/MainMenu.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "support/ui/ApplicationCommandsStandIn.h"
#include "support/ui/SectionViewStandIn.h"
#include "tags/SectionPopUpMenu.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

// Lets the entry lists travel through a QtTest data column. The macro has to stand at global
// scope, outside the namespaces.
Q_DECLARE_METATYPE(QList<halvex::TagSet::FlatEntry>)

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

// Milliseconds. The QTRY macros poll and go on as soon as their condition holds, so the long limit
// costs time only when a test fails.
constexpr int taskTimeout = 60000;

// In the flat list, the tags after this heading belong to it until the next heading.
TagSet::FlatEntry section(const QString& title)
{
    return halvex::TagSection(title);
}

TagSet::FlatEntry tag(const char* raw)
{
    return TagName::fromRawValue(QString::fromLatin1(raw));
}

// The function given to replace() ignores the current set, so no entry of an earlier test
// survives. It holds `entries` by reference and must therefore run before this call returns.
void setChosenTagSet(const QList<TagSet::FlatEntry>& entries)
{
    TagSetManager::shared().replace(TagSetManager::Domain::chosen,
                                    [&entries](const TagSet&) { return TagSet(entries); });
}

// The menu as text: "-" for a separator, "title=tag" for each other item, "!" marking a disabled one.
QStringList shape(const QMenu& menu)
{
    QStringList lines;
    for (const QAction* item : menu.actions()) {
        // A section "Texts" with index 1 reads "Texts=1"; a disabled item holding -1 reads "!",
        // its title, then "=-1".
        if (item->isSeparator())
            lines << QStringLiteral("-");
        else
            lines << (item->isEnabled() ? QString() : QStringLiteral("!")) + item->text() + QLatin1Char('=')
                         + item->data().toString();
    }
    return lines;
}

// -s3 prints the bare value and -f prints "-" for a tag that is absent, so a removed tag gives "-"
// and not an empty text.
QString exifToolValue(const QString& path, const QString& tag)
{
    return test::exifToolText({QStringLiteral("-s3"), QStringLiteral("-f"), QLatin1Char('-') + tag, path});
}

// Records what the section items of a menu do, each send under the label it is attached with.
class Receiver {
public:
    // Read each time the menu asks its rule, so a test can flip it without attaching again.
    bool enabled = true;
    QStringList sent;

    // Both callbacks keep `this`, so the receiver has to be alive whenever the menu may call them.
    void attach(SectionPopUpMenu& menu, const QString& label)
    {
        menu.setApplySection([this](const QList<TagName>&) { return enabled; },
                             [this, label](const QList<TagName>& names) {
                                 QStringList raw;
                                 for (const TagName& name : names)
                                     raw << name.rawValue();
                                 // With the label "copy" and two names this gives "copy
                                 // IPTC:City,XMP-photoshop:City".
                                 sent << label + QLatin1Char(' ') + raw.join(QLatin1Char(','));
                             });
    }
};

} // namespace

class SectionPopUpMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    void itemsFollowTheSectionsOfTheChosenTagSet_data()
    {
        QTest::addColumn<QList<TagSet::FlatEntry>>("entries");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("sectionNames");

        // Without sections the menu holds one disabled item with the index -1, which
        // tagNamesOfSection() refuses.
        QTest::newRow("no entry") << QList<TagSet::FlatEntry>{}
                                  << QStringList{QStringLiteral("!")
                                                 + localizedString(QStringLiteral("NoDefinedSectionTitle"))
                                                 + QStringLiteral("=-1")}
                                  << QStringList{};
        // A tag before the first section belongs to none; two sections in a row, the first empty.
        QTest::newRow("sections") << QList<TagSet::FlatEntry>{tag("XMP-dc:Title"), section(QStringLiteral("Empty")),
                                                              section(QStringLiteral("Texts")), tag("XMP-dc:Title"),
                                                              tag("IPTC:City")}
                                  << QStringList{"Empty=0", "Texts=1", "-"}
                                  << QStringList{"", "XMP-dc:Title,IPTC:City"};
    }

    void itemsFollowTheSectionsOfTheChosenTagSet()
    {
        QFETCH(QList<TagSet::FlatEntry>, entries);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, sectionNames);

        // The menu exists before the tag set changes, and the completion is set after
        // construction, so the count covers only the rebuild that the change causes; the test
        // never calls reload() itself.
        SectionPopUpMenu menu;
        int reloads = 0;
        menu.setReloadCompletion([&reloads] { ++reloads; });
        // The library's edit rebuilds the menu at once.
        setChosenTagSet(entries);
        QCOMPARE(reloads, 1);
        QCOMPARE(shape(menu), expected);
        QStringList names;
        // An empty section stays in the list as an empty string, which keeps the positions equal
        // to the section indexes.
        for (const QList<TagName>& list : menu.sectionNames()) {
            QStringList raw;
            for (const TagName& name : list)
                raw << name.rawValue();
            names << raw.join(QLatin1Char(','));
        }
        QCOMPARE(names, sectionNames);
        // The index just below and the one just past the valid range. Without sections, 0 is
        // already past the end.
        QVERIFY(!menu.tagNamesOfSection(-1));
        QVERIFY(!menu.tagNamesOfSection(int(sectionNames.size())));
    }

    void itemsSendTheirSectionToTheTarget()
    {
        setChosenTagSet({section(QStringLiteral("Place")), tag("IPTC:City"), tag("XMP-photoshop:City")});
        SectionPopUpMenu menu;
        Receiver receiver;
        receiver.attach(menu, QStringLiteral("copy"));
        // Rebuilds the items now that the callbacks are in place; the item is fetched only
        // afterwards.
        menu.reload();
        QAction* item = menu.actions().first();
        item->trigger();
        QCOMPARE(receiver.sent, QStringList{"copy IPTC:City,XMP-photoshop:City"});

        // Its rule is asked when the menu opens, and again when chosen: a refused item does nothing.
        receiver.enabled = false;
        // Emits the signal by name, so the menu reacts as if it were opening without being shown.
        QMetaObject::invokeMethod(&menu, "aboutToShow");
        QVERIFY(!item->isEnabled());
        // A disabled QAction ignores trigger(). Enabling it by force leaves the second question to
        // the rule as the only thing that can stop the send.
        item->setEnabled(true);
        item->trigger();
        QCOMPARE(receiver.sent.size(), 1);
        // An item of another menu stands for no section.
        QAction stray(QStringLiteral("Place"));
        // Title and index both match the real section 0, so only the menu the action belongs to
        // can tell them apart.
        stray.setData(0);
        QVERIFY(!SectionPopUpMenu::tagNamesOfSection(&stray));
    }

    void mainMenuSectionSubmenusAreSectionMenus()
    {
        const corvelle::test::ApplicationCommandsStandIn application({});
        const EditorWindowController editor;
        MainMenu mainMenu(application, editor);
        for (const QString& identifier :
             {MainMenu::copyTagsSectionMenuIdentifier, MainMenu::restoreTagsSectionMenuIdentifier,
              MainMenu::clearTagsSectionMenuIdentifier, MainMenu::csvExportTagsSectionMenuIdentifier})
            QVERIFY2(qobject_cast<SectionPopUpMenu*>(mainMenu.menu(identifier)), qPrintable(identifier));

        // Its item in the parent menu is offered only while a section can be acted on.
        setChosenTagSet({section(QStringLiteral("Place")), tag("IPTC:City")});
        auto* sections = qobject_cast<SectionPopUpMenu*>(mainMenu.menu(MainMenu::clearTagsSectionMenuIdentifier));
        Receiver receiver;
        // Puts the receiver's rule on the submenu, so its flag decides the answer and the window
        // needs no files.
        receiver.attach(*sections, QStringLiteral("clear"));
        sections->reload();
        // Relies on the submenu being a QObject child of the menu that shows it.
        auto* parentMenu = qobject_cast<QMenu*>(sections->parent());
        QVERIFY(parentMenu);
        Q_EMIT parentMenu->aboutToShow();
        QVERIFY(sections->menuAction()->isEnabled());
        // There is no reload before the next emit: the parent must ask the rule anew each time it
        // opens.
        receiver.enabled = false;
        Q_EMIT parentMenu->aboutToShow();
        QVERIFY(!sections->menuAction()->isEnabled());
    }

    // Copy, clear and restore of a section, done by the editor window, act on the selected
    // files: the cleared section is gone from the saved file, the other file is left alone.
    void windowActsOnTheSelectedFilesWithTheSection()
    {
        // Declared before the controller, so the folder is removed only after the window that uses
        // its files is gone.
        QTemporaryDir folder;
        // Two copies of one picture: only the first gets selected, and the second shows what an
        // untouched file holds.
        const QString first = corvelle::test::copyFixture(folder.path(), QStringLiteral("photo.jpg"), QStringLiteral("a.jpg"));
        const QString second = corvelle::test::copyFixture(folder.path(), QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"));
        setChosenTagSet({section(QStringLiteral("Camera")), tag("IFD0:Make"), tag("IFD0:Model"),
                         section(QStringLiteral("Place")), tag("IPTC:City"), tag("XMP-photoshop:City"),
                         section(QStringLiteral("Nothing"))});
        // Stores an empty value so that a content section remembered earlier does not carry over
        // into this window.
        brisa::UserDefaults::standard().setObject(Settings::lastContentSection().name(), {});
        EditorWindowController controller;
        controller.window()->show();
        controller.addFiles({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
        MetadataFileList& list = *controller.metadataFileList();
        QTRY_COMPARE_WITH_TIMEOUT(list.files().size(), 2, taskTimeout);
        // The files being listed is not enough; the background tasks have to finish too before the
        // selection is made.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        list.setSelection(brisa::IndexSet{0});
        const auto editor = list.selectedEditors().value(0);
        QVERIFY(editor);

        SectionPopUpMenu menu;
        using Section = EditorWindowInterface::SectionCommand;
        // Takes the route of a user: bind the command, rebuild, open, choose. It returns false if
        // the item is missing or disabled. `section` is a position among the actions, which equals
        // the section index because the separator follows the sections: 0 is Camera, 1 Place, 2
        // Nothing. The callbacks copy `command` since they stay in the menu after this call.
        const auto send = [&menu, &controller](Section command, int section) {
            menu.setApplySection(
                [&controller, command](const QList<TagName>& names) { return controller.canApplySection(command, names); },
                [&controller, command](const QList<TagName>& names) { controller.applySection(command, names); });
            menu.reload();
            QMetaObject::invokeMethod(&menu, "aboutToShow");
            QAction* item = menu.actions().value(section);
            if (!item || !item->isEnabled())
                return false;
            item->trigger();
            return true;
        };
        // An empty section offers nothing.
        QVERIFY(!send(Section::clearTags, 2));

        QVERIFY(send(Section::copyTags, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        // Holds the tags of Camera and none of Place, so the copy was limited to the section sent.
        const halvex::TagPasteboard::CopiedTags copied = halvex::TagPasteboard::shared().copiedTags();
        QCOMPARE(copied.value(TagName::fromRawValue(QStringLiteral("IFD0:Model"))), QStringLiteral("Fixture Cam"));
        QVERIFY(!copied.contains(TagName::fromRawValue(QStringLiteral("IPTC:City"))));

        QVERIFY(send(Section::clearTags, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        // Clearing makes a pending edit in the editor; restoring drops it again, and the file is
        // written only by the save further down.
        QVERIFY(editor->isEdited(TagName::fromRawValue(QStringLiteral("IPTC:City"))));
        QVERIFY(send(Section::restoreTags, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QVERIFY(!editor->hasEdits());

        QVERIFY(send(Section::clearTags, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        controller.saveAllEditedFiles();
        // Idle tasks alone do not show that the save went through; the pending edits must be gone
        // as well.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy() && !editor->hasEdits(), taskTimeout);
        QCOMPARE(exifToolValue(first, QStringLiteral("IPTC:City")), QStringLiteral("-"));
        QCOMPARE(exifToolValue(first, QStringLiteral("XMP-photoshop:City")), QStringLiteral("-"));
        // Make belongs to Camera, so clearing Place must leave it in the same file.
        QCOMPARE(exifToolValue(first, QStringLiteral("IFD0:Make")), QStringLiteral("Corvelle"));
        QCOMPARE(exifToolValue(second, QStringLiteral("IPTC:City")), QStringLiteral("Zürich"));

        // In the raw section nothing acts.
        controller.setContentSection(EditorContentSection::raw);
        // Copying section 0 worked earlier with the same file selected, so the refusal comes from
        // the content section.
        QVERIFY(!send(Section::copyTags, 0));
    }
};

QTEST_MAIN(SectionPopUpMenuTest)
#include "SectionPopUpMenuTest.moc"
