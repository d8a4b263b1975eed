/*
 * Builds a message box from texts looked up under one stem and shows it without waiting for an
 * answer. A window that can host a sheet gets the box as its sheet; otherwise, or with a null
 * window, the box is application-modal and deletes itself on close.
 */
#include "widgets/LibraryAlert.h"

#include "platform/brisa/ui/SheetPresenter.h"
#include "widgets/TextLocalizer.h"

#include <QMessageBox>

namespace corvelle {

void LibraryAlert::show(QWidget* window, const QString& stem, const QVariantList& informativeArguments,
                        const QString& details)
{
    auto* alert = new QMessageBox;
    alert->setIcon(stem.endsWith(QLatin1String("DidFinish")) ? QMessageBox::Information : QMessageBox::Warning);
    alert->setObjectName(stem);
    alert->setText(localizedString(stem + QStringLiteral("MessageText")));
    alert->setInformativeText(localizedString(stem + QStringLiteral("InformativeText"), informativeArguments));
    if (!details.isEmpty())
        alert->setDetailedText(details);
    alert->addButton(localizedString(stem + QStringLiteral("OKButton")), QMessageBox::AcceptRole);
    if (window && brisa::SheetPresenter::canHostSheet(window)) {
        brisa::SheetPresenter::safeBeginSheetModal(alert, window, {});
        return;
    }
    // A window closing, or not shown, carries no sheet: the alert stands on its own.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::ApplicationModal);
    // Passing Qt::Dialog keeps the box a top-level window once it has a parent. setParent() also
    // hides a widget, so show() has to come after it.
    if (window)
        alert->setParent(window, Qt::Dialog);
    alert->show();
}

} // namespace corvelle
