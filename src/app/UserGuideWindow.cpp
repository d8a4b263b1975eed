/*
 * Shows the guide from the program's resources in a text browser that fills a top-level window.
 * showShared() makes the window at the first request and brings the same one to the front for as
 * long as it stays open.
 */
#include "app/UserGuideWindow.h"

#include "app/settings/ShellSettings.h"
#include "platform/brisa/ui/WindowControl.h"
#include "widgets/TextLocalizer.h"
#include "widgets/WindowGeometry.h"

#include <QDesktopServices>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvelle {

UserGuideWindow* UserGuideWindow::showShared()
{
    // The window deletes itself on closing. QPointer then becomes null, so the next request makes
    // a new window.
    static QPointer<UserGuideWindow> shared;
    if (!shared) {
        shared = new UserGuideWindow;
        shared->setAttribute(Qt::WA_DeleteOnClose);
    }
    shared->show();
    shared->raise();
    shared->activateWindow();
    return shared;
}

UserGuideWindow::UserGuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("UserGuideWindow"));
    setWindowTitle(localizedString(QStringLiteral("UserGuideWindowTitle")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Links out of the guide go to the desktop; the guide's own anchors stay here.
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl(QStringLiteral("qrc:/help/guide.html")));
    brisa::WindowControl::addCloseShortcuts(this, true);
    resize(720, 640);
    WindowGeometry::keep(this, Settings::userGuideWindowGeometry());
}

} // namespace corvelle
