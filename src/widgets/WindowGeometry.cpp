#include "widgets/WindowGeometry.h"

#include "platform/brisa/core/UserDefaults.h"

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
    new WindowGeometry(window, key);
    const QByteArray stored = QByteArray::fromBase64(brisa::UserDefaults::standard().value(key).toLatin1());
    return !stored.isEmpty() && window->restoreGeometry(stored);
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event)
{
    // A minimised window is still open: only a hide of our own ends its stay on the screen.
    if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous())
        store();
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
