#include "support/ui/WritingRoadRows.h"
#include "support/ui/WritingRoadTable.h"

#include <QtTest>

#include <ctime>

using corvelle::test::WritingRoadRows;
using corvelle::test::WritingRoadTable;

// Compiled once per slice of the table (tests/CMakeLists.txt), each its own program, so that the
// slices run side by side.
#ifndef WRITING_ROADS_SLICE
#error "WRITING_ROADS_SLICE names the slice of the table this program runs"
#endif

namespace {

// The computer's clock runs in Paris, whose offset in 1904 was its local mean time: a movie's
// unset date then reads as "1904:01:01 00:09:21+00:09", not as the epoch in UTC. Set before the
// application or any ExifTool process starts.
const bool inParis = [] {
    qputenv("TZ", "Europe/Paris");
    tzset();
    return true;
}();

} // namespace

// One slice of the table of writing roads: each row driven through the editor window, saved and
// read back whole.
class WritingRoadsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(inParis); }

    void writesExactlyTheIntendedTags_data() { WritingRoadRows::add(WritingRoadTable::Slice::WRITING_ROADS_SLICE); }

    void writesExactlyTheIntendedTags()
    {
        QFETCH(WritingRoadTable::Row, row);
        WritingRoadTable(row).run();
    }
};

QTEST_MAIN(WritingRoadsTest)
#include "WritingRoadsTest.moc"
