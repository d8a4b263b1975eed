#include "app/UserGuideWindow.h"

#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QDesktopServices>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvelle {

UserGuideWindow* UserGuideWindow::showShared()
{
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
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    resize(720, 640);
}

} // namespace corvelle
