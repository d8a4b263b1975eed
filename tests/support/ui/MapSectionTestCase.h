#pragma once

#include "support/ui/EditorWindowDriver.h"
#include "support/ui/TileServerStandIn.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace brisa {
class UserDefaults;
}

namespace corvelle {
class EditorMapViewController;
}

namespace corvelle::test {

// What the tests of the map section share: a window on three copies of the fixtures showing
// the map, its tiles served by a stand-in, the map settings as a first start has them.
class MapSectionTestCase : public QObject {
    Q_OBJECT

protected:
    static constexpr int taskTimeout = 60000;

    static QString exifTool(const QStringList& arguments);
    static brisa::UserDefaults& defaults();

    EditorMapViewController* section() const;
    QString copy(const QString& fixture, const QString& name) const;
    // Rows: the photo (Zürich), a photo without position, the movie (Paris).
    void openThree();
    // The map's pins: row, * when selected, then the title.
    QStringList pins() const;

    QTemporaryDir folder_;
    std::unique_ptr<TileServerStandIn> server_;
    std::unique_ptr<EditorWindowDriver> window_;

private Q_SLOTS:
    // Before each test: the settings reset, the window shown on the three files, the map section chosen.
    void init();
    // After each test: the window and the tile server gone.
    void cleanup();
};

} // namespace corvelle::test
