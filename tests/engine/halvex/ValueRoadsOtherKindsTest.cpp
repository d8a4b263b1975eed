#include "EndToEndTestSupport.h"
#include "engine/halvex/tags/TagEditor.h"
#include "support/FileTagsReadBack.h"
#include "support/ValueRoadsTable.h"

#include <QTest>

using namespace halvex;
using ostrak::TagName;

// The value roads over kinds the judge tries values in other than the movie, song, sidecar and
// photo: a QuickTime movie, a PNG and a TIFF, each in a sample of its own, and a raw image, in
// the sample of its block. A judge that never tries a value in them stages what the save
// refuses, or what ExifTool writes as another value.
class ValueRoadsOtherKindsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valueIsWrittenAsStagedOrRefused_data()
    {
        test::addValueRoadRows(test::firstKinds, test::valueKinds().size());
    }

    void valueIsWrittenAsStagedOrRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(test::ValueRoad, road);
        test::verifyValueRoad(test::valueKinds().at(kind), test::roadValues().at(value).second, road);
    }

    // A list of whole numbers is judged as ExifTool reads it, in a kind with a sample of its own
    // (TIFF) and in one the judge keeps none of (DNG, judged in the sample of its block): a number
    // written with an exponent, a sign below the type's range, a fraction or one number too many
    // is refused at once; a list ExifTool takes is written as staged.
    void wholeNumberListsAreJudged_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written"); // null: refused
        for (const char* fixture : {"raw.dng", "photo.tif"}) {
            const auto row = [&](const char* name, const char* value, const QString& written) {
                QTest::addRow("%s, %s", fixture, name) << QString::fromLatin1(fixture) << QString::fromLatin1(value) << written;
            };
            row("exponent", "1e3 2", QString());
            row("negative", "-1 2", QString());
            row("fraction", "1.5 2", QString());
            row("three numbers", "3 4 5", QString());
            row("two whole numbers", "2 3", QStringLiteral("2 3"));
        }
    }

    void wholeNumberListsAreJudged()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, value);
        QFETCH(QString, written);
        test::EndToEnd end;
        const QString path = end.copy(fixture);
        const corvelle::test::FileTags pristine = corvelle::test::readFileTags(path);
        const std::shared_ptr<TagEditor> editor = end.open(path);
        QVERIFY(editor);
        const TagName pageNumber = TagName::fromRawValue(QStringLiteral("IFD0:PageNumber"));
        const bool staged = editor->setValue(value, pageNumber);
        if (written.isNull()) {
            QVERIFY2(!staged && !editor->isEdited(pageNumber),
                     qPrintable(editor->currentValue(pageNumber).value_or(QStringLiteral("(none)"))));
            return;
        }
        QVERIFY(staged);
        QCOMPARE(editor->currentValue(pageNumber), written);
        QCOMPARE(end.save({editor}), QString());
        QVERIFY(!editor->hasEdits());
        CORVELLE_VERIFY_TAGS(pristine, corvelle::test::readFileTags(path), {{pageNumber.rawValue(), written}});
    }
};

QTEST_GUILESS_MAIN(ValueRoadsOtherKindsTest)
#include "ValueRoadsOtherKindsTest.moc"
