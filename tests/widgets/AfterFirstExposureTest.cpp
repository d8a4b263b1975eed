#include "widgets/AfterFirstExposure.h"

#include <QtTest>

#include <QWidget>
#include <QWindow>

using corvelle::AfterFirstExposure;

// Work put off until the first window is on screen runs after that window was exposed, never
// before it is shown, and work asked for later runs too.
class AfterFirstExposureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsOnceTheFirstWindowIsExposed()
    {
        QWidget window;
        window.resize(200, 100);
        QList<bool> exposedWhenRun;
        AfterFirstExposure::run([&] { exposedWhenRun << (window.windowHandle() && window.windowHandle()->isExposed()); });
        AfterFirstExposure::run([&] { exposedWhenRun << (window.windowHandle() && window.windowHandle()->isExposed()); });
        // Turns of the event loop with no window shown run nothing.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(exposedWhenRun.isEmpty());

        window.show();
        QTRY_COMPARE(exposedWhenRun.size(), 2);
        QCOMPARE(exposedWhenRun, (QList<bool>{true, true}));

        bool later = false;
        AfterFirstExposure::run([&] { later = true; });
        QTRY_VERIFY(later);
    }
};

QTEST_MAIN(AfterFirstExposureTest)
#include "AfterFirstExposureTest.moc"
