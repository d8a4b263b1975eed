/*
 * Checks a sorted set of positions and the list helpers that take or return such sets: moving,
 * removing, picking, searching and mapping. The move and remove rows share one list, a to e at
 * positions 0 to 4, so each row can be worked out by hand. Several inputs hold positions outside
 * the list, which the helpers must ignore.
 */
#include "platform/brisa/core/ArrayHelpers.h"

#include <QtTest>

using namespace brisa;

class ArrayHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void indexSetKeepsSortedUniquePositions()
    {
        // The second 1 is dropped as a duplicate and -2 because it is negative.
        IndexSet set{5, 1, 3, 1, -2};
        QCOMPARE(set.toList(), QList<int>({1, 3, 5}));
        set.insert(4);
        QCOMPARE(set.toList(), QList<int>({1, 3, 4, 5}));
        // Counts the members below 5, here 1, 3 and 4; the 5 itself does not count.
        QCOMPARE(set.countBefore(5), 3);
        // The second argument is a length, not an end: three positions from 2.
        QCOMPARE(IndexSet::range(2, 3), IndexSet({2, 3, 4}));
    }

    // The destination is a position before the move: the moved elements land just before the
    // element that was there, in their own order.
    void moveAndRemove_data()
    {
        QTest::addColumn<IndexSet>("indexes");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("removed");

        // Position 4 is e. Taking out a and c leaves bde, and the pair goes in before e, giving
        // bdace.
        QTest::newRow("forward keeps order") << IndexSet{0, 2} << 4 << "bdace" << "bde";
        QTest::newRow("backward") << IndexSet{3, 4} << 1 << "adebc" << "abc";
        QTest::newRow("to the end") << IndexSet{1} << 5 << "acdeb" << "acde";
        QTest::newRow("to the start") << IndexSet{2, 4} << 0 << "ceabd" << "abd";
        QTest::newRow("onto itself") << IndexSet{2, 3} << 3 << "abcde" << "abe";
        QTest::newRow("just after itself") << IndexSet{2} << 3 << "abcde" << "abde";
        // Position 9 does not exist and is skipped, while destination 99 counts as the end, so a
        // lands last.
        QTest::newRow("beyond the end ignored") << IndexSet{0, 9} << 99 << "bcdea" << "bcde";
        QTest::newRow("nothing") << IndexSet{} << 0 << "abcde" << "abcde";
    }

    void moveAndRemove()
    {
        QFETCH(IndexSet, indexes);
        QFETCH(int, destination);
        QFETCH(QString, moved);
        QFETCH(QString, removed);
        const QList<QChar> letters{'a', 'b', 'c', 'd', 'e'};

        QList<QChar> list = letters;
        brisa::move(list, indexes, destination);
        QCOMPARE(QString(list.constData(), list.size()), moved);

        list = letters;
        brisa::remove(list, indexes);
        QCOMPARE(QString(list.constData(), list.size()), removed);
    }

    void pickingAndMapping()
    {
        const QList<int> numbers{10, 11, 12, 13, 14};
        // The result follows the set's ascending order, not the order written, and 7 is out of
        // range: positions 0 and 4 give 10 and 14.
        QCOMPARE(brisa::at(numbers, {4, 0, 7}), QList<int>({10, 14}));
        QCOMPARE(brisa::indexes(numbers, [](int n) { return n % 2 == 0; }), IndexSet({0, 2, 4}));
        QCOMPARE(brisa::mapIndexSet(numbers, [](int n) { return n - 10; }), IndexSet::range(0, 5));
        // An empty optional leaves its element out, so of the five numbers only 13 and 14 reach
        // the set.
        QCOMPARE(brisa::mapIndexSet(numbers,
                                    [](int n) { return n > 12 ? std::optional<int>(n) : std::nullopt; }),
                 IndexSet({13, 14}));
    }

    void parallelMapKeepsOrder()
    {
        // Enough elements for work split among threads to finish out of turn; text i must still
        // belong to number i, so position 3 holds 6.
        QList<int> numbers;
        for (int i = 0; i < 500; ++i)
            numbers.append(i);
        const QStringList texts = brisa::parallelMap(numbers, [](int n) { return QString::number(n * 2); });
        QCOMPARE(texts.size(), 500);
        for (int i = 0; i < 500; ++i)
            QCOMPARE(texts.at(i), QString::number(i * 2));
    }
};

QTEST_GUILESS_MAIN(ArrayHelpersTest)
#include "ArrayHelpersTest.moc"
