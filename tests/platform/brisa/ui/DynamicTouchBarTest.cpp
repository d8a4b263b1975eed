/*
 * Exercises a touch bar model that keeps items in conditional sets and returns the shown ones as a
 * list from touchBar(). The first call to touchBar() loads the list; after that, changes show only
 * once reloadDisplayedItems() has run. A configure closure fills in an item's settings, an update
 * closure sets its enabled state at each reload, and perform() runs the action and reports whether
 * it did. The sheet and step rows are built on the same items and tied to an owner object whose
 * death makes their buttons inert.
 */
#include "platform/brisa/ui/DynamicTouchBar.h"

#include <QPointer>
#include <QtTest>

using brisa::DynamicTouchBar;
using brisa::DynamicTouchBarItem;
using brisa::DynamicTouchBarItemButtonSettings;

class DynamicTouchBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheItemsOfTheEnabledSets()
    {
        DynamicTouchBar bar;
        bool secondEnabled = false;
        DynamicTouchBarItem& space = bar.addItemSet([] { return true; }).addItem(DynamicTouchBarItem::flexibleSpace());
        // Added straight to the bar after a set, so it is expected behind that set's item.
        DynamicTouchBarItem& cancel = bar.addItem([](DynamicTouchBarItemButtonSettings& s) { s.title = "Cancel"; });
        DynamicTouchBarItem& apply = bar.addItemSet([&] { return secondEnabled; })
                                         .addItem([](DynamicTouchBarItemButtonSettings& s) { s.title = "Apply"; });

        // No reload was asked for, so this first look has to load the list itself; the addresses
        // compared prove both identity and order.
        QCOMPARE(bar.touchBar(), QList<DynamicTouchBarItem*>({&space, &cancel}));
        QVERIFY(space.isFlexibleSpace());
        QCOMPARE(cancel.kind(), DynamicTouchBarItem::Kind::Button);

        secondEnabled = true;
        QCOMPARE(bar.touchBar().size(), 2); // until the next reload
        bar.reloadDisplayedItems();
        QCOMPARE(bar.touchBar(), QList<DynamicTouchBarItem*>({&space, &cancel, &apply}));
    }

    void buttonSettingsKeepWhatTheConfigureClosureSets()
    {
        DynamicTouchBar bar;
        DynamicTouchBarItem& plain = bar.addItem([](DynamicTouchBarItemButtonSettings& s) { s.symbolName = "eye"; });
        DynamicTouchBarItem& wide = bar.addItem([](DynamicTouchBarItemButtonSettings& s) {
            s.title = "Open from Photos";
            s.width = DynamicTouchBarItemButtonSettings::standardWidth;
            s.bezelColor = DynamicTouchBarItemButtonSettings::accentColor();
        });
        QCOMPARE(plain.settings().symbolName, QStringLiteral("eye"));
        // The closure set only the symbol, so the rest shows the defaults: zero width and an
        // invalid colour stand for "not set".
        QCOMPARE(plain.settings().width, 0.0);
        QVERIFY(!plain.settings().bezelColor.isValid());
        QVERIFY(plain.isEnabled());
        // Compared with the number rather than the constant, so a change of standardWidth is
        // noticed here.
        QCOMPARE(wide.settings().width, 160.0);
        QVERIFY(wide.settings().bezelColor.isValid());
        // perform() returns false although the item is enabled, since there is no action to run.
        QVERIFY(!plain.perform()); // no action
    }

    // The closures hold a QPointer copied by value; each copy turns null by itself when the
    // controller is deleted.
    void updateClosuresFollowAWeakTarget()
    {
        DynamicTouchBar bar;
        auto controller = std::make_unique<QObject>();
        QPointer<QObject> target = controller.get();
        int selection = 0, fileCount = 1, sent = 0, updates = 0;
        bar.addItemSet([] { return true; });
        DynamicTouchBarItem& next = bar.addItem(
            [&](DynamicTouchBarItemButtonSettings& s) {
                s.symbolName = "arrow.right";
                s.action = [&, target] {
                    if (target)
                        ++sent;
                };
            },
            [&, target](DynamicTouchBarItem& item) {
                ++updates;
                // A next file must exist. With selection 0 and one file, 1 <= 0 fails and the
                // button is off; with three files, 1 <= 2 holds and it is on.
                item.setEnabled(target && selection + 1 <= fileCount - 1);
            });

        QCOMPARE(bar.touchBar().size(), 1); // the first look reloads
        QCOMPARE(updates, 1);
        QVERIFY(!next.isEnabled());
        // A disabled item refuses to perform, so its action isn't even entered and sent stays 0.
        QVERIFY(!next.perform());
        QCOMPARE(sent, 0);

        fileCount = 3;
        bar.reloadDisplayedItems();
        QVERIFY(next.isEnabled());
        QVERIFY(next.perform());
        QCOMPARE(sent, 1);

        controller.reset();
        bar.reloadDisplayedItems();
        QVERIFY(!next.isEnabled());
        QVERIFY(!next.perform());
        // Three reloads ran: the first look, the one after fileCount changed and the one after the
        // controller went. Neither perform() nor isEnabled() caused another.
        QCOMPARE(updates, 3);
    }

    // In the expected rows "|" is a flexible space, "*" marks a button that has a bezel colour and
    // the standard width, and "(off)" a disabled one.
    void sheetRowsRunTheirActionsWhileTheOwnerLives_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("rowWithoutOwner");
        QTest::newRow("cancel and confirm") << "sheet" << QStringList{"|", "Cancel", "Apply*", "|"}
                                            << QStringList{"|", "Cancel(off)", "Apply*(off)", "|"};
        QTest::newRow("cancel and confirm at the end") << "trailing" << QStringList{"|", "Cancel", "Apply*"}
                                                       << QStringList{"|", "Cancel(off)", "Apply*(off)"};
        // Step buttons stay enabled without their owner, so both lists are equal; only pressing
        // shows the difference.
        QTest::newRow("cancel, go back and continue") << "steps" << QStringList{"Cancel", "|", "Go Back", "Continue"}
                                                      << QStringList{"Cancel", "|", "Go Back", "Continue"};
    }

    // The rows the sheets share: the buttons in their places, the confirming one wide and in the
    // accent colour; once the owner is gone, pressing any of them does nothing.
    void sheetRowsRunTheirActionsWhileTheOwnerLives()
    {
        QFETCH(QString, shape);
        const bool steps = shape == QLatin1String("steps");
        QFETCH(QStringList, row);
        QFETCH(QStringList, rowWithoutOwner);
        DynamicTouchBar bar;
        auto owner = std::make_unique<QObject>();
        QStringList ran;
        // Builds an action that records its name. The pointer may be kept because the names are
        // string literals, which live as long as the program.
        const auto log = [&ran](const char* name) { return [&ran, name] { ran << QString::fromLatin1(name); }; };
        bool canConfirm = false;
        if (steps)
            bar.addStepButtons(owner.get(), "Cancel", log("cancel"), "Go Back", log("back"), "Continue", log("next"));
        else if (shape == QLatin1String("trailing"))
            bar.addTrailingSheetButtons(owner.get(), "Cancel", log("cancel"), "Apply", log("apply"), [&] { return canConfirm; });
        else
            bar.addSheetButtons(owner.get(), "Cancel", log("cancel"), "Apply", log("apply"), [&] { return canConfirm; });
        // Turns the shown items into the notation of the data rows, so one comparison covers
        // order, title, look and enabled state.
        const auto describe = [&bar] {
            QStringList described;
            for (DynamicTouchBarItem* item : bar.touchBar()) {
                const DynamicTouchBarItemButtonSettings& settings = item->settings();
                QString text = item->isFlexibleSpace() ? QStringLiteral("|") : settings.title;
                if (settings.bezelColor.isValid() && settings.width == DynamicTouchBarItemButtonSettings::standardWidth)
                    text += u'*';
                described << (item->isEnabled() ? text : text + QStringLiteral("(off)"));
            }
            return described;
        };
        // Presses spaces and disabled items as well, so the log also proves that these do nothing.
        const auto pressAll = [&bar] {
            for (DynamicTouchBarItem* item : bar.touchBar())
                item->perform();
        };

        // Must be set before the reload, because the confirming button reads its condition there.
        canConfirm = true;
        bar.reloadDisplayedItems();
        QCOMPARE(describe(), row);
        pressAll();
        QCOMPARE(ran, steps ? QStringList({"cancel", "back", "next"}) : QStringList({"cancel", "apply"}));
        if (!steps) {
            canConfirm = false;
            bar.reloadDisplayedItems();
            // Index 2 is the confirming button in both sheet shapes: "|", "Cancel", "Apply*". Its
            // look stays while it is off.
            QCOMPARE(describe().at(2), QStringLiteral("Apply*(off)"));
        }

        // Without this, the names from the first round would make the final check fail.
        ran.clear();
        owner.reset();
        bar.reloadDisplayedItems();
        QCOMPARE(describe(), rowWithoutOwner);
        pressAll();
        QVERIFY(ran.isEmpty());
    }

    void anUpdateClosureMayAskForAReload()
    {
        DynamicTouchBar bar;
        int updates = 0;
        bar.addItem([](DynamicTouchBarItemButtonSettings&) {},
                    [&](DynamicTouchBarItem&) {
                        // Only the first run asks again. The outer reload raises the count to 1
                        // and the one it requests to 2, where the chain ends.
                        if (++updates == 1)
                            bar.reloadDisplayedItems();
                    });
        bar.reloadDisplayedItems();
        QCOMPARE(updates, 2);
    }
};

QTEST_MAIN(DynamicTouchBarTest)
#include "DynamicTouchBarTest.moc"
