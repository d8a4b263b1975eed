/*
 * Shows short notices over real windows and checks what the user would see: the text, the image,
 * the place, and when the notice goes. Each test makes a window, sets up a MessageOverlay, shows
 * it, and then finds the panel through the window's direct children, because the overlay is
 * examined only from outside. Timed notices, standing notices, and windows or overlays destroyed
 * early are covered. Display times are either so short that a polling check catches the end, or so
 * long that they cannot end during the test.
 */
#include "platform/veilcast/MessageOverlay.h"
#include "platform/veilcast/OverlayPanel.h"

#include "PanelLookup.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using corvelle::test::panelOf;
using veilcast::MessageOverlay;
using veilcast::OverlayPanel;

namespace {

// The central widget belongs to the window and gives the tests a child to click and type into. The
// window is held by a unique_ptr so that a test can destroy it at a chosen moment.
std::unique_ptr<QMainWindow> makeWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setCentralWidget(new QWidget);
    window->resize(640, 480);
    window->show();
    return window;
}

// Finds a label by its exact text whether or not it is visible, so callers check visibility
// themselves.
QLabel* labelShowing(const OverlayPanel& panel, const QString& text)
{
    for (auto* label : panel.findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// A label that shows a pixmap has an empty text, which tells it from the message label. This works
// only while the message itself is not empty.
QLabel* imageLabel(const OverlayPanel& panel)
{
    for (auto* label : panel.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            return label;
    }
    return nullptr;
}

QIcon symbol()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::green);
    return QIcon(pixmap);
}

} // namespace

class MessageOverlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The effect setting belongs to the whole application. Qt Test calls this after each test and
    // each data row, so an animated row does not leave fades switched on for the next one.
    void cleanup() { QApplication::setEffectEnabled(Qt::UI_General, false); }

    void showsTextAndImageOverTheWindow_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::newRow("symbol and text") << true;
        QTest::newRow("text alone") << false;
    }

    void showsTextAndImageOverTheWindow()
    {
        QFETCH(bool, withImage);
        auto window = makeWindow();
        MessageOverlay overlay;
        overlay.setDisplayDuration(10min);
        if (withImage)
            overlay.setImage(symbol());
        overlay.setText(QStringLiteral("3 tasks added"));
        // Setting the content alone must not create a panel; that is left to show().
        QVERIFY(!panelOf(*window));

        overlay.show(window.get());
        OverlayPanel* panel = panelOf(*window);
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->geometry().center(), window->rect().center());
        QLabel* text = labelShowing(*panel, QStringLiteral("3 tasks added"));
        QVERIFY(text && text->isVisible());
        // The image label exists in both rows and is merely hidden when there is no image, so its
        // presence is checked apart from its visibility.
        QLabel* image = imageLabel(*panel);
        QVERIFY(image);
        QCOMPARE(image->isVisible(), withImage);
        // The size is compared in device independent pixels, so the check also holds on a scaled
        // screen, where the pixmap has more real pixels.
        if (withImage)
            QCOMPARE(image->pixmap().deviceIndependentSize().toSize(),
                     QSize(MessageOverlay::imageSize, MessageOverlay::imageSize));

        // Much narrower than before and taller, so the panel has to move in both directions and
        // still fit.
        window->resize(300, 700);
        QCOMPARE(panel->geometry().center(), window->rect().center());
        QVERIFY(window->rect().contains(panel->geometry()));
    }

    void hidesAfterItsDisplayDuration_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::newRow("still desktop") << false;
        QTest::newRow("animated desktop") << true;
    }

    void hidesAfterItsDisplayDuration()
    {
        QFETCH(bool, animated);
        QApplication::setEffectEnabled(Qt::UI_General, animated);
        auto window = makeWindow();
        MessageOverlay overlay;
        overlay.setDisplayDuration(20ms);
        overlay.setText(QStringLiteral("Done"));
        overlay.show(window.get());
        OverlayPanel* panel = panelOf(*window);
        // No event loop runs between show() and this check, so the 20 ms timer cannot have hidden
        // the panel yet.
        QVERIFY(panel && panel->isVisible());
        QTRY_VERIFY(panel->isHidden());

        // The same panel comes back for the next notice.
        overlay.show(window.get());
        QCOMPARE(panelOf(*window), panel);
        QVERIFY(panel->isVisible());
    }

    void aNewNoticeReplacesTheShownOne()
    {
        auto window = makeWindow();
        MessageOverlay overlay;
        overlay.setDisplayDuration(1000ms);
        overlay.setText(QStringLiteral("Tasks added"));
        overlay.show(window.get());
        // The first notice would end at 1000 ms. The second starts at about 700, and the next wait
        // ends at about 1300: past the first end, but only 600 into the second's 1000. A timer
        // left from the first notice would have hidden the panel by then.
        QTest::qWait(700);

        overlay.setImage(symbol());
        overlay.setText(QStringLiteral("Tasks done"));
        overlay.show(window.get());
        OverlayPanel* panel = panelOf(*window);
        QVERIFY(panel);
        QVERIFY(labelShowing(*panel, QStringLiteral("Tasks done")));
        QVERIFY(!labelShowing(*panel, QStringLiteral("Tasks added")));
        // The second notice gets its own full display time.
        QTest::qWait(600);
        QVERIFY(panel->isVisible());
        QTRY_VERIFY(panel->isHidden());
    }

    // A failure's notice outlives any display time: it stays until the user acts in its window,
    // and comes back after a timed notice shown meanwhile.
    void aStandingNoticeWaitsForTheUser()
    {
        auto window = makeWindow();
        auto other = makeWindow();
        MessageOverlay overlay;
        overlay.setDisplayDuration(20ms);
        const QString failure = QStringLiteral("5 files could not be opened");
        overlay.setText(failure);
        overlay.showUntilUserActs(window.get());
        OverlayPanel* panel = panelOf(*window);
        QVERIFY(panel && panel->isVisible());
        QVERIFY(overlay.isStanding());

        overlay.setText(QStringLiteral("Tasks added"));
        // A timed notice covers the standing one without ending it; the 20 ms apply only to the
        // timed one.
        overlay.show(window.get());
        QVERIFY(labelShowing(*panel, QStringLiteral("Tasks added")));
        // The timed notice's time ends: the failure is back, and stays.
        QTRY_VERIFY(labelShowing(*panel, failure));
        QVERIFY(panel->isVisible());
        // The overlay's own text goes back to the failure as well, not just the label in the
        // panel.
        QCOMPARE(overlay.text(), failure);

        // What the user does in another window leaves it.
        QTest::keyClick(other.get(), Qt::Key_A);
        QTest::mouseClick(other->centralWidget(), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QVERIFY(overlay.isStanding());

        // The click lands on a child, not on the window itself, so input anywhere inside the
        // window has to be noticed.
        QTest::mouseClick(window->centralWidget(), Qt::LeftButton);
        QTRY_VERIFY(panel->isHidden());
        QVERIFY(!overlay.isStanding());

        // A key pressed in the window ends it too.
        overlay.showUntilUserActs(window.get());
        QVERIFY(panel->isVisible());
        QTest::keyClick(window->centralWidget(), Qt::Key_Escape);
        QTRY_VERIFY(panel->isHidden());
    }

    void movesToAnotherWindow()
    {
        auto first = makeWindow();
        auto second = makeWindow();
        MessageOverlay overlay;
        overlay.setText(QStringLiteral("Tag added"));
        overlay.show(first.get());
        QVERIFY(panelOf(*first));

        overlay.show(second.get());
        // Checked at once, with no event loop in between, so the first window must lose its panel
        // within show() itself.
        QVERIFY(!panelOf(*first));
        QVERIFY(panelOf(*second) && panelOf(*second)->isVisible());
    }

    void survivesTheWindowGoingAway_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::addColumn<int>("durationMs");
        // The first row destroys the window while the 30 ms timer is still running. The second
        // uses no display time, so the fade starts as soon as events are handled and the window
        // goes in the middle of it.
        QTest::newRow("while shown") << false << 30;
        QTest::newRow("while fading") << true << 0;
    }

    void survivesTheWindowGoingAway()
    {
        QFETCH(bool, animated);
        QFETCH(int, durationMs);
        const std::chrono::milliseconds duration(durationMs);
        QApplication::setEffectEnabled(Qt::UI_General, animated);
        auto window = makeWindow();
        MessageOverlay overlay;
        overlay.setDisplayDuration(duration);
        overlay.setText(QStringLiteral("Tasks done"));
        overlay.show(window.get());
        if (animated)
            QTRY_VERIFY(panelOf(*window)->isFading());

        window.reset();
        // Waits twice the display time plus the fade, so that a timer or animation that outlived
        // the panel would fire here and touch a destroyed object.
        QTest::qWait(int((duration + OverlayPanel::fadeDuration).count()) * 2);
        overlay.setText(QStringLiteral("Later"));
        overlay.setImage(symbol());
        // With no window there is nothing to show on, but the text and image set meanwhile must be
        // kept for the next window.
        overlay.show(nullptr);

        auto next = makeWindow();
        overlay.show(next.get());
        OverlayPanel* panel = panelOf(*next);
        QVERIFY(panel && labelShowing(*panel, QStringLiteral("Later")));
    }

    void destroyingTheOverlayRemovesItsPanel()
    {
        auto window = makeWindow();
        auto overlay = std::make_unique<MessageOverlay>();
        overlay->setDisplayDuration(10min);
        overlay->show(window.get());
        QVERIFY(panelOf(*window));
        // The panel is a child of the window, which lives on, so the overlay has to remove it
        // itself. The check follows directly, so a deletion put off to the event loop would not be
        // enough.
        overlay.reset();
        QVERIFY(!panelOf(*window));
    }
};

QTEST_MAIN(MessageOverlayTest)
#include "MessageOverlayTest.moc"
