/*
 * Turns a list of tag writes into one request to the tag reader and the answer back into one
 * outcome per write. A file type is first mapped to the sample that stands in for it, and an empty
 * name or empty bytes at that stage ends the trial with every outcome untried. The sample travels
 * once, in base64, ahead of the writes, and each answer finds its write again by index. Sample
 * bytes are cached for the whole process behind a mutex; an instance itself holds just the pool
 * pointer.
 */
#include "engine/ostrak/ValueTrial.h"

#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolCommand.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolRequest.h"
#include "engine/ostrak/TagRecordParser.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryFile>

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
        // With the name "sample.jpg", "Warning: Bad date - sample.jpg" becomes "Bad date".
        QString text = line.mid(prefix.size()).trimmed();
        if (text.endsWith(suffix))
            text.chop(suffix.size());
        lines.append(text);
    }
    return lines;
}

} // namespace

// The pool is borrowed, not owned, so one passed in must outlive this object.
ValueTrial::ValueTrial(ExifToolPool* pool) : pool_(pool ? pool : &ExifToolPool::shared()) {}

QString ValueTrial::sampleTypeFor(const QString& fileType)
{
    static const QHash<QString, QString> sharing{
        {QStringLiteral("EXV"), QStringLiteral("JPEG")}, {QStringLiteral("MPO"), QStringLiteral("JPEG")},
        {QStringLiteral("THM"), QStringLiteral("JPEG")}, {QStringLiteral("PSD"), QStringLiteral("JPEG")},
        {QStringLiteral("EXIF"), QStringLiteral("TIFF")}, {QStringLiteral("M4V"), QStringLiteral("MP4")},
    };
    const QString type = sharing.value(fileType, fileType);
    // Each type listed here also needs an entry in sampleName(); without one its name comes out
    // empty and hasSample() denies it.
    static const QStringList own{QStringLiteral("MP4"),  QStringLiteral("MOV"),  QStringLiteral("M4A"), QStringLiteral("JPEG"),
                                 QStringLiteral("PNG"),  QStringLiteral("TIFF"), QStringLiteral("XMP")};
    return own.contains(type) ? type : QString();
}

QString ValueTrial::sampleName(const QString& fileType)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("MP4"), QStringLiteral("sample.mp4")},  {QStringLiteral("MOV"), QStringLiteral("sample.mov")},
        {QStringLiteral("M4A"), QStringLiteral("sample.m4a")},  {QStringLiteral("JPEG"), QStringLiteral("sample.jpg")},
        {QStringLiteral("PNG"), QStringLiteral("sample.png")},  {QStringLiteral("TIFF"), QStringLiteral("sample.tif")},
        {QStringLiteral("XMP"), QStringLiteral("sample.xmp")},
    };
    return names.value(sampleTypeFor(fileType));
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
    // Held until the result is copied out, since an insert by another thread may move the entries
    // `found` points into.
    QMutexLocker locker(&mutex);
    auto found = samples.constFind(name);
    if (found == samples.constEnd()) {
        QFile file(QStringLiteral(":/engine/samples/") + name);
        // A resource that fails to open is cached as empty bytes and not tried again; runMany()
        // then leaves its outcomes untried.
        found = samples.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return *found;
}

ValueTrial::Outcome ValueTrial::run(const QString& fileType, const QStringList& writeArguments) const
{
    if (writeArguments.isEmpty())
        return {};
    // Taking the first is sound because runMany() returns an outcome per write even when it gives
    // up early.
    return runMany(fileType, {writeArguments}).constFirst();
}

QList<ValueTrial::Outcome> ValueTrial::runMany(const QString& fileType, const QList<QStringList>& writes) const
{
    QList<Outcome> outcomes(writes.size());
    const QByteArray data = sample(fileType);
    if (data.isEmpty() || writes.isEmpty())
        return outcomes;
    const QString name = sampleName(fileType);
    // A write that cannot be passed to ExifTool at all (ExifToolCommand) cannot be saved either;
    // it is answered on its own, so that it does not fail the others.
    QList<qsizetype> sent;
    ExifToolRequest request;
    request.arguments = QStringList{QStringLiteral("-trials"), name, QString::fromLatin1(data.toBase64())};
    for (qsizetype i = 0; i < writes.size(); ++i) {
        const QStringList& write = writes.at(i);
        ExifToolMessage refusal;
        // Encoding serves here just to learn of a refusal: its result is dropped, and the request
        // carries the arguments as given.
        for (const QString& argument : write) {
            std::vector<std::unique_ptr<QTemporaryFile>> valueFiles;
            if (ExifToolCommand::encodeArgument(argument, valueFiles, refusal).isEmpty())
                break;
        }
        if (!refusal.key().isEmpty() || write.isEmpty()) {
            // A refused write counts as tried: the refusal is its answer, with no read-back.
            outcomes[i].tried = !write.isEmpty();
            outcomes[i].errors.append(refusal.text());
            continue;
        }
        // The count ahead of each write marks where it ends: two arguments go as "2", first,
        // second.
        request.arguments << QString::number(write.size()) << write;
        // Trials are numbered by position in `sent`, not in `writes`: if write 1 of 0, 1, 2 is
        // refused, `sent` is {0, 2} and trial 1 answers write 2.
        sent.append(i);
    }
    if (sent.isEmpty())
        return outcomes;
    request.arguments << QStringLiteral("-trialread") << ETSettings::shared().apiArguments();
    request.triesWrite = true;
    // A batch takes longer than one trial: a few milliseconds a write.
    request.timeout = std::chrono::seconds(30) + std::chrono::milliseconds(20) * sent.size();
    const ExifToolResult result = pool_->execute(request);
    // Writes that were sent stay untried here, while those refused above keep their errors.
    if (!result.isFinished() || result.errorOutput.contains(QStringLiteral("takes only")))
        return outcomes;
    // "{trial INDEX STATUS}", then the trial's error output and output in base64.
    const QList<QByteArray> lines = result.output.split('\n');
    static const QRegularExpression head(QStringLiteral("^\\{trial (\\d+) (\\d+)\\}$"));
    // The bound requires a head and both lines after it, so a trial cut off at the end of the
    // output stays untried.
    for (qsizetype line = 0; line + 2 < lines.size(); ++line) {
        const QRegularExpressionMatch match = head.match(QString::fromLatin1(lines.at(line)));
        if (!match.hasMatch())
            continue;
        const qsizetype index = match.captured(1).toLongLong();
        if (index < 0 || index >= sent.size())
            continue;
        Outcome& outcome = outcomes[sent.at(index)];
        const QString errorOutput = QString::fromUtf8(QByteArray::fromBase64(lines.at(line + 1)));
        const QByteArray output = QByteArray::fromBase64(lines.at(line + 2));
        // With the loop's own step this moves three lines on, from a head at 0 to the next at 3.
        line += 2;
        outcome.tried = true;
        outcome.errors = linesOf(errorOutput, QStringLiteral("Error"), name);
        outcome.warnings = linesOf(errorOutput, QStringLiteral("Warning"), name);
        // Output is parsed for status 0 alone, and anything but exactly one record set leaves
        // `readBack` empty though the write counts as tried.
        if (match.captured(2) == u"0") {
            if (const auto sets = TagRecordParser::parse(output); sets && sets->size() == 1)
                outcome.readBack = sets->constFirst();
        }
    }
    return outcomes;
}

} // namespace ostrak
