/*
 * Converts a table of text cells to comma-separated bytes and back, and packs a list of strings
 * into one cell and back. The two jobs are separate layers: toBytes() and parse() handle the
 * quotes around cells, while listCell() and listItems() handle quotes that are part of a cell's
 * own text. A list in the quoted form therefore has its quotes doubled again when the table is
 * written. Parsing is a single pass over the decoded text that gives up at the first error, with
 * no partial table.
 */
#include "engine/halvex/kit/CSVTable.h"

#include <QStringDecoder>

#include <algorithm>

namespace halvex {

QString CSVTable::quoted(const QString& cell)
{
    // The emptiness test must come before front() and back(), which need at least one character.
    // An empty cell is written bare.
    const bool needsQuotes = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"'))
                             || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))
                             || (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
    if (!needsQuotes)
        return cell;
    QString text = cell;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QByteArray CSVTable::toBytes() const
{
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString& cell : row)
            cells.append(quoted(cell));
        // A row without cells becomes a blank line, which parse() reads back as a row holding one
        // empty cell.
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

std::optional<CSVTable> CSVTable::parse(const QByteArray& bytes, ParseError* error)
{
    auto fail = [&](int line, const QString& reason) -> std::optional<CSVTable> {
        if (error)
            *error = {line, reason};
        return std::nullopt;
    };
    // Stateless makes a multi-byte sequence cut off at the end of the bytes an error instead of
    // keeping it for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return fail(0, QStringLiteral("not UTF-8 text"));
    // A mark left here would count as the first character of the first cell, and a quote opening
    // that cell would then be refused.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    CSVTable table;
    QStringList row;
    QString cell;
    bool inQuotes = false;
    // Stays set from the opening quote until the cell ends, so that text after the closing quote
    // is noticed and a quoted empty cell differs from no cell.
    bool wasQuoted = false;
    int line = 1;
    int cellLine = 1;
    auto endCell = [&] {
        row.append(cell);
        cell.clear();
        wasQuoted = false;
        cellLine = line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one and does not close the cell: "a""b" reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // Counting only the line feed makes a CRLF inside quotes one line; both characters
                // stay in the cell.
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            endCell();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF is taken as one row end, and a lone carriage return ends a row too.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            // Must precede endCell(), which records the line where the next cell starts.
            ++line;
            endCell();
            table.rows.append(row);
            row.clear();
        } else if (c == QLatin1Char('"')) {
            if (!cell.isEmpty() || wasQuoted)
                return fail(cellLine, QStringLiteral("a quote inside a cell that does not start with one"));
            inQuotes = true;
            wasQuoted = true;
        } else {
            if (wasQuoted)
                return fail(cellLine, QStringLiteral("text after the closing quote of a cell"));
            cell += c;
        }
    }
    if (inQuotes)
        return fail(cellLine, QStringLiteral("a quoted cell that is never closed"));
    // Keeps a last row that has no line break: "a," gives the cells "a" and "". After a closing
    // line break all three tests fail, so no extra row appears.
    if (!cell.isEmpty() || !row.isEmpty() || wasQuoted) {
        endCell();
        table.rows.append(row);
    }
    return table;
}

namespace {

const QString listItemSeparator = QStringLiteral(", ");

// The items of a cell in the quoted form, or none when it is not wholly in that form.
std::optional<QStringList> quotedListItems(const QString& cell)
{
    QStringList items;
    qsizetype at = 0;
    while (true) {
        // Also reached after a separator, so a cell ending in ", " is not in the quoted form.
        if (at >= cell.size() || cell.at(at) != u'"')
            return std::nullopt;
        QString item;
        ++at;
        while (true) {
            if (at >= cell.size())
                return std::nullopt;
            if (cell.at(at) == u'"') {
                if (at + 1 < cell.size() && cell.at(at + 1) == u'"') {
                    item += u'"';
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            item += cell.at(at++);
        }
        items.append(item);
        if (at == cell.size())
            return items;
        if (!QStringView(cell).mid(at).startsWith(listItemSeparator))
            return std::nullopt;
        at += listItemSeparator.size();
    }
}

} // namespace

// An opening quote matters because listItems() would try the quoted form on it. A comma with no
// space after it splits nothing and needs no quotes.
bool CSVTable::needsQuotedItems(const QStringList& items)
{
    return std::any_of(items.begin(), items.end(), [](const QString& item) {
        return item.contains(listItemSeparator) || item.startsWith(u'"');
    });
}

QString CSVTable::listCell(const QStringList& items, bool quoted)
{
    if (!quoted)
        return items.join(listItemSeparator);
    QStringList quotedItems;
    // Each item is a copy because replace() edits it in place. An empty list gives an empty cell
    // in both forms, which listItems() reads back as one empty item.
    for (QString item : items)
        quotedItems.append(u'"' + item.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"');
    return quotedItems.join(listItemSeparator);
}

QStringList CSVTable::listItems(const QString& cell)
{
    // A cell that merely begins with a quote falls through to the plain split: "a" b, c gives the
    // items "a" b and c.
    if (cell.startsWith(u'"')) {
        if (const auto items = quotedListItems(cell))
            return *items;
    }
    return cell.split(listItemSeparator);
}

} // namespace halvex
