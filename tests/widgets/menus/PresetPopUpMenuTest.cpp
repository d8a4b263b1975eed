/*
 * Checks the menu that PresetPopUpMenu builds from the shared preset library: its layout, when it
 * rebuilds, and how a chosen preset reaches the menu's owner. Library and grouping choice are
 * shared by the whole process, in PresetManager and UserDefaults, so cleanup() resets both after
 * each test. Presets are numbered from 0 across all groups, and this tag links a menu item to its
 * preset; fixed items carry -1. Tests compare the menu through describe(), which turns it into one
 * line of text.
 */
#include "engine/halvex/libraries/PresetManager.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "widgets/TextLocalizer.h"
#include "widgets/menus/PresetPopUpMenu.h"
#include "widgets/settings/GeneralSettings.h"

#include <QAction>
#include <QPointer>
#include <QtTest>

using corvelle::PresetPopUpMenu;
namespace Settings = corvelle::Settings;
using halvex::PresetGroup;
using halvex::PresetItem;

namespace {

// Only the name matters to these tests, so the preset has no entries.
halvex::PresetItemPtr preset(const QString& name)
{
    return std::make_shared<PresetItem>(name, QString(), QList<PresetItem::Entry>{});
}

halvex::PresetGroupPtr group(const QString& name, const QStringList& presets)
{
    QList<halvex::PresetItemPtr> items;
    for (const QString& each : presets)
        items << preset(each);
    return std::make_shared<PresetGroup>(name, QString(), items);
}

// The menu as text: "title:tag" per item, "-" per separator, "title[...]" per submenu.
QString describe(const QMenu* menu)
{
    QStringList parts;
    // A submenu is described by the same function, so a group with two presets gives
    // "Video[Title:0,Year:1]". Group items show no tag.
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator())
            parts << QStringLiteral("-");
        else if (item->menu())
            parts << item->text() + QLatin1Char('[') + describe(item->menu()) + QLatin1Char(']');
        else
            parts << item->text() + QLatin1Char(':') + QString::number(PresetPopUpMenu::tag(item));
    }
    return parts.join(QLatin1Char(','));
}

// Writes the user default that the menu reads. A menu that already exists rebuilds itself on this
// change.
void setGrouping(corvelle::PresetGroupsGeneralUserChoice choice)
{
    brisa::UserDefaults::standard().set(Settings::generalUserChoicePresetGroups(), choice);
}

// An owner of a preset menu whose rule answers with a fixed state and that records the presets
// it applies; the menu reaches it only while it lives.
class Receiver : public QObject {
public:
    void attach(PresetPopUpMenu& menu)
    {
        // The callbacks hold a guarded pointer that turns null when the receiver is destroyed.
        // Capturing this instead would leave the menu with a dangling pointer.
        const QPointer<Receiver> self(this);
        // The first function is the rule that decides whether an item is on, and the second
        // applies the preset. Without a receiver the rule says no and applying does nothing.
        menu.setApplyPreset([self](const halvex::PresetItemPtr&) { return self && self->enabled; },
                            [self](const halvex::PresetItemPtr& preset) {
                                if (self)
                                    self->chosen << preset;
                            });
    }

    bool enabled = true;
    QList<halvex::PresetItemPtr> chosen;
};

} // namespace

class PresetPopUpMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        halvex::PresetManager::shared().setGroups({});
        setGrouping(corvelle::PresetGroupsGeneralUserChoice::showGroups);
    }

    void layout_data()
    {
        QTest::addColumn<QList<halvex::PresetGroupPtr>>("groups");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QStringList>("bottom");
        QTest::addColumn<QString>("expected");

        const QStringList noItems;
        // Each call makes new groups, so the rows share no preset objects.
        const auto twoGroups = [] {
            return QList<halvex::PresetGroupPtr>{group("Video", {"Title", "Year"}), group("Photo", {"GPS", "Copyright"})};
        };
        // Top items are followed by a separator even when no presets come after them.
        QTest::newRow("empty library with top items") << QList<halvex::PresetGroupPtr>{} << true << QStringList{"A", "B"}
                                                        << noItems << "A:-1,B:-1,-";
        QTest::newRow("empty library alone") << QList<halvex::PresetGroupPtr>{} << true << noItems << noItems << "";
        // Numbering does not start again in the second group: "GPS" follows "Year" with 2.
        QTest::newRow("grouped") << twoGroups() << true << noItems << QStringList{"Z"}
                                 << "Video[Title:0,Year:1],Photo[GPS:2,Copyright:3],-,Z:-1";
        // Without grouping the same tags stand in one list, and the separator after the presets
        // stays although there are no bottom items.
        QTest::newRow("flat") << twoGroups() << false << QStringList{"A"} << noItems
                              << "A:-1,-,Title:0,Year:1,GPS:2,Copyright:3,-";
        // The text is looked up rather than written out, so the row holds in whatever language the
        // test runs.
        const QString untitled = corvelle::localizedString(QStringLiteral("PresetItemUntitledName"));
        // Names of spaces only are shown as untitled, for groups and presets alike, and a group
        // without presets still gets its submenu.
        QTest::newRow("blank names") << QList<halvex::PresetGroupPtr>{group("  ", {"   ", "Kept"}), group("Empty", {})}
                                     << true << noItems << noItems
                                     << untitled + "[" + untitled + ":0,Kept:1],Empty[],-";
    }

    void layout()
    {
        QFETCH(QList<halvex::PresetGroupPtr>, groups);
        QFETCH(bool, grouped);
        QFETCH(QStringList, top);
        QFETCH(QStringList, bottom);
        QFETCH(QString, expected);

        halvex::PresetManager::shared().setGroups(groups);
        setGrouping(grouped ? corvelle::PresetGroupsGeneralUserChoice::showGroups
                            : corvelle::PresetGroupsGeneralUserChoice::hideGroups);
        PresetPopUpMenu menu;
        const auto items = [&menu](const QStringList& titles) {
            QList<QAction*> made;
            for (const QString& title : titles) {
                made << new QAction(title, &menu);
                // This marks the item as standing for no preset; it is the -1 in the expected
                // text.
                made.last()->setData(-1);
            }
            return made;
        };
        menu.setTopItems(items(top));
        menu.setBottomItems(items(bottom));
        menu.reloadItems();
        QCOMPARE(describe(&menu), expected);
        int presetCount = 0;
        for (const halvex::PresetGroupPtr& each : groups)
            presetCount += int(each->presets().size());
        QCOMPARE(menu.presetItems().size(), presetCount);
        QVERIFY(!menu.presetItem(-1));
        // Valid tags run from 0 to presetCount - 1, so the numbers just outside that range must
        // give no preset.
        QVERIFY(!menu.presetItem(presetCount));

        // The fixed items survive a second rebuild.
        menu.reloadItems();
        QCOMPARE(describe(&menu), expected);
    }

    void rebuildsOnLibraryAndGroupingChanges()
    {
        halvex::PresetManager::shared().setGroups({group("Video", {"Title", "Year"})});
        PresetPopUpMenu menu;
        int rebuilds = 0;
        menu.setReloadCompletion([&rebuilds] { ++rebuilds; });
        // No reload was asked for: the constructor already fills the menu.
        QCOMPARE(describe(&menu), QStringLiteral("Video[Title:0,Year:1],-"));

        setGrouping(corvelle::PresetGroupsGeneralUserChoice::hideGroups);
        QCOMPARE(describe(&menu), QStringLiteral("Title:0,Year:1,-"));
        QCOMPARE(rebuilds, 1);
        brisa::UserDefaults::standard().set(Settings::lastContentSection(), corvelle::EditorContentSection::map);
        // A change to some other user default must not cause a rebuild.
        QCOMPARE(rebuilds, 1);

        const halvex::PresetGroupPtr video = halvex::PresetManager::shared().groups().first();
        // Renaming a preset inside the library is enough to update the menu, with no call to the
        // manager or the menu.
        video->presets().last()->setName(QStringLiteral("Release"));
        QCOMPARE(describe(&menu), QStringLiteral("Title:0,Release:1,-"));
        video->removePresets(brisa::IndexSet{0});
        // With "Title" gone, "Release" is numbered again and its tag drops from 1 to 0.
        QCOMPARE(describe(&menu), QStringLiteral("Release:0,-"));
        QCOMPARE(menu.presetItems(), video->presets());
        halvex::PresetManager::shared().setGroups({});
        QCOMPARE(describe(&menu), QString());
    }

    // A preset item inside a group submenu finds its preset by its tag and is applied, by the
    // owner's rule; once the owner is gone the items are off and apply nothing.
    void presetItemsSendTheirPresetToTheTarget()
    {
        halvex::PresetManager::shared().setGroups({group("Video", {"Title"}), group("Photo", {"GPS", "Copyright"})});
        PresetPopUpMenu menu;
        // Held by a unique_ptr so that the test can destroy the owner while the menu lives on.
        auto receiver = std::make_unique<Receiver>();
        receiver->attach(menu);
        menu.reloadItems();

        // Item 1 is the "Photo" submenu only in the grouped layout, which cleanup() leaves set for
        // the next test.
        QMenu* photo = menu.actions().at(1)->menu();
        QAction* copyright = photo->actions().at(1);
        // "Title" is 0 and "GPS" is 1, so the tag counts on from the first group and is not the
        // item's place in its submenu.
        QCOMPARE(PresetPopUpMenu::tag(copyright), 2);
        // The rule is applied when a submenu is about to show; sending the signal by hand does
        // this without opening the menu.
        Q_EMIT photo->aboutToShow();
        QVERIFY(copyright->isEnabled());
        copyright->trigger();
        QCOMPARE(receiver->chosen.size(), 1);
        QCOMPARE(receiver->chosen.first(), halvex::PresetManager::shared().groups().at(1)->presets().at(1));
        // The fixed items and group items stand for no preset.
        QVERIFY(!PresetPopUpMenu::presetItem(menu.actions().at(1)));

        receiver->enabled = false;
        Q_EMIT photo->aboutToShow();
        QVERIFY(!copyright->isEnabled());
        // A disabled action ignores trigger(), so it is switched on by hand. The preset still must
        // not arrive, which shows that the rule is asked again at the moment of applying.
        copyright->setEnabled(true);
        copyright->trigger();
        QCOMPARE(receiver->chosen.size(), 1);

        receiver.reset();
        // The menu outlives its owner: showing the submenu must switch the item off, and
        // triggering it must do nothing.
        Q_EMIT photo->aboutToShow();
        QVERIFY(!photo->actions().at(0)->isEnabled());
        photo->actions().at(0)->trigger();
    }
};

QTEST_MAIN(PresetPopUpMenuTest)
#include "PresetPopUpMenuTest.moc"
