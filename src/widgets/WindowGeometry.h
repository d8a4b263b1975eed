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
// and a stored size larger than the free area of the screen the window opens on is cut to it.
class WindowGeometry : public QObject {
    Q_OBJECT

public:
    // True when a stored geometry was put back; the window keeps its own size and place
    // otherwise. `key` lives for the whole run, as every settings key does.
    static bool keep(QWidget* window, const Settings::StringKey& key);
    // Brings the window, frame included, within the free area of the screen it stands on,
    // smaller where it has to be.
    static void fitToScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowGeometry(QWidget* window, const Settings::StringKey& key);
    void store();

    QWidget* window_;
    const Settings::StringKey& key_;
    // The geometry put back, until the window is first shown.
    std::optional<QRect> restored_;
};

} // namespace corvelle
