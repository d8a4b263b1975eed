/*
 * Checks that editions compare equal only when both their kind and their payload match, and that
 * the accessors return what the factories were given.
 */
#include "platform/brisa/core/SelectableArrayEdition.h"

#include <QtTest>

using namespace brisa;

class SelectableArrayEditionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editionsDifferByKindAndPayload()
    {
        using E = SelectableArrayEdition;
        QCOMPARE(E::insertion(2, 1).kind(), E::Kind::Insertion);
        QCOMPARE(E::insertion(2, 1).count(), 2);
        QCOMPARE(E::insertion(2, 1).index(), 1);
        QCOMPARE(E::move({1, 3}, 0).destination(), 0);
        QCOMPARE(E::move({1, 3}, 0).indexes(), IndexSet({1, 3}));
        // The same two numbers swapped: two items at index 1 against one item at index 2.
        QVERIFY(!(E::insertion(2, 1) == E::insertion(1, 2)));
        QVERIFY(!(E::selection({1}) == E::reload({1})));
        QVERIFY(!(E::removal({1}) == E::removal({1, 2})));
        QVERIFY(E() == E::reload({}));
    }
};

QTEST_GUILESS_MAIN(SelectableArrayEditionTest)
#include "SelectableArrayEditionTest.moc"
