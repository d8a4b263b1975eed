/*
 * Exercises a toolbar whose content comes from several item sets: those added to the
 * DynamicToolbar and one a provider closure may hand over. Items reach the QToolBar in
 * reloadDisplayedItems(), which asks each set's condition, takes the provider's current set and
 * runs the update closures of the items shown. The cases therefore change a captured variable,
 * reload, and compare actions, views or geometry. Where layout or mouse input matters, the toolbar
 * is put into a QMainWindow and the window must be exposed first. The last case destroys sets,
 * window and toolbar in different orders to pin down who owns what.
 */
#include "platform/brisa/ui/DynamicToolbar.h"
#include "platform/brisa/ui/DynamicToolbarItemSet.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using brisa::DynamicToolbar;
using brisa::DynamicToolbarItem;
using brisa::DynamicToolbarItemContainer;
using brisa::DynamicToolbarItemSet;

namespace {

// Keeps the order of the items, so comparing the result with QToolBar::actions() checks both the
// order and that the very same QAction objects are used.
QList<QAction*> actionsOf(const QList<DynamicToolbarItem*>& items)
{
    QList<QAction*> actions;
    for (DynamicToolbarItem* item : items)
        actions.append(item->action());
    return actions;
}

// The action defaults to an empty function for the tests that never press the button.
DynamicToolbarItemContainer::ImageButtonSettings imageButton(const QString& title, std::function<void()> action = {})
{
    return {title, QStringLiteral("plus"), std::move(action)};
}

} // namespace

// Qt Test runs each private slot as a case of its own, so every case builds its own toolbar and no
// state carries over.
class DynamicToolbarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected order is the toolbar's own sets as they were added, then the provider's set.
    void showsTheEnabledSetsOnlyAfterAReload()
    {
        DynamicToolbar dynamic;
        bool firstEnabled = true;
        // The condition reads the variable by reference, so a later assignment changes its answer
        // at the next reload without touching the set.
        DynamicToolbarItemSet& first = dynamic.addItemSet([&] { return firstEnabled; });
        first.addItem(imageButton("A1"));
        first.addItem(DynamicToolbarItem::flexibleSpaceIdentifier);
        DynamicToolbarItemSet& second = dynamic.addItemSet([] { return true; });
        second.addItem(imageButton("B1"));
        DynamicToolbarItemSet sectionA, sectionB;
        sectionA.addItem(imageButton("S1"));
        sectionB.addItem(imageButton("T1"));
        sectionB.addItem(imageButton("T2"));
        DynamicToolbarItemSet* current = &sectionA;
        dynamic.setItemSetProvider([&] { return current; });

        QVERIFY(dynamic.toolbar()->actions().isEmpty());
        dynamic.reloadDisplayedItems();
        // Four actions are expected: A1, the flexible space, B1 and S1. The space counts as an
        // action like any button.
        QCOMPARE(dynamic.toolbar()->actions(), actionsOf(first.items() + second.items() + sectionA.items()));

        firstEnabled = false;
        current = &sectionB;
        QCOMPARE(dynamic.toolbar()->actions().size(), 4); // unchanged until the reload
        dynamic.reloadDisplayedItems();
        // With the first set off and the provider switched, three remain: B1, T1 and T2.
        QCOMPARE(dynamic.toolbar()->actions(), actionsOf(second.items() + sectionB.items()));
        QCOMPARE(dynamic.displayedItems(), second.items() + sectionB.items());

        // A null set from the provider is allowed and means there is no section to show, which
        // leaves B1 alone.
        current = nullptr;
        dynamic.reloadDisplayedItems();
        QCOMPARE(dynamic.toolbar()->actions(), actionsOf(second.items()));
    }

    // Two counters tell the closure of a shown item from that of an item whose set is switched
    // off; the latter must not run.
    void reloadRunsTheUpdateClosuresOfTheShownItems()
    {
        DynamicToolbar dynamic;
        bool hiddenSetEnabled = false;
        int shownUpdates = 0, hiddenUpdates = 0;
        bool canRemove = false;
        QWidget* seenView = nullptr;
        // An empty condition counts as enabled: this item is shown and updated from the first
        // reload on.
        DynamicToolbarItem& remove = dynamic.addItemSet({}).addItem(
            imageButton("Remove"), [&](DynamicToolbarItem& item, QWidget* view) {
                ++shownUpdates;
                seenView = view;
                item.setEnabled(canRemove);
            });
        dynamic.addItemSet([&] { return hiddenSetEnabled; })
            .addItem(imageButton("Other"), [&](DynamicToolbarItem&, QWidget*) { ++hiddenUpdates; });

        dynamic.reloadDisplayedItems();
        QCOMPARE(shownUpdates, 1);
        QCOMPARE(hiddenUpdates, 0);
        // The closure is given the item's own view, not a copy or the toolbar.
        QCOMPARE(seenView, remove.view());
        QVERIFY(!remove.isEnabled());
        // Disabling the item has to reach its widget too, otherwise the button would still take
        // clicks.
        QVERIFY(!remove.view()->isEnabled());

        canRemove = true;
        hiddenSetEnabled = true;
        dynamic.reloadDisplayedItems();
        // One run per reload: the shown item goes from 1 to 2, while the newly enabled one has its
        // first.
        QCOMPARE(shownUpdates, 2);
        QCOMPARE(hiddenUpdates, 1);
        QVERIFY(remove.view()->isEnabled());
    }

    void buttonsRunTheirActionsOnlyWhileEnabled()
    {
        QMainWindow window;
        DynamicToolbar dynamic;
        // The toolbar needs a window around it so that its button can become visible and receive
        // real mouse events.
        window.addToolBar(dynamic.toolbar());
        int presses = 0;
        bool enabled = true;
        DynamicToolbarItem& item = dynamic.addItem(imageButton("Save", [&] { ++presses; }),
                                                   [&](DynamicToolbarItem& i, QWidget*) { i.setEnabled(enabled); });
        dynamic.reloadDisplayedItems();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The pointer is used again after the second reload, so the test also relies on a reload
        // keeping the view.
        auto* button = qobject_cast<QToolButton*>(item.view());
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolTip(), QStringLiteral("Save"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(presses, 1);

        enabled = false;
        dynamic.reloadDisplayedItems();
        // A disabled QToolButton ignores the click, so the count stays at 1.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(presses, 1);
    }

    void factoriesMakeTheirViews()
    {
        QMainWindow window;
        DynamicToolbar dynamic;
        window.addToolBar(dynamic.toolbar());
        QMenu menu;
        // Neither this text nor the index -1 below can come from the user input simulated here, so
        // a callback that never ran is told from one that did.
        QString searched = QStringLiteral("unset");
        int chosenSegment = -1;
        DynamicToolbarItem& menuItem = dynamic.addItem(
            DynamicToolbarItemContainer::MenuButtonSettings {"Open", "plus", &menu, true});
        // Covers both fallbacks at once: a symbol name that yields no icon and a null menu.
        DynamicToolbarItem& noMenu = dynamic.addItem(
            DynamicToolbarItemContainer::MenuButtonSettings {"Help", "no.such.symbol", nullptr});
        DynamicToolbarItem& search = dynamic.addItem(DynamicToolbarItemContainer::SearchFieldSettings {
            "Search", "Search values", [&](const QString& text) { searched = text; }});
        // The 1 is a zero-based index, so "Tags" starts out checked.
        DynamicToolbarItem& group = dynamic.addItem(DynamicToolbarItemContainer::TitleGroupSettings {
            "Sections", {"Preview", "Tags", "Map"}, 1, [&](int index) { chosenSegment = index; }});
        dynamic.reloadDisplayedItems();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* menuButton = qobject_cast<QToolButton*>(menuItem.view());
        QCOMPARE(menuButton->menu(), &menu);
        QCOMPARE(menuButton->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(menuItem.label(), QStringLiteral("Open"));

        // Without a symbol the button shows its title rather than nothing.
        auto* helpButton = qobject_cast<QToolButton*>(noMenu.view());
        QVERIFY(!helpButton->menu());
        QCOMPARE(helpButton->toolButtonStyle(), Qt::ToolButtonTextOnly);
        QCOMPARE(helpButton->text(), QStringLiteral("Help"));

        auto* field = qobject_cast<QLineEdit*>(search.view());
        QCOMPARE(field->placeholderText(), QStringLiteral("Search"));
        QCOMPARE(field->toolTip(), QStringLiteral("Search values"));
        // QLineEdit emits textChanged() but not textEdited() for setText(), so only typing may
        // reach the callback.
        field->setText(QStringLiteral("set by code")); // not the user's doing
        QCOMPARE(searched, QStringLiteral("unset"));
        // Empties the field first, as the typed keys would otherwise be added to the text set
        // above.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("iso"));
        // The callback receives the whole text rather than the last key, so three keystrokes end
        // in "iso".
        QCOMPARE(searched, QStringLiteral("iso"));

        // The indexes below rely on findChildren() giving the buttons in the order of the titles.
        const QList<QToolButton*> segments = group.view()->findChildren<QToolButton*>();
        QCOMPARE(segments.size(), 3);
        QVERIFY(segments.at(1)->isChecked());
        QTest::mouseClick(segments.at(2), Qt::LeftButton);
        QCOMPARE(chosenSegment, 2);
        // The group is exclusive: checking the third segment has to uncheck the second, which was
        // checked at the start.
        QVERIFY(segments.at(2)->isChecked());
        QVERIFY(!segments.at(1)->isChecked());
    }

    // Two flexible spaces around the middle button should grow alike, pushing the outer buttons to
    // the edges and leaving the middle one near the centre.
    void flexibleSpacesShareTheFreeRoom()
    {
        QMainWindow window;
        window.resize(900, 200);
        DynamicToolbar dynamic;
        window.addToolBar(dynamic.toolbar());
        DynamicToolbarItem& left = dynamic.addItem(imageButton("Left"));
        dynamic.addItem(DynamicToolbarItem::flexibleSpaceIdentifier);
        DynamicToolbarItem& middle = dynamic.addItem(imageButton("Middle"));
        dynamic.addItem(DynamicToolbarItem::flexibleSpaceIdentifier);
        DynamicToolbarItem& right = dynamic.addItem(imageButton("Right"));
        dynamic.reloadDisplayedItems();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QToolBar* bar = dynamic.toolbar();
        // Maps into the bar's coordinates, so the result doesn't depend on which widget is the
        // view's direct parent.
        const auto centreX = [&](DynamicToolbarItem& item) {
            return item.view()->mapTo(bar, item.view()->rect().center()).x();
        };
        // Layout may settle only after further events, so this check is retried until it holds;
        // the two after it can then be made at once. On a bar 900 wide, the right button's centre
        // must lie beyond 840.
        QTRY_VERIFY(bar->width() - centreX(right) < 60);
        QVERIFY(centreX(left) < 60);
        // The slack allows for outer buttons of different widths. On a bar 900 wide, the centre
        // may lie from 411 to 489.
        QVERIFY(qAbs(centreX(middle) - bar->width() / 2) < 40);
    }

    // Lopsided neighbours would pull a plain middle item off centre; the centred item stays in
    // the middle through hiding and resizing, and falls back to the plain layout without room.
    void centredItemSitsInTheMiddle()
    {
        QMainWindow window;
        window.resize(900, 200);
        DynamicToolbar dynamic;
        // Set before the item exists: the item is matched by its identifier, so the order of these
        // calls is free.
        dynamic.setCenteredItemIdentifier(QStringLiteral("Centre"));
        window.addToolBar(dynamic.toolbar());
        dynamic.addItem(imageButton("Open"));
        dynamic.addItem(DynamicToolbarItem::flexibleSpaceIdentifier);
        // The fixed width of 280 makes the position easy to predict at each window size used
        // below.
        DynamicToolbarItem& centred = dynamic.addItem(QStringLiteral("Centre"), false, QString(), [] {
            auto* view = new QWidget;
            view->setFixedSize(280, 24);
            return view;
        });
        bool hideLast = false;
        dynamic.addItem(DynamicToolbarItem::flexibleSpaceIdentifier);
        // One button on the left faces six on the right. If all had width w, two equal spaces
        // would leave the middle item 2.5w left of the centre.
        for (const char* title : {"One", "Two", "Three", "Four", "Five"})
            dynamic.addItem(imageButton(title));
        DynamicToolbarItem& last = dynamic.addItem(imageButton("Six"), [&hideLast](DynamicToolbarItem& item, QWidget*) {
            item.setHidden(hideLast);
        });
        dynamic.reloadDisplayedItems();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QToolBar* bar = dynamic.toolbar();
        // One pixel of tolerance is needed because integer geometry can't always be exact: a view
        // 280 wide has no true middle place in a bar 901 wide.
        const auto offCentre = [&] {
            return qAbs(centred.view()->geometry().center().x() - bar->rect().center().x());
        };
        QTRY_VERIFY(offCentre() <= 1);
        hideLast = true;
        dynamic.reloadDisplayedItems();
        QVERIFY(last.isHidden());
        // Not retried, unlike the first check: after a reload that hides a neighbour, the item
        // must already be centred when the call returns.
        QVERIFY(offCentre() <= 1);
        window.resize(1300, 200);
        // Waits for the bar to take the new width, since measuring earlier could pass on the old
        // geometry.
        QTRY_COMPARE(bar->width(), 1300);
        QTRY_VERIFY(offCentre() <= 1);
        // Too narrow: the item keeps its place after its neighbours and is not pushed out.
        window.resize(480, 200);
        QTRY_COMPARE(bar->width(), 480);
        // Centred, the view would span 100 to 380 and leave only 100 pixels for the five buttons
        // still shown on its right.
        QVERIFY(centred.view()->geometry().left() >= 0);
    }

    void customItemsKeepTheirIdentifierAndView()
    {
        DynamicToolbar dynamic;
        // Counts factory calls: two reloads must share one view, as a new one each time would lose
        // the widget's state.
        int made = 0;
        DynamicToolbarItem& centred = dynamic.addItem(
            "CenteredItemIdentifier", false, QString(),
            [&] {
                ++made;
                return new QWidget;
            });
        // Given no identifier, the item must still end up with one that differs from its
        // neighbour's.
        DynamicToolbarItem& first = dynamic.addItem(QString(), false, QString(), [] { return new QWidget; });
        DynamicToolbarItem& second = dynamic.addItem(imageButton("B"));
        dynamic.reloadDisplayedItems();
        dynamic.reloadDisplayedItems();
        QCOMPARE(made, 1);
        QCOMPARE(centred.identifier(), QStringLiteral("CenteredItemIdentifier"));
        // The identifier is also the action's object name, so the item can be found through its
        // QAction.
        QCOMPARE(centred.action()->objectName(), QStringLiteral("CenteredItemIdentifier"));
        QVERIFY(!first.identifier().isEmpty());
        QVERIFY(first.identifier() != second.identifier());
    }

    // An update closure runs in the middle of a reload, so a request for another one must be put
    // off until the current one is done.
    void updateClosuresMayHideItemsAndAskForAReload()
    {
        QMainWindow window;
        DynamicToolbar dynamic;
        window.addToolBar(dynamic.toolbar());
        bool busy = false;
        int updates = 0;
        DynamicToolbarItem& tasks = dynamic.addItem(imageButton("Tasks"), [&](DynamicToolbarItem& item, QWidget*) {
            ++updates;
            item.setHidden(!busy);
            item.setLabel(QStringLiteral("Tasks label"));
            // Only the first run asks; an unconditional request would lead to another reload after
            // each one.
            if (updates == 1)
                dynamic.reloadDisplayedItems(); // runs after this reload, not inside it
        });
        dynamic.reloadDisplayedItems();
        // The put-off reload has finished before the outer call returns, as no event loop runs in
        // between: one update from each.
        QCOMPARE(updates, 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(tasks.isHidden());
        // Showing the window must not bring back a view whose item was hidden beforehand.
        QVERIFY(!tasks.view()->isVisible());
        QCOMPARE(tasks.label(), QStringLiteral("Tasks label"));

        busy = true;
        dynamic.reloadDisplayedItems();
        QTRY_VERIFY(tasks.view()->isVisible());
    }

    void itemSetsAndToolbarsMayGoAwayInAnyOrder()
    {
        // A section's set dies while shown: its items leave the toolbar at once.
        {
            QMainWindow window;
            DynamicToolbar dynamic;
            window.addToolBar(dynamic.toolbar());
            dynamic.addItem(imageButton("Own"));
            auto section = std::make_unique<DynamicToolbarItemSet>();
            // The QPointer turns null when the widget is deleted, which shows whether the view
            // died with its set.
            QPointer<QWidget> sectionView = section->addItem(imageButton("Section")).view();
            DynamicToolbarItemSet* provided = section.get();
            dynamic.setItemSetProvider([&] { return provided; });
            dynamic.reloadDisplayedItems();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // No reload may run between this line and the next, because the provider would still
            // hand out the deleted set.
            section.reset();
            provided = nullptr;
            QVERIFY(!sectionView);
            // Only "Own" is left, and without a reload: the dying set withdraws its items itself.
            QCOMPARE(dynamic.toolbar()->actions().size(), 1);
            QCOMPARE(dynamic.displayedItems().size(), 1);
            dynamic.reloadDisplayedItems();
            QCOMPARE(dynamic.toolbar()->actions().size(), 1);
        }
        // The window goes first, then the dynamic toolbar.
        {
            auto window = std::make_unique<QMainWindow>();
            DynamicToolbar dynamic;
            window->addToolBar(dynamic.toolbar());
            QPointer<QWidget> view = dynamic.addItem(imageButton("Own")).view();
            dynamic.reloadDisplayedItems();
            // The window owns the toolbar added to it and deletes it as a child object, while the
            // DynamicToolbar lives on.
            window.reset();
            QVERIFY(!dynamic.toolbar());
            QVERIFY(view); // the item still owns its view
            // Nothing is checked afterwards; the point is that a reload without a toolbar returns
            // normally.
            dynamic.reloadDisplayedItems();
        }
        // The dynamic toolbar goes first; the window keeps an empty toolbar.
        {
            QMainWindow window;
            auto dynamic = std::make_unique<DynamicToolbar>();
            QPointer<QToolBar> bar = dynamic->toolbar();
            window.addToolBar(bar);
            QPointer<QWidget> view = dynamic->addItem(imageButton("Own")).view();
            dynamic->reloadDisplayedItems();
            dynamic.reset();
            // After addToolBar() the bar belongs to the window, so it outlives the DynamicToolbar,
            // but the items are taken out and their views deleted.
            QVERIFY(bar);
            QVERIFY(bar->actions().isEmpty());
            QVERIFY(!view);
        }
    }
};

QTEST_MAIN(DynamicToolbarTest)
#include "DynamicToolbarTest.moc"
