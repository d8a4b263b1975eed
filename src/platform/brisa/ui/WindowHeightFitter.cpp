#include "platform/brisa/ui/WindowHeightFitter.h"

#include "platform/brisa/ui/ScreenFit.h"

#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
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
        case QEvent::Resize: {
            const auto* resize = static_cast<QResizeEvent*>(event);
            const int height = resize->size().height();
            if (const qsizetype asked = requestedHeights_.indexOf(height); asked >= 0)
                requestedHeights_.remove(0, asked + 1);
            else if (event->spontaneous() && height != resize->oldSize().height())
                contentSized_ = false;
            fit();
            break;
        }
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
    int needed = neededHeight(window_);
    if (needed <= 0)
        return;
    // Never taller than its screen: past that its content is squeezed, which beats buttons
    // out of reach below the screen's edge.
    if (const QRect screen = ScreenFit::availableArea(window_); !screen.isEmpty()) {
        const int frame = window_->frameGeometry().height() - window_->height();
        needed = std::min(needed, screen.height() - frame);
    }
    fitting_ = true;
    // A window sized by its content follows it; one given another height, by its own code
    // before it showed or by the user, only grows when its content needs more.
    if (!fitted_) {
        fitted_ = true;
        contentSized_ = !window_->testAttribute(Qt::WA_Resized);
    }
    if (window_->height() < needed || (contentSized_ && window_->height() != needed)) {
        requestedHeights_ << needed;
        if (requestedHeights_.size() > 16)
            requestedHeights_.removeFirst();
        window_->setMinimumHeight(std::min(needed, window_->minimumHeight()));
        window_->resize(window_->width(), needed);
    }
    window_->setMinimumHeight(needed);
    fitting_ = false;
}

} // namespace brisa
