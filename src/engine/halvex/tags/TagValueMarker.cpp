#include "engine/halvex/tags/TagValueMarker.h"

#include <QMutex>

namespace halvex {

std::optional<TagValueMarker> tagValueMarker(const std::optional<QString>& value)
{
    if (value == TagValueRestore)
        return TagValueMarker::restore;
    if (value == TagValueClear)
        return TagValueMarker::clear;
    return std::nullopt;
}

namespace {

bool isNoncharacter(char32_t codePoint)
{
    return (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE;
}

} // namespace

QString withoutNoncharacters(const QString& text)
{
    // A text without one is handed on as it is, its characters shared: a picture set on many
    // files is then held once, not once a file.
    const auto clean = [&text] {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text.at(i).unicode();
            // A noncharacter beyond the first plane ends in the low surrogate DFFE or DFFF.
            if ((unit >= 0xFDD0 && unit <= 0xFDEF) || unit >= 0xFFFE || unit == 0xDFFE || unit == 0xDFFF)
                return false;
        }
        return true;
    };
    // A long text (a picture) set on many files is looked through for the first.
    constexpr qsizetype remembered = 65536;
    static QMutex mutex;
    // Held, so that its characters cannot be freed and others take their place.
    static QString lastClean;
    if (text.size() >= remembered) {
        QMutexLocker locker(&mutex);
        if (text.constData() == lastClean.constData() && text.size() == lastClean.size())
            return text;
    }
    if (clean()) {
        if (text.size() >= remembered) {
            QMutexLocker locker(&mutex);
            lastClean = text;
        }
        return text;
    }
    // Walks the UTF-16 units so that anything else, a lone surrogate included, stays as it is.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const QChar low = text.at(i + 1);
            if (!isNoncharacter(QChar::surrogateToUcs4(unit, low)))
                result.append(unit).append(low);
            ++i;
        } else if (!isNoncharacter(unit.unicode())) {
            result.append(unit);
        }
    }
    return result;
}

} // namespace halvex
