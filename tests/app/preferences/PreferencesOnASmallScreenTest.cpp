/*
 * Drives the preferences window through the switches from one pane to another, and checks the
 * window's place and the reach of the controls after each. main() sets up the screen and the scale
 * through environment variables before the application object exists, because Qt reads them while
 * starting. A row then selects the first pane, shows the window, may move it into a corner, clicks
 * the toolbar entry of the second pane and scrolls to its controls. The controller is shared by
 * the rows, so each sets its own starting pane.
 */
#include "app/preferences/PreferencesController.h"

#include "app/preferences/PreferencesPane.h"
#include "support/ui/PrivateSessionBus.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>

using corvelle::PreferencesController;

namespace {

const QStringList paneIdentifiers = {QStringLiteral("GeneralPreferencesPanelID"),
                                     QStringLiteral("EditionPreferencesPanelID"),
                                     QStringLiteral("ServicesPreferencesPanelID"),
                                     QStringLiteral("AdvancedPreferencesPanelID")};
// Runs parallel to paneIdentifiers, index by index. The names appear in the row tags and, through
// them, in the names of the pictures.
const QStringList paneNames = {QStringLiteral("general"), QStringLiteral("editing"), QStringLiteral("services"),
                               QStringLiteral("advanced")};

// For messages: a rectangle at 10,20 that is 300 wide and 200 high reads "10,20 300x200".
QString text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The controls of a pane that a user works with.
QList<QWidget*> controlsOf(QWidget* view)
{
    QList<QWidget*> controls;
    for (QWidget* widget : view->findChildren<QWidget*>()) {
        // isVisibleTo() leaves out a control that is hidden itself or sits in a hidden parent, as
        // the user cannot reach it. The line edit inside a spin box is a child widget as well and
        // counts as a control of its own.
        if (widget->isVisibleTo(view)
            && (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)
                || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)))
            controls << widget;
    }
    return controls;
}

} // namespace

// A screen of 1600 x 1000 pixels at twice the scale, as a laptop's: whichever pane the user
// goes to, and from wherever the window stood, the preferences window stays on the screen, and
// every control of the pane can be scrolled to.
class PreferencesOnASmallScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        qInfo("Screen %s, available %s, scale %g", qPrintable(text(screen->geometry())),
              qPrintable(text(screen->availableGeometry())), screen->devicePixelRatio());
    }

    void switchingPanesStaysOnTheScreen_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("inTheCorner");
        // Ordered pairs: 4 panes with 3 others each give 12 switches, and with both starting
        // places 24 rows. A pane paired with itself is left out, as it would be no switch.
        for (int from = 0; from < paneIdentifiers.size(); ++from) {
            for (int to = 0; to < paneIdentifiers.size(); ++to) {
                if (from == to)
                    continue;
                QTest::addRow("%s to %s, centred", qPrintable(paneNames[from]), qPrintable(paneNames[to]))
                        << from << to << false;
                QTest::addRow("%s to %s, moved to the lower right corner", qPrintable(paneNames[from]),
                              qPrintable(paneNames[to]))
                        << from << to << true;
            }
        }
    }

    void switchingPanesStaysOnTheScreen()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, inTheCorner);
        PreferencesController& controller = PreferencesController::shared();
        controller.selectPanel(paneIdentifiers[from]);
        controller.showPreferences();
        QWidget* window = controller.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The available area leaves out what the desktop reserves, such as panels. frameGeometry()
        // includes title bar and borders, so the whole window has to fit and not just its content.
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(window->frameGeometry()), qPrintable(text(window->frameGeometry())));
        // pos() and move() both refer to the frame's top left, so adding the distance between the
        // two lower right corners shifts the frame exactly: with corners at 799,499 and 649,449
        // the window moves by 150,50. From there, a larger pane would push it off the screen
        // unless the controller moves it back.
        if (inTheCorner) {
            // Where a user may have dragged it: its frame touching the lower right corner.
            window->move(available.bottomRight() - window->frameGeometry().bottomRight() + window->pos());
            // Retried, since a window system may carry out the move later.
            QTRY_COMPARE(window->frameGeometry().bottomRight(), available.bottomRight());
        }

        // As the user does: the pane's entry in the toolbar.
        auto* toolbar = window->findChild<QToolBar*>();
        QAction* entry = nullptr;
        for (QAction* action : toolbar->actions()) {
            if (action->data().toString() == paneIdentifiers[to])
                entry = action;
        }
        QVERIFY(entry);
        // Clicks the button the toolbar made for the action, so the way from the click to the
        // controller is tested too, which calling selectPanel() would bypass.
        QTest::mouseClick(toolbar->widgetForAction(entry), Qt::LeftButton);
        QCOMPARE(controller.selectedPanel()->identifier(), paneIdentifiers[to]);
        // The selection has changed by now, but the window's new size and place may take effect
        // later, hence the retry.
        QTRY_VERIFY2(available.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("the window stands at %1 on a screen of %2")
                                        .arg(text(window->frameGeometry()), text(available))));

        // Each control of the pane comes into sight, inside the window, when scrolled to.
        QWidget* view = controller.selectedPanel()->view();
        auto* scroller = window->findChild<QScrollArea*>();
        QVERIFY(scroller);
        QVERIFY(view->isVisible());
        const QList<QWidget*> controls = controlsOf(view);
        // With an empty list the loop below would pass without having checked anything.
        QVERIFY(!controls.isEmpty());
        for (QWidget* control : controls) {
            // Margins of 0 ask for the control alone to come into sight, without any space around
            // it.
            scroller->ensureWidgetVisible(control, 0, 0);
            // The control's place in the viewport's own coordinates: one still scrolled off above
            // has a negative y. A control larger than the viewport can never be contained and
            // fails too.
            const QRect inViewport(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(scroller->viewport()->rect().contains(inViewport),
                     qPrintable(QStringLiteral("%1 %2 cannot be scrolled into the pane's room %3")
                                        .arg(QString::fromLatin1(control->metaObject()->className()),
                                             control->objectName(), text(scroller->viewport()->rect()))));
        }
        // Nothing is squeezed below the size it needs.
        QVERIFY(view->width() >= view->minimumSizeHint().width());
        QVERIFY(view->height() >= view->minimumSizeHint().height());

        // Set CORVELLE_PREFERENCES_SCREENSHOTS to a folder, and run under a real X server, for a
        // picture of the screen after each switch.
        const QString folder = qEnvironmentVariable("CORVELLE_PREFERENCES_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QTest::qWait(500); // the window manager
            // The tag "general to editing, centred" becomes the file name
            // "general-to-editing-centred.png".
            QString name = QString::fromLatin1(QTest::currentDataTag());
            name.remove(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('-'));
            const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
            QVERIFY2(window->screen()->grabWindow(0).save(path), qPrintable(path));
        }
    }
};

int main(int argc, char** argv)
{
    // The test's own screen on the window-less platform; another platform brings its own.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset variable reads as empty too. With any other value, such as "xcb", no screen is
    // described here and the platform's real one is used.
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = QDir(QDir::homePath()).filePath(QStringLiteral("small-screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(R"({"windowFrameMargins": true,
                              "screens": [{"name": "Laptop", "x": 0, "y": 0, "width": 1600, "height": 1000,
                                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       < 0)
            qFatal("cannot write %s", qPrintable(config));
        // Closing flushes the description to disk, where the platform plugin reads it once the
        // QApplication is created.
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    // A scale given from outside is kept. With 2, the screen of 1600 x 1000 pixels measures 800 x
    // 500 in the units widgets use.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    corvelle::test::PrivateSessionBus::enter(argc, argv);
    // Comes after the variables are set and the private bus is entered: a change to platform or
    // scale after this line would have no effect.
    QApplication app(argc, argv);
    PreferencesOnASmallScreenTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "PreferencesOnASmallScreenTest.moc"
