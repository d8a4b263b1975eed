#include "sectionkit/SplitViewTracker.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QSplitter>

namespace corvelle {

SplitViewTracker::SplitViewTracker(QSplitter* splitView, QObject* parent)
    : QObject(parent)
    , splitView_(splitView)
{
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(settleDelay);
    connect(&settleTimer_, &QTimer::timeout, this, &SplitViewTracker::settleCheck);
    if (!splitView)
        return;
    // Only a divider moved by the user emits splitterMoved.
    connect(splitView, &QSplitter::splitterMoved, this, [this] {
        splitViewWillResizeSubviews();
        splitViewDidResizeSubviews();
    });
    splitView->installEventFilter(this);
    watchHandles();
}

SplitViewTracker::~SplitViewTracker() = default;

void SplitViewTracker::watchHandles()
{
    // Handle 0 is never shown; filtering it does no harm.
    for (int index = 0; index < splitView_->count(); ++index)
        splitView_->handle(index)->installEventFilter(this);
}

bool SplitViewTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == splitView_) {
        // Panes added later bring handles of their own.
        if (event->type() == QEvent::ChildAdded && qobject_cast<QSplitterHandle*>(static_cast<QChildEvent*>(event)->child()))
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        return false;
    }
    if (qobject_cast<QSplitterHandle*>(watched)) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            dividerHeld_ = true;
        else if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            dividerHeld_ = false;
    }
    return false;
}

void SplitViewTracker::splitViewWillResizeSubviews()
{
    if (isResizingSplitView_)
        return;
    isResizingSplitView_ = true;
    Q_EMIT willStartResizing();
}

void SplitViewTracker::splitViewDidResizeSubviews()
{
    if (isResizingSplitView_)
        settleTimer_.start(); // a later step restarts the wait
}

void SplitViewTracker::settleCheck()
{
    if (!splitView_)
        return;
    if (dividerHeld_) {
        settleTimer_.start(); // a pause in the drag is no end
        return;
    }
    isResizingSplitView_ = false;
    Q_EMIT didEndResizing();
}

} // namespace corvelle
