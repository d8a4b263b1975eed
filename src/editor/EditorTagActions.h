#pragma once

#include "editor/TagGroupEdition.h"
#include "editor/TagRowSelection.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/ostrak/TagStream.h"
#include "sectionkit/EditorCommandFamily.h"
#include "sectionkit/HeldTagsRule.h"
#include "widgets/settings/SettingsKeyTypes.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;

namespace brisa {
class IndexSet;
} // namespace brisa

namespace corvelle {

class EditorWindowController;

// The Tags menu's commands on tags: restore, clear and copy of tag groups (a family, the selected
// or displayed rows, a section, chosen streams, every stream), the selected table value (edit,
// restore, clear, force, copy, cut, paste), pasting copied tags into the selected files, the tag
// rows' selection and the date synchronisation.
//
// Each command checks its rule again before it acts; an edit is one edition task on the shared
// task manager, which captures the editors and names when the command runs.
class EditorTagActions : public EditorCommandFamily {
public:
    using Operation = TagGroupEdition::Operation;
    enum class Scope { exif, iptc, xmp, quicktime, selectedRows, displayedRows, chosenSection, chosenStreams, allStreams };
    // One restore, clear or copy command: which operation, over which tags.
    struct GroupCommand {
        CommandHandle handle;
        QString name;
        Operation operation;
        Scope scope;
    };
    using TagSelection = TagRowSelection::Kind;
    enum class EditEntry { edit, quickAction, rawEdit };

    explicit EditorTagActions(EditorWindowController& controller);

    // The 27 restore, clear and copy commands.
    static const QList<GroupCommand>& groupCommands();
    // The streams last chosen for an operation over chosen streams.
    static const Settings::TagStreamsKey& chosenStreamsKey(Operation operation);
    // The stream picker over the window, preset with the streams stored under `key`; when it is
    // applied the choice is stored there (also an empty one) and handed to `applied`.
    static void chooseStreams(EditorWindowController& controller, const Settings::TagStreamsKey& key,
                              std::function<void(const QList<ostrak::TagStream>& streams)> applied);

    // --- Rules

    bool canActOnSelectedFiles() const;
    bool canClearTableValues() const;
    bool canActOnDisplayedTags() const;
    bool canSyncSelectedDateTags() const;
    bool canSyncDisplayedDateTags() const;
    bool canEditTableValue() const;
    bool canRestoreTableValue() const;
    bool canForceOrClearTableValue() const;
    bool canCopyTableValues() const;
    bool canCutTableValues() const;
    bool canPasteTableValues() const;
    bool canPasteTags() const;
    bool canChangeTagSelection() const;
    // The tags of a section of the chosen tag set (the section a section item stands for): some
    // are listed and some selected file can be acted on.
    bool canActOnChosenSection(Operation operation, const QList<ostrak::TagName>& names) const;
    // Why the operation cannot act on the section's tags in the selected files; empty when it
    // can, or has nothing to say.
    QString chosenSectionOffReason(Operation operation, const QList<ostrak::TagName>& names) const;

    // --- Commands

    // A command over a family, the rows or streams (not a chosen section, whose items act
    // through actOnChosenSection()).
    void actOnGroup(const GroupCommand& command);
    // Restores, clears or copies the section's tags in the selected files, when the rule allows it.
    void actOnChosenSection(Operation operation, const QList<ostrak::TagName>& names);
    void restoreSelectedTableValue();
    void clearSelectedTableValue();
    void forceSelectedTableValue();
    void copySelectedTableValue();
    void cutSelectedTableValue();
    void pasteSelectedTableValue();
    void pasteTags(bool clearOther);
    void changeTagSelection(TagSelection selection);
    void syncDateTags(bool selectedRowsOnly);
    void editSelectedTableValue(EditEntry entry);
    // A moment later, once the new selection shows, the tags section's value table takes the
    // focus with its first selected row centred; nothing in another section.
    void focusTagTableLater();

private:
    bool inTagsSection() const;
    bool isTableFree() const;
    bool canActOnGroup(const GroupCommand& command) const;
    // What a command over a family or every stream needs the selected files to hold: a value to
    // clear or copy, an unsaved edit to restore. None for the other scopes.
    static std::optional<HeldTagsRule> heldRule(const GroupCommand& command);
    // Why the group command can act on none of the selected files; empty when it can.
    QString groupOffReason(const GroupCommand& command) const;
    // Whether one of the table's files has an unsaved edit of one of the rows.
    bool hasEditsInRows(bool selectedRowsOnly) const;
    // Why none of the selected files can take an edit; empty when one can.
    QString noneWritableReason() const;
    // The selected rows are dates never set, or hold no date: no value to copy, cut or clear.
    // Whether one of the selected files holds a value of the selected tags.
    bool holdsSelectedValue() const;
    bool isUnsetDateValue() const;
    bool hasDateRow(bool selectedRowsOnly) const;

    EditorWindowController& controller_;
};

} // namespace corvelle
