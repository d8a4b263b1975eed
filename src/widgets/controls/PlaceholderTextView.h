#pragma once

#include <QPlainTextEdit>

#include <optional>

namespace corvelle {

// A text view that shows a placeholder, in the placeholder colour, while its text is empty.
// It starts with no placeholder.
class PlaceholderTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlaceholderTextView(QWidget* parent = nullptr);

    // Setting nothing removes the placeholder.
    void setPlaceholderString(const std::optional<QString>& placeholder);
};

} // namespace corvelle
