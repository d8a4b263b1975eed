/*
 * Registers three sheet commands of the tags section and turns an applied sheet into a change of
 * the tag table. The filter and selection commands share one sheet class and differ in the stored
 * setting and in what follows: a new filter in the table's request, or a new set of selected
 * entries. Both start from the table's latest request, change one field and reload, so the rest of
 * the request survives. The sheets report through callbacks, long after the command has returned.
 */
#include "editor/EditorTagPanelActions.h"
#include "sectionkit/EditorTagPanelCommand.h"

#include "editor/EditorTagActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorViewController.h"
#include "tags/TagFilterOptionsWindowController.h"
#include "tags/TagListOptionsWindowController.h"
#include "tags/TagsSettings.h"

#include <QMainWindow>
#include <QPointer>

namespace corvelle {

EditorTagPanelActions::EditorTagPanelActions(EditorWindowController& controller)
    : controller_(controller)
{
    // Builds one command from the parts that differ; the menu text key is derived from the name,
    // so renaming a command also changes the text it looks up.
    const auto row = [](CommandHandle handle, const QString& name, std::function<bool()> isEnabled,
                        std::function<void()> run, const char* shortcut) {
        return Command{handle,
                       name,
                       Command::menuTextKey(name),
                       QKeySequence(QString::fromLatin1(shortcut)),
                       {},
                       std::move(isEnabled),
                       {},
                       std::move(run)};
    };
    setCommands({
        row(
            EditorTagPanelCommand::showTagSelectPanel, QStringLiteral("showTagSelectPanel:"),
            [this] { return canShowTagSelectPanel(); }, [this] { showTagSelectPanel(); }, "Ctrl+Shift+M"),
        row(
            EditorTagPanelCommand::showTagFilterPanel, QStringLiteral("showTagFilterPanel:"),
            [this] { return canShowTagFilterPanel(); }, [this] { showTagFilterPanel(); }, "Ctrl+Shift+F"),
        // The displayed tag list can be managed at any time, even with no file open.
        row(
            EditorTagPanelCommand::showTagManagePanel, QStringLiteral("showTagManagePanel:"), [] { return true; },
            [this] { showTagManagePanel(); }, "Ctrl+Shift+D"),
    });
}

bool EditorTagPanelActions::canShowTagSelectPanel() const
{
    // Stricter than the filter command: the table must hold entries and editors. When a filter
    // leaves no entries, selecting is disabled while the filter sheet stays available to change
    // that filter.
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    return canShowTagFilterPanel() && !content.entries().isEmpty() && !content.editors().isEmpty();
}

bool EditorTagPanelActions::canShowTagFilterPanel() const
{
    return controller_.effectiveSection() == EditorContentSection::tags && controller_.metadataFileList()->hasFiles();
}

void EditorTagPanelActions::showTagSelectPanel()
{
    // Tested again because this method is public and can be called without the command's enabled
    // check.
    if (canShowTagSelectPanel())
        showFilterSheet(true);
}

void EditorTagPanelActions::showTagFilterPanel()
{
    if (canShowTagFilterPanel())
        showFilterSheet(false);
}

void EditorTagPanelActions::showFilterSheet(bool select)
{
    QWidget* window = controller_.window();
    if (!window)
        return;
    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    // Each mode has its own setting, so applying a selection leaves the last filter as it was, and
    // the reverse.
    const auto& key = select ? Settings::lastTagSelection() : Settings::lastTagFilter();
    auto* sheet = new TagFilterOptionsWindowController(window);
    sheet->setObjectName(select ? QStringLiteral("tagSelectSheet") : QStringLiteral("tagFilterSheet"));
    sheet->setTagFilter(defaults.value(key));
    // The sheet or the controller may be destroyed before the callback runs; the guarded pointers
    // then turn null and the callback returns before it touches either.
    QPointer<TagFilterOptionsWindowController> weakSheet(sheet);
    QPointer<EditorWindowController> weakWindow(&controller_);
    brisa::SheetPresenter::presentSheet(window, sheet, [this, weakSheet, weakWindow, select, &key](int code) {
        if (!weakSheet)
            return;
        const halvex::TagValueTableFilter filter = weakSheet->tagFilter();
        // Only code 1 applies the sheet. Any other code leaves both the stored filter and the
        // table unchanged.
        if (code != 1 || !weakWindow)
            return;
        brisa::UserDefaults::standard().set(key, filter);
        if (select)
            selectTags(filter);
        else
            applyTagFilter(filter);
    });
}

void EditorTagPanelActions::applyTagFilter(const halvex::TagValueTableFilter& filter)
{
    halvex::TagValueTable* table = controller_.tagValueTable();
    // Filtering narrows what the table lists, while its selection field is passed on as it was in
    // the latest request.
    halvex::TagValueTable::Request request = table->latestRequest();
    request.filter = filter;
    table->reload(request);
    if (EditorViewController* view = controller_.editorViewController())
        view->focusTagTable();
}

void EditorTagPanelActions::selectTags(const halvex::TagValueTableFilter& filter)
{
    halvex::TagValueTable* table = controller_.tagValueTable();
    const halvex::TagValueTable::Content content = table->content();
    const QList<halvex::TagValueTableEntry>& entries = content.entries();
    QList<int> rows;
    for (int index = 0; index < entries.size(); ++index) {
        // The indexes count all entries, including those that are not rows. With entries heading,
        // row, heading, row and both rows passing, the result is 1 and 3, not 0 and 1. The row
        // test comes first, so the value is read from rows only.
        if (entries.at(index).isRow() && filter.filter(entries.at(index).rowValue()))
            rows << index;
    }
    halvex::TagValueTable::Request request = table->latestRequest();
    // Replaces the previous selection instead of adding to it; when no row passes, the requested
    // selection is empty.
    request.selectedEntryIndexes = brisa::IndexSet(rows);
    table->reload(request);
    // The table takes the focus once it shows the new selection.
    controller_.tagActions().focusTagTableLater();
}

void EditorTagPanelActions::showTagManagePanel()
{
    QWidget* window = controller_.window();
    if (!window)
        return;
    auto* sheet = new TagListOptionsWindowController(window);
    QPointer<TagListOptionsWindowController> weakSheet(sheet);
    QPointer<EditorWindowController> weakWindow(&controller_);
    brisa::SheetPresenter::presentSheet(window, sheet, [weakSheet, weakWindow](int code) {
        // Nothing is stored or reloaded here; an accepted sheet only hands the focus back, if the
        // editor view exists by then.
        if (code == 1 && weakWindow && weakWindow->editorViewController())
            weakWindow->editorViewController()->focusTagTable();
    });
}

} // namespace corvelle
