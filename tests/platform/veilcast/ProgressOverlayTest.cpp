/*
 * Checks the overlay that covers a window while work is running: a title, a subtitle and a busy
 * bar in a centred panel. The tests set texts before, during and after showing, then read the
 * labels and the bar out of the panel found in the window. Texts belong to the overlay and not to
 * the panel, so they must reach a panel already shown and also survive the loss of its window.
 */
#include "platform/veilcast/OverlayPanel.h"
#include "platform/veilcast/ProgressOverlay.h"

#include "PanelLookup.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <memory>

using corvelle::test::panelOf;
using veilcast::OverlayPanel;
using veilcast::ProgressOverlay;

namespace {

std::unique_ptr<QWidget> makeWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(640, 480);
    window->show();
    return window;
}

// A label counts as visible only when its panel and window are visible too, so a hidden panel
// gives an empty list.
QStringList visibleTexts(const OverlayPanel& panel)
{
    QStringList texts;
    for (auto* label : panel.findChildren<QLabel*>()) {
        if (label->isVisible())
            texts << label->text();
    }
    return texts;
}

// Qt draws a progress bar whose minimum and maximum are both 0 as a busy indicator without a
// percentage.
bool isBusy(const QProgressBar& bar)
{
    return bar.minimum() == 0 && bar.maximum() == 0;
}

} // namespace

class ProgressOverlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTitleSubtitleAndABusyBar()
    {
        auto window = makeWindow();
        ProgressOverlay overlay;
        overlay.setTitle(QStringLiteral("Importing keywords"));
        overlay.setSubtitle(QStringLiteral("Reading the file"));
        overlay.show(window.get());

        OverlayPanel* panel = panelOf(*window);
        QVERIFY(panel && panel->isVisible());
        // The whole list is compared, so a further visible label or a swapped order would fail as
        // well.
        QCOMPARE(visibleTexts(*panel),
                 (QStringList{QStringLiteral("Importing keywords"), QStringLiteral("Reading the file")}));
        auto* bar = panel->findChild<QProgressBar*>();
        QVERIFY(bar && bar->isVisible());
        QVERIFY(isBusy(*bar));
        QCOMPARE(panel->geometry().center(), window->rect().center());
    }

    void longerTextsKeepThePanelCentredInTheWindow()
    {
        auto window = makeWindow();
        ProgressOverlay overlay;
        overlay.setTitle(QStringLiteral("Exporting"));
        overlay.show(window.get());
        OverlayPanel* panel = panelOf(*window);
        // Taken with a title alone, as the measure against which the long subtitle must make the
        // panel grow.
        const int shortHeight = panel->height();

        const QString subtitle = QStringLiteral("Writing every keyword of the library and their synonyms "
                                                "into a plain text file, one keyword a line");
        overlay.setSubtitle(subtitle);
        // No events are handled after setSubtitle(), so the panel must take its new height and
        // place within that call.
        QVERIFY(panel->height() > shortHeight);
        QCOMPARE(panel->geometry().center(), window->rect().center());
        QVERIFY(visibleTexts(*panel).contains(subtitle));

        // The window is now narrower and lower while the long text stays, and the panel still has
        // to fit inside.
        window->resize(200, 160);
        QVERIFY(window->rect().contains(panel->geometry()));
    }

    void hideAndShowAgain()
    {
        ProgressOverlay overlay;
        overlay.hide(); // never shown: nothing to hide

        auto window = makeWindow();
        overlay.show(window.get());
        OverlayPanel* panel = panelOf(*window);
        overlay.hide();
        QVERIFY(panel->isHidden());
        // Hiding twice is allowed, as is hiding before the first show.
        overlay.hide();

        overlay.setTitle(QStringLiteral("Second run"));
        overlay.show(window.get());
        // The hidden panel is used again, not replaced, and it picks up the title that was set
        // while it was hidden.
        QCOMPARE(panelOf(*window), panel);
        QVERIFY(panel->isVisible());
        QVERIFY(visibleTexts(*panel).contains(QStringLiteral("Second run")));
    }

    void survivesTheWindowGoingAway()
    {
        auto window = makeWindow();
        ProgressOverlay overlay;
        overlay.setTitle(QStringLiteral("Applying"));
        overlay.show(window.get());
        // Destroying the window deletes the panel, its child, while the overlay lives on; the
        // calls after this must not reach for the old panel.
        window.reset();

        // The work finishes after its window was closed.
        overlay.setSubtitle(QStringLiteral("Almost done"));
        overlay.hide();

        auto next = makeWindow();
        overlay.show(next.get());
        OverlayPanel* panel = panelOf(*next);
        QVERIFY(panel && panel->isVisible());
        QVERIFY(isBusy(*panel->findChild<QProgressBar*>()));
        // This subtitle was set when there was no panel at all, so the overlay must have kept it
        // and filled the new panel from it.
        QVERIFY(visibleTexts(*panel).contains(QStringLiteral("Almost done")));
    }
};

QTEST_MAIN(ProgressOverlayTest)
#include "ProgressOverlayTest.moc"
