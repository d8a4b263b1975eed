#include "FileTagsReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

namespace corvelle::test {

namespace {

QString jsonText(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

} // namespace

QByteArray runExifTool(QStringList arguments)
{
    arguments.prepend(QStringLiteral("QuickTimeUTC"));
    arguments.prepend(QStringLiteral("-api"));
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), arguments);
    if (!exiftool.waitForFinished(60000))
        qFatal("exiftool did not finish");
    return exiftool.readAllStandardOutput();
}

FileTags readFileTags(const QString& path)
{
    const QJsonObject read = QJsonDocument::fromJson(runExifTool({QStringLiteral("-j"), QStringLiteral("-a"),
                                                                  QStringLiteral("-G1:4"), path}))
                                 .array().at(0).toObject();
    FileTags tags;
    for (auto it = read.begin(); it != read.end(); ++it) {
        QStringList parts = it.key().split(QLatin1Char(':'));
        if (parts.size() == 3 && parts.at(1).startsWith(QLatin1String("Copy")))
            parts.removeAt(1);
        const QString key = parts.join(QLatin1Char(':'));
        const QString& group = parts.constFirst();
        if (key == QLatin1String("SourceFile") || group == QLatin1String("System") || group == QLatin1String("File")
            || group == QLatin1String("ExifTool") || group == QLatin1String("Composite")
            || key == QLatin1String("QuickTime:MediaDataOffset") || key == QLatin1String("XMP-x:XMPToolkit"))
            continue;
        tags[key] << jsonText(it.value());
    }
    for (QStringList& values : tags)
        values.sort();
    return tags;
}

QStringList tagDifferences(const FileTags& before, const FileTags& after, const QHash<QString, QJsonValue>& expected)
{
    QStringList differences;
    QSet<QString> keys;
    for (const QString& key : before.keys() + after.keys() + expected.keys()) {
        if (keys.contains(key))
            continue;
        keys.insert(key);
        QStringList wanted = before.value(key);
        if (expected.contains(key)) {
            const qsizetype copies = std::max<qsizetype>(1, wanted.size());
            wanted = QStringList(copies, jsonText(expected.value(key)));
        }
        if (after.value(key) != wanted)
            differences << QStringLiteral("%1: %2 -> %3 (wanted %4)")
                               .arg(key, before.value(key).join(QLatin1Char(' ')), after.value(key).join(QLatin1Char(' ')),
                                    wanted.join(QLatin1Char(' ')));
    }
    return differences;
}

} // namespace corvelle::test
