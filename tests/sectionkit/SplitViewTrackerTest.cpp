/*
 * Checks that dragging a splitter's divider is reported as one resize, with a start signal and a
 * later end signal, and that other changes of size are not reported. The helpers build a window
 * with a splitter, record the tracker's signals in order, and press, move and release the divider
 * with simulated mouse events. Pressing and releasing are separate helpers, so a test can look at
 * the tracker while the button is still down.
 */
#include "sectionkit/SplitViewTracker.h"

#include <QApplication>
#include <QSplitter>
#include <QtTest>

using corvelle::SplitViewTracker;

namespace {

// A window holding a horizontal split view of `panes` panes.
struct SplitWindow {
    explicit SplitWindow(int panes, int width = 600)
    {
        window.resize(width, 300);
        splitter = new QSplitter(Qt::Horizontal, &window);
        // Keeps a pane from being folded away when a drag reaches its smallest width.
        splitter->setChildrenCollapsible(false);
        for (int index = 0; index < panes; ++index)
            splitter->addWidget(new QWidget);
        splitter->setGeometry(0, 0, width, 300);
        window.show();
    }

    QWidget window;
    QSplitter* splitter;
};

// Counts the tracker's two signals.
struct NoteCounter {
    // Both lambdas hold this, so the connections are bound to context and end when the counter is
    // destroyed.
    explicit NoteCounter(const SplitViewTracker& tracker)
    {
        QObject::connect(&tracker, &SplitViewTracker::willStartResizing, &context,
                         [this] { events << QStringLiteral("willStart"); });
        QObject::connect(&tracker, &SplitViewTracker::didEndResizing, &context,
                         [this] { events << QStringLiteral("didEnd"); });
    }

    QObject context;
    QStringList events;
};

// Presses the first divider and drags it `steps` times by `step` pixels, without releasing.
void dragDivider(QSplitter& splitter, int steps, int step)
{
    // Handle 1 lies between the first two panes; QSplitter keeps handle 0 hidden.
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // Positions are relative to the handle, which moves along with the drag, so the same offset
    // pulls it one step further each time: 4 moves of 10 pixels add up to 40.
    for (int index = 0; index < steps; ++index)
        QTest::mouseMove(handle, grip + QPoint(step, 0));
}

void releaseDivider(QSplitter& splitter)
{
    QSplitterHandle* handle = splitter.handle(1);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(handle->width() / 2, handle->height() / 2));
}

} // namespace

class SplitViewTrackerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDragEndsOnceAfterTheButtonIsReleased()
    {
        SplitWindow split(2);
        QVERIFY(QTest::qWaitForWindowExposed(&split.window));
        SplitViewTracker tracker(split.splitter);
        NoteCounter notes(tracker);
        const int before = split.splitter->sizes().first();

        dragDivider(*split.splitter, 4, 10);
        QCOMPARE(split.splitter->sizes().first(), before + 40);
        QCOMPARE(notes.events, QStringList{QStringLiteral("willStart")});
        QVERIFY(tracker.isResizingSplitView());
        // A pause with the button still down is no end.
        QTest::qWait(2 * SplitViewTracker::settleDelay.count());
        QCOMPARE(notes.events, QStringList{QStringLiteral("willStart")});

        dragDivider(*split.splitter, 1, 10);
        releaseDivider(*split.splitter);
        // The end arrives some time after the release, so this waits for it. The second
        // dragDivider call must not have added another willStart.
        QTRY_COMPARE(notes.events, QStringList({QStringLiteral("willStart"), QStringLiteral("didEnd")}));
        QVERIFY(!tracker.isResizingSplitView());

        // The next drag is a resize of its own.
        dragDivider(*split.splitter, 2, -10);
        releaseDivider(*split.splitter);
        // Two signals from the first drag and two from this one.
        QTRY_COMPARE(notes.events.size(), 4);
        QCOMPARE(notes.events.mid(2), QStringList({QStringLiteral("willStart"), QStringLiteral("didEnd")}));
    }

    void resizesNotMadeByDraggingADividerPostNothing()
    {
        SplitWindow split(2);
        QVERIFY(QTest::qWaitForWindowExposed(&split.window));
        SplitViewTracker tracker(split.splitter);
        NoteCounter notes(tracker);
        // Both calls move the divider from code, without any mouse press on it.
        split.splitter->resize(500, 300);
        split.splitter->setSizes({100, 400});
        // A press without a move resizes nothing either.
        QTest::mouseClick(split.splitter->handle(1), Qt::LeftButton);
        // An end signal would come late, so the list can be called empty only after the delay has
        // passed.
        QTest::qWait(2 * SplitViewTracker::settleDelay.count());
        QVERIFY(notes.events.isEmpty());
    }
};

QTEST_MAIN(SplitViewTrackerTest)
#include "SplitViewTrackerTest.moc"
