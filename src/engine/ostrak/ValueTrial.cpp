#include "engine/ostrak/ValueTrial.h"

#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolRequest.h"
#include "engine/ostrak/TagRecordParser.h"

#include <QFile>
#include <QHash>
#include <QMutex>

namespace ostrak {

namespace {

// The lines of one kind ("Error", "Warning") of an answer, without the prefix and the file name.
QStringList linesOf(const QString& errorOutput, const QString& kind, const QString& name)
{
    QStringList lines;
    const QString prefix = kind + QLatin1Char(':');
    const QString suffix = QStringLiteral(" - ") + name;
    for (const QString& line : errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(prefix))
            continue;
        QString text = line.mid(prefix.size()).trimmed();
        if (text.endsWith(suffix))
            text.chop(suffix.size());
        lines.append(text);
    }
    return lines;
}

} // namespace

ValueTrial::ValueTrial(ExifToolPool* pool) : pool_(pool ? pool : &ExifToolPool::shared()) {}

QString ValueTrial::sampleName(const QString& fileType)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("MP4"), QStringLiteral("sample.mp4")},  {QStringLiteral("MOV"), QStringLiteral("sample.mov")},
        {QStringLiteral("M4A"), QStringLiteral("sample.m4a")},  {QStringLiteral("JPEG"), QStringLiteral("sample.jpg")},
        {QStringLiteral("PNG"), QStringLiteral("sample.png")},  {QStringLiteral("TIFF"), QStringLiteral("sample.tif")},
        {QStringLiteral("XMP"), QStringLiteral("sample.xmp")},
    };
    return names.value(fileType);
}

bool ValueTrial::hasSample(const QString& fileType)
{
    return !sampleName(fileType).isEmpty();
}

QByteArray ValueTrial::sample(const QString& fileType)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> samples;
    const QString name = sampleName(fileType);
    if (name.isEmpty())
        return {};
    QMutexLocker locker(&mutex);
    auto found = samples.constFind(name);
    if (found == samples.constEnd()) {
        QFile file(QStringLiteral(":/engine/samples/") + name);
        found = samples.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return *found;
}

ValueTrial::Outcome ValueTrial::run(const QString& fileType, const QStringList& writeArguments) const
{
    Outcome outcome;
    const QByteArray data = sample(fileType);
    if (data.isEmpty())
        return outcome;
    const QString name = sampleName(fileType);
    ExifToolRequest request;
    request.arguments = QStringList{QStringLiteral("-trial"), name, QString::fromLatin1(data.toBase64())};
    request.arguments << writeArguments << QStringLiteral("-trialread") << ETSettings::shared().apiArguments();
    request.triesWrite = true;
    request.timeout = std::chrono::seconds(30);
    const ExifToolResult result = pool_->execute(request);
    // A value that cannot be passed to ExifTool at all (ExifToolCommand) cannot be saved either.
    if (result.state == ExifToolResult::State::InvalidRequest
        && result.error.key() != QLatin1String("ExifToolTrialUnavailableError")) {
        outcome.tried = true;
        outcome.errors.append(result.error.text());
        return outcome;
    }
    if (!result.isFinished())
        return outcome;
    // A reader that does not know the trial says so before it tries anything.
    if (result.errorOutput.contains(QStringLiteral("takes only its read")))
        return outcome;
    outcome.tried = true;
    outcome.errors = linesOf(result.errorOutput, QStringLiteral("Error"), name);
    outcome.warnings = linesOf(result.errorOutput, QStringLiteral("Warning"), name);
    if (result.exitStatus == 0) {
        if (const auto sets = TagRecordParser::parse(result.output); sets && sets->size() == 1)
            outcome.readBack = sets->constFirst();
    }
    return outcome;
}

} // namespace ostrak
