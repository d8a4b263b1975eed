/*
 * Turns names into ICU sort keys, so that sorting needs only byte comparisons. One collator,
 * opened by the constructor and closed by the destructor, serves every sortKey() call; without it,
 * keys are case-folded text.
 */
#include "filemodel/FileNameOrder.h"

#include <unicode/ucol.h>

namespace corvelle {

FileNameOrder::FileNameOrder() : FileNameOrder(QLocale()) {}

FileNameOrder::FileNameOrder(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // An empty name selects ICU's root rules. constData() then still points to an empty string: a
    // null pointer would select the default locale instead.
    const QByteArray name = locale.language() == QLocale::C ? QByteArray() : locale.name().toUtf8();
    collator_ = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        if (collator_)
            ucol_close(collator_);
        collator_ = nullptr;
        return;
    }
    // Primary strength: letters alone count, not their case, accents or width.
    ucol_setStrength(collator_, UCOL_PRIMARY);
    // Digits compare by value: "file2" sorts before "file10".
    ucol_setAttribute(collator_, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
}

FileNameOrder::~FileNameOrder()
{
    if (collator_)
        ucol_close(collator_);
}

QByteArray FileNameOrder::sortKey(const QString& name) const
{
    // In this fallback digits compare one by one, so "file10" sorts before "file2".
    if (!collator_)
        return name.toCaseFolded().toUtf8();
    const auto* text = reinterpret_cast<const UChar*>(name.utf16());
    const int32_t length = int32_t(name.size());
    QByteArray key(64, Qt::Uninitialized);
    int32_t needed = ucol_getSortKey(collator_, text, length, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    // ICU returns the full size needed, terminating zero included, even when the buffer is too
    // small. A key needing 90 bytes is made again in a buffer of 90 and ends up 89 long.
    if (needed > key.size()) {
        key.resize(needed);
        needed = ucol_getSortKey(collator_, text, length, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    }
    // The key ends with its terminating zero, which takes no part in comparing.
    key.resize(std::max(0, needed - 1));
    return key;
}

} // namespace corvelle
