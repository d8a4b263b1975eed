/*
 * Answers an editing command for the text widget that has the focus. textAction() finds out which
 * kind of widget it is and builds a TextAction, a pair of closures: validate() runs only the
 * first, while perform() runs the first and, if it agrees, the second. Nothing is kept between
 * calls. The closures hold the bare widget pointer and the read-only state as it was when they
 * were built, so a TextAction is used at once and not stored.
 */
#include "widgets/TextResponder.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <QList>
#include <QTextDocument>

#include <functional>
#include <optional>

namespace corvelle {

namespace {

using Name = TextResponder::Command;

struct TextAction {
    std::function<bool()> canPerform;
    std::function<void()> perform;
};

bool clipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// A spin box edits its text in a line edit of its own.
QWidget* textWidget(QWidget* focus)
{
    // A spin box without a line edit gives null, which every cast in textAction() turns down, so
    // the command is not taken.
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(focus))
        return spinBox->findChild<QLineEdit*>();
    return focus;
}

TextAction lineEditCommand(QLineEdit* field, Name name)
{
    // Any other echo mode hides what was typed, so cut and copy are refused to keep it off the
    // clipboard; paste and delete stay available.
    const bool plain = field->echoMode() == QLineEdit::Normal;
    const bool editable = !field->isReadOnly();
    switch (name) {
    case Name::undo:
        return TextAction{[=] { return editable && field->isUndoAvailable(); }, [=] { field->undo(); }};
    case Name::redo:
        return TextAction{[=] { return editable && field->isRedoAvailable(); }, [=] { field->redo(); }};
    case Name::cut:
        return TextAction{[=] { return editable && plain && field->hasSelectedText(); }, [=] { field->cut(); }};
    case Name::copy:
        return TextAction{[=] { return plain && field->hasSelectedText(); }, [=] { field->copy(); }};
    case Name::paste:
        return TextAction{[=] { return editable && clipboardHasText(); }, [=] { field->paste(); }};
    // Bound to a selection because QLineEdit::del() without one deletes the character after the
    // cursor.
    case Name::del:
        return TextAction{[=] { return editable && field->hasSelectedText(); }, [=] { field->del(); }};
    // Leaves the switch for the return below, which gives every path a result.
    case Name::selectAll:
        break;
    }
    return TextAction{[=] { return !field->text().isEmpty(); }, [=] { field->selectAll(); }};
}

// A template because QTextEdit and QPlainTextEdit offer the same calls but share no base class
// that declares them.
template<class Edit>
TextAction textEditCommand(Edit* edit, Name name)
{
    const bool editable = !edit->isReadOnly();
    const auto hasSelection = [=] { return edit->textCursor().hasSelection(); };
    switch (name) {
    case Name::undo:
        return TextAction{[=] { return editable && edit->document()->isUndoAvailable(); }, [=] { edit->undo(); }};
    case Name::redo:
        return TextAction{[=] { return editable && edit->document()->isRedoAvailable(); }, [=] { edit->redo(); }};
    case Name::cut:
        return TextAction{[=] { return editable && hasSelection(); }, [=] { edit->cut(); }};
    case Name::copy:
        return TextAction{hasSelection, [=] { edit->copy(); }};
    case Name::paste:
        // The edit judges the clipboard itself, since the formats it accepts may go beyond plain
        // text.
        return TextAction{[=] { return editable && edit->canPaste(); }, [=] { edit->paste(); }};
    case Name::del:
        return TextAction{[=] { return editable && hasSelection(); },
                       [=] {
                           // textCursor() returns a copy: removing through it changes the
                           // document, and setting it back moves the visible cursor to where the
                           // selection was.
                           QTextCursor cursor = edit->textCursor();
                           cursor.removeSelectedText();
                           edit->setTextCursor(cursor);
                       }};
    case Name::selectAll:
        break;
    }
    return TextAction{[=] { return !edit->document()->isEmpty(); }, [=] { edit->selectAll(); }};
}

std::optional<TextAction> textAction(QWidget* focus, Name name)
{
    QWidget* widget = textWidget(focus);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return lineEditCommand(field, name);
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return textEditCommand(edit, name);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return textEditCommand(edit, name);
    return std::nullopt;
}

} // namespace

MenuValidation TextResponder::validate(QWidget* focus, Command command)
{
    if (!focus)
        return MenuValidation::notMine;
    const std::optional<TextAction> found = textAction(focus, command);
    if (!found)
        return MenuValidation::notMine;
    return found->canPerform() ? MenuValidation::enabled : MenuValidation::disabled;
}

bool TextResponder::perform(QWidget* focus, Command command)
{
    if (!focus)
        return false;
    const std::optional<TextAction> found = textAction(focus, command);
    if (!found)
        return false;
    // A command that cannot run now still counts as taken: copy without a selection does nothing
    // and returns true, so the caller can tell it from a widget that is no text field.
    if (found->canPerform())
        found->perform();
    return true;
}

} // namespace corvelle
