#include "platform/brisa/ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QVariant>
#include <QWidget>

namespace brisa {

namespace {

// Set on a window once it was fitted at its first showing.
const char* const fittedProperty = "brisaScreenFitted";
// Set while a window fitted at its first showing waits for the frame the window manager adds.
const char* const awaitingFrameProperty = "brisaScreenFitAwaitingFrame";

QScreen* screenOf(const QWidget* window)
{
    QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen;
}

bool isFittedWindow(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        // Menus, pop-ups and tooltips place themselves; the desktop is no window.
        return false;
    }
}

} // namespace

QRect ScreenFit::availableArea(const QWidget* window)
{
    if (!window)
        return {};
    const QScreen* screen = screenOf(window);
    return screen ? screen->availableGeometry() : QRect();
}

void ScreenFit::fitToScreen(QWidget* window)
{
    if (!window || window->isMaximized() || window->isFullScreen())
        return;
    const QRect inner = window->geometry();
    const QRect frame = window->frameGeometry();
    const QRect available = availableArea(window);
    if (available.isEmpty())
        return;
    QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                     frame.bottom() - inner.bottom());
    if (frame == inner && !window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        // Not framed yet: room is kept for the title bar the window manager will add above it.
        QStyleOptionTitleBar option;
        option.initFrom(window);
        margins.setTop(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window));
    }
    const QSize room = available.size().shrunkBy(margins);
    if (room.isEmpty())
        return;
    const QSize size = inner.size().boundedTo(room);
    // The window's least size gives way to a screen smaller than it.
    window->setMinimumSize(window->minimumSize().boundedTo(size));
    if (size != inner.size())
        window->resize(size);
    // A window not framed yet stands where its frame will.
    QRect placed(frame.topLeft(), size.grownBy(margins));
    if (placed.right() > available.right())
        placed.moveRight(available.right());
    if (placed.bottom() > available.bottom())
        placed.moveBottom(available.bottom());
    if (placed.left() < available.left())
        placed.moveLeft(available.left());
    if (placed.top() < available.top())
        placed.moveTop(available.top());
    if (placed.topLeft() != frame.topLeft())
        window->move(placed.topLeft());
}

void ScreenFit::watchWindows()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->findChild<ScreenFit*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new ScreenFit(application));
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    // Shown, sized by its layout, not yet on the screen.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (isFittedWindow(widget) && !widget->property(fittedProperty).toBool()) {
            widget->setProperty(fittedProperty, true);
            widget->setProperty(awaitingFrameProperty, true);
            fitToScreen(widget);
        }
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->isWidgetType()) {
        // Placed and framed by the window manager, which may put the frame's bottom past the
        // screen's: fitted once more, with the frame it really has.
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->property(awaitingFrameProperty).toBool()
            && widget->frameGeometry() != widget->geometry()) {
            widget->setProperty(awaitingFrameProperty, QVariant());
            fitToScreen(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brisa
