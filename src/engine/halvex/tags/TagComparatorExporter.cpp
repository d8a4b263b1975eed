/*
 * Turns a comparison table into one of three text formats. Each export first flattens the table
 * through linesOf, then escapes the cells for its format, builds the whole output in memory and
 * hands it to LibraryFile::writeFile in one call. The header is the first line in all three, while
 * group headings are bracketed, set in bold or skipped. The exports only read the shared table, so
 * they can be called in any order.
 */
#include "engine/halvex/tags/TagComparatorExporter.h"

#include "engine/halvex/kit/CSVTable.h"
#include "engine/halvex/kit/LibraryFile.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace halvex {

namespace {

// The cells of the header and of each row, headings apart.
struct Line {
    bool isHeading = false;
    QStringList cells;
    // The items of each list value, by cell; none for the others.
    QList<std::optional<QStringList>> items;
};

QList<Line> linesOf(const TagComparatorTable& table)
{
    QList<Line> lines;
    Line header;
    for (int column = 0; column < table.numberOfColumns(); ++column)
        header.cells << table.columnTitle(column);
    // The header's items stay empty, as do a heading's, so items can be shorter than cells and
    // must be read with value(i), which gives none past the end.
    lines << header;
    for (const TagComparatorRow& row : table.rows()) {
        if (row.isHeading()) {
            lines << Line{true, {row.heading()}};
            continue;
        }
        // The tag's name takes cell 0 with a none beside it, so that cells and items keep the same
        // index: the first file's value is at 1 in both.
        Line line{false, {row.entry().tagName().rawValue()}, {std::nullopt}};
        for (const auto& value : row.entry().values()) {
            // A file without the tag still adds an empty cell; skipping it would move the later
            // values under the wrong file.
            line.cells << (value ? value->text() : QString());
            line.items << (value && value->isList() ? std::optional<QStringList>(value->items()) : std::nullopt);
        }
        lines << line;
    }
    return lines;
}

QString plainText(QString text)
{
    // Left in, a tab would start a new column and a break a new line. Each character becomes its
    // own space, so "\r\n" gives two.
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
    return text.replace(breaks, QStringLiteral(" "));
}

QString csvField(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d*\\.?\\d+([eE][+-]?\\d+)?$"));
    QString field = text;
    // Decided before any quoting, since a quoted field starts with a quote mark and would hide its
    // first character. "-5" and "+1.5e3" match the number pattern and stay as they are; "-1+2"
    // does not and becomes "'-1+2".
    const bool formula = !field.isEmpty()
                      && (field.startsWith(u'=') || field.startsWith(u'@') || field.startsWith(u'\t')
                          || field.startsWith(u'\r')
                          || ((field.startsWith(u'+') || field.startsWith(u'-')) && !number.match(field).hasMatch()));
    if (formula)
        field.prepend(u'\'');
    // The inner quotes are doubled before the outer ones are added, or the outer ones would be
    // doubled too: 5" disc becomes "5"" disc".
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r'))
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return field;
}

QByteArray rtfText(const QString& text)
{
    QByteArray rtf;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            rtf += '\\';
            rtf += char(unit);
        } else if (unit == u'\n') {
            rtf += "\\line ";
        } else if (unit == u'\t') {
            rtf += "\\tab ";
        } else if (unit < 0x20) {
            // Other control characters are dropped, "\r" among them, so "\r\n" gives a single
            // \line.
            continue;
        } else if (unit < 0x80) {
            rtf += char(unit);
        } else {
            // RTF counts in signed 16-bit UTF-16 units; "?" stands in for readers without Unicode.
            rtf += "\\u" + QByteArray::number(qint16(unit)) + "?";
        }
    }
    return rtf;
}

} // namespace

TagComparatorExporter::TagComparatorExporter(std::shared_ptr<const TagComparatorTable> table)
    : table_(std::move(table))
{
}

void TagComparatorExporter::exportAsTXT(const QString& path) const
{
    QString text;
    for (const Line& line : linesOf(*table_)) {
        if (line.isHeading) {
            text += u'[' + plainText(line.cells.first()) + QStringLiteral("]\n");
            continue;
        }
        QStringList cells;
        for (const QString& cell : line.cells)
            cells << plainText(cell);
        text += cells.join(u'\t') + u'\n';
    }
    LibraryFile::writeFile(path, text.toUtf8());
}

void TagComparatorExporter::exportAsRTF(const QString& path) const
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\f0\\fs22\n";
    const QList<Line> lines = linesOf(*table_);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines.at(i);
        QByteArrayList cells;
        for (const QString& cell : line.cells)
            cells << rtfText(cell);
        // The header is not marked as a heading, so it is known by its index.
        const bool bold = i == 0 || line.isHeading;
        rtf += (bold ? "{\\b " : "{") + cells.join("\\tab ") + "}\\par\n";
    }
    rtf += "}\n";
    LibraryFile::writeFile(path, rtf);
}

void TagComparatorExporter::exportAsCSV(const QString& path) const
{
    QString text;
    for (const Line& line : linesOf(*table_)) {
        if (line.isHeading)
            continue;
        // A tag's lists as the tables of values write them: items quoted in every cell of the
        // line when one of them needs it.
        const bool quoted = std::any_of(line.items.begin(), line.items.end(), [](const std::optional<QStringList>& items) {
            return items && CSVTable::needsQuotedItems(*items);
        });
        QStringList fields;
        for (qsizetype i = 0; i < line.cells.size(); ++i) {
            const std::optional<QStringList> items = line.items.value(i);
            // A list is joined into one text first and then escaped as a whole, so that it stays
            // one field.
            fields << csvField(items ? CSVTable::listCell(*items, quoted) : line.cells.at(i));
        }
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    LibraryFile::writeFile(path, text.toUtf8());
}

} // namespace halvex
