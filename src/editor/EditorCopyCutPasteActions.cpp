/*
 * Builds the clipboard, undo, redo and delete commands, and passes copy, cut and paste on to the
 * controller's current view controller. Each can method is the rule of its command and is asked
 * again by the method that acts, so a state that changed in between leads to nothing being done.
 * Undo, redo and delete have a rule that is always false and an empty body, which leaves them to
 * their text command.
 */
#include "editor/EditorCopyCutPasteActions.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"

#include "editor/EditorWindowController.h"
#include "sectionkit/EditorViewController.h"

namespace corvelle {

EditorCopyCutPasteActions::EditorCopyCutPasteActions(EditorWindowController& controller)
    : controller_(controller)
{
    using Text = TextResponder::Command;
    const auto row = [](CommandHandle handle, const char* name, const char* textKey, const QKeySequence& shortcut,
                        std::function<bool()> isEnabled, std::function<void()> run, Text text) {
        // The values are matched to the fields of Command by position, so the empty braces must
        // stay to keep the closures in their places.
        Command command{handle,
                        QString::fromLatin1(name),
                        QString::fromLatin1(textKey),
                        shortcut,
                        {},
                        std::move(isEnabled),
                        {},
                        std::move(run)};
        command.textCommand = text;
        return command;
    };
    // A focused text field takes each of them first.
    setCommands({
        row(
            EditorCopyCutPasteCommand::cut, "cut:", "MainMenuCut", QKeySequence::Cut, [this] { return canCut(); },
            [this] { cut(); }, Text::cut),
        row(
            EditorCopyCutPasteCommand::copy, "copy:", "MainMenuCopy", QKeySequence::Copy, [this] { return canCopy(); },
            [this] { copy(); }, Text::copy),
        row(
            EditorCopyCutPasteCommand::paste, "paste:", "MainMenuPaste", QKeySequence::Paste,
            [this] { return canPaste(); }, [this] { paste(); }, Text::paste),
        // A focused text field's alone: the window has nothing of its own to undo or delete.
        row(
            EditorCopyCutPasteCommand::undo, "undo:", "MainMenuUndo", QKeySequence::Undo, [] { return false; }, [] {},
            Text::undo),
        // Spelled out: the platform's own Redo key may be Ctrl+Y, which shows Quick Look.
        row(
            EditorCopyCutPasteCommand::redo, "redo:", "MainMenuRedo", QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
            [] { return false; }, [] {}, Text::redo),
        row(
            EditorCopyCutPasteCommand::del, "delete:", "MainMenuDelete", {}, [] { return false; }, [] {}, Text::del),
    });
}

bool EditorCopyCutPasteActions::canCopy() const
{
    // The pointer is null when there is no view controller, which counts as nothing to copy;
    // canCut() and canPaste() do the same.
    const EditorViewController* child = controller_.editorViewController();
    return child && child->canCopy();
}

bool EditorCopyCutPasteActions::canCut() const
{
    const EditorViewController* child = controller_.editorViewController();
    return child && child->canCut();
}

bool EditorCopyCutPasteActions::canPaste() const
{
    const EditorViewController* child = controller_.editorViewController();
    return child && child->canPaste();
}

void EditorCopyCutPasteActions::copy()
{
    // canCopy() is true only with a view controller, so the next line can use the pointer without
    // testing it again.
    if (canCopy())
        controller_.editorViewController()->copy();
}

void EditorCopyCutPasteActions::cut()
{
    if (canCut())
        controller_.editorViewController()->cut();
}

void EditorCopyCutPasteActions::paste()
{
    if (canPaste())
        controller_.editorViewController()->paste();
}

} // namespace corvelle
