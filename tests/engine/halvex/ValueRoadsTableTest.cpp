/*
 * Stages values into copies of fixture files and checks what the editor then holds, along three
 * lines. A table of kinds, values and roads from the shared support code is run for its first
 * part, the rest being run by ValueRoadsOtherKindsTest. A list of single conversions pins the
 * exact staged text or the refusal. The last test counts trials on the judge shared by the whole
 * process, so it compares counts before and after instead of expecting a fixed total.
 */
#include "EditionTestSupport.h"
#include "EndToEndTestSupport.h"
#include "support/ValueRoadsTable.h"
#include "engine/halvex/libraries/ApplyPresetEntries.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "support/FileTagsReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace halvex;
using ostrak::TagName;

// Every road that stages a value into a file asks ExifTool what it makes of it in that kind of
// file: what is staged is then written exactly, and nothing staged is refused by the save.
class ValueRoadsTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip every test function, so a tag that can't be written
        // shows up as a mistake in the table, not as a refused value.
        for (const test::ValueKind& kind : test::valueKinds()) {
            for (const QString& raw : kind.tags)
                QVERIFY2(StagingRule::isWritableTag(TagName::fromRawValue(raw)), qPrintable(raw));
        }
    }

    void valueIsWrittenAsStagedOrRefused_data()
    {
        // The range ends at firstKinds, where ValueRoadsOtherKindsTest begins; move both bounds
        // together or kinds are skipped or run twice.
        test::addValueRoadRows(0, test::firstKinds);
    }

    void valueIsWrittenAsStagedOrRefused()
    {
        // Rows carry positions in valueKinds() and roadValues(), so both lists must keep their
        // order between building the rows and running them.
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(test::ValueRoad, road);
        test::verifyValueRoad(test::valueKinds().at(kind), test::roadValues().at(value).second, road);
    }

    // The values ExifTool would write as another value, or refuse, are refused at staging.
    void knownConversionsAreRefused_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        // Null means refused; the test asks isNull(), so an empty text that is not null would
        // count as staged.
        QTest::addColumn<QString>("staged");
        // Read as hexadecimal, abc would be the number 2748.
        QTest::addRow("hexadecimal letters into a whole number") << "audio.m4a" << "ItemList:TVSeason" << "abc" << QString();
        QTest::addRow("decimal into a track number") << "audio.m4a" << "ItemList:TrackNumber" << "12.5" << QString();
        QTest::addRow("exponent into a track number") << "audio.m4a" << "ItemList:TrackNumber" << "1e3" << QString();
        QTest::addRow("spaces around a season are dropped") << "audio.m4a" << "ItemList:TVSeason" << " 7 " << "7";
        // XML 1.0 has no place for the character U+0001, even escaped.
        QTest::addRow("control character into XMP") << "sidecar.xmp" << "XMP-dc:Title" << "bell\x01" << QString();
        QTest::addRow("rating outside its range") << "sidecar.xmp" << "XMP-xmp:Rating" << "12.5" << QString();
        QTest::addRow("rating in range") << "sidecar.xmp" << "XMP-xmp:Rating" << "2" << "2";
        // IPTC allows this caption 2000 bytes; 2100 ASCII letters exceed that by 100.
        QTest::addRow("long IPTC caption") << "photo.jpg" << "IPTC:Caption-Abstract" << QString(2100, QLatin1Char('c')) << QString();
        QTest::addRow("placeholder of binary data") << "photo.jpg" << "IFD0:ImageDescription"
                                                    << "(Binary data 966 bytes, use -b option to extract)" << QString();
        QTest::addRow("text as cover art") << "audio.m4a" << "ItemList:CoverArt" << "abc" << QString();
        // A warning alone is no refusal: all 65536 characters are expected back unchanged.
        QTest::addRow("a large value ExifTool warns of") << "photo.jpg" << "IFD0:ImageDescription"
                                                         << QString(64 * 1024, QLatin1Char('t'))
                                                         << QString(64 * 1024, QLatin1Char('t'));
    }

    void knownConversionsAreRefused()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(QString, staged);
        test::EndToEnd end;
        const std::shared_ptr<TagEditor> editor = end.open(end.copy(fixture));
        QVERIFY(editor);
        const TagName name = TagName::fromRawValue(tag);
        // The result is not looked at; the editor's state afterwards decides.
        editor->setValue(value, name);
        if (staged.isNull()) {
            QVERIFY2(!editor->isEdited(name), qPrintable(editor->currentValue(name).value_or(QStringLiteral("(none)"))));
        } else {
            QVERIFY(editor->isEdited(name));
            QCOMPARE(editor->currentValue(name), staged);
        }
    }

    // A value staged into many files of one kind is tried once.
    void oneTrialForManyFilesOfOneKind()
    {
        test::EndToEnd end;
        QStringList paths;
        for (int i = 0; i < 6; ++i)
            paths << end.copy(QStringLiteral("photo.jpg"), QStringLiteral("photo%1.jpg").arg(i));
        const QList<std::shared_ptr<TagEditor>> editors = end.open(paths);
        // With fewer editors than files, the single trial below would prove less.
        QCOMPARE(editors.size(), paths.size());
        const TagName title = TagName::fromRawValue(QStringLiteral("IFD0:ImageDescription"));
        // The time in milliseconds keeps the value new to the shared judge; one already judged
        // could leave the count unmoved.
        const QString value = QStringLiteral("once for all %1").arg(QDateTime::currentMSecsSinceEpoch());
        const int before = ValueJudge::shared().trialCount();
        for (const auto& editor : editors)
            QVERIFY(editor->setValue(value, title));
        QCOMPARE(ValueJudge::shared().trialCount(), before + 1);
    }
};

QTEST_GUILESS_MAIN(ValueRoadsTableTest)
#include "ValueRoadsTableTest.moc"
