#include "widgets/WindowGeometry.h"

#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/ScreenFit.h"

#include <QEvent>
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
    brisa::ScreenFit::fitToScreen(window);
    keeper->placed_ = window->geometry();
    return restored;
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
                brisa::ScreenFit::fitToScreen(window_);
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
