#include "support/ui/EditorWindowDriver.h"

#include "editor/EditorImportExportActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/PresetGroup.h"
#include "engine/halvex/libraries/PresetItem.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/tags/TagValueTable.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/halvex/tasks/TaskManager.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorFileCommand.h"
#include "support/WaitDeadlines.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/SectionPopUpMenu.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/menus/PresetPopUpMenu.h"

#include <QAction>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTableView>
#include <QtTest>

namespace corvelle::test {

EditorWindowDriver::EditorWindowDriver() : controller_(std::make_unique<EditorWindowController>()) {}

EditorWindowDriver::~EditorWindowDriver()
{
    closeAlerts();
    waitForTasks();
}

MetadataFileList& EditorWindowDriver::list() const
{
    return *controller_->metadataFileList();
}

void EditorWindowDriver::open(const QStringList& paths)
{
    controller_->window()->resize(1300, 800);
    controller_->window()->show();
    QObject::connect(&controller_->session(), &EditorSession::saveFinished, controller_.get(),
                     [this](const std::shared_ptr<halvex::SaveTagEditorsTask>& task) {
                         for (const halvex::TaskMessage& message : task->messages())
                             saveMessages_ << message.filePath + u' ' + message.reason.key;
                     });
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    controller_->addFiles(urls);
    QTRY_COMPARE(list().files().size(), paths.size());
    waitForTasks();
    controller_->setContentSection(EditorContentSection::tags);
    QTRY_VERIFY(tagBar());
}

void EditorWindowDriver::waitForTasks()
{
    QTRY_VERIFY(!halvex::TaskManager::shared().isBusy());
    QTest::qWait(0);
}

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
    list().setSelection(brisa::IndexSet{index});
    QTRY_COMPARE(controller_->tagValueTable()->content().editors().size(), 1);
}

void EditorWindowDriver::selectTag(const QString& tag)
{
    TagValueTableModel* model = tagBar()->model();
    QTableView* view = tagBar()->valueTableView();
    int row = -1;
    const auto found = [&] {
        for (int each = 0; each < model->rowCount() && row < 0; ++each) {
            const auto value = ContentValue::fromVariant(model->rowContent(each));
            if (value && value->alternateTitle == tag)
                row = each;
        }
        return row >= 0;
    };
    QVERIFY2(QTest::qWaitFor(found, waitDeadline), qPrintable(tag));
    view->scrollTo(model->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(row, 0)).center());
    QTRY_COMPARE(controller_->tagValueTable()->content().selectedEntryIndexes(), brisa::IndexSet{row});
}

bool EditorWindowDriver::isEnabled(CommandHandle command) const
{
    controller_->refreshCommandActions();
    QAction* action = controller_->commandAction(command);
    return action && controller_->validateAction(action);
}

void EditorWindowDriver::trigger(CommandHandle command)
{
    QAction* action = controller_->commandAction(command);
    QVERIFY2(isEnabled(command), qPrintable(action ? action->objectName() : QStringLiteral("no action")));
    controller_->performAction(action);
}

void EditorWindowDriver::chooseInPanel(const QString& path)
{
    QFileDialog* panel = nullptr;
    const auto shown = [&] {
        for (QFileDialog* dialog :
             controller_->window()->findChildren<QFileDialog*>(EditorImportExportActions::panelObjectName)) {
            if (dialog->isVisible())
                panel = dialog;
        }
        return panel != nullptr;
    };
    QVERIFY(QTest::qWaitFor(shown, waitDeadline));
    panel->selectFile(path);
    QMetaObject::invokeMethod(panel, "accept");
    QTest::qWait(0);
}

void EditorWindowDriver::applySection(EditorWindowInterface::SectionCommand command, int index)
{
    SectionPopUpMenu menu;
    EditorWindowController* window = controller_.get();
    menu.setApplySection([window, command](const QList<ostrak::TagName>& names) { return window->canApplySection(command, names); },
                         [window, command](const QList<ostrak::TagName>& names) { window->applySection(command, names); });
    menu.reload();
    QAction* item = nullptr;
    for (QAction* each : menu.actions()) {
        if (each->property("corvelleSectionItem").toBool() && each->data().toInt() == index)
            item = each;
    }
    QVERIFY(item);
    Q_EMIT menu.aboutToShow();
    QVERIFY(item->isEnabled());
    item->trigger();
}

void EditorWindowDriver::applyPreset(const std::shared_ptr<halvex::PresetItem>& preset)
{
    halvex::PresetManager::shared().setGroups({std::make_shared<halvex::PresetGroup>(QStringLiteral("Group"), QString(), QList{preset})});
    PresetPopUpMenu menu;
    EditorWindowController* window = controller_.get();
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

QList<QMessageBox*> EditorWindowDriver::shownAlerts() const
{
    QList<QMessageBox*> alerts;
    for (QMessageBox* box : controller_->window()->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            alerts << box;
    }
    return alerts;
}

QStringList EditorWindowDriver::alertTexts() const
{
    QStringList texts;
    for (QMessageBox* box : shownAlerts())
        texts << QStringList{box->text(), box->informativeText(), box->detailedText()}.join(u' ').trimmed();
    return texts;
}

void EditorWindowDriver::closeAlerts()
{
    for (QMessageBox* box : shownAlerts())
        box->accept();
}

void EditorWindowDriver::saveAll()
{
    waitForTasks();
    if (!controller_->hasUnsavedChanges())
        return;
    trigger(EditorFileCommand::saveAllEditedFiles);
    waitForTasks();
}

EditorTagBarController* EditorWindowDriver::tagBar() const
{
    auto* section = qobject_cast<EditorTagsViewController*>(controller_->editorViewController());
    return section ? section->tagBarController() : nullptr;
}

} // namespace corvelle::test
