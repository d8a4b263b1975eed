/*
 * Drives a real, shown preferences pane through its widgets and checks three places against each
 * other: the stored defaults, what the controls show, and the settings held by the two engines.
 * The tests are data driven around a row number, which picks a key in allKeys and the pop-up at
 * the same position in popUps. Before each test row init() clears the stored keys, seeds the
 * engines with known values and builds a new pane, and cleanup() destroys it. Changes are then
 * made from either side, by a control or action of the pane or by a direct write to the defaults,
 * and the results are read back through shownValues(), engineLevels() and the store.
 */
#include "app/preferences/EditionPreferencesViewController.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/ostrak/ETSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "support/ui/WidgetDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using corvelle::EditionPreferencesViewController;
using corvelle::test::WidgetDriver;

namespace {

// The tests write and read the store under these names directly, so they must stay equal to the
// ones the pane uses; a renamed key would make the pane look as if it ignored the write.
const QString correctionsKey = QStringLiteral("EditionUserChoiceCorrections");
const QString errorAlertKey = QStringLiteral("EditionUserChoiceErrorAlert");
const QString errorsBehaviorKey = QStringLiteral("EditionUserChoiceErrorsBehavior");
const QString modifyDateKey = QStringLiteral("EditionFileModifyDateUpdate");
const QString digestKey = QStringLiteral("EditionUserChoiceIPTCDigest");
const QString charSetKey = QStringLiteral("EditionUserChoiceIPTCCharSet");
const QString keysLevelKey = QStringLiteral("UserQuickTimeKeysLevel");
const QString itemListLevelKey = QStringLiteral("UserQuickTimeItemListLevel");
const QString userDataLevelKey = QStringLiteral("UserQuickTimeUserDataLevel");
const QString xmpToolkitKey = QStringLiteral("EditionUserChoiceXMPToolkit");

// The position in this list is the row number of the data tables. Rows 0 to 5 are string choices,
// rows 6 to 8 the QuickTime levels, and row 9 is the XMP toolkit, which has a text field and
// therefore no entry in popUps. Inserting a key means renumbering the tables.
const QStringList allKeys = {correctionsKey, errorAlertKey, errorsBehaviorKey, modifyDateKey, digestKey,
                             charSetKey,     keysLevelKey,  itemListLevelKey,  userDataLevelKey, xmpToolkitKey};

// The pop-ups in the order of allKeys.
const QStringList popUps = {QStringLiteral("correctionPopUpButton"),        QStringLiteral("errorAlertPopUpButton"),
                            QStringLiteral("errorSupportPopUpButton"),      QStringLiteral("fileModifyDatePopUpButton"),
                            QStringLiteral("iptcDigestPopUpButton"),        QStringLiteral("iptcCharSetPopUpButton"),
                            QStringLiteral("quickTimeKeysPopUpButton"),     QStringLiteral("quickTimeItemListPopUpButton"),
                            QStringLiteral("quickTimeUserDataPopUpButton")};

// This is the store shared by the whole process, so a value written in one test is still there in
// the next until it is removed.
brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

// Keys, ItemList, UserData as the engine has them.
QList<int> engineLevels()
{
    // The order matches rows 6, 7 and 8, so the result can be compared with the same three numbers
    // that the pop-ups show.
    const ostrak::ETSettings& engine = ostrak::ETSettings::shared();
    return {engine.quickTimeKeysLevel(), engine.quickTimeItemListLevel(), engine.quickTimeUserDataLevel()};
}

} // namespace

class EditionPreferencesViewControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each row of a data-driven test, not just once per function, so no
    // row sees what an earlier one stored.
    void init()
    {
        for (const QString& key : allKeys)
            defaults().removeObject(key);
        // The seeds 2, 0 and 1 equal the levels the pane shows when nothing is stored. Tests that
        // expect an untouched engine compare with these three numbers, so both must change
        // together.
        ostrak::ETSettings::shared().setQuickTimeKeysLevel(2);
        ostrak::ETSettings::shared().setQuickTimeItemListLevel(0);
        ostrak::ETSettings::shared().setQuickTimeUserDataLevel(1);
        // A text that no test stores: when a test later finds an empty or typed text in the
        // engine, the pane must have put it there.
        halvex::KitSettings::shared().setXmpToolkit(QStringLiteral("engine before"));
        // Built only after the keys are gone, so the pane loads its defaults and not leftovers of
        // the previous row.
        pane_ = std::make_unique<EditionPreferencesViewController>();
        pane_->view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane_->view()));
    }

    // Destroying the pane here means that the next init() removes keys with no earlier pane still
    // alive.
    void cleanup() { pane_.reset(); }

    void controlsShowTheDefaults()
    {
        // Nothing is stored at this point, so these are the pane's own fallbacks, in the order of
        // popUps: six raw strings, then the levels as integers.
        QCOMPARE(shownValues(),
                 (QVariantList {"fix_invalid_offsets", "ignore", "ignore", "update_manually", "update_if_exists", "utf8",
                                2, 0, 1}));
        // The title differs from the stored text: this item reads "Update if present" while its
        // data is "update_if_exists". The other checks go by the data and would not notice a wrong
        // title.
        QCOMPARE(popUpNamed(popUps[4])->currentText(), QStringLiteral("Update if present"));
        // Skips the six string pop-ups and leaves the three QuickTime ones.
        for (const QString& level : popUps.mid(6))
            QCOMPARE(popUpNamed(level)->count(), 3);
        QCOMPARE(xmpField()->text(), QString());
    }

    void changeActionsStoreTheChoice_data()
    {
        // The column row picks the key and the pop-up, index is the item to choose, and levels is
        // what the engine must hold afterwards. Rows that are not about QuickTime expect the
        // seeded levels, which shows that their action leaves the engine alone.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QList<int>>("levels");
        const QList<int> unchanged {2, 0, 1};
        QTest::newRow("no correction") << 0 << 0 << QVariant("no_correction") << unchanged;
        QTest::newRow("alert") << 1 << 0 << QVariant("display") << unchanged;
        QTest::newRow("stop at errors") << 2 << 0 << QVariant("stop") << unchanged;
        QTest::newRow("modify date on save") << 3 << 0 << QVariant("update_with_each_save") << unchanged;
        QTest::newRow("digest ignored") << 4 << 0 << QVariant("ignore") << unchanged;
        QTest::newRow("digest deleted") << 4 << 1 << QVariant("delete") << unchanged;
        QTest::newRow("digest updated") << 4 << 2 << QVariant("update") << unchanged;
        QTest::newRow("no character set") << 5 << 0 << QVariant("none") << unchanged;
        // Level and item position run in opposite directions: the last item, index 2, stores level
        // 0, and index 0 stores level 2. Here the first of the engine's levels drops from 2 to 0
        // and the other two keep their seeds.
        QTest::newRow("keys only when needed") << 6 << 2 << QVariant(0) << QList<int> {0, 0, 1};
        QTest::newRow("item list first") << 7 << 0 << QVariant(2) << QList<int> {2, 2, 1};
        QTest::newRow("user data only when needed") << 8 << 2 << QVariant(0) << QList<int> {2, 0, 0};
    }

    // A choice is stored under its key, the pop-up shows what is stored, and a QuickTime level
    // reaches the engine before the next task.
    void changeActionsStoreTheChoice()
    {
        QFETCH(int, row);
        QFETCH(int, index);
        QFETCH(QVariant, stored);
        QFETCH(QList<int>, levels);
        // Choosing through the widget also tests the connection from the pop-up to its action,
        // which a direct call would bypass.
        QVERIFY(WidgetDriver::choose(popUpNamed(popUps[row]), index));
        QCOMPARE(defaults().object(allKeys[row]), stored);
        QCOMPARE(shownValues().at(row), stored);
        QCOMPARE(engineLevels(), levels);
    }

    void changeActionsWithNothingChosenStoreTheDefault_data()
    {
        // Covers rows 0 to 5, the string choices. The action is named because it is called
        // directly, without a choice in the pop-up.
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("stored");
        QTest::newRow("corrections") << 0 << QByteArray("changeCorrections") << "fix_invalid_offsets";
        QTest::newRow("error alert") << 1 << QByteArray("changeErrorAlert") << "ignore";
        QTest::newRow("error support") << 2 << QByteArray("changeErrorSupport") << "ignore";
        QTest::newRow("modify date") << 3 << QByteArray("changeFileModifyDateUpdate") << "update_manually";
        QTest::newRow("digest") << 4 << QByteArray("changeIPTCDigest") << "update_if_exists";
        QTest::newRow("character set") << 5 << QByteArray("changeIPTCCharSet") << "utf8";
    }

    void changeActionsWithNothingChosenStoreTheDefault()
    {
        QFETCH(int, row);
        QFETCH(QByteArray, action);
        QFETCH(QString, stored);
        // Index -1 leaves the combo box without a current item, so the action finds no data to
        // store and has to fall back to the default.
        popUpNamed(popUps[row])->setCurrentIndex(-1);
        // Calling by name returns false if the pane has no such invokable method, so a renamed
        // action fails here. On the same thread the call runs at once, and the store can be read
        // on the next line.
        QVERIFY(QMetaObject::invokeMethod(pane_.get(), action.constData()));
        QCOMPARE(defaults().object(allKeys[row]), QVariant(stored));
    }

    void restoreActionsStoreTheDefaults_data()
    {
        // The lists rows, before and after run in parallel: position n of each belongs to the same
        // key. One button may restore several keys, as the QuickTime one does.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QVariantList>("after");
        QTest::newRow("corrections") << "restoreCorrectionsButton" << QList<int> {0} << QVariantList {"no_correction"}
                                     << QVariantList {"fix_invalid_offsets"};
        QTest::newRow("error alert") << "restoreErrorAlertButton" << QList<int> {1} << QVariantList {"display"}
                                     << QVariantList {"ignore"};
        QTest::newRow("error support") << "restoreErrorSupportButton" << QList<int> {2} << QVariantList {"stop"}
                                       << QVariantList {"ignore"};
        QTest::newRow("modify date") << "restoreFileModifyDateUpdateButton" << QList<int> {3}
                                     << QVariantList {"update_with_each_save"} << QVariantList {"update_manually"};
        QTest::newRow("digest") << "restoreIPTCDigestButton" << QList<int> {4} << QVariantList {"delete"}
                                << QVariantList {"update_if_exists"};
        QTest::newRow("character set") << "restoreIPTCCharSetButton" << QList<int> {5} << QVariantList {"none"}
                                       << QVariantList {"utf8"};
        // All three levels start away from their defaults, 0, 2, 0 against 2, 0, 1, so a level
        // that the button forgot would show.
        QTest::newRow("QuickTime levels") << "restoreQuickTimeLocationButton" << QList<int> {6, 7, 8}
                                          << QVariantList {0, 2, 0} << QVariantList {2, 0, 1};
        QTest::newRow("XMP toolkit") << "restoreXMPToolkitValueButton" << QList<int> {9}
                                     << QVariantList {"Corvelle 1.0"} << QVariantList {""};
    }

    void restoreActionsStoreTheDefaults()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, rows);
        QFETCH(QVariantList, before);
        QFETCH(QVariantList, after);
        for (int index = 0; index < rows.size(); ++index)
            defaults().setObject(allKeys[rows[index]], before[index]);
        // Taken after the old values are written, so it already contains them. Only the restored
        // rows are replaced below; the final comparison thus also proves that the button left the
        // other pop-ups alone.
        QVariantList expected = shownValues();
        for (int index = 0; index < rows.size(); ++index) {
            // Row 9 has no pop-up, and popUps.size() is 9, so without this test the XMP toolkit
            // would be written past the end of the list.
            if (rows[index] < popUps.size())
                expected[rows[index]] = after[index];
        }

        QTest::mouseClick(buttonNamed(button), Qt::LeftButton);

        for (int index = 0; index < rows.size(); ++index)
            QCOMPARE(defaults().object(allKeys[rows[index]]), after[index]);
        QCOMPARE(shownValues(), expected);
        if (rows.contains(6))
            QCOMPARE(engineLevels(), (QList<int> {2, 0, 1}));
        // The text field is not part of shownValues(), so it is checked by itself, together with
        // the engine, whose seed was not empty.
        if (rows.contains(9)) {
            QCOMPARE(xmpField()->text(), QString());
            QCOMPARE(halvex::KitSettings::shared().xmpToolkit(), QString());
        }
    }

    void theXMPToolkitIsStoredAndHandedToTheEngine()
    {
        QLineEdit* field = xmpField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("Corvelle 1.0"));
        // Return applies the text: the store and the engine are read right after it, while the
        // field still has the focus.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(defaults().object(xmpToolkitKey), QVariant(QStringLiteral("Corvelle 1.0")));
        QCOMPARE(halvex::KitSettings::shared().xmpToolkit(), QStringLiteral("Corvelle 1.0"));

        // Cleared and applied: the empty text, stored and handed on.
        field->selectAll();
        // With everything selected, one Backspace empties the field.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(defaults().object(xmpToolkitKey), QVariant(QString()));
        QCOMPARE(halvex::KitSettings::shared().xmpToolkit(), QString());
    }

    void syncingHandsTheStoredLevelsToTheEngineOnly()
    {
        defaults().setObject(keysLevelKey, 1);
        defaults().setObject(userDataLevelKey, 2);
        // A write to the store alone does not reach the engine. This check pins that down, so the
        // change seen below can only come from the sync call.
        QCOMPARE(engineLevels(), (QList<int> {2, 0, 1}));
        QVERIFY(QMetaObject::invokeMethod(pane_.get(), "syncQuickTimeSettings"));
        // The stored 1 and 2 arrive in the first and last place; the item list level has nothing
        // stored and stays at 0, its default.
        QCOMPARE(engineLevels(), (QList<int> {1, 0, 2}));
        QCOMPARE(defaults().object(keysLevelKey), QVariant(1));
        // Syncing reads the store and must not write to it: the level that was not set is still
        // absent, rather than filled in with its default.
        QVERIFY(!defaults().object(itemListLevelKey).isValid());
        QCOMPARE(defaults().object(userDataLevelKey), QVariant(2));
    }

    // A write made anywhere reloads the control of its key (any QuickTime key reloads the three
    // QuickTime pop-ups) and nothing else; keys of other panes change nothing here.
    void settingsWrittenElsewhereReloadOnlyTheirControls_data()
    {
        // The column shown lists what the nine pop-ups hold after the write, given that all were
        // blanked before. A blank entry is a control that must not have been reloaded.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariantList>("shown");
        const QVariant blank = QString();
        QTest::newRow("corrections") << correctionsKey << QVariant("no_correction")
                                     << QVariantList {"no_correction", blank, blank, blank, blank, blank, blank, blank, blank};
        QTest::newRow("error alert") << errorAlertKey << QVariant("display")
                                     << QVariantList {blank, "display", blank, blank, blank, blank, blank, blank, blank};
        QTest::newRow("error support") << errorsBehaviorKey << QVariant("stop")
                                       << QVariantList {blank, blank, "stop", blank, blank, blank, blank, blank, blank};
        QTest::newRow("modify date") << modifyDateKey << QVariant("update_with_each_save")
                                     << QVariantList {blank, blank, blank, "update_with_each_save", blank, blank, blank,
                                                      blank, blank};
        QTest::newRow("digest") << digestKey << QVariant("update")
                                << QVariantList {blank, blank, blank, blank, "update", blank, blank, blank, blank};
        // A stored text that matches no case shows the default, not an empty pop-up.
        QTest::newRow("unknown digest") << digestKey << QVariant("sometimes")
                                        << QVariantList {blank, blank, blank, blank, "update_if_exists", blank, blank,
                                                         blank, blank};
        QTest::newRow("character set") << charSetKey << QVariant("none")
                                       << QVariantList {blank, blank, blank, blank, blank, "none", blank, blank, blank};
        // Only one level is stored, yet all three pop-ups reload: the first two show their
        // defaults 2 and 0, the third the stored 2.
        QTest::newRow("user data level") << userDataLevelKey << QVariant(2)
                                         << QVariantList {blank, blank, blank, blank, blank, blank, 2, 0, 2};
        QTest::newRow("keys level") << keysLevelKey << QVariant(0)
                                    << QVariantList {blank, blank, blank, blank, blank, blank, 0, 0, 1};
        // This row and the next write keys that no control here shows, so everything stays blank.
        QTest::newRow("a general key") << QStringLiteral("GeneralUserChoiceDateStyle") << QVariant("full")
                                       << QVariantList {blank, blank, blank, blank, blank, blank, blank, blank, blank};
        QTest::newRow("the debugging key") << QStringLiteral("EnableDebuggingMode") << QVariant(true)
                                           << QVariantList {blank, blank, blank, blank, blank, blank, blank, blank, blank};
    }

    void settingsWrittenElsewhereReloadOnlyTheirControls()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariantList, shown);
        // Blank controls tell which ones were reloaded.
        for (const QString& name : popUps)
            popUpNamed(name)->setCurrentIndex(-1);
        // A marker that is not in the store: a reload of the field would replace it with the empty
        // default.
        xmpField()->setText(QStringLiteral("untouched"));

        // Nothing waits after this write, so the pane has to follow it before setObject() returns.
        defaults().setObject(key, stored);

        QCOMPARE(shownValues(), shown);
        QCOMPARE(xmpField()->text(), QStringLiteral("untouched"));
        // The keys of other panes are not in allKeys, so init() would not remove them.
        defaults().removeObject(key);
    }

    void theXMPToolkitWrittenElsewhereShows()
    {
        defaults().setObject(xmpToolkitKey, QStringLiteral("Elsewhere 2"));
        QCOMPARE(xmpField()->text(), QStringLiteral("Elsewhere 2"));
        defaults().setObject(xmpToolkitKey, 42); // not a text: the default
        // The field held "Elsewhere 2" just before, so the empty text proves that the number
        // caused a reload.
        QCOMPARE(xmpField()->text(), QString());
    }

private:
    template<class Widget>
    Widget* childNamed(const QString& name) const
    {
        // Searches below the pane's view by object name, so the names used in this test must match
        // those set on the widgets.
        return WidgetDriver::child<Widget>(pane_->view(), name);
    }

    QComboBox* popUpNamed(const QString& name) const { return childNamed<QComboBox>(name); }
    QPushButton* buttonNamed(const QString& name) const { return childNamed<QPushButton>(name); }
    QLineEdit* xmpField() const { return childNamed<QLineEdit>(QStringLiteral("xmpToolkitTextField")); }

    // What each pop-up shows: the raw string of an enum case, the tag of a QuickTime level; an
    // empty text for none.
    QVariantList shownValues() const
    {
        QVariantList shown;
        for (const QString& name : popUps) {
            QComboBox* box = popUpNamed(name);
            // With no current item, currentData() would give an invalid variant. An empty string
            // is put in its place so that the entry equals the blank used in the expected lists.
            shown << (box->currentIndex() < 0 ? QVariant(QString()) : box->currentData());
        }
        return shown;
    }

    // Owns the pane for one test row; it is set in init() and null again after cleanup().
    std::unique_ptr<EditionPreferencesViewController> pane_;
};

// Supplies main() with the application object that widgets need, then runs the class. As the class
// is declared in a source file, its moc output has to be included below.
QTEST_MAIN(EditionPreferencesViewControllerTest)

#include "EditionPreferencesViewControllerTest.moc"
