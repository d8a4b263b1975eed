/*
 * Turns what ExifTool printed into something the caller can use: error lines into one message,
 * summary lines into counts. It also builds the results of requests that failed without a usable
 * answer.
 */
#include "engine/ostrak/ExifToolResult.h"

#include <QRegularExpression>
#include <QStringList>

namespace ostrak {

QString ExifToolResult::errorText() const
{
    // A failure set by this program takes precedence over ExifTool's own lines, from which
    // warnings and other text are left out.
    if (!error.isEmpty())
        return error.text();
    QStringList lines;
    for (const QString& line : errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // ExifTool's "Error: " says nothing the caller does not know.
        if (line.startsWith(QLatin1String("Error: ")))
            lines.append(line.mid(7).trimmed());
        else if (line.startsWith(QLatin1String("Error")))
            lines.append(line.trimmed());
    }
    return lines.join(QLatin1Char('\n'));
}

void ExifToolResult::parseSummary()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(\\d+) (image files updated|image files unchanged|image files created|"
        "files weren't updated due to errors|files weren't created due to errors)\\s*$"),
        QRegularExpression::MultilineOption);

    // The summary closes the output, so its tail is enough (the output may be a large binary).
    constexpr qsizetype summaryTail = 4096;
    // Starting from zero keeps a second call from adding to the first one's counts.
    updated = unchanged = failed = created = 0;
    for (const QString& text : {QString::fromUtf8(output.right(summaryTail)), errorOutput}) {
        auto matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            // "2 image files updated" and "1 files weren't updated due to errors" give updated = 2
            // and failed = 1; both kinds of error line add to failed.
            const int count = match.captured(1).toInt();
            const QStringView what = match.capturedView(2);
            if (what == QLatin1String("image files updated"))
                updated += count;
            else if (what == QLatin1String("image files unchanged"))
                unchanged += count;
            else if (what == QLatin1String("image files created"))
                created += count;
            else
                failed += count;
        }
    }
}

ExifToolResult ExifToolResult::failure(State state, ExifToolMessage error)
{
    // Output stays empty here; ExifToolProcess::execute() adds what was read before the failure.
    ExifToolResult result;
    result.state = state;
    result.error = std::move(error);
    return result;
}

} // namespace ostrak
