#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

#include <QObject>
#include <QRect>

#include <optional>

class QWidget;

namespace corvelle {

// Keeps a window's size and place across launches under its own settings key: they are put
// back as the window is made, and stored each time it leaves the screen (closed, toggled off,
// or closed as the application ends). A stored place off every screen is brought back on one,
// and a window put back (or kept at its own size because the screen changed too much since)
// that is larger than the free area of the screen it opens on is cut to it. A window with nothing
// stored is fitted as every window is (brisa::ScreenFit).
class WindowGeometry : public QObject {
    Q_OBJECT

public:
    // True when a stored geometry was put back; the window keeps its own size and place
    // otherwise. `key` lives for the whole run, as every settings key does.
    static bool keep(QWidget* window, const Settings::StringKey& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowGeometry(QWidget* window, const Settings::StringKey& key);
    void store();

    QWidget* window_;
    const Settings::StringKey& key_;
    // Where the window was put as it was made, until it is first shown.
    std::optional<QRect> placed_;
};

} // namespace corvelle
