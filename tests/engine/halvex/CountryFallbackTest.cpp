/*
 * Points the data folders at a broken iso-codes table, loads the country list and checks that the
 * full list still arrives with exactly one warning. The environment has to be set and the message
 * handler installed before the list is asked for.
 */
#include "engine/halvex/places/Country.h"

#include <QtTest>

using halvex::Country;

namespace {

// Global because a Qt message handler is a plain function pointer and can't carry state of its
// own.
QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

} // namespace

// A system whose iso-codes table is damaged: the countries are those built in, and the log
// says which file failed and why.
class CountryFallbackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtInTableStandsIn()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("iso-codes/json")));
        const QString path = data.filePath(QStringLiteral("iso-codes/json/iso_3166-1.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"3166-1": [{"alpha_2": "AW", "alpha_3": )");
        file.close();
        // Both variables lead to the damaged copy, so an intact table installed on the machine
        // can't be found instead.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()));

        // Kept in place for this one call, so other messages don't enter the count.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        const QList<Country>& countries = Country::allCases();
        qInstallMessageHandler(previous);

        QCOMPARE(countries.size(), 249);
        QCOMPARE(Country::fromCode(QStringLiteral("KR"))->englishName(), QStringLiteral("South Korea"));
        QCOMPARE(Country::fromCode(QStringLiteral("ZWE"))->numeric(), QStringLiteral("716"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(path) && warnings.first().contains(QStringLiteral("is no JSON table"))
                     && warnings.first().contains(QStringLiteral("built into Corvelle")),
                 qPrintable(warnings.first()));
    }
};

QTEST_GUILESS_MAIN(CountryFallbackTest)
#include "CountryFallbackTest.moc"
