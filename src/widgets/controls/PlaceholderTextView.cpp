/*
 * A QPlainTextEdit whose placeholder is set through an optional, nothing being the same as an
 * empty string.
 */
#include "widgets/controls/PlaceholderTextView.h"

namespace corvelle {

PlaceholderTextView::PlaceholderTextView(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void PlaceholderTextView::setPlaceholderString(const std::optional<QString>& placeholder)
{
    setPlaceholderText(placeholder.value_or(QString()));
}

} // namespace corvelle
