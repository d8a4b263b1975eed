/*
 * Builds file dialogs as children of a window and hands the confirmed choice to a callback. A
 * caller makes a panel, adjusts it if needed, then passes it to present with the same window.
 */
#include "sectionkit/FileDialogSheet.h"

#include "platform/brisa/ui/SheetPresenter.h"
#include "widgets/TextLocalizer.h"

#include <QFileDialog>

namespace corvelle {

QFileDialog* FileDialogSheet::makePanel(QWidget* window, const QString& objectName, const QString& acceptKey)
{
    auto* panel = new QFileDialog(window);
    panel->setObjectName(objectName);
    panel->setLabelText(QFileDialog::Accept, localizedString(acceptKey));
    return panel;
}

QFileDialog* FileDialogSheet::makeFolderPanel(QWidget* window, const QString& objectName, const QString& acceptKey)
{
    QFileDialog* panel = makePanel(window, objectName, acceptKey);
    panel->setFileMode(QFileDialog::Directory);
    // Without this option the dialog would list files too, though none can be chosen in Directory
    // mode.
    panel->setOption(QFileDialog::ShowDirsOnly);
    return panel;
}

void FileDialogSheet::present(QWidget* window, QFileDialog* panel, std::function<void(const QUrl& url)> completion)
{
    // The completion is captured by value, so the handler does not depend on the parameter of a
    // call that may have returned. A URL that is not a local file is dropped without a call.
    brisa::SheetPresenter::presentForApply(window, panel, [completion](QFileDialog& applied) {
        const QList<QUrl> urls = applied.selectedUrls();
        if (!urls.isEmpty() && urls.front().isLocalFile())
            completion(urls.front());
    });
}

} // namespace corvelle
