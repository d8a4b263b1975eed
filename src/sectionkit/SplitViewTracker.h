#pragma once

#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QTimer>

#include <chrono>

namespace corvelle {

// Turns the many steps of a divider drag into two signals: willStartResizing when the user starts
// dragging a divider, didEndResizing once the resizing has settled (no step for 0.3 s and the
// button released). Views suspend costly work
// (a map, row measuring) between the two. Resizing the window never counts: only the user's
// divider moves do.
class SplitViewTracker : public QObject {
    Q_OBJECT

public:
    explicit SplitViewTracker(QSplitter* splitView, QObject* parent = nullptr);
    ~SplitViewTracker() override;

    bool isResizingSplitView() const { return isResizingSplitView_; }

    static constexpr std::chrono::milliseconds settleDelay{300};

Q_SIGNALS:
    void willStartResizing();
    void didEndResizing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void splitViewWillResizeSubviews();
    void splitViewDidResizeSubviews();
    void settleCheck();
    void watchHandles();

    QPointer<QSplitter> splitView_;
    bool isResizingSplitView_ = false;
    bool dividerHeld_ = false;
    QTimer settleTimer_;
};

} // namespace corvelle
