#include "widgets/WindowGeometry.h"

#include "platform/brisa/core/UserDefaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

namespace corvelle {

WindowGeometry::WindowGeometry(QWidget* window, const Settings::StringKey& key)
    : QObject(window), window_(window), key_(key)
{
    window->installEventFilter(this);
}

bool WindowGeometry::keep(QWidget* window, const Settings::StringKey& key)
{
    if (!window)
        return false;
    auto* keeper = new WindowGeometry(window, key);
    const QByteArray stored = QByteArray::fromBase64(brisa::UserDefaults::standard().value(key).toLatin1());
    if (stored.isEmpty())
        return false;
    // Qt puts nothing back when the screen's width changed much (another scale factor, another
    // screen): the window keeps its own size, which may be too large for this screen as well.
    const bool restored = window->restoreGeometry(stored);
    // Stored on a larger screen, or at a smaller scale: the window is brought within this one,
    // now and again once it is shown with its frame.
    fitToScreen(window);
    keeper->placed_ = window->geometry();
    return restored;
}

void WindowGeometry::fitToScreen(QWidget* window)
{
    if (!window || window->isMaximized() || window->isFullScreen())
        return;
    const QRect inner = window->geometry();
    const QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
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

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        // A minimised window is still open: only a hide of our own ends its stay on the screen.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            store();
        else if (event->type() == QEvent::Show && placed_) {
            // Unless the program placed the window itself meanwhile.
            if (window_->geometry() == *placed_)
                fitToScreen(window_);
            placed_.reset();
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowGeometry::store()
{
    const QString geometry = QString::fromLatin1(window_->saveGeometry().toBase64());
    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    // Every write is announced to the whole program: none when nothing moved.
    if (defaults.value(key_) != geometry)
        defaults.set(key_, geometry);
}

} // namespace corvelle
