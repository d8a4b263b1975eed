/*
 * Builds the preferences window on first use, puts one pane's view at a time into its scroll area
 * and sizes the window to it. Calls that need the panes first run the subclass's set-up; the first
 * need of the window then builds the toolbar and pane area and shows the remembered pane. Every
 * change of pane goes through showPanel(), which swaps the view, records the choice, checks the
 * toolbar entry and ends in fitToScreen(). selected_ and shownView_ must be cleared before the
 * panes they come from are destroyed.
 */
#include "platform/almira/PreferencePanelController.h"

#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/WindowControl.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace almira {

namespace {

constexpr int entryIconSize = 32;

QWidget* makeToolbarSpacer(QWidget* parent)
{
    auto* spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

// The size a view asks for: its hint within its own bounds.
QSize wantedSize(const QWidget* view)
{
    QSize wanted = view->sizeHint();
    if (!wanted.isValid())
        wanted = view->size();
    // The maximum is applied last, so it wins over both minimums: a hint of 300 with a minimum
    // hint of 400 and a maximum of 350 gives 350.
    return wanted.expandedTo(view->minimumSizeHint()).expandedTo(view->minimumSize()).boundedTo(view->maximumSize());
}

} // namespace

const QString PreferencePanelController::selectedPanelIdentifierKey =
        QStringLiteral("PreferencesSelectedPanelIdentifier");

PreferencePanelController::PreferencePanelController() = default;

PreferencePanelController::~PreferencePanelController() = default;

void PreferencePanelController::setupInitialPanels() {}

void PreferencePanelController::setUpOnce()
{
    if (setUp_)
        return;
    // Set before the call: an override that uses setPanels() or panels() comes back here and must
    // return at once, not recurse.
    setUp_ = true;
    setupInitialPanels();
}

QWidget* PreferencePanelController::window()
{
    setUpOnce();
    if (!window_)
        buildWindow();
    return window_.get();
}

void PreferencePanelController::showWindow()
{
    QWidget* shown = window();
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void PreferencePanelController::centerWindow()
{
    QWidget* centred = window();
    layout_->activate();
    const QScreen* screen = centred->screen();
    if (!screen)
        return;
    QRect frame = centred->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    centred->move(frame.topLeft());
    fitToScreen();
}

bool PreferencePanelController::showToolbarAsControl() const
{
    return showToolbarAsControl_;
}

void PreferencePanelController::setShowToolbarAsControl(bool asControl)
{
    if (showToolbarAsControl_ == asControl)
        return;
    showToolbarAsControl_ = asControl;
    if (window_)
        rebuildToolbar();
}

const PreferencePanelController::PanelList& PreferencePanelController::panels()
{
    setUpOnce();
    return panels_;
}

void PreferencePanelController::setPanels(PanelList panels)
{
    // Run first, so that a later first use cannot put the subclass's panes over these.
    setUpOnce();
    // Takes the view out and clears selected_ while the old panes still live; the assignment below
    // destroys them.
    showPanel(nullptr);
    panels_ = std::move(panels);
    if (window_) {
        rebuildToolbar();
        showInitialPanel();
    }
}

PreferencePanel* PreferencePanelController::selectedPanel() const
{
    return selected_;
}

void PreferencePanelController::selectPanel(const QString& identifier)
{
    window();
    if (PreferencePanel* panel = panelWithIdentifier(identifier))
        showPanel(panel);
}

void PreferencePanelController::buildWindow()
{
    window_ = std::make_unique<QWidget>(nullptr, Qt::Window);
    window_->setObjectName(QStringLiteral("PreferencesWindow"));
    brisa::WindowControl::addCloseShortcuts(window_.get(), true);

    layout_ = new QVBoxLayout(window_.get());
    // The window takes the size that the toolbar and the shown pane ask for.
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    toolbar_ = new QToolBar(window_.get());
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(entryIconSize, entryIconSize));
    layout_->addWidget(toolbar_);

    // The shown pane, scrolled when the screen has less room than it asks for.
    scroller_ = new QScrollArea(window_.get());
    scroller_->setObjectName(QStringLiteral("PreferencesPaneScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    layout_->addWidget(scroller_);
    window_->installEventFilter(this);

    // The toolbar comes before the pane: showPanel() checks its entries and fitToScreen()
    // subtracts its height.
    rebuildToolbar();
    showInitialPanel();
}

void PreferencePanelController::showInitialPanel()
{
    const QString remembered =
            brisa::UserDefaults::standard().object(selectedPanelIdentifierKey).toString();
    PreferencePanel* initial = panelWithIdentifier(remembered);
    if (!initial && !panels_.empty())
        initial = panels_.front().get();
    showPanel(initial);
}

void PreferencePanelController::rebuildToolbar()
{
    toolbar_->clear();
    // clear() only takes the actions off the toolbar; the group is their parent, so deleting it
    // deletes the old entries.
    delete entries_;
    entries_ = new QActionGroup(toolbar_);
    entries_->setExclusive(true);

    if (showToolbarAsControl_)
        toolbar_->addWidget(makeToolbarSpacer(toolbar_));
    for (const auto& panel : panels_) {
        auto* entry = new QAction(panel->image(), panel->title(), entries_);
        entry->setToolTip(panel->toolTip());
        entry->setData(panel->identifier());
        entry->setCheckable(true);
        entry->setChecked(panel.get() == selected_);
        const QString identifier = panel->identifier();
        // setChecked() does not emit triggered, so showPanel() can check entries without coming
        // back here. The identifier is captured rather than the pane, and looked up at each
        // choice.
        connect(entry, &QAction::triggered, this, [this, identifier] { selectPanel(identifier); });
        toolbar_->addAction(entry);
    }
    if (showToolbarAsControl_)
        toolbar_->addWidget(makeToolbarSpacer(toolbar_));
}

void PreferencePanelController::showPanel(PreferencePanel* panel)
{
    // Runs before selected_ changes, since it compares with the old one. Showing the same pane
    // again leaves its view in place.
    if (shownView_ && (!panel || panel != selected_)) {
        shownView_->removeEventFilter(this);
        // takeWidget() hands the view back undeleted; a setWidget() over it would delete a widget
        // that its pane owns.
        if (scroller_->widget() == shownView_)
            scroller_->takeWidget();
        shownView_->hide();
        // Kept by the window, out of sight, until its pane takes it back.
        shownView_->setParent(window_.get());
        shownView_.clear();
    }
    selected_ = panel;
    if (!window_)
        return;

    QString title;
    if (panel) {
        title = panel->title();
        if (QWidget* view = panel->view(); view && view != shownView_) {
            scroller_->setWidget(view);
            view->show();
            shownView_ = view;
            // A pane that grows or shrinks while shown takes its new size.
            view->installEventFilter(this);
        }
        // Not reached for a null pane, so the remembered choice survives setPanels() clearing the
        // window before showInitialPanel() reads it.
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        if (defaults.object(selectedPanelIdentifierKey).toString() != panel->identifier())
            defaults.setObject(selectedPanelIdentifierKey, panel->identifier());
    }
    window_->setWindowTitle(title);
    if (entries_) {
        for (QAction* entry : entries_->actions())
            entry->setChecked(panel && entry->data().toString() == panel->identifier());
    }
    fitToScreen();
}

void PreferencePanelController::fitToScreen()
{
    if (!window_)
        return;
    const QScreen* screen = window_->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (shownView_ && available.isValid()) {
        // The window's frame, once the window system has given it one, takes its share too.
        const QSize frame = window_->isVisible() ? window_->frameGeometry().size() - window_->geometry().size() : QSize();
        const QSize room(std::max(1, available.width() - frame.width()),
                         std::max(1, available.height() - frame.height() - toolbar_->sizeHint().height()));
        const QSize wanted = wantedSize(shownView_);
        const int scrollBar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
        // With room for 1000 by 700 and a 15 pixel scroll bar, a pane of 600 by 900 gets 615 by
        // 700, and one of 1200 by 500 gets 1000 by 515.
        QSize given = wanted.boundedTo(room);
        // A pane that scrolls one way needs the other way's room for its scroll bar.
        if (wanted.height() > room.height())
            given.setWidth(std::min(room.width(), wanted.width() + scrollBar));
        if (wanted.width() > room.width())
            given.setHeight(std::min(room.height(), given.height() + scrollBar));
        // Only the minimum width follows the pane, so a wider toolbar can stretch the area, up to
        // the room.
        scroller_->setMinimumWidth(given.width());
        scroller_->setMaximumWidth(room.width());
        scroller_->setFixedHeight(given.height());
    } else {
        scroller_->setFixedHeight(0);
    }
    // Resizes the window at once, because the frame is read again below.
    layout_->activate();
    if (!window_->isVisible() || !available.isValid())
        return;
    // Grown past an edge of the screen, the window moves back onto it.
    const QRect frame = window_->frameGeometry();
    if (available.contains(frame))
        return;
    // right() is the last pixel inside, hence the + 1: on a screen of 0 to 999, a frame 400 wide
    // at 700 moves to 600. The outer max keeps the left edge visible when the frame is wider than
    // the screen.
    const int left = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int top = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    window_->move(left, top);
}

bool PreferencePanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == shownView_ && event->type() == QEvent::LayoutRequest)
        fitToScreen();
    else if (window_ && watched == window_.get() && event->type() == QEvent::ScreenChangeInternal)
        fitToScreen();
    // The base returns false, so the watched widget still gets the event.
    return QObject::eventFilter(watched, event);
}

// Gives the first match in list order, or null, which showInitialPanel() answers with the first
// pane and selectPanel() by changing nothing.
PreferencePanel* PreferencePanelController::panelWithIdentifier(const QString& identifier) const
{
    for (const auto& panel : panels_) {
        if (panel->identifier() == identifier)
            return panel.get();
    }
    return nullptr;
}

} // namespace almira
