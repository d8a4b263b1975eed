#pragma once

#include <QString>

namespace corvelle {

// A localisation key kept as a value, for keys shared by several views.
struct LocalizerString {
    QString rawValue;

    // Keyword cells.
    static const LocalizerString& keywordStateYes();
    static const LocalizerString& keywordStateNo();
    // Media-information window.

    friend bool operator==(const LocalizerString&, const LocalizerString&) = default;
};

} // namespace corvelle
