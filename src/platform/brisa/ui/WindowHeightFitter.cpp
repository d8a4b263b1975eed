#include "platform/brisa/ui/WindowHeightFitter.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace brisa {

void WindowHeightFitter::install(QWidget* window)
{
    if (!window || window->findChild<WindowHeightFitter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new WindowHeightFitter(window);
}

int WindowHeightFitter::neededHeight(const QWidget* window)
{
    const QLayout* layout = window ? window->layout() : nullptr;
    if (!layout || !layout->hasHeightForWidth())
        return 0;
    return std::min(layout->totalHeightForWidth(window->width()), window->maximumHeight());
}

WindowHeightFitter::WindowHeightFitter(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window->installEventFilter(this);
}

bool WindowHeightFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::LayoutRequest:
            // The window's own layout runs first, so that the sizes it reports are the new ones.
            if (QLayout* layout = window_->layout(); layout && window_->isVisible())
                layout->activate();
            fit();
            break;
        case QEvent::Resize:
        case QEvent::Show:
            fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowHeightFitter::fit()
{
    if (fitting_ || !window_ || !window_->isVisible() || window_->minimumHeight() == window_->maximumHeight())
        return;
    const int needed = neededHeight(window_);
    if (needed <= 0)
        return;
    fitting_ = true;
    // A window the user made taller than its content keeps its height.
    const bool contentHigh = window_->height() == fittedHeight_;
    window_->setMinimumHeight(needed);
    if (window_->height() < needed || (contentHigh && window_->height() != needed))
        window_->resize(window_->width(), needed);
    fittedHeight_ = needed;
    fitting_ = false;
}

} // namespace brisa
