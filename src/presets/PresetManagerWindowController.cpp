/*
 * Runs the window that edits the preset library held by manager_. The constructor ties commands to
 * rules and handlers and shares the resulting actions among menus, toolbar and touch bar. Handlers
 * read the manager's selection as it stands when they run, change groups or presets in memory,
 * then call saveLibrary, which reports a failure in an alert. Change signals lead back to
 * updateInterface, which refreshes titles, panes and commands. Copied tags and a found location
 * take the same last step: they become entries at the end of the selected preset.
 */
#include "presets/PresetManagerWindowController.h"
#include "presets/PresetManagerCommand.h"

#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/libraries/PresetFile.h"
#include "engine/halvex/libraries/PresetLibrarySignals.h"
#include "engine/halvex/places/LocationTagValues.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagValueMarker.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "engine/ostrak/ValueConverter.h"
#include "map/FindLocationWindowController.h"
#include "platform/brisa/ui/DynamicToolbar.h"
#include "platform/brisa/ui/DynamicToolbarItem.h"
#include "platform/brisa/ui/DynamicToolbarItemSet.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "presets/PresetEditDescriptionWindowController.h"
#include "presets/PresetEditEditionWindowController.h"
#include "presets/PresetEditionsModel.h"
#include "presets/PresetEditionsViewController.h"
#include "presets/PresetEditNameWindowController.h"
#include "presets/PresetFailureAlert.h"
#include "presets/PresetGroupsModel.h"
#include "presets/PresetGroupsViewController.h"
#include "presets/PresetsSettings.h"
#include "widgets/controls/RightClickOutlineView.h"
#include "widgets/controls/RightClickTableView.h"
#include "widgets/FormTexts.h"
#include "widgets/LibraryErrorText.h"
#include "widgets/TagDatabaseStatusLine.h"
#include "widgets/TextLocalizer.h"
#include "widgets/WindowGeometry.h"

#include "ui_PresetManagerWindow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace corvelle {

using halvex::EquatableObjectPtr;
using halvex::PresetGroup;
using halvex::PresetGroupPtr;
using halvex::PresetItem;
using halvex::PresetItemPtr;

namespace {

// Import and export both describe their files through this function, so the two panels offer the
// same extension and share one last-folder setting.
LibraryWindowController::FileKind presetFiles()
{
    return {QStringLiteral("PresetManagerFileTypeName"), halvex::PresetFile::presetsFileExtension,
            Settings::presetFilesLastFolder()};
}

// A copied tag's value as an entry's custom value: a list's items are kept apart as they
// travelled on the pasteboard, so that one holding a comma stays one item.
halvex::UseCustomValueSettings customValue(const ostrak::TagName& name, const QString& copied)
{
    const QStringList items = halvex::TagEditorList::copiedItems(copied).value_or(QStringList());
    halvex::UseCustomValueSettings settings{.value = items.join(QStringLiteral(", "))};
    // Several items, or even one item of a tag that holds a list, are handed over as items beside
    // the joined text. Two items, red and blue, give the value "red, blue" and both items; one
    // item of a tag that holds no list gives the value alone.
    if (items.size() > 1 || ostrak::ValueConverter(halvex::TagEditor::tagItem(name)).holdsItems())
        settings.items = items;
    return settings;
}

} // namespace

// Giving the template's static member a value here makes this its definition for this class. It
// has to stay in one source file, since a second definition would break the link.
template<>
PresetManagerWindowController* LibraryWindow<PresetManagerWindowController, halvex::PresetManager>::instance_ = nullptr;

// The order matters: actions first, then the menus that hold them, then the two panes, then the
// toolbar and touch bar, which take the finished actions and createMenu_. The change signals are
// connected near the end, so that they find everything updateInterface touches in place.
PresetManagerWindowController::PresetManagerWindowController(halvex::PresetManager& manager, QWidget* parent)
    : LibraryWindow(manager, parent)
    , ui_(std::make_unique<Ui::PresetManagerWindow>())
    , createMenu_(new QMenu(this))
    , outlineMenu_(new QMenu(this))
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpPlaceholder(ui_->placeholderView);
    // The entries' tags are named from the tag database, which may still be read at first.
    new TagDatabaseStatusLine(ui_->tagDatabaseStatusLabel, TagDatabaseStatusLine::Waiting::tagLists);

    const auto always = [] { return true; };
    const auto hasSelection = [this] { return !manager_.selectedObjects().isEmpty(); };
    createGroupAction_
        = addCommand(PresetManagerCommand::createGroup, QStringLiteral("createGroup:"),
                     QStringLiteral("PresetManagerCreateGroupMenuItem"), always, [this] { createGroup(); });
    createPresetAction_ = addCommand(PresetManagerCommand::createPreset, QStringLiteral("createPreset:"),
                                     QStringLiteral("PresetManagerCreatePresetMenuItem"), always,
                                     [this] { createPreset(firstSelectedObject()); });
    // Within its own initializer the name duplicate already means the local QAction, so the
    // handler needs this-> to reach the method.
    QAction* duplicate = addCommand(PresetManagerCommand::duplicateItem, QStringLiteral("duplicateItem:"),
                                    QStringLiteral("PresetManagerDuplicateMenuItem"), hasSelection,
                                    [this] { this->duplicate(firstSelectedObject()); });
    deleteAction_ = addCommand(PresetManagerCommand::deleteItem, QStringLiteral("deleteItem:"),
                               QStringLiteral("PresetManagerDeleteMenuItem"), hasSelection, [this] {
                                   // The loop works from its own copy of the selection, so
                                   // removals cannot change the list under it. deleteItem looks up
                                   // each index afresh, so an earlier removal does not shift a
                                   // later one.
                                   const QList<EquatableObjectPtr> selected = manager_.selectedObjects();
                                   for (auto it = selected.crbegin(); it != selected.crend(); ++it)
                                       deleteItem(*it);
                               });
    QAction* importing = addCommand(
        PresetManagerCommand::importPresets, QStringLiteral("importPresets:"),
        QStringLiteral("PresetManagerImportMenuItem"), always, [this] {
            chooseFileToOpen(QStringLiteral("PresetManagerImportPanelTitle"), presetFiles(),
                             [this](const QString& path) { importPresets(path); })
                ->setObjectName(QStringLiteral("importPresetsPanel"));
        });
    QAction* exporting = addCommand(
        PresetManagerCommand::exportPresets, QStringLiteral("exportPresets:"),
        QStringLiteral("PresetManagerExportMenuItem"), hasSelection, [this] {
            chooseFileToSave(QStringLiteral("PresetManagerExportPanelTitle"), presetFiles(),
                             QStringLiteral("PresetManagerDefaultExportFilename"),
                             [this](const QString& path) { exportPresets(path); })
                ->setObjectName(QStringLiteral("exportPresetsPanel"));
        });
    // The rule builds the same entries that the paste would insert, so it holds only when there is
    // something to add and a preset to receive it.
    pasteAction_ = addCommand(
        PresetManagerCommand::pasteMultipleTags, QStringLiteral("pasteMultipleTags:"),
        QStringLiteral("PresetManagerPasteMenuItem"),
        [this] { return firstSelectedPreset() && !pasteboardEntries().isEmpty(); }, [this] { pasteMultipleTags(); });
    searchLocationAction_ = addCommand(
        PresetManagerCommand::searchLocation, QStringLiteral("searchLocation:"),
        QStringLiteral("PresetManagerSearchLocationMenuItem"), [this] { return bool(firstSelectedPreset()); },
        [this] { searchLocation(); });
    // This rule is registered before editionsViewController_ is created further down, and the
    // pointer is null until then, hence the test.
    editAction_ = addCommand(
        PresetManagerCommand::editEntries, QStringLiteral("editEntries:"), QStringLiteral("PresetManagerEditMenuItem"),
        [this] { return editionsViewController_ && editionsViewController_->canEditSelectedEntries(); },
        [this] { editionsViewController_->editSelectedEntries(); });
    createMenu_->addAction(createGroupAction_);
    createMenu_->addAction(createPresetAction_);
    createMenu_->addAction(duplicate);
    toolbarItemFileMenu()->addActions({importing, exporting});
    outlineMenu_->addAction(createPresetAction_);
    outlineMenu_->addAction(duplicate);
    outlineMenu_->addAction(deleteAction_);
    watchMenu(createMenu_);
    watchMenu(outlineMenu_);

    groupsViewController_ = new PresetGroupsViewController(manager_);
    brisa::FilledSubview::setFilledSubview(ui_->mainLeftContainerView, groupsViewController_);
    groupsViewController_->setRowMenu(outlineMenu_);
    editionsViewController_ = new PresetEditionsViewController(manager_, *this);
    brisa::FilledSubview::setFilledSubview(ui_->mainRightContainerView, editionsViewController_);
    ui_->splitView->setStretchFactor(1, 1);
    // A drop moves a group or a preset: saved as every other change.
    connect(groupsViewController_->model(), &PresetGroupsModel::itemMoved, this, [this] { saveLibrary(); });
    // Delete removes the selected rows while the outline has the focus; in the table it removes
    // entries, and in a sheet it stays the fields'.
    auto* deleteKey = new QAction(this);
    // The keys sit on a separate action because a shortcut on deleteAction_ itself would follow it
    // to the other widgets that hold it. Backspace is bound too, since the delete key of a Mac
    // keyboard arrives as that. A disabled deleteAction_ ignores the trigger.
    deleteKey->setShortcuts({QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)});
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    connect(deleteKey, &QAction::triggered, deleteAction_, &QAction::trigger);
    groupsViewController_->outlineView()->addAction(deleteKey);

    installToolbar();
    WindowGeometry::keep(this, Settings::presetManagerWindowGeometry());
    setUpToolbarItems();
    setUpTouchBar();
    groupsViewController_->outlineView()->setFocus();

    // One signal comes from the manager and the other from a shared object, so watching a single
    // sender would miss the other's changes. Both lead to the same full refresh.
    connect(&manager_, &halvex::PresetManager::groupsChanged, this, [this] { updateInterface(); });
    connect(&halvex::PresetLibrarySignals::shared(), &halvex::PresetLibrarySignals::presetsChanged, this,
            [this] { updateInterface(); });
    updateInterface();
}

PresetManagerWindowController::~PresetManagerWindowController()
{
    // The connected lambdas reach ui_, which is destroyed before the QObject base class drops its
    // connections. Cutting them here first keeps a late signal from calling updateInterface on a
    // window already half gone.
    disconnect(&manager_, nullptr, this, nullptr);
    disconnect(&halvex::PresetLibrarySignals::shared(), nullptr, this, nullptr);
}

QWidget* PresetManagerWindowController::placeholderView() const
{
    return ui_->placeholderView;
}

void PresetManagerWindowController::setUpToolbarItems()
{
    using Container = brisa::DynamicToolbarItemContainer;
    brisa::DynamicToolbarItemSet& set = dynamicToolbar().addItemSet({});
    set.addItem(Container::MenuButtonSettings{localizedString(QStringLiteral("PresetManagerWindowToolbarCreate")),
                                              QStringLiteral("plus"), createMenu_, true});
    addToolbarCommand(set, QStringLiteral("PresetManagerWindowToolbarDelete"), QStringLiteral("minus"), deleteAction_, true);
    set.addItem(brisa::DynamicToolbarItem::flexibleSpaceIdentifier);
    addToolbarCommand(set, QStringLiteral("PresetManagerWindowToolbarEdit"), QStringLiteral("square.and.pencil"), editAction_);
    addToolbarCommand(set, QStringLiteral("EditorWindowToolbarFindLocation"), QStringLiteral("mappin.and.ellipse"),
                      searchLocationAction_);
    addToolbarCommand(set, QStringLiteral("PresetManagerWindowToolbarPaste"), QStringLiteral("list.bullet.clipboard"),
                      pasteAction_);
    addToolbarMenus(set, QStringLiteral("PresetManagerWindowToolbar"));
}

void PresetManagerWindowController::setUpTouchBar()
{
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar().addItemSet({});
    addTouchBarCommand(items, QStringLiteral("folder.badge.plus"), createGroupAction_);
    addTouchBarCommand(items, QStringLiteral("bolt"), createPresetAction_);
}

void PresetManagerWindowController::updateInterface()
{
    // Presets are counted group by group, so one that sits in two groups counts twice: groups of 3
    // and 2 presets give 5.
    qsizetype presets = 0;
    for (const PresetGroupPtr& group : manager_.groups())
        presets += group->presets().size();
    setTitles(localizedString(QStringLiteral("PresetManagerWindowTitle")),
              localizedString(QStringLiteral("PresetManagerPresetCount"), {presets}));
    // With no group the panes have nothing to show: the placeholder stands alone.
    ui_->placeholderView->setVisible(manager_.groups().isEmpty());
    ui_->splitView->setVisible(!manager_.groups().isEmpty());
    refreshCommands();
}

// Commands

EquatableObjectPtr PresetManagerWindowController::firstSelectedObject() const
{
    // value(0) gives a null pointer on an empty selection, where first() would not be allowed;
    // callers have to test for it.
    return manager_.selectedObjects().value(0);
}

PresetItemPtr PresetManagerWindowController::firstSelectedPreset() const
{
    // Null when nothing is selected, and also when the first selected object is a group, even if a
    // preset comes later in the selection.
    return std::dynamic_pointer_cast<PresetItem>(firstSelectedObject());
}

bool PresetManagerWindowController::saveLibrary()
{
    // Only a LibraryError becomes an alert; another exception would pass on to the caller. Nothing
    // is undone here after a failure, so the change stays in memory. The handlers in this class
    // ignore the result, as the alert has already told the user.
    try {
        manager_.save();
        return true;
    } catch (const halvex::LibraryError& error) {
        PresetFailureAlert::show(this, QStringLiteral("PresetManagerSaveDidFail"), libraryErrorText(error));
        return false;
    }
}

void PresetManagerWindowController::createGroup()
{
    manager_.insertGroups({std::make_shared<PresetGroup>(QString(), QString(), QList<PresetItemPtr>())},
                          int(manager_.groups().size()));
    saveLibrary();
}

void PresetManagerWindowController::createPreset(const EquatableObjectPtr& relativeTo)
{
    PresetGroupPtr group = std::dynamic_pointer_cast<PresetGroup>(relativeTo);
    if (const auto* preset = dynamic_cast<const PresetItem*>(relativeTo.get())) {
        for (const PresetGroupPtr& candidate : manager_.groups()) {
            if (candidate->contains(preset)) {
                group = candidate;
                break;
            }
        }
    }
    const auto preset = std::make_shared<PresetItem>(QString(), QString(), QList<PresetItem::Entry>());
    // The group must still be in the library, or the new preset would land in a group that the
    // library does not hold. Failing that, and for a null relativeTo, where both casts give null,
    // the preset gets a new unnamed group at the end.
    if (group && manager_.contains(group.get()))
        group->insertPresets({preset}, int(group->presets().size()));
    else
        manager_.insertGroups({std::make_shared<PresetGroup>(QString(), QString(), QList<PresetItemPtr>{preset})},
                              int(manager_.groups().size()));
    manager_.setSelectedObjects({preset});
    saveLibrary();
}

void PresetManagerWindowController::duplicate(const EquatableObjectPtr& item)
{
    // Inserting at the original's own index pushes the original down: a group at 2 leaves its copy
    // at 2 and moves to 3. A group the library does not hold has index -1, which max turns into 0,
    // so its copy goes first.
    if (const auto group = std::dynamic_pointer_cast<PresetGroup>(item)) {
        const int index = int(manager_.groups().indexOf(group));
        manager_.insertGroups({std::make_shared<PresetGroup>(*group)}, std::max(index, 0));
    } else if (const auto preset = std::dynamic_pointer_cast<PresetItem>(item)) {
        // The loop does not stop at the first match: a preset held by several groups is copied in
        // each of them, each time as a separate object.
        for (const PresetGroupPtr& candidate : manager_.groups()) {
            const int index = int(candidate->presets().indexOf(preset));
            if (index >= 0)
                candidate->insertPresets({std::make_shared<PresetItem>(*preset)}, index);
        }
    }
    saveLibrary();
}

// A preset is removed from every group that holds it, while a group goes as a whole. An item found
// nowhere gives index -1 and removes nothing, though the library is still saved.
void PresetManagerWindowController::deleteItem(const EquatableObjectPtr& item)
{
    if (const auto group = std::dynamic_pointer_cast<PresetGroup>(item)) {
        const int index = int(manager_.groups().indexOf(group));
        if (index >= 0)
            manager_.removeGroups(brisa::IndexSet{index});
    } else if (const auto preset = std::dynamic_pointer_cast<PresetItem>(item)) {
        for (const PresetGroupPtr& candidate : manager_.groups()) {
            const int index = int(candidate->presets().indexOf(preset));
            if (index >= 0)
                candidate->removePresets(brisa::IndexSet{index});
        }
    }
    saveLibrary();
}

// Files

void PresetManagerWindowController::importPresets(const QString& path)
{
    QList<PresetGroupPtr> groups;
    try {
        groups = halvex::PresetFile::from(path).groups();
    } catch (const halvex::LibraryError& error) {
        PresetFailureAlert::show(this, QStringLiteral("PresetManagerImportDidFail"), libraryErrorText(error));
        return;
    }
    // A readable file without groups ends quietly, with no alert and no save.
    if (groups.isEmpty())
        return;
    manager_.insertGroups(groups, int(manager_.groups().size()));
    saveLibrary();
}

void PresetManagerWindowController::exportPresets(const QString& path)
{
    QList<PresetGroupPtr> groups;
    QList<PresetItemPtr> presets;
    for (const EquatableObjectPtr& object : manager_.selectedObjects()) {
        if (const auto group = std::dynamic_pointer_cast<PresetGroup>(object))
            groups.append(group);
        else if (const auto preset = std::dynamic_pointer_cast<PresetItem>(object))
            presets.append(preset);
    }
    // Single presets count only when no group is selected: with one group and two presets
    // selected, the file holds just the group. Presets alone are wrapped in an unnamed group made
    // for the file, which is not inserted into the library.
    if (groups.isEmpty() && !presets.isEmpty())
        groups = {std::make_shared<PresetGroup>(QString(), QString(), presets)};
    if (groups.isEmpty())
        return;
    // The groups form whatever the name: a preset file of several groups is read back whole.
    QString target = path;
    // suffix() gives the part after the last dot, without the dot, and the comparison ignores
    // case. A path ending in trip gets the extension added; one ending in trip.old keeps that part
    // and gets the extension after it.
    if (QFileInfo(target).suffix().compare(halvex::PresetFile::presetsFileExtension, Qt::CaseInsensitive) != 0)
        target += QLatin1Char('.') + halvex::PresetFile::presetsFileExtension;
    try {
        // The file is replaced only once the new one is whole: a failure keeps the old one.
        halvex::PresetFile(groups).exportTo(target);
    } catch (const halvex::LibraryError& error) {
        PresetFailureAlert::show(this, QStringLiteral("PresetManagerExportDidFail"), libraryErrorText(error));
    }
}

// Entries

QList<PresetItem::Entry> PresetManagerWindowController::pasteboardEntries()
{
    const halvex::TagPasteboard::CopiedTags copied = halvex::TagPasteboard::shared().copiedTags();
    QList<ostrak::TagName> names = copied.keys();
    // Sorted by group, then by name within a group, so the entries come out in the same order
    // whatever order keys() gives.
    std::sort(names.begin(), names.end(), [](const ostrak::TagName& a, const ostrak::TagName& b) {
        return a.group() != b.group() ? a.group() < b.group() : a.name() < b.name();
    });
    QList<PresetItem::Entry> entries;
    using Action = halvex::UseCustomActionSettings::Action;
    for (const ostrak::TagName& name : names) {
        const std::optional<QString>& value = copied.value(name);
        halvex::PresetEdition edition;
        // The markers are told apart before the value is taken as text. The restore marker becomes
        // a restore action; a tag copied without a value, or with the clear marker, becomes a
        // removal. The null test must come before the last branch, which reads *value.
        if (value == halvex::TagValueRestore)
            edition = halvex::PresetEdition::useCustomAction({Action::restoreOriginal});
        else if (!value || value == halvex::TagValueClear)
            edition = halvex::PresetEdition::useCustomAction({Action::remove});
        else
            edition = halvex::PresetEdition::useCustomValue(customValue(name, *value));
        entries.append(PresetItem::Entry(name, edition));
    }
    return entries;
}

void PresetManagerWindowController::pasteMultipleTags()
{
    const PresetItemPtr preset = firstSelectedPreset();
    const QList<PresetItem::Entry> entries = pasteboardEntries();
    // Tested here as well as in the command's rule, because the method is public and the selection
    // or pasteboard may have changed since the rule was last asked.
    if (!preset || entries.isEmpty())
        return;
    preset->insertEntries(entries, int(preset->entries().size()));
    saveLibrary();
}

void PresetManagerWindowController::searchLocation()
{
    if (!firstSelectedPreset())
        return;
    auto* sheet = new FindLocationWindowController(this);
    sheet->setObjectName(QStringLiteral("findLocationSheet"));
    const QPointer<FindLocationWindowController> weakSheet(sheet);
    // The callback may run after this method has returned, so it holds the sheet by a QPointer,
    // which turns null if the sheet is deleted first. Entries are added only for return code 1
    // with a location set. appendLocationEntries asks for the selection again, so they go to the
    // preset selected at that moment.
    brisa::SheetPresenter::presentSheet(this, sheet, [this, weakSheet](int returnCode) {
        if (weakSheet && returnCode == 1 && weakSheet->location())
            appendLocationEntries(*weakSheet->location());
    });
}

void PresetManagerWindowController::appendLocationEntries(const halvex::Location& location)
{
    const PresetItemPtr preset = firstSelectedPreset();
    if (!preset)
        return;
    QList<PresetItem::Entry> entries;
    for (const auto& [name, text] : halvex::locationTagValues(location))
        entries.append(PresetItem::Entry(
            name, halvex::PresetEdition::useCustomValue(halvex::UseCustomValueSettings{.value = text})));
    if (entries.isEmpty())
        return;
    // The whole batch goes in through one modifyEntries call, so the preset is modified once
    // rather than once per tag.
    preset->modifyEntries([&](QList<PresetItem::Entry>& list) { list.append(entries); });
    saveLibrary();
}

// Sheets

bool PresetManagerWindowController::canEditEntry() const
{
    return !editSheet() && firstSelectedPreset();
}

void PresetManagerWindowController::editProperty(const PresetEditableProperty& property)
{
    const EquatableObjectPtr item = firstSelectedObject();
    if (editSheet() || !item)
        return;
    PresetEditPropertyWindowController* sheet = nullptr;
    if (property.sheet() == PresetEditableProperty::Sheet::name)
        sheet = new PresetEditNameWindowController(this);
    else if (property.sheet() == PresetEditableProperty::Sheet::description)
        sheet = new PresetEditDescriptionWindowController(this);
    if (property.sheet() == PresetEditableProperty::Sheet::entry) {
        // An entry row edits the entry itself.
        if (const PresetItemPtr preset = firstSelectedPreset(); preset && property.entry()) {
            // The entry is looked up by equality to get the row that editEntry expects. If the
            // preset does not hold it, the index is -1 and becomes nullopt, which opens the sheet
            // on a new entry.
            const int row = int(preset->entries().indexOf(*property.entry()));
            editEntry(row >= 0 ? std::optional(row) : std::nullopt);
        }
        return;
    }
    // Still null for a kind of property that neither branch above handles. Entries have already
    // returned, since editEntry presents its own sheet.
    if (!sheet)
        return;
    sheet->setItem(std::dynamic_pointer_cast<halvex::PresetLibraryObject>(item));
    presentEditSheet(sheet, [this] { saveLibrary(); });
}

void PresetManagerWindowController::editEntry(std::optional<int> entryRow)
{
    if (!canEditEntry())
        return;
    // An entry's sheet shows the pages of its tag's kind, which the tag database tells: while it
    // is read (the status line says so) the sheet waits for it, for this preset still selected.
    if (entryRow && !ostrak::TagDatabaseLoader::isDatabaseReady()) {
        // Only a weak reference is kept, so waiting does not keep a deleted preset alive.
        // expired() is tested first because lock() on a dead preset gives null, which would equal
        // the null of an empty selection. The repeated editEntry call then finds the database
        // ready and goes on to the sheet.
        const std::weak_ptr<halvex::PresetItem> preset = firstSelectedPreset();
        ostrak::TagDatabaseLoader::whenReady(this, [this, preset, entryRow] {
            if (!preset.expired() && preset.lock() == firstSelectedPreset() && !editWindowController())
                editEntry(entryRow);
        });
        return;
    }
    auto* sheet = new PresetEditEditionWindowController(this);
    // A nullopt row stands for a new entry, which has no tag yet and so skipped the wait above.
    sheet->setCache(PresetEditionCache(firstSelectedPreset(), entryRow));
    sheet->setPresetManagerWindowController(this);
    presentEditSheet(sheet, [this] { saveLibrary(); });
}

} // namespace corvelle
