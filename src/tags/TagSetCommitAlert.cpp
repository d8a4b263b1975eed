/*
 * Commits a tag-set domain and turns a library error into a sheet on the window and a false
 * result. Other exceptions pass through to the caller.
 */
#include "tags/TagSetCommitAlert.h"

#include "engine/halvex/kit/LibraryError.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorAlert.h"
#include "widgets/LibraryErrorText.h"
#include "widgets/TextLocalizer.h"

#include <QMessageBox>

namespace corvelle {

bool TagSetCommitAlert::commit(halvex::TagSetManager& manager, halvex::TagSetManager::Domain domain, QWidget* window)
{
    try {
        manager.commit(domain);
        return true;
    } catch (const halvex::LibraryError& error) {
        showFailure(QStringLiteral("TagSetCommitDidFail"), libraryErrorText(error), window);
    }
    return false;
}

void TagSetCommitAlert::showFailure(const QString& stem, const QString& reason, QWidget* window)
{
    // Without a window nothing is shown, so a caller of commit learns of the failure from its
    // result alone.
    if (!window)
        return;
    QMessageBox* alert = EditorAlert::make(stem, {stem + QStringLiteral("OKButton")});
    alert->setObjectName(stem);
    // The stem prefixes each text key, as in "TagSetCommitDidFailInformativeText".
    alert->setInformativeText(localizedString(stem + QStringLiteral("InformativeText"), {reason}));
    brisa::SheetPresenter::safeBeginSheetModal(alert, window->window(), {});
}

} // namespace corvelle
