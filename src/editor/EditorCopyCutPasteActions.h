#pragma once

#include "sectionkit/EditorCommandFamily.h"

namespace corvelle {

class EditorWindowController;

// Copy, cut and paste of the editor window: the current section decides what they do. Undo, redo
// and delete are there for a focused text field, which takes them (and copy, cut and paste)
// before the window's rules are asked.
class EditorCopyCutPasteActions : public EditorCommandFamily {
public:
    explicit EditorCopyCutPasteActions(EditorWindowController& controller);

    bool canCopy() const;
    bool canCut() const;
    bool canPaste() const;
    void copy();
    void cut();
    void paste();

private:
    EditorWindowController& controller_;
};

} // namespace corvelle
