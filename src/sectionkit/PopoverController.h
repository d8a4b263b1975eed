#pragma once

#include "widgets/views/ViewController.h"

#include <QPointer>

#include <functional>

class QFrame;

namespace corvelle {

// A controller whose view is shown in a popover: a Qt::Popup frame next to another widget (a
// toolbar button, say), which closes when the user clicks elsewhere. At most one popover is
// open: showing one closes any other.
class PopoverController : public ViewController {
    Q_OBJECT

public:
    enum class Edge { top, bottom, left, right };

    explicit PopoverController(QWidget* parent = nullptr);
    ~PopoverController() override;

    // The frame holding the view, made on first request.
    QFrame* popover();
    bool isShown() const;
    // The widget the popover is shown next to; null while closed.
    QWidget* anchor() const;

    // Shows the popover at that edge of `view`, or moves it there when it is open.
    void show(QWidget* view, Edge edge);
    void close();
    // Closes the popover when open, else shows it.
    void toggle(QWidget* view, Edge edge);
    // Runs once the popover has closed (on the next turn of the event loop); nothing here.
    virtual void popoverDidClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QPointer<QFrame> popover_;
    QPointer<QWidget> anchor_;
    Edge edge_ = Edge::bottom;

    static QPointer<PopoverController> shownPopover_;
};

} // namespace corvelle
