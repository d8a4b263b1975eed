#pragma once

// What the tests of Location > Geotag from Track Log... through the editor window share: a window
// over the files opened, all of them selected, and the panel driven as a user drives it.
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/UserDefaults.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/GeotagPanel.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace corvelle::test {

class GeotagWindowTestCase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<EditorWindowDriver> window_;

    void geotag(const QString& track, const GeotagInstantCase& testCase) { geotagThroughPanel(*window_, track, testCase); }

    void open(const QStringList& paths)
    {
        window_ = EditorWindowDriver::showNew();
        window_->addFiles(paths);
        window_->list().setSelection(brisa::IndexSet::range(0, int(paths.size())));
    }

private Q_SLOTS:
    void initTestCase()
    {
        brisa::UserDefaults::standard().set(Settings::editionFileModifyDateUpdate(), FileModifyDateUpdateUserChoice::updateManually);
    }

    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }
};

} // namespace corvelle::test
