#pragma once

#include "engine/halvex/tags/EditionTask.h"
#include "mediainfo/StoreInformationRow.h"

#include <QList>

namespace corvelle {

// Writes the found values (and the cover art, when one was chosen) into every editor, in row
// order, as one edition without a label. Each value is staged as any edit is: one its tag
// cannot hold (a catalog number that is no number, a date that is no date), or a tag ExifTool
// cannot write, is refused by the staging rule in each file and told over the window with the
// file, the tag, the value and why; the others are staged.
class DownloadInfoApplyTask : public halvex::EditionTask {
public:
    DownloadInfoApplyTask(const halvex::TagEditorList& editors, const QList<StoreInformationRow>& rows);
};

} // namespace corvelle
