#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace brisa {

// Keeps windows within the screen they open on. A window's first size comes from its form or
// its layout, in pixels of the scale it was designed at: at a larger scale factor, or on a
// smaller screen, it would reach past the screen's edges, its toolbar and its buttons out of
// reach.
class ScreenFit : public QObject {
    Q_OBJECT

public:
    // Brings the window, frame included, within the free area of the screen it stands on,
    // smaller where it has to be; its least size gives way to a screen smaller than it. A window
    // not framed yet keeps room for the title bar the window manager will add.
    static void fitToScreen(QWidget* window);

    // From now on every window of the application (main windows, dialogs, sheets, alerts) is
    // fitted as it is first shown, and again once the window manager has placed and framed it;
    // menus, tooltips and pop-ups are left alone. Installing again changes nothing.
    static void watchWindows();

    // The free area of the screen `window` opens on.
    static QRect availableArea(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace brisa
