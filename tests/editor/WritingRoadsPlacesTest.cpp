#include "support/ui/WritingRoadTable.h"

#include <QtTest>

using corvelle::test::WritingRoadTable;

// The places slice of the table of writing roads: each row driven through the editor window's
// map section, saved and read back whole.
class WritingRoadsPlacesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesExactlyTheIntendedTags_data() { WritingRoadTable::addRows(WritingRoadTable::Slice::places); }

    void writesExactlyTheIntendedTags()
    {
        QFETCH(WritingRoadTable::Row, row);
        WritingRoadTable(row).run();
    }
};

QTEST_MAIN(WritingRoadsPlacesTest)
#include "WritingRoadsPlacesTest.moc"
