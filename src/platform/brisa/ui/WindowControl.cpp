/*
 * Shows or closes the window of a widget, gives it closing keys and ends the editing in its
 * focused field. Each operation starts from the widget's window, so a child widget serves as well
 * as the window itself. Ending an edit first asks whether the field's text is acceptable, unless
 * forced. A spin box then takes in its typed text, and after that an item-view editor is committed
 * and closed through its delegate, while another field just loses the focus.
 */
#include "platform/brisa/ui/WindowControl.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QWidget>

namespace brisa {

namespace {

// What openEditor() finds; a null `editor` means that the focus is not in a delegate's editor.
struct OpenEditor {
    QAbstractItemView* view = nullptr;
    QWidget* editor = nullptr;
    QModelIndex index;
};

// The delegate editor holding `focus`: a child of an item view's viewport that is not a widget
// the view shows in place of an item.
OpenEditor openEditor(QWidget* focus)
{
    // The focus can sit deeper than the editor, as with the line edit inside a spin box, so the
    // walk goes up until a widget's parent is a view's viewport.
    for (QWidget* widget = focus; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        QWidget* viewport = widget->parentWidget();
        auto* view = qobject_cast<QAbstractItemView*>(viewport ? viewport->parentWidget() : nullptr);
        if (!view || view->viewport() != viewport)
            continue;
        // The cell is looked up under the editor's centre, with the current index as the
        // substitute when no item lies there.
        QModelIndex index = view->indexAt(widget->geometry().center());
        if (!index.isValid())
            index = view->currentIndex();
        if (view->indexWidget(index) == widget)
            return {};
        return {view, widget, index};
    }
    return {};
}

// The focus may be on the line edit inside a spin box, so the parent is tried too.
QAbstractSpinBox* spinBoxOf(QWidget* focus)
{
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(focus))
        return spinBox;
    return qobject_cast<QAbstractSpinBox*>(focus->parentWidget());
}

bool acceptsInput(QWidget* focus)
{
    if (QAbstractSpinBox* spinBox = spinBoxOf(focus))
        return spinBox->hasAcceptableInput();
    if (auto* lineEdit = qobject_cast<QLineEdit*>(focus))
        return lineEdit->hasAcceptableInput();
    return true;
}

} // namespace

void WindowControl::toggleWindow(QWidget* widget)
{
    if (!widget)
        return;
    QWidget* window = widget->window();
    if (window->isVisible()) {
        // close() sends a close event, which the window may refuse and so stay visible.
        window->close();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void WindowControl::addCloseShortcuts(QWidget* widget, bool escapeCloses)
{
    if (!widget)
        return;
    QWidget* window = widget->window();
    static const QString name = QStringLiteral("windowCloseShortcuts");
    // Found again by its object name, so a repeated call updates one action. A second action with
    // the same keys would make the shortcut ambiguous, and Qt would trigger neither.
    auto* action = window->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
    if (!action) {
        action = new QAction(window);
        action->setObjectName(name);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, window, &QWidget::close);
        window->addAction(action);
    }
    // Ctrl+W whatever the platform's own list says (without a desktop theme it starts with Ctrl+F4).
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_W)};
    // setShortcuts() replaces the whole list, so an Escape added earlier is carried over even when
    // this call does not ask for it.
    if (escapeCloses || action->shortcuts().contains(QKeySequence(Qt::Key_Escape)))
        keys << QKeySequence(Qt::Key_Escape);
    action->setShortcuts(keys);
}

void WindowControl::forceEndEditing(QWidget* widget)
{
    endEditing(widget, true);
}

bool WindowControl::endEditing(QWidget* widget)
{
    return endEditing(widget, false);
}

bool WindowControl::endEditing(QWidget* widget, bool force)
{
    if (!widget)
        return true;
    QWidget* focus = widget->window()->focusWidget();
    if (!focus)
        return true;
    // Checked before anything is changed, so a refusal leaves the text and the focus alone.
    if (!force && !acceptsInput(focus))
        return false;

    if (QAbstractSpinBox* spinBox = spinBoxOf(focus)) {
        // A field that keeps a text it cannot read ends its own typing, and is not made to put
        // its value back in place of that text.
        if (spinBox->metaObject()->indexOfMethod("endTyping()") >= 0)
            QMetaObject::invokeMethod(spinBox, "endTyping");
        // A spin box without this property gives an invalid variant, which reads as false, so its
        // text is interpreted.
        if (!spinBox->property("hasUnreadableText").toBool())
            spinBox->interpretText();
    }
    if (const OpenEditor open = openEditor(focus); open.editor) {
        QAbstractItemDelegate* delegate = open.view->itemDelegateForIndex(open.index);
        // The commit has to precede the close, which lets the view dispose of the editor and the
        // value in it.
        Q_EMIT delegate->commitData(open.editor);
        Q_EMIT delegate->closeEditor(open.editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    focus->clearFocus();
    return true;
}

} // namespace brisa
