#include "editor/EditorPresetActions.h"
#include "sectionkit/EditorPresetCommand.h"

#include "editionmodel/EditionKindTraits.h"
#include "editor/EditorFileActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tasks/ApplyPresetTask.h"
#include "engine/ostrak/ValueConverter.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/WindowControl.h"
#include "presets/PresetFailureAlert.h"
#include "presets/SavePresetWindowController.h"

#include <QMainWindow>
#include "widgets/LibraryErrorText.h"

#include <QPointer>

#include <algorithm>

namespace corvelle {

EditorPresetActions::EditorPresetActions(EditorWindowController& controller)
    : controller_(controller)
{
    // Applying a preset is the preset items' own: each stands for its preset.
    setCommands({{EditorPresetCommand::savePreset,
                  QStringLiteral("savePreset:"),
                  QStringLiteral("SaveTagsAsPresetTitle"),
                  {},
                  {},
                  [this] { return canSavePreset(); },
                  {},
                  [this] { savePreset(); }}});
}

bool EditorPresetActions::canApplyPreset(const std::shared_ptr<halvex::PresetItem>& preset) const
{
    return preset && controller_.fileActions().canActOnSelectedFiles();
}

void EditorPresetActions::applyPreset(const std::shared_ptr<halvex::PresetItem>& preset)
{
    if (!canApplyPreset(preset))
        return;
    if (!brisa::WindowControl::endEditing(controller_.window()))
        return;
    halvex::TaskManager::shared().add(std::make_shared<halvex::ApplyPresetTask>(
        halvex::TagEditorList(controller_.metadataFileList()->selectedEditors()), preset->entries()));
}

std::shared_ptr<halvex::PresetItem> EditorPresetActions::presetNamed(const QString& name)
{
    // Untitled presets may be many; a name is compared as the user reads it.
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (const halvex::PresetGroupPtr& group : halvex::PresetManager::shared().groups()) {
        for (const halvex::PresetItemPtr& preset : group->presets()) {
            if (preset->name().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
                return preset;
        }
    }
    return nullptr;
}

bool EditorPresetActions::canSavePreset() const
{
    if (controller_.effectiveSection() != EditorContentSection::tags || !controller_.tagValueTable())
        return false;
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    return !content.editors().isEmpty() && !content.selectedEntryIndexes().isEmpty();
}

void EditorPresetActions::savePreset()
{
    if (!canSavePreset())
        return;
    QWidget* window = controller_.window();
    if (!brisa::WindowControl::endEditing(window))
        return;
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    const halvex::TagEditorList editors(content.editors());
    QList<halvex::PresetItem::Entry> entries;
    for (const ostrak::TagName& name : content.names(content.selectedEntryIndexes())) {
        // A tag whose files disagree gets no entry; files without the tag count as empty.
        const QStringList values = editors.currentOrEmptyValues(name);
        if (values.size() != 1)
            continue;
        // A tag left without value is removed by the preset. Only a text says so by an empty
        // custom value; a country, a number or a choice left empty would be no value chosen.
        const ostrak::TagItem item = halvex::TagEditor::tagItem(name);
        const EditionKind kind = EditionKindTraits::editionViewControllerKind(item);
        if (values.first().isEmpty() && kind != EditionKind::text && kind != EditionKind::keyword) {
            entries.append(halvex::PresetItem::Entry(
                name, halvex::PresetEdition::useCustomAction({halvex::UseCustomActionSettings::Action::remove})));
            continue;
        }
        halvex::UseCustomValueSettings settings{values.first(), halvex::PresetValueInsertion::replace};
        // A list keeps its items apart: one may hold a comma. Lists that print alike but part
        // their items differently disagree too.
        if (ostrak::ValueConverter(halvex::TagEditor::tagItem(name)).holdsItems() && !editors.isEmpty()) {
            settings.items = editors.editors().constFirst()->currentValues(name);
            const auto partedAlike = [&](const std::shared_ptr<halvex::TagEditor>& editor) {
                return editor->currentValues(name) == settings.items;
            };
            if (!std::all_of(editors.editors().cbegin(), editors.editors().cend(), partedAlike))
                continue;
        }
        entries.append(halvex::PresetItem::Entry(name, halvex::PresetEdition::useCustomValue(settings)));
    }
    auto* sheet = new SavePresetWindowController(window);
    sheet->setPresetNamed([](const QString& name) { return presetNamed(name) != nullptr; });
    const QPointer<QWidget> weakWindow(window);
    const QPointer<SavePresetWindowController> weakSheet(sheet);
    brisa::SheetPresenter::presentSheet(window, sheet, [weakWindow, weakSheet, entries](int returnCode) {
        const QString name = weakSheet ? weakSheet->name() : QString();
        const QString detail = weakSheet ? weakSheet->detail() : QString();
        const bool replaces = weakSheet && weakSheet->replacesExisting();
        if (returnCode != 1)
            return;
        try {
            // The preset of that name takes the new entries and description where it stands.
            if (const std::shared_ptr<halvex::PresetItem> existing = replaces ? presetNamed(name) : nullptr) {
                existing->setDetail(detail);
                existing->modifyEntries([&entries](QList<halvex::PresetItem::Entry>& list) { list = entries; });
                halvex::PresetManager::shared().save();
                return;
            }
            halvex::PresetManager::shared().addPreset(std::make_shared<halvex::PresetItem>(name, detail, entries));
        } catch (const halvex::LibraryError& error) {
            // The preset stays in the library; only storing it failed.
            PresetFailureAlert::show(weakWindow, QStringLiteral("PresetManagerSaveDidFail"), libraryErrorText(error));
        }
    });
}

} // namespace corvelle
