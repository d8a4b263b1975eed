/*
 * Lets QSettings keep its values in a file that holds one JSON object. format() registers read()
 * and write() with QSettings; read() passes each member through storedValue() into the map, and
 * write() has text() turn the map back by way of jsonValue(). The two directions are not exact
 * mirrors: null members vanish on reading, and values without a JSON form are left out on writing.
 * Unreadable content is no failure to QSettings: read() tries to move the file aside, logs a
 * warning and leaves the map empty.
 */
#include "platform/brisa/core/JsonSettingsFormat.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>

#include <limits>

namespace brisa {

namespace {

Q_LOGGING_CATEGORY(settingsLog, "corvelle.settings")

bool isStringArray(const QJsonArray& array)
{
    for (const QJsonValue& element : array) {
        if (!element.isString())
            return false;
    }
    // An empty array also ends here, so [] reads back as an empty QStringList and not as a
    // QJsonValue.
    return true;
}

} // namespace

QSettings::Format JsonSettingsFormat::format()
{
    // registerFormat() hands out a new format at each call, from a limited supply, so the static
    // keeps it to one registration for the whole run.
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("json"), &JsonSettingsFormat::read,
                                  &JsonSettingsFormat::write, Qt::CaseSensitive);
    return registered;
}

QJsonValue JsonSettingsFormat::jsonValue(const QVariant& value)
{
    if (!value.isValid())
        return QJsonValue(QJsonValue::Undefined);
    // Embedded JSON goes back unchanged, so a null held in a QJsonValue stays null and does not
    // become undefined.
    if (value.typeId() == qMetaTypeId<QJsonValue>())
        return value.value<QJsonValue>();
    if (value.typeId() == QMetaType::QStringList)
        return QJsonArray::fromStringList(value.toStringList());
    // Covers the scalars, QJsonObject, QJsonArray, QJsonDocument, QVariantList and QVariantMap;
    // a type without JSON form comes back as null.
    const QJsonValue converted = QJsonValue::fromVariant(value);
    // fromVariant() gives null for a type it cannot convert as well as for a null variant. Only a
    // null that came from a non-null variant means there is no JSON form.
    return converted.isNull() && !value.isNull() ? QJsonValue(QJsonValue::Undefined) : converted;
}

QVariant JsonSettingsFormat::storedValue(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double: {
        const QVariant number = json.toVariant();
        if (number.typeId() == QMetaType::LongLong) {
            const qlonglong integer = number.toLongLong();
            // 42 becomes an int, 3000000000 stays a qlonglong, and 2.5 has already passed by as a
            // double.
            if (integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max())
                return int(integer);
        }
        return number;
    }
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Array: {
        const QJsonArray array = json.toArray();
        // A mixed array such as ["a", 1] is kept whole, because toString() would turn the 1 into
        // an empty string.
        if (!isStringArray(array))
            return QVariant::fromValue(json);
        QStringList strings;
        for (const QJsonValue& element : array)
            strings.append(element.toString());
        return strings;
    }
    case QJsonValue::Object:
        return QVariant::fromValue(json);
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // The invalid variant is the sign for read() to skip the member.
    return {};
}

std::optional<double> JsonSettingsFormat::storedNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

QString JsonSettingsFormat::asidePath(const QString& path)
{
    const QString stem =
        path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString candidate = stem;
    // The stem is exact only to the second, so files set aside within the same second share it:
    // the second one ends in "-2", the third in "-3".
    for (int n = 2; QFile::exists(candidate); ++n)
        candidate = stem + QLatin1Char('-') + QString::number(n);
    return candidate;
}

bool JsonSettingsFormat::read(QIODevice& device, QSettings::SettingsMap& map)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(device.readAll(), &error);
    // Well-formed JSON with an array at the top fails this test too, and is treated like malformed
    // text.
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        const QJsonObject object = document.object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            const QVariant value = storedValue(it.value());
            if (value.isValid())
                map.insert(it.key(), value);
        }
        return true;
    }

    const QString reason = error.error != QJsonParseError::NoError
        ? QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset)
        : QStringLiteral("it does not hold a JSON object");
    auto* file = qobject_cast<QFile*>(&device);
    const QString path = file ? file->fileName() : QString();
    const QString aside = asidePath(path);
    // Only a QFile has a path to rename. Any other device, like a rename that fails, ends in the
    // second warning.
    if (file && QFile::rename(path, aside)) {
        qCWarning(settingsLog).noquote()
            << QStringLiteral("The settings file \"%1\" is unreadable (%2); it was kept as \"%3\" and the settings start empty.")
                   .arg(path, reason, aside);
    } else {
        qCWarning(settingsLog).noquote()
            << QStringLiteral("The settings file \"%1\" is unreadable (%2) and could not be kept aside; the settings start empty.")
                   .arg(path, reason);
    }
    // The file is handled: settings read as empty and stay writable.
    return true;
}

QByteArray JsonSettingsFormat::text(const QSettings::SettingsMap& map, QStringList* leftOut)
{
    QJsonObject object;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QJsonValue json = jsonValue(it.value());
        // A value that cannot be stored costs only its own key; the other settings are still
        // written.
        if (json.isUndefined()) {
            if (leftOut)
                leftOut->append(it.key());
            continue;
        }
        object.insert(it.key(), json);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

bool JsonSettingsFormat::write(QIODevice& device, const QSettings::SettingsMap& map)
{
    QStringList leftOut;
    const QByteArray text = JsonSettingsFormat::text(map, &leftOut);
    for (const QString& key : std::as_const(leftOut)) {
        qCWarning(settingsLog).noquote()
            << QStringLiteral("The setting \"%1\" holds a %2, which cannot be stored; it is left out.")
                   .arg(key, QString::fromLatin1(map.value(key).typeName()));
    }
    // A short write, or -1 for an error, gives false, which tells QSettings that saving failed.
    return device.write(text) == text.size();
}

} // namespace brisa
