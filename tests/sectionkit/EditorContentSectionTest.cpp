/*
 * Pins down how an editor section is written to and read from JSON, and which sections the
 * switcher's positions give. A section is coded as a bare string; a string that names none raises
 * the section's own error, while a value of another type raises the JSON layer's. The tests share
 * no state and can run in any order.
 */
#include "sectionkit/EditorContentSection.h"

#include <QtTest>

using corvelle::EditorContentSection;
using corvelle::EditorContentSectionDecodingError;

Q_DECLARE_METATYPE(EditorContentSection)

class EditorContentSectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codedAsItsRawStringAlone()
    {
        // The literal fixes the written form. The round trip below would still pass if encoding
        // and decoding changed together.
        QCOMPARE(brisa::encodeJson(EditorContentSection::map), QByteArray("\"map\""));
        for (const EditorContentSection section : brisa::allCases<EditorContentSection>())
            QCOMPARE(brisa::decodeJson<EditorContentSection>(brisa::encodeJson(section)), section);
    }

    void stringsNamingNoSectionAreRefused_data()
    {
        // Each row keeps its JSON quotes, so the input parses and it is the name that gets
        // refused.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("capitalised") << QByteArray("\"Tags\"");
        QTest::newRow("upper-case raw") << QByteArray("\"RAW\"");
        QTest::newRow("empty") << QByteArray("\"\"");
        QTest::newRow("the error's own raw value") << QByteArray("\"Raw value mismatch\"");
    }

    void stringsNamingNoSectionAreRefused()
    {
        QFETCH(QByteArray, json);
        try {
            brisa::decodeJson<EditorContentSection>(json);
            // Reached only when decoding throws nothing.
            QFAIL("decoded");
        } catch (const EditorContentSectionDecodingError& error) {
            QCOMPARE(error.code(), EditorContentSectionDecodingError::Code::rawValueMismatch);
            QCOMPARE(error.rawValue(), QStringLiteral("Raw value mismatch"));
        }
        // The raw-value lookup gets the same text without quotes and reports a miss by an empty
        // result, not by throwing.
        QVERIFY(!brisa::caseFromRawValue<EditorContentSection>(QString::fromUtf8(json).remove(QLatin1Char('"'))));
    }

    void aValueThatIsNoStringIsTheJsonsOwnError()
    {
        QVERIFY_THROWS_EXCEPTION(brisa::DecodingError, brisa::decodeJson<EditorContentSection>("3"));
    }

    void theSwitcherCountsFromPreviewAndNeverOffersWelcome()
    {
        for (int index = 0; index < 4; ++index)
            QVERIFY(corvelle::sectionAtSwitcherIndex(index) != EditorContentSection::welcome);
        QCOMPARE(corvelle::sectionAtSwitcherIndex(0), EditorContentSection::preview);
        QCOMPARE(corvelle::sectionAtSwitcherIndex(3), EditorContentSection::raw);
        // Indexes just outside 0 to 3 give no section; they are not clamped to the nearest one.
        QCOMPARE(corvelle::sectionAtSwitcherIndex(-1), std::nullopt);
        QCOMPARE(corvelle::sectionAtSwitcherIndex(4), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(EditorContentSectionTest)
#include "EditorContentSectionTest.moc"
