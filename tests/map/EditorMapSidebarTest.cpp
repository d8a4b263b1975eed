#include "editor/EditorWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "map/EditorMapBarController.h"
#include "map/EditorMapSidebarController.h"
#include "map/EditorMapViewController.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "support/TaskWaits.h"
#include "support/ui/LookAt.h"
#include "support/ui/MapSectionTestCase.h"
#include "widgets/TextLocalizer.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>

using namespace corvelle;

// The map section's sidebar over three files: the selection's position and address, its
// commands editing the files, its whole command row, and its setting.
class EditorMapSidebarTest : public test::MapSectionTestCase {
    Q_OBJECT

private Q_SLOTS:
    // The sidebar shows the selected files' common position in four notations and their IPTC
    // address, "-" for what they lack, a placeholder without a selection; its commands are
    // enabled as the window's rules say.
    void sidebarFollowsTheSelection_data()
    {
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("enabled");
        const QString none = QStringLiteral("-");
        QTest::newRow("nothing") << QList<int>{} << QStringList{} << QString();
        QTest::newRow("photo") << QList<int>{0}
                               << QStringList{u"47.376900°"_qs, u"N 47°22.614’, E 8°32.502’"_qs,
                                              u"47°22’36.8” N, 8°32’30.1” E"_qs, u"+47.37690+008.54170/"_qs,
                                              u"Zürich, Switzerland"_qs}
                               << "copy cut clear restore import search";
        QTest::newRow("address only") << QList<int>{1} << QStringList{none, none, none, none, u"Zürich, Switzerland"_qs}
                                      << "copy cut clear restore import search";
        QTest::newRow("photo and movie") << QList<int>{0, 2} << QStringList{none, none, none, none, none}
                                         << "copy cut clear restore import search";
    }

    void sidebarFollowsTheSelection()
    {
        QFETCH(QList<int>, selection);
        QFETCH(QStringList, values);
        QFETCH(QString, enabled);
        EditorMapSidebarController* sidebar = section()->mapSidebarController();
        QVERIFY(sidebar && sidebar->isVisible());
        window_->list().setSelection(brisa::IndexSet(selection));
        QCOMPARE(sidebar->editionView()->isVisible(), !selection.isEmpty());
        QCOMPARE(sidebar->placeholderView()->isVisible(), selection.isEmpty());
        if (!values.isEmpty()) {
            const QStringList shown{sidebar->coordinateDDdddddField()->text(), sidebar->coordinateDDMMmmmField()->text(),
                                    sidebar->coordinateDDMMSSsField()->text(), sidebar->coordinateISO6709Field()->text(),
                                    sidebar->addressIPTCField()->text()};
            for (int i = 0; i < values.size(); ++i)
                QVERIFY2(shown[i].startsWith(values[i]), qPrintable(shown.join(u" | "_qs)));
        }
        QStringList actual;
        const QStringList names{"copy", "cut", "paste", "clear", "restore", "import", "search"};
        for (int segment = 0; segment < names.size(); ++segment) {
            QCOMPARE(sidebar->segmentAction(segment)->isEnabled(), sidebar->canPerform(segment));
            // Paste depends on what was copied before: see the commands below.
            if (segment != EditorMapSidebarController::pasteSegment && sidebar->canPerform(segment))
                actual << names[segment];
        }
        QCOMPARE(actual.join(u' '), enabled);
        QCOMPARE(sidebar->copyButton()->isEnabled(), !selection.isEmpty());
    }

    // A movie keeps its address in XMP, which IPTC cannot be written into: the sidebar shows that
    // address and names the family it read; a photo's IPTC address is named as such.
    void sidebarShowsTheAddressTheFileHolds()
    {
        const QString movie = copy(QStringLiteral("movie.mp4"), QStringLiteral("d-movie.mp4"));
        exifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-photoshop:City=Lyon"),
                  QStringLiteral("-XMP-photoshop:Country=France"), movie});
        window_->addFiles({movie});
        EditorMapSidebarController* sidebar = section()->mapSidebarController();
        QVERIFY(sidebar);
        window_->list().setSelection(brisa::IndexSet{3});
        QTRY_COMPARE(sidebar->addressIPTCField()->text(), u"Lyon, France"_qs);
        QCOMPARE(sidebar->addressLabel()->text(), u"Address (XMP):"_qs);
        test::lookAt(sidebar, QStringLiteral("map-sidebar-xmp-address"));
        window_->list().setSelection(brisa::IndexSet{0});
        QTRY_COMPARE(sidebar->addressIPTCField()->text(), u"Zürich, Switzerland"_qs);
        QCOMPARE(sidebar->addressLabel()->text(), u"Address (IPTC):"_qs);
    }

    // The sidebar's commands are the window's: cut clears the photo's place, and paste is
    // then possible and writes it into the bare photo; the values follow each edit. A command
    // whose rule does not hold changes nothing.
    void sidebarCommandsEditTheFiles()
    {
        EditorMapSidebarController* sidebar = section()->mapSidebarController();
        window_->list().setSelection(brisa::IndexSet{});
        sidebar->perform(EditorMapSidebarController::clearSegment);
        sidebar->segmentAction(EditorMapSidebarController::cutSegment)->trigger();
        sidebar->perform(7);
        test::waitForTasks();
        QVERIFY(!window_->controller().hasUnsavedChanges());

        window_->list().setSelection(brisa::IndexSet{0});
        sidebar->segmentAction(EditorMapSidebarController::cutSegment)->trigger();
        test::waitForTasks();
        QTRY_COMPARE(sidebar->coordinateDDdddddField()->text(), u"-"_qs);
        QCOMPARE(sidebar->addressIPTCField()->text(), u"-"_qs);
        QVERIFY(pins().isEmpty());

        window_->list().setSelection(brisa::IndexSet{1});
        QTRY_VERIFY(sidebar->segmentAction(EditorMapSidebarController::pasteSegment)->isEnabled());
        sidebar->pasteButton()->click();
        test::waitForTasks();
        QTRY_VERIFY(sidebar->coordinateDDdddddField()->text().startsWith(u"47.3769"_qs));
        QCOMPARE(pins(), QStringList{"1*"});
    }

    // The sidebar opens wide enough for its whole command row of symbols, each time it is shown:
    // when the section opens with it, when its setting turns it on, and in a narrow window.
    void sidebarShowsItsWholeCommandRow()
    {
        const auto rowIsWhole = [this](const char* when) {
            EditorMapSidebarController* sidebar = section()->mapSidebarController();
            QVERIFY2(sidebar, when);
            QTRY_VERIFY2(sidebar->isVisible(), when);
            QWidget* window = window_->controller().window();
            QTest::qWait(0);
            for (int segment = EditorMapSidebarController::copySegment; segment <= EditorMapSidebarController::searchSegment;
                 ++segment) {
                const QToolButton* button = sidebar->segmentButton(segment);
                QVERIFY2(!button->icon().isNull(), qPrintable(button->defaultAction()->objectName()));
                const QRect shown(button->mapTo(window, QPoint(0, 0)), button->size());
                const QRect pane(sidebar->mapTo(window, QPoint(0, 0)), sidebar->size());
                QVERIFY2(button->isVisible() && window->rect().contains(shown) && pane.contains(shown),
                         qPrintable(QStringLiteral("%1: button %2 at %3+%4, sidebar %5+%6, window %7")
                                        .arg(QString::fromLatin1(when))
                                        .arg(segment)
                                        .arg(shown.x())
                                        .arg(shown.width())
                                        .arg(pane.x())
                                        .arg(pane.width())
                                        .arg(window->width())));
            }
        };
        rowIsWhole("opened with the section");
        defaults().set(Settings::mapEditingSidebarState(), EditingSidebarState::disabled);
        defaults().set(Settings::mapEditingSidebarState(), EditingSidebarState::enabled);
        rowIsWhole("turned on");
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->controller().setContentSection(EditorContentSection::map);
        QTRY_VERIFY(section() && section()->isVisible());
        rowIsWhole("shown again with the section");
        window_->controller().window()->resize(760, 600);
        defaults().set(Settings::mapEditingSidebarState(), EditingSidebarState::disabled);
        defaults().set(Settings::mapEditingSidebarState(), EditingSidebarState::enabled);
        rowIsWhole("turned on in a narrow window");
    }

    // The sidebar shows and hides with its setting.
    void sidebarFollowsItsSetting()
    {
        QVERIFY(section()->mapSidebarController()->isVisible());
        defaults().set(Settings::mapEditingSidebarState(), EditingSidebarState::disabled);
        QVERIFY(!section()->mapSidebarController());
        QVERIFY(
            window_->controller().validateAction(window_->controller().commandAction(EditorViewCommand::enableEditingSidebar)));
        window_->controller().performAction(window_->controller().commandAction(EditorViewCommand::enableEditingSidebar));
        QVERIFY(section()->mapSidebarController());
        QVERIFY(section()->mapSidebarController()->isVisible());
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(section()->mapSidebarController()->addressIPTCField()->text().contains(u"Switzerland"_qs));

        // A section made while the sidebar is off leaves no empty pane at the right of the map.
        defaults().set(Settings::mapEditingSidebarState(), EditingSidebarState::disabled);
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->controller().setContentSection(EditorContentSection::map);
        QTRY_VERIFY(section() && section()->isVisible());
        QVERIFY(!section()->mapSidebarController());
        QTRY_VERIFY(section()->splitter()->width() > 0);
        QCOMPARE(section()->splitter()->sizes().value(2), 0);
        const QWidget* bar = section()->mapBarController();
        QVERIFY2(bar->mapTo(section()->splitter(), QPoint(bar->width(), 0)).x() >= section()->splitter()->width() - 2,
                 qPrintable(QStringLiteral("the map ends at %1 of %2")
                                .arg(bar->mapTo(section()->splitter(), QPoint(bar->width(), 0)).x())
                                .arg(section()->splitter()->width())));
    }
};

QTEST_MAIN(EditorMapSidebarTest)
#include "EditorMapSidebarTest.moc"
