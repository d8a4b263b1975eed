/*
 * Checks where a popover appears next to its anchor, that opening one closes another, and how
 * clicks open and close it. Each test gets a fresh window with two buttons to anchor to, while the
 * two popovers are members that live on from test to test. They therefore have to be closed, and
 * their after-close work done, before the window is destroyed.
 */
#include "sectionkit/PopoverController.h"


#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QtTest>

using corvelle::PopoverController;
using Edge = PopoverController::Edge;

Q_DECLARE_METATYPE(Edge)

namespace {

const QSize popoverSize(120, 80);

class TestPopover : public PopoverController {
public:
    TestPopover() { setFixedSize(popoverSize); }
};

QRect globalRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// Lets the close of a popover finish and its after-close work run.
void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

class PopoverControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->setGeometry(100, 100, 600, 400);
        anchor_ = new QPushButton(QStringLiteral("anchor"), window_.get());
        // The centre of the button is at 300, 200, the middle of the 600 by 400 window, so a
        // popover of 120 by 80 has room on each of its four sides.
        anchor_->setGeometry(250, 185, 100, 30);
        other_ = new QPushButton(QStringLiteral("other"), window_.get());
        other_->setGeometry(20, 20, 100, 30);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        first_.close();
        second_.close();
        // Has to come before the window is reset, which deletes the buttons the popovers were
        // anchored to.
        settle();
        window_.reset();
    }

    void thePopoverLiesAtTheChosenEdgeOfItsAnchor_data()
    {
        QTest::addColumn<Edge>("edge");
        QTest::newRow("bottom") << Edge::bottom;
        QTest::newRow("top") << Edge::top;
        QTest::newRow("left") << Edge::left;
        QTest::newRow("right") << Edge::right;
    }

    void thePopoverLiesAtTheChosenEdgeOfItsAnchor()
    {
        QFETCH(Edge, edge);
        first_.show(anchor_, edge);
        QVERIFY(first_.isShown());
        QCOMPARE(first_.anchor(), anchor_);
        const QRect frame = first_.popover()->frameGeometry();
        const QRect anchor = globalRect(*anchor_);
        QCOMPARE(first_.size(), popoverSize);
        switch (edge) {
        case Edge::bottom:
        case Edge::top:
            // QRect::bottom() is the last row inside the rectangle, so the strict comparison means
            // that popover and anchor share no row of pixels.
            QVERIFY(edge == Edge::bottom ? frame.top() > anchor.bottom() : frame.bottom() < anchor.top());
            // QRect::center() rounds to whole pixels, so the two centres may be one apart.
            QVERIFY(std::abs(frame.center().x() - anchor.center().x()) <= 1);
            break;
        case Edge::left:
        case Edge::right:
            QVERIFY(edge == Edge::right ? frame.left() > anchor.right() : frame.right() < anchor.left());
            QVERIFY(std::abs(frame.center().y() - anchor.center().y()) <= 1);
            break;
        }
        // Showing it elsewhere moves it.
        first_.show(other_, Edge::bottom);
        QCOMPARE(first_.anchor(), other_);
        QVERIFY(first_.popover()->frameGeometry().top() > globalRect(*other_).bottom());
    }

    void onlyOnePopoverIsOpenAtATime()
    {
        first_.show(anchor_, Edge::bottom);
        second_.show(other_, Edge::bottom);
        QVERIFY(second_.isShown());
        // No settle() comes before this: the first popover must be closed as soon as the second is
        // shown, and its anchor forgotten.
        QVERIFY(!first_.isShown());
        QCOMPARE(first_.anchor(), nullptr);
        first_.toggle(anchor_, Edge::bottom);
        QVERIFY(first_.isShown());
        QVERIFY(!second_.isShown());
    }

    void clicksOutsideCloseItAndTheAnchorTogglesIt()
    {
        // The connection goes away with the button, which cleanup deletes, so later tests do not
        // inherit it.
        connect(anchor_, &QPushButton::clicked, &first_, [this] { first_.toggle(anchor_, Edge::bottom); });
        clickWindowAt(anchor_->geometry().center());
        QVERIFY(first_.isShown());
        // The click that closes it is not handed on to the anchor, which would open it again.
        clickWindowAt(anchor_->geometry().center());
        settle();
        QVERIFY(!first_.isShown());
        clickWindowAt(anchor_->geometry().center());
        QVERIFY(first_.isShown());
        // A click on the other button closes the popover as well, and nothing is connected there
        // that could open it again.
        clickWindowAt(other_->geometry().center());
        settle();
        QVERIFY(!first_.isShown());
    }

private:
    // Clicks as the desktop does, through the window, so that an open popover sees the click.
    void clickWindowAt(QPoint position)
    {
        // The position is in window coordinates, which the geometry of a direct child of the
        // window already has.
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, position);
    }

    std::unique_ptr<QWidget> window_;
    QPushButton* anchor_ = nullptr;
    QPushButton* other_ = nullptr;
    TestPopover first_;
    TestPopover second_;
};

QTEST_MAIN(PopoverControllerTest)
#include "PopoverControllerTest.moc"
