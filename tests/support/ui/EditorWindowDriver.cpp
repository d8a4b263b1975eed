/*
 * Drives a real editor window for tests, turning work that ends on later turns of the event loop
 * into steps that return once their effect can be seen. A test shows the window, adds files, goes
 * to the Tags section, selects files and tags, then triggers commands and answers the panels,
 * sheets and alerts they open. Steps act on the controller and its widgets, and many then wait up
 * to a deadline for the list, tag table or tasks to catch up. A failed check returns only from the
 * function it stands in, so steps built from others ask whether the test has failed before going
 * on.
 */
#include "support/ui/EditorWindowDriver.h"

#include "widgets/DetailsAlert.h"

#include "app/settings/SupportedFileKinds.h"
#include "editing/UpdateDatesWindowController.h"
#include "editkit/DateTimeActionViewController.h"
#include "editor/EditorWelcomeViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/libraries/PresetGroup.h"
#include "engine/halvex/libraries/PresetItem.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/SectionViewStandIn.h"
#include "support/WaitDeadlines.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/SectionPopUpMenu.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/menus/PresetPopUpMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

namespace corvelle::test {

// controller_ is read from owned_, so owned_ must be declared ahead of it. The plain reference is
// kept beside the owner because the controller can be handed to an application while the driver
// goes on driving it.
EditorWindowDriver::EditorWindowDriver()
    : owned_(std::make_unique<EditorWindowController>())
    , controller_(owned_.get())
{
}

EditorWindowDriver::~EditorWindowDriver()
{
    // Without a controller there is no window to look for alerts in. The body runs before the
    // members are destroyed, so alerts are gone and tasks have ended while an owned window still
    // exists.
    if (controller_)
        closeAlerts();
    waitForTasks();
}

MetadataFileList& EditorWindowDriver::list() const
{
    return *controller_->metadataFileList();
}

halvex::TagValueTable& EditorWindowDriver::table() const
{
    return *controller_->tagValueTable();
}

void EditorWindowDriver::openAsTheApplication()
{
    // The folder type is taken out, so that only kinds of file count as supported. The settings
    // are shared, so the change outlasts any one driver.
    QSet<halvex::MediaType> types = halvex::MediaType::types(supportedFileKinds());
    types.remove(halvex::MediaType::typeFolder());
    halvex::KitSettings::shared().setSupportedMediaTypes(types);
    SectionViewStandIn::registerFor();
}

std::unique_ptr<EditorWindowDriver> EditorWindowDriver::showNew(QSize size)
{
    // The remembered section is emptied before the controller is made, so that a section stored by
    // an earlier test does not carry over into the new window.
    brisa::UserDefaults::standard().setObject(Settings::lastContentSection().name(), {});
    auto driver = std::make_unique<EditorWindowDriver>();
    driver->show(size);
    return driver;
}

void EditorWindowDriver::show(QSize size)
{
    controller_->window()->resize(size);
    controller_->window()->show();
    // A second call, as when open() follows showNew(), only resizes and shows. Connecting again
    // would record each save message twice.
    if (shown_)
        return;
    shown_ = true;
    QObject::connect(&controller_->session(), &EditorSession::saveFinished, controller_,
                     [this](const std::shared_ptr<halvex::SaveTagEditorsTask>& task) {
                         // Each message is kept as the file's path, a space and the key of its
                         // reason, so tests compare keys rather than displayed wording.
                         for (const halvex::TaskMessage& message : task->messages())
                             saveMessages_ << message.filePath + u' ' + message.reason.key;
                     });
}

void EditorWindowDriver::addFiles(const QStringList& paths)
{
    // Each path must add exactly one row: with 2 files listed and 3 paths given, the wait is for
    // 5. A path that adds none lets the wait run out and fails the test.
    const qsizetype count = list().files().size() + paths.size();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    controller_->addFiles(urls);
    QTRY_COMPARE_WITH_TIMEOUT(list().files().size(), count, waitDeadline);
    waitForTasks();
    waitForFilesSection();
}

void EditorWindowDriver::importFiles(const QStringList& paths)
{
    // A folder counts as one path here and so must arrive as one row, however many files it holds.
    const qsizetype count = list().files().size() + paths.size();
    QList<halvex::TagStorageSource> sources;
    for (const QString& path : paths)
        sources << halvex::TagStorageSource(QUrl::fromLocalFile(path));
    controller_->importFiles(sources);
    QTRY_COMPARE_WITH_TIMEOUT(list().files().size(), count, waitDeadline);
    waitForTasks();
    waitForFilesSection();
}

void EditorWindowDriver::waitForFilesSection()
{
    // The window leaves its welcome for the files' section on the turn of its event loop after
    // the files arrive; a wait whose condition holds already does not turn it.
    QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<EditorWelcomeViewController*>(controller_->editorViewController()), waitDeadline);
}

void EditorWindowDriver::open(const QStringList& paths, QSize size)
{
    show(size);
    addFiles(paths);
    // A failure inside addFiles() returns only from there; without this check the section would be
    // changed on a window lacking its files.
    if (QTest::currentTestFailed())
        return;
    controller_->setContentSection(EditorContentSection::tags);
    // The tag bar can be reached only once the Tags section is the window's current one.
    QTRY_VERIFY(tagBar());
    QVERIFY(QTest::qWaitForWindowExposed(controller_->window()));
}

QStringList EditorWindowDriver::openCopies(const QString& folder, const QStringList& fixtures,
                                           const std::function<void(const QStringList&)>& prepare, const QString& prefix)
{
    // The index keeps copies of one fixture apart: with the prefix "a", "x.jpg" given twice
    // becomes "a0-x.jpg" and "a1-x.jpg".
    QStringList paths;
    for (int i = 0; i < fixtures.size(); ++i)
        paths << copyFixture(folder, fixtures.at(i), QStringLiteral("%1%2-%3").arg(prefix).arg(i).arg(fixtures.at(i)));
    // The copies are changed before the window opens them, so that it reads them as prepared.
    if (prepare)
        prepare(paths);
    open(paths);
    return paths;
}

// The path must equal the file's local path character for character. The result is also the file's
// row in the list's selection, or -1 when it is not listed.
int EditorWindowDriver::indexOf(const QString& path) const
{
    const QList<MetadataFilePointer> files = list().files();
    for (int i = 0; i < files.size(); ++i) {
        if (files.at(i)->url().toLocalFile() == path)
            return i;
    }
    return -1;
}

std::shared_ptr<halvex::TagEditor> EditorWindowDriver::editor(const QString& path) const
{
    const int index = indexOf(path);
    return index < 0 ? nullptr : list().files().at(index)->editor();
}

void EditorWindowDriver::selectFile(const QString& path)
{
    const int index = indexOf(path);
    QVERIFY2(index >= 0, qPrintable(path));
    // Selecting replaces the whole selection; the tag table is then waited for until it holds the
    // editor of a single file.
    list().setSelection(brisa::IndexSet{index});
    QTRY_COMPARE_WITH_TIMEOUT(controller_->tagValueTable()->content().editors().size(), 1, waitDeadline);
}

void EditorWindowDriver::selectFiles(const QList<int>& rows)
{
    brisa::IndexSet selection;
    for (int row : rows)
        selection.insert(row);
    list().setSelection(selection);
    // While there is no tag bar, model or content the count reads as -1, which no selection can
    // equal; even an empty list of rows, expecting 0, waits for the content to exist.
    QTRY_COMPARE_WITH_TIMEOUT(tagModel() && tagModel()->content() ? tagModel()->content()->editors().size() : -1, rows.size(), waitDeadline);
}

// Tags are matched by the alternate title of a row's value, and rows without such a value are
// passed over. Without a model the loop never starts and the result is -1.
int EditorWindowDriver::rowOf(const QString& tag) const
{
    TagValueTableModel* model = tagModel();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const auto value = ContentValue::fromVariant(model->rowContent(row));
        if (value && value->alternateTitle == tag)
            return row;
    }
    return -1;
}

// Needs the Tags section shown. The row is scrolled into view first, because its rectangle is
// relative to the viewport and a click on a hidden row would land outside it.
void EditorWindowDriver::clickTagRow(int row, Qt::KeyboardModifiers modifiers)
{
    TagValueTableModel* model = tagModel();
    QTableView* view = tagBar()->valueTableView();
    view->scrollTo(model->index(row, 0));
    const QRect rect = view->visualRect(model->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, QPoint(rect.left() + 12, rect.center().y()));
}

void EditorWindowDriver::selectTag(const QString& tag)
{
    selectTags({tag});
}

void EditorWindowDriver::selectTags(const QStringList& tags)
{
    brisa::IndexSet rows;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        int row = -1;
        // The row is looked up until it appears, since the table may still be filling, and the
        // lambda leaves it in the variable for the click.
        QVERIFY2(QTest::qWaitFor([&] { return (row = rowOf(tags.at(i))) >= 0; }, waitDeadline), qPrintable(tags.at(i)));
        rows.insert(row);
        // The first click is plain and starts a new selection; later ones hold Control so that the
        // rows before them stay selected.
        clickTagRow(row, i ? Qt::ControlModifier : Qt::NoModifier);
    }
    QTRY_COMPARE_WITH_TIMEOUT(controller_->tagValueTable()->content().selectedEntryIndexes(), rows, waitDeadline);
}

// The actions are refreshed before the controller is asked, so the answer fits the present
// selection. A command without an action counts as off.
bool EditorWindowDriver::isEnabled(CommandHandle command) const
{
    controller_->refreshCommandActions();
    QAction* action = controller_->commandAction(command);
    return action && controller_->validateAction(action);
}

// Hands the action to the controller directly and fails the test when the command is off;
// perform() goes through the action itself and reports false instead.
void EditorWindowDriver::trigger(CommandHandle command)
{
    QAction* action = controller_->commandAction(command);
    QVERIFY2(isEnabled(command), qPrintable(action ? action->objectName() : QStringLiteral("no action")));
    controller_->performAction(action);
}

bool EditorWindowDriver::perform(CommandHandle command)
{
    QAction* action = controller_->commandAction(command);
    controller_->refreshCommandActions();
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

QFileDialog* EditorWindowDriver::shownPanel() const
{
    QFileDialog* panel = nullptr;
    const auto shown = [&] {
        for (QFileDialog* dialog : controller_->window()->findChildren<QFileDialog*>()) {
            if (dialog->isVisible())
                panel = dialog;
        }
        return panel != nullptr;
    };
    // The check returns without a value, which a function returning a pointer cannot do, so it
    // sits in a lambda. On a timeout the test is marked failed and the caller gets null.
    [&] { QVERIFY(QTest::qWaitFor(shown, waitDeadline)); }();
    return panel;
}

void EditorWindowDriver::chooseInPanel(const QString& path)
{
    QFileDialog* panel = shownPanel();
    if (!panel)
        return;
    panel->selectFile(path);
    // The dialog's accept() is protected, so it is invoked by name. The wait of 0 then lets events
    // already queued by it run.
    QMetaObject::invokeMethod(panel, "accept");
    QTest::qWait(0);
}

void EditorWindowDriver::shiftAllDates(int hours)
{
    trigger(EditorImageCommand::updateAllDates);
    UpdateDatesWindowController* sheet = nullptr;
    // The assignment is part of the condition, so each retry looks again and the sheet found is
    // kept; the local name hides the method, hence this->.
    QTRY_VERIFY((sheet = this->sheet<UpdateDatesWindowController>()) != nullptr);
    DateTimeActionViewController* editor = sheet->actionViewController();
    editor->selectSegment(DateTimeActionViewController::shiftDate);
    // Buttons and fields share their order, with the hours at index 3; the component is checked
    // before its value is set.
    editor->componentButtons().at(3)->setChecked(true);
    editor->componentFields().at(3)->setValue(hours);
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
}

void EditorWindowDriver::applySection(EditorWindowInterface::SectionCommand command, int index)
{
    SectionPopUpMenu menu;
    EditorWindowController* window = controller_;
    menu.setApplySection([window, command](const QList<ostrak::TagName>& names) { return window->canApplySection(command, names); },
                         [window, command](const QList<ostrak::TagName>& names) { window->applySection(command, names); });
    menu.reload();
    QAction* item = nullptr;
    for (QAction* each : menu.actions()) {
        // The property has to be tested too: an action without data reads as 0 and would pass for
        // the section at index 0.
        if (each->property("corvelleSectionItem").toBool() && each->data().toInt() == index)
            item = each;
    }
    QVERIFY(item);
    // The menu is never popped up, so the signal of its opening is sent by hand before the item's
    // state is checked.
    Q_EMIT menu.aboutToShow();
    QVERIFY(item->isEnabled());
    item->trigger();
}

void EditorWindowDriver::applyPreset(const std::shared_ptr<halvex::PresetItem>& preset)
{
    // This replaces all groups of the shared manager, and they stay replaced afterwards. With one
    // group of one preset, the first item of the only submenu is the one wanted.
    halvex::PresetManager::shared().setGroups({std::make_shared<halvex::PresetGroup>(QStringLiteral("Group"), QString(), QList{preset})});
    PresetPopUpMenu menu;
    EditorWindowController* window = controller_;
    menu.setApplyPreset([window](const halvex::PresetItemPtr& chosen) { return window->canApplyPreset(chosen); },
                        [window](const halvex::PresetItemPtr& chosen) { window->applyPreset(chosen); });
    menu.reloadItems();
    QAction* item = nullptr;
    for (QAction* group : menu.actions()) {
        if (group->menu())
            item = group->menu()->actions().value(0);
    }
    QVERIFY(item && item->isEnabled());
    item->trigger();
}

QWidget* EditorWindowDriver::attachedSheet() const
{
    return brisa::SheetPresenter::attachedSheet(controller_->window());
}

QList<QMessageBox*> EditorWindowDriver::shownAlerts() const
{
    QList<QMessageBox*> alerts;
    for (QMessageBox* box : controller_->window()->findChildren<QMessageBox*>()) {
        // A closed alert can remain a child of the window, so only visible ones count.
        if (box->isVisible())
            alerts << box;
    }
    return alerts;
}

namespace {

// The alerts over the window that list many files behind Show Details.
QList<DetailsAlert*> shownDetailsAlerts(const EditorWindowController& controller)
{
    QList<DetailsAlert*> alerts;
    for (DetailsAlert* alert : controller.window()->findChildren<DetailsAlert*>()) {
        if (alert->isVisible())
            alerts << alert;
    }
    return alerts;
}

} // namespace

// Message boxes come first, then alerts with details. Trimming removes the spaces that empty parts
// leave: a box with only the text "A" gives "A", not "A" and two spaces.
QStringList EditorWindowDriver::alertTexts() const
{
    QStringList texts;
    for (QMessageBox* box : shownAlerts())
        texts << QStringList{box->text(), box->informativeText(), box->detailedText()}.join(u' ').trimmed();
    for (DetailsAlert* alert : shownDetailsAlerts(*controller_))
        texts << QStringList{alert->text(), alert->informativeText(), alert->detailLines().join(u'\n')}.join(u' ').trimmed();
    return texts;
}

// Searches all widgets of the application, so an alert that is not a child of the window is found
// as well.
QMessageBox* EditorWindowDriver::waitForAlert()
{
    QMessageBox* shown = nullptr;
    const auto find = [&shown] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* alert = qobject_cast<QMessageBox*>(widget);
            if (alert && alert->isVisible())
                shown = alert;
        }
        return shown != nullptr;
    };
    [&] { QVERIFY(QTest::qWaitFor(find, waitDeadline)); }();
    return shown;
}

// Leaves out the alert's main text and returns the informative text, a line break and the details.
// If both kinds are visible the message box is taken and the other stays open.
QString EditorWindowDriver::takeAlertText()
{
    QMessageBox* box = nullptr;
    DetailsAlert* details = nullptr;
    const auto find = [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto* alert = qobject_cast<QMessageBox*>(widget))
                box = alert;
            else if (auto* alert = qobject_cast<DetailsAlert*>(widget))
                details = alert;
        }
        return box || details;
    };
    // The check leaves only the lambda, so its outcome is carried out here; after a timeout both
    // pointers are null and must not be used.
    bool found = false;
    [&] { QVERIFY(found = QTest::qWaitFor(find, waitDeadline)); }();
    if (!found)
        return {};
    if (box) {
        // The text is read before accepting, as the alert may not outlive its closing.
        const QString text = box->informativeText() + u'\n' + box->detailedText();
        box->accept();
        return text;
    }
    const QString text = details->informativeText() + u'\n' + details->detailLines().join(u'\n');
    details->accept();
    return text;
}

void EditorWindowDriver::closeAlerts()
{
    for (QMessageBox* box : shownAlerts())
        box->accept();
    for (DetailsAlert* alert : shownDetailsAlerts(*controller_))
        alert->accept();
}

void EditorWindowDriver::saveAll()
{
    waitForTasks();
    // With nothing unsaved the method ends here, since trigger() would fail the test if the save
    // command were off.
    if (!controller_->hasUnsavedChanges())
        return;
    trigger(EditorFileCommand::saveAllEditedFiles);
    if (QTest::currentTestFailed())
        return;
    waitForTasks();
    // The end of the tasks alone is not enough: the window must also have stopped reporting
    // unsaved changes.
    QTRY_VERIFY_WITH_TIMEOUT(!controller_->hasUnsavedChanges(), waitDeadline);
}

// Null while another section or the welcome is shown; tagBar() and tagModel() pass that null on,
// so their callers can poll until the section is there.
EditorTagsViewController* EditorWindowDriver::tagsSection() const
{
    return qobject_cast<EditorTagsViewController*>(controller_->editorViewController());
}

EditorTagBarController* EditorWindowDriver::tagBar() const
{
    EditorTagsViewController* section = tagsSection();
    return section ? section->tagBarController() : nullptr;
}

TagValueTableModel* EditorWindowDriver::tagModel() const
{
    EditorTagBarController* bar = tagBar();
    return bar ? bar->model() : nullptr;
}

} // namespace corvelle::test
