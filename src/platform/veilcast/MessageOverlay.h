#pragma once

#include "platform/veilcast/Overlay.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

class QLabel;

namespace veilcast {

// A short notice over a window: an optional symbol image above a line of text, shown for the
// display duration and then faded out. Showing it again while it is up replaces the notice
// and starts the display duration anew, so the latest notice is the one seen.
//
// A notice that reports a failure stands until the user acts in its window (presses a mouse
// button or a key there): a user who looked away still finds it. A timed notice shown meanwhile
// takes its place for its display duration, then the standing one comes back.
class MessageOverlay : public Overlay {
    Q_OBJECT

public:
    explicit MessageOverlay(QObject* parent = nullptr);

    QIcon image() const;
    // A null icon shows the text alone.
    void setImage(const QIcon& image);

    QString text() const;
    void setText(const QString& text);

    std::chrono::milliseconds displayDuration() const;
    void setDisplayDuration(std::chrono::milliseconds duration);

    // Shows the notice centred over `window` (nothing without a window).
    void show(QWidget* window);
    // Shows the notice over `window` until the user acts there.
    void showUntilUserActs(QWidget* window);
    // A notice waits for the user to act.
    bool isStanding() const { return standing_.has_value(); }

    static constexpr std::chrono::milliseconds defaultDisplayDuration{1500};
    static constexpr int imageSize = 48;

protected:
    void fillPanel(OverlayPanel& panel) override;
    void updateContent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Notice {
        QIcon image;
        QString text;
    };
    void displayTimeEnded();
    void endStanding();

    std::optional<Notice> standing_;
    QPointer<QWidget> standingWindow_;

    QIcon image_;
    QString text_;
    QTimer displayTimer_;
    QLabel* imageLabel_ = nullptr;
    QLabel* textLabel_ = nullptr;
};

} // namespace veilcast
