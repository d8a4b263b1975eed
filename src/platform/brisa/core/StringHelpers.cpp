/*
 * Small text helpers for blank checks, shortening, path display and word search. The search
 * compares folded copies of both the text and the words, so its positions refer to the folded text
 * and are not handed out.
 */
#include "platform/brisa/core/StringHelpers.h"

#include <QDir>

namespace brisa {

namespace {

// The form in which searching ignores case, diacritics and width: full- and half-width forms
// replaced by their plain letters, canonically decomposed, without non-spacing marks, and
// case-folded. Each character folds on its own, so match order is kept.
QString searchFolded(const QString& text)
{
    QString widthFolded;
    widthFolded.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const QChar::Decomposition tag = QChar::decompositionTag(c);
        // Other compatibility forms, such as ligatures, stay as they are. Width goes first because
        // a half-width voiced sound mark turns into a combining mark, which the loop below then
        // drops.
        if (tag == QChar::Wide || tag == QChar::Narrow)
            widthFolded += QChar::decomposition(c);
        else
            widthFolded += QString::fromUcs4(&c, 1);
    }
    QString folded;
    folded.reserve(widthFolded.size());
    for (char32_t c : widthFolded.normalized(QString::NormalizationForm_D).toUcs4()) {
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            folded += QString::fromUcs4(&c, 1);
    }
    return folded.toCaseFolded();
}

} // namespace

std::optional<QString> nonBlank(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

QString reducedStringAtEnd(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    // A negative length counts as 0. With length 3, "ab" plus an emoji of two units would be cut
    // after the high surrogate at index 2, so 2 units are kept.
    int kept = qMax(0, length);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept);
}

QString abbreviateTildeInPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (home.isEmpty() || home == QStringLiteral("/"))
        return path;
    if (path == home)
        return QStringLiteral("~");
    // The slash keeps out folders that merely begin alike: with the home /home/me, /home/me/x
    // becomes ~/x while /home/media/x is unchanged.
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

bool containsAllWords(const QStringList& words, const QString& text)
{
    const QString folded = searchFolded(text);
    qsizetype start = 0;
    for (const QString& word : words) {
        if (word.isEmpty())
            continue;
        const QString needle = searchFolded(word);
        const qsizetype found = folded.indexOf(needle, start);
        if (found < 0)
            return false;
        // Moving past the match enforces order and forbids overlap: "ab" and "ba" are found in
        // "abba", but not in "aba", where the second search starts at index 2.
        start = found + needle.size();
    }
    return true;
}

} // namespace brisa
