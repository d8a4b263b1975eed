#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

namespace corvelle::test {

// Whether `part` of `text`, laid out on one line as the program draws a string, runs left to
// right: each of its characters stands to the right of the one before. A direction override
// that leaks out of a name into the text after it turns that text around.
inline bool runsLeftToRight(const QString& text, const QString& part)
{
    const qsizetype start = text.indexOf(part);
    if (start < 0 || part.size() < 3)
        return false;
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    // Inside the part only: at its edges a cursor position may stand on either side of a
    // change of direction.
    qreal previous = line.cursorToX(int(start + 1));
    for (qsizetype position = start + 2; position < start + part.size(); ++position) {
        const qreal x = line.cursorToX(int(position));
        if (x <= previous)
            return false;
        previous = x;
    }
    return true;
}

} // namespace corvelle::test
