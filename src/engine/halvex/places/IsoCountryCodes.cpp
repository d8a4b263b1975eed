/*
 * Reads the country table of the iso-codes package into entries sorted by alpha-3 code.
 * readInstalled() finds the file in the data folders and read() parses and checks it. Both write
 * to problem without testing it, so it must not be null. A filled problem does not by itself mean
 * failure: when only some rows are unusable, the good ones are returned along with a message, and
 * only an empty list means nothing was read.
 */
#include "engine/halvex/places/IsoCountryCodes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace halvex {

namespace {

const QString tablePath = QStringLiteral("iso-codes/json/iso_3166-1.json");

} // namespace

QList<Country::Entry> IsoCountryCodes::readInstalled(QString* problem)
{
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, tablePath);
    if (path.isEmpty()) {
        *problem = QStringLiteral("%1 is in none of the data folders %2 (is the iso-codes package installed?)")
                       .arg(tablePath, QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).join(QLatin1Char(':')));
        return {};
    }
    return read(path, problem);
}

QList<Country::Entry> IsoCountryCodes::read(const QString& path, QString* problem)
{
    problem->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *problem = QStringLiteral("%1 is no JSON table: %2 at byte %3").arg(path, parseError.errorString()).arg(parseError.offset);
        return {};
    }
    // A document whose root is no object gives an empty object here, so the array check below
    // reports it too.
    const QJsonValue rows = document.object().value(QStringLiteral("3166-1"));
    if (!rows.isArray()) {
        *problem = QStringLiteral("%1 holds no list of countries (\"3166-1\")").arg(path);
        return {};
    }

    // All three codes are matched as text, the numeric one included, so its leading zeros count
    // towards the three digits.
    static const QRegularExpression alpha3(QStringLiteral("^[A-Z]{3}$"));
    static const QRegularExpression alpha2(QStringLiteral("^[A-Z]{2}$"));
    static const QRegularExpression numeric(QStringLiteral("^[0-9]{3}$"));
    QList<Country::Entry> entries;
    QStringList leftOut;
    const QJsonArray array = rows.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonObject row = array.at(i).toObject();
        // The common name is preferred, with the name as fallback. A row that is no object yields
        // empty fields and is left out below.
        Country::Entry entry{row.value(QStringLiteral("alpha_3")).toString(), row.value(QStringLiteral("alpha_2")).toString(),
                             row.value(QStringLiteral("numeric")).toString(),
                             row.value(QStringLiteral("common_name")).toString(row.value(QStringLiteral("name")).toString())};
        // A rejected row is reported by its alpha-3 code or, without one, by its position counted
        // from 1, so the first row becomes "#1".
        if (alpha3.match(entry.alpha3).hasMatch() && alpha2.match(entry.alpha2).hasMatch()
            && numeric.match(entry.numeric).hasMatch() && !entry.englishName.trimmed().isEmpty())
            entries.append(std::move(entry));
        else
            leftOut.append(entry.alpha3.isEmpty() ? QStringLiteral("#%1").arg(i + 1) : entry.alpha3);
    }
    // Entries with the same code are all kept, in the order of the file.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Country::Entry& a, const Country::Entry& b) { return a.alpha3 < b.alpha3; });
    // Tested first, because a table with no usable row also fills leftOut.
    if (entries.isEmpty())
        *problem = QStringLiteral("%1 lists no country with its codes and name").arg(path);
    else if (!leftOut.isEmpty())
        *problem = QStringLiteral("%1: countries without their codes or name left out: %2").arg(path, leftOut.join(QStringLiteral(", ")));
    return entries;
}

} // namespace halvex
