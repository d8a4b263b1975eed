/*
 * Drives three preset settings pages through the interface of an editing host, without any
 * surrounding window, and checks the result in the files themselves. The main test opens two
 * copies of a photo, wraps their tags in a cache, attaches a page to the host, fills in its
 * widgets and tells it to finish. It then waits for the background work, saves and reads the tags
 * back. The task manager is shared by the whole process, so each count is taken only once that
 * manager is idle and is compared with a later count.
 */
#include "editing/EditingTestSupport.h"
#include "editkit/EditorEditValuesInterfaceController.h"
#include "editkit/GenericEditionViewController.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tasks/ApplyPresetTask.h"
#include "presets/PresetEditStepCopyOtherValueViewController.h"
#include "presets/PresetEditStepEditCurrentValueViewController.h"
#include "presets/PresetEditStepSearchAndReplaceViewController.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace corvelle;
using corvelle::test::tagItem;
using halvex::test::EndToEnd;

namespace {

// The edit flow's side of a settings page: an edition cache over opened files.
class Host : public QObject, public EditorEditValuesInterfaceController {
public:
    // Takes its own copy, so callers can pass a temporary cache.
    explicit Host(const EditorEditionCache& cache) : cache_(cache) {}

    QObject* hostObject() override { return this; }
    // Hands out the member itself, so a page works on the host's copy and not on the object given
    // to the constructor.
    EditorEditionCache& cache() override { return cache_; }
    bool prefersVerticalLayout() const override { return true; }
    // The navigation callbacks do nothing: the tests call the page directly, so no step ever
    // changes.
    void updateInterface() override {}
    void showStep(EditorEditionCacheStep, bool) override {}
    void goBackEdition() override {}
    void continueEdition() override {}
    EditionEditStepViewController* currentViewController() const override { return nullptr; }

private:
    EditorEditionCache cache_;
};

} // namespace

// The settings pages hosted by the edit flow: finishing applies the page's operation to every
// selected tag of every selected file as one edition task on the shared task manager, and what
// it staged, once saved, is what ExifTool reads.
class PresetSettingsPagesInEditorHostTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slot of the same name once per row.
    void finishingAppliesOneTask_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("expected");
        // Only the searched word changes: "Café in Zürich" with "Zürich" replaced by "Zurich"
        // keeps its accented é.
        QTest::newRow("search and replace") << "search" << "Café in Zurich";
        QTest::newRow("custom value") << "custom" << "Lake";
        QTest::newRow("copy another tag") << "copy" << "Corvelle";
    }

    void finishingAppliesOneTask()
    {
        QFETCH(QString, page);
        QFETCH(QString, expected);
        EndToEnd e;
        const QStringList paths{e.copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")),
                                e.copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"))};
        const auto editors = e.open(paths);
        QCOMPARE(editors.size(), 2);
        // Two files with two tags each put four values in one set.
        Host host(EditorEditionCache(EditorEditionCache::ValueSet(editors, {tagItem("XMP-dc:Title"), tagItem("IPTC:ObjectName")})));

        // Declared after the host, so the page is destroyed first and never outlives the host it
        // was attached to. Each branch hands its page over at once, because a failed check returns
        // early from the test.
        std::unique_ptr<PresetEditStepViewController> step;
        if (page == QLatin1String("search")) {
            auto* search = new PresetEditStepSearchAndReplaceViewController;
            step.reset(search);
            search->attachToEditorHost(&host);
            search->findChild<QLineEdit*>(QStringLiteral("findTextField"))->insert(QStringLiteral("Zürich"));
            search->findChild<QLineEdit*>(QStringLiteral("replaceTextField"))->insert(QStringLiteral("Zurich"));
        } else if (page == QLatin1String("custom")) {
            auto* custom = new PresetEditStepEditCurrentValueViewController;
            step.reset(custom);
            custom->attachToEditorHost(&host);
            // The check must come first, since the next line dereferences this pointer.
            QVERIFY(custom->editionViewController());
            auto* text = custom->editionViewController()->findChild<QPlainTextEdit*>();
            // The editor starts from the files' common value.
            QCOMPARE(text->toPlainText(), QStringLiteral("Café in Zürich"));
            text->setPlainText(expected);
        } else {
            auto* copy = new PresetEditStepCopyOtherValueViewController;
            step.reset(copy);
            copy->attachToEditorHost(&host);
            copy->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(QStringLiteral("Make"));
            // The search runs asynchronously. Requiring rows as well as an idle engine keeps the
            // wait from ending before any result has arrived.
            QTRY_VERIFY_WITH_TIMEOUT(!copy->searchEngine().isSearching() && copy->tableView()->model()->rowCount() > 0, 20000);
            bool chosen = false;
            for (int row = 0; row < copy->tableView()->model()->rowCount() && !chosen; ++row) {
                const QModelIndex index = copy->tableView()->model()->index(row, 0);
                // A search for "Make" can match several tags, so the row is picked by its exact
                // raw name.
                if (index.data(Qt::UserRole).value<ostrak::TagItem>().tagName().rawValue() == QLatin1String("IFD0:Make")) {
                    copy->tableView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
                    chosen = true;
                }
            }
            QVERIFY(chosen);
        }
        QVERIFY(step->canContinueInEditorHost());

        // Work still running from earlier steps could disturb the count, so the baseline waits for
        // idle.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), 60000);
        halvex::TaskManager::shared().clearFinishedTasks();
        const int before = int(halvex::TaskManager::shared().tasks().size());
        // Leaving the step for another is no finish.
        step->applyToEditorHost(false);
        QCOMPARE(int(halvex::TaskManager::shared().tasks().size()), before);
        step->applyToEditorHost(true);
        const auto tasks = halvex::TaskManager::shared().tasks();
        // Exactly one more task, not one per file or per value, which would give four.
        QCOMPARE(int(tasks.size()), before + 1);
        QVERIFY(std::dynamic_pointer_cast<halvex::ApplyPresetTask>(tasks.last()));
        // Saving has to wait for the task, or the new values might not be staged yet.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), 60000);

        QCOMPARE(e.save(editors), QString());
        // Both tags come back on separate lines, so the custom row expects "Lake", a line break
        // and "Lake" from each file.
        for (const QString& path : paths)
            QCOMPARE(EndToEnd::read(path, {QStringLiteral("XMP-dc:Title"), QStringLiteral("IPTC:ObjectName")}),
                     expected + QLatin1Char('\n') + expected);
    }

    // Without a value set the pages apply nothing and keep no editor.
    void hostWithoutValuesAppliesNothing()
    {
        // Braces are needed: with parentheses this would declare a function instead of an object.
        Host host{EditorEditionCache()};
        PresetEditStepEditCurrentValueViewController custom;
        custom.attachToEditorHost(&host);
        QVERIFY(!custom.editionViewController());
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), 60000);
        const int before = int(halvex::TaskManager::shared().tasks().size());
        custom.applyToEditorHost(true);
        PresetEditStepSearchAndReplaceViewController search;
        search.attachToEditorHost(&host);
        search.applyToEditorHost(true);
        // One comparison after both pages have finished covers them together.
        QCOMPARE(int(halvex::TaskManager::shared().tasks().size()), before);
    }
};

// Supplies the application object that the widgets and the timed waits need.
QTEST_MAIN(PresetSettingsPagesInEditorHostTest)
#include "PresetSettingsPagesInEditorHostTest.moc"
