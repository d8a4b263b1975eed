/*
 * Checks the country list, the lookup by code, the reading of iso-codes tables and the country
 * names in several languages. Tables are written to temporary folders and read back through
 * `describe`, which flattens entries to strings so that content and order are compared together.
 * Some tests change process-wide state, namely the XDG variables and the default locale; they put
 * it back before their checks, because a failing QCOMPARE returns from the function at once and
 * would leave the change to later tests.
 */
#include "engine/halvex/places/Country.h"
#include "engine/halvex/places/IsoCountryCodes.h"

#include <QSet>
#include <QtTest>

using halvex::Country;
using halvex::IsoCountryCodes;

namespace {

// "ALPHA3 alpha2 numeric name" for each entry.
QStringList describe(const QList<Country::Entry>& entries)
{
    QStringList rows;
    for (const Country::Entry& entry : entries)
        rows.append(QStringList{entry.alpha3, entry.alpha2, entry.numeric, entry.englishName}.join(QLatin1Char(' ')));
    return rows;
}

} // namespace

class CountryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each code of the table names one country only, and the codes have their ISO shapes.
    void tableHoldsEveryCountryOnce()
    {
        const QList<Country>& countries = Country::allCases();
        QCOMPARE(countries.size(), 249);
        // One set for alpha-2, alpha-3 and numeric codes together: their shapes differ, so a clash
        // means that two countries share a code or that one lists a code twice.
        QSet<QString> codes;
        const QRegularExpression alpha3(QStringLiteral("^[A-Z]{3}$"));
        const QRegularExpression alpha2(QStringLiteral("^[A-Z]{2}$"));
        const QRegularExpression numeric(QStringLiteral("^[0-9]{3}$"));
        for (const Country& country : countries) {
            QVERIFY2(alpha3.match(country.alpha3()).hasMatch(), qPrintable(country.alpha3()));
            QVERIFY2(alpha2.match(country.alpha2()).hasMatch(), qPrintable(country.alpha3()));
            QVERIFY2(numeric.match(country.numeric()).hasMatch(), qPrintable(country.alpha3()));
            QVERIFY(!country.englishName().isEmpty());
            for (const QString& code : country.codes()) {
                QVERIFY2(!codes.contains(code), qPrintable(code));
                codes.insert(code);
            }
            // Looking up a country's own code must lead back to that same country.
            QCOMPARE(Country::fromCode(country.code()), country);
        }
    }

    void findsByAnyCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alpha3"); // empty: none
        QTest::addColumn<QString>("englishName");
        QTest::newRow("alpha-3") << "CHE" << "CHE" << "Switzerland";
        QTest::newRow("alpha-2") << "CH" << "CHE" << "Switzerland";
        QTest::newRow("numeric") << "756" << "CHE" << "Switzerland";
        QTest::newRow("lower case, blanks") << " fra\n" << "FRA" << "France";
        QTest::newRow("numeric with leading zeros") << "004" << "AFG" << "Afghanistan";
        // Short numbers are filled up to three digits, so 4 finds 004. The reverse is not done:
        // 0756, further down, is refused and not trimmed to 756.
        QTest::newRow("numeric without leading zeros") << "4" << "AFG" << "Afghanistan";
        // The usual name is wanted here, not the formal "Korea, Republic of" of the ISO table.
        QTest::newRow("usual name") << "KOR" << "KOR" << "South Korea";
        QTest::newRow("accented name") << "CI" << "CIV" << u"Côte d'Ivoire"_qs;
        QTest::newRow("name is no code") << "France" << "" << "";
        QTest::newRow("unknown code") << "XX" << "" << "";
        QTest::newRow("numeric too long") << "0756" << "" << "";
        // Would pass for a number if the text were simply converted to an integer.
        QTest::newRow("negative") << "-4" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void findsByAnyCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, alpha3);
        QFETCH(QString, englishName);
        const std::optional<Country> country = Country::fromCode(text);
        if (alpha3.isEmpty()) {
            // Compared with nullopt and not just tested for emptiness, so that a failure is
            // reported as a comparison.
            QCOMPARE(country, std::nullopt);
            return;
        }
        QVERIFY(country);
        QCOMPARE(country->code(), alpha3);
        QCOMPARE(country->englishName(), englishName);
    }

    // Tables as iso-codes may ship them, whole or damaged: what is kept, and the problem told,
    // which names the file.
    void readsTheIsoCodesTable_data()
    {
        QTest::addColumn<QByteArray>("json"); // none: no file
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("problem");
        // KR comes first in the file but ABW first in the expected result, which shows the sorting
        // by alpha-3 code. KR also has a common_name, which wins over its name; AW has none and
        // falls back to name.
        const QByteArray two = R"({"3166-1": [
            {"alpha_2": "KR", "alpha_3": "KOR", "common_name": "South Korea", "name": "Korea, Republic of", "numeric": "410"},
            {"alpha_2": "AW", "alpha_3": "ABW", "name": "Aruba", "numeric": "533"}]})";
        QTest::newRow("usual names, by alpha-3 code") << two << QStringList{"ABW AW 533 Aruba", "KOR KR 410 South Korea"} << "";
        QTest::newRow("no file") << QByteArray() << QStringList() << "cannot be read: No such file or directory";
        // 90 bytes end inside the first entry, so the JSON never closes.
        QTest::newRow("cut short") << two.left(90) << QStringList() << "is no JSON table";
        // Valid JSON, but without the "3166-1" key that holds the countries.
        QTest::newRow("another table") << QByteArray(R"({"639-2": []})") << QStringList() << "holds no list of countries";
        // One bad entry must not cost the good ones. XKX lacks its alpha-2 code, ZZZ has it in
        // lower case and QQQ has a blank name; the last entry has no code to be named by, so it is
        // told by its place, counted from 1.
        QTest::newRow("an entry without its codes")
            << QByteArray(R"({"3166-1": [{"alpha_2": "AW", "alpha_3": "ABW", "name": "Aruba", "numeric": "533"},
                                         {"alpha_3": "XKX", "name": "Kosovo", "numeric": "926"},
                                         {"alpha_2": "zz", "alpha_3": "ZZZ", "name": "Nowhere", "numeric": "999"},
                                         {"alpha_2": "QQ", "alpha_3": "QQQ", "name": " ", "numeric": "998"},
                                         {"name": "Unnamed"}]})")
            << QStringList{"ABW AW 533 Aruba"} << "countries without their codes or name left out: XKX, ZZZ, QQQ, #5";
        // When nothing usable remains, the problem is told as a failure of the whole table and not
        // as a list of entries left out.
        QTest::newRow("no entry whole") << QByteArray(R"({"3166-1": [{"alpha_3": "ABW"}]})") << QStringList()
                                        << "lists no country with its codes and name";
    }

    void readsTheIsoCodesTable()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, entries);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("iso_3166-1.json"));
        // A null array means that no file is made; an empty but non-null one would still create
        // it. The file object closes at the end of this block, which flushes the bytes before they
        // are read.
        if (!json.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(json);
        }
        QString told;
        QCOMPARE(describe(IsoCountryCodes::read(path, &told)), entries);
        if (problem.isEmpty()) {
            QCOMPARE(told, QString());
        } else {
            // The path comes first, so the message tells which table is meant before it tells what
            // is wrong with it.
            QVERIFY2(told.startsWith(path), qPrintable(told));
            QVERIFY2(told.contains(problem), qPrintable(told));
        }
    }

    // The installed table is looked for in the system's data folders, the first one that has
    // it winning; without one, the problem says what was looked for and where.
    void findsTheInstalledTable()
    {
        // This folder stays empty, so the search has to go past it to reach the table in the
        // second one.
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(first.isValid() && second.isValid());
        QVERIFY(QDir(second.path()).mkpath(QStringLiteral("iso-codes/json")));
        QFile file(second.filePath(QStringLiteral("iso-codes/json/iso_3166-1.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"3166-1": [{"alpha_2": "AW", "alpha_3": "ABW", "name": "Aruba", "numeric": "533"}]})");
        // Closed explicitly because the object lives on to the end of the function, while the
        // table is read before that.
        file.close();
        const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
        // The user's data folder is searched as well, so it is pointed at the empty folder to keep
        // a table of the user's own out of the result.
        qputenv("XDG_DATA_HOME", QFile::encodeName(first.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(first.path() + QLatin1Char(':') + second.path()));
        QString problem;
        const QStringList found = describe(IsoCountryCodes::readInstalled(&problem));
        // Drops the second folder from the list, so the next search finds no table anywhere.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(first.path()));
        QString missing;
        const QStringList none = describe(IsoCountryCodes::readInstalled(&missing));
        qputenv("XDG_DATA_DIRS", savedDirs);
        qputenv("XDG_DATA_HOME", savedHome);

        QCOMPARE(found, QStringList{"ABW AW 533 Aruba"});
        QCOMPARE(problem, QString());
        QCOMPARE(none, QStringList());
        // The message must give the file looked for, a folder searched and the package that would
        // supply it.
        QVERIFY2(missing.contains(QStringLiteral("iso-codes/json/iso_3166-1.json")) && missing.contains(first.path())
                     && missing.contains(QStringLiteral("iso-codes package")),
                 qPrintable(missing));
    }

    void namesCountriesInTheLocaleLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("english") << english << "DEU" << "Germany";
        QTest::newRow("english, table name") << english << "USA" << "United States";
        QTest::newRow("german") << german << "DEU" << "Deutschland";
        // The language decides, not the country of the locale: a German locale of Germany also has
        // to name Switzerland and, in the next row, Japan.
        QTest::newRow("german, another german-speaking country") << german << "CHE" << "Schweiz";
        QTest::newRow("german, no german locale there") << german << "JPN" << "Japan";
        // The C locale has no language to translate into, and the English name is expected.
        QTest::newRow("c locale") << QLocale::c() << "FRA" << "France";
    }

    void namesCountriesInTheLocaleLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(Country::fromCode(code)->localizedName(locale), name);
    }

    void defaultNameFollowsTheDefaultLocale()
    {
        // A default-constructed QLocale copies the current default, which makes this the value to
        // restore.
        const QLocale saved;
        // Belgium has several languages, so "Belgique" shows that the French of the default locale
        // was used.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Belgium));
        const QString belgium = Country::fromCode(QStringLiteral("BE"))->localizedName();
        QLocale::setDefault(saved);
        QCOMPARE(belgium, QStringLiteral("Belgique"));
    }
};

QTEST_GUILESS_MAIN(CountryTest)
#include "CountryTest.moc"
