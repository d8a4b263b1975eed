/*
 * Builds a warning box from a stem and button keys, and finds its confirming button again by the
 * role that make() gave it.
 */
#include "sectionkit/EditorAlert.h"

#include "widgets/TextLocalizer.h"

#include <QMessageBox>

namespace corvelle {

QMessageBox* EditorAlert::make(const QString& stem, const QStringList& buttonKeys)
{
    // Made without a parent, so the box is the caller's to delete.
    auto* alert = new QMessageBox;
    alert->setIcon(QMessageBox::Warning);
    alert->setText(localizedString(stem + QStringLiteral("MessageText")));
    alert->setInformativeText(localizedString(stem + QStringLiteral("InformativeText")));
    // The key's text is compared, not its position: a repeat of the first key would also get the
    // accepting role.
    for (const QString& key : buttonKeys)
        alert->addButton(localizedString(key), key == buttonKeys.first() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    return alert;
}

QAbstractButton* EditorAlert::firstButton(const QMessageBox* alert)
{
    // The layout orders the buttons by role, not by the order they were added in.
    for (QAbstractButton* button : alert->buttons()) {
        if (alert->buttonRole(button) == QMessageBox::AcceptRole)
            return button;
    }
    return nullptr;
}

} // namespace corvelle
