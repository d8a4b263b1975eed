#pragma once

#include <QWidget>

class QTextBrowser;

namespace corvelle {

// The user guide in a window of the program's own, for a desktop where no browser takes it.
// One window serves every request; Escape and Ctrl+W close it.
class UserGuideWindow : public QWidget {
    Q_OBJECT

public:
    // The window, made on first use and shown in front.
    static UserGuideWindow* showShared();

    explicit UserGuideWindow(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace corvelle
