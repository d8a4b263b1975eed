/*
 * Sets the process-wide name, maker, version, desktop entry and window icon from constants in one
 * call.
 */
#include "app/ApplicationIdentity.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>

namespace corvelle {

const QString ApplicationIdentity::desktopFileName = QStringLiteral("org.corvelle.Corvelle");
const QString ApplicationIdentity::iconResource = QStringLiteral(":/desktop/corvelle.svg");

void ApplicationIdentity::apply()
{
    QCoreApplication::setApplicationName(QStringLiteral("Corvelle"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvelle"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVELLE_VERSION));
    QGuiApplication::setDesktopFileName(desktopFileName);
    // The cast gives null before an application object exists and also under a plain
    // QCoreApplication; the icon is then left unset.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("corvelle"), QIcon(iconResource)));
}

} // namespace corvelle
