/*
 * Creates the actions behind the segment row and the go back and continue buttons, and sets their
 * state from the edition. The constructor builds one QAction per row of segmentRows,
 * addSegmentButtons puts tool buttons on them, and the update methods are called again whenever
 * the page or the values change. The segment index ties these together: it is the position in
 * segmentRows, in segments_ and in the switch of isSegmentEnabled.
 */
#include "editing/EditionValueActions.h"
#include "editing/EditionValueCommand.h"
#include "widgets/CommandHandle.h"

#include "platform/brisa/ui/SymbolIcons.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QLayout>
#include <QToolButton>
#include <QWidget>

namespace corvelle {

namespace {

// One segment: its command handle and name, the name of its icon, and the key of its localized
// title.
struct SegmentRow {
    EditionValueCommand handle;
    const char* command;
    const char* symbol;
    const char* titleKey;
};

// The row order must follow the index constants used in isSegmentEnabled, as well as the list of
// methods in EditionStepHost::setUpStepControls. Too many rows fail to compile, but a missing one
// is filled with null pointers without an error.
constexpr SegmentRow segmentRows[EditionValueActions::segmentCount] = {
    {EditionValueCommand::copyValues, "copyValues:", "doc.on.doc", "EditorEditionCopyValues"},
    {EditionValueCommand::cutValues, "cutValues:", "scissors", "EditorEditionCutValues"},
    {EditionValueCommand::pasteValues, "pasteValues:", "list.bullet.clipboard", "EditorEditionPasteValues"},
    {EditionValueCommand::clearValues, "clearValues:", "eraser.line.dashed", "EditorEditionClearValues"},
    {EditionValueCommand::restoreValues, "restoreValues:", "arrow.uturn.left.circle", "EditorEditionRestoreValues"},
    {EditionValueCommand::useQuickActions, "useQuickActions:", "bolt", "EditorEditionQuickActions"},
    {EditionValueCommand::rawEditValues, "rawEditValues:", "square.and.pencil", "EditorEditionRawEditValues"},
    {EditionValueCommand::forceValues, "forceValues:", "arrow.triangle.2.circlepath.circle",
     "EditorEditionForceValues"},
};

// Shared by the constructor and updateContinue, which removes the shortcut and puts it back.
// Key_Return is the main Return key; Qt reports the one on the keypad as Key_Enter.
const QKeySequence continueShortcut(Qt::CTRL | Qt::Key_Return);

} // namespace

// The host is the parent of this object and of each action, so they are deleted along with it.
EditionValueActions::EditionValueActions(QWidget* host)
    : QObject(host)
{
    for (const SegmentRow& row : segmentRows) {
        auto* action = new QAction(localizedString(QString::fromLatin1(row.titleKey)), host);
        CommandHandle::nameAction(action, row.handle, row.command);
        QIcon icon = brisa::SymbolIcons::icon(QString::fromLatin1(row.symbol));
        if (icon.isNull())
            icon = QIcon::fromTheme(QStringLiteral("edit-cut-symbolic"));
        action->setIcon(icon);
        action->setToolTip(action->text());
        segments_.append(action);
    }
    goBack_ = new QAction(localizedString(QStringLiteral("PresetManagerGoBackAction")), host);
    CommandHandle::nameAction(goBack_, EditionValueCommand::goBackEdition, "goBackEdition:");
    continue_ = new QAction(localizedString(QStringLiteral("PresetManagerContinueAction")), host);
    CommandHandle::nameAction(continue_, EditionValueCommand::continueEdition, "continueEdition:");
    continue_->setShortcut(continueShortcut);
    // The shortcut works while the host or a widget inside it has the focus. For that the action
    // must also be added to the host, as being its QObject child is not enough.
    continue_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    host->addAction(continue_);
}

void EditionValueActions::addSegmentButtons(QWidget* row) const
{
    for (QAction* action : segments_) {
        auto* button = new QToolButton(row);
        // The button takes its text, icon, tooltip and enabled state from the action and follows
        // later changes, which is why updateSegments touches the actions alone.
        button->setDefaultAction(action);
        button->setObjectName(action->objectName());
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        // The row must already have a layout, as the pointer is used unchecked.
        row->layout()->addWidget(button);
    }
}

// The one rule for when a value action may run, used both to enable the buttons and by
// EditionStepHost::runValueAction before it changes anything. Copy, cut and paste each ask the
// cache their own question, the other five need a writable edition, and an unknown index counts as
// disabled.
bool EditionValueActions::isSegmentEnabled(int index, const EditorEditionCache& cache)
{
    switch (index) {
    case copy:
        return cache.hasSingleValue();
    case cut:
        return cache.canCut();
    case paste:
        return cache.canPaste();
    case clear:
    case restore:
    case quickActions:
    case rawEdit:
    case force:
        return cache.isWritable();
    default:
        return false;
    }
}

void EditionValueActions::updateSegments(const EditorEditionCache& cache) const
{
    for (int index = 0; index < segments_.size(); ++index)
        segments_.at(index)->setEnabled(isSegmentEnabled(index, cache));
}

// Sets the continue action and its button alike. The text depends first on whether a step follows,
// then on whether there are changes to apply. On a last step with changes, for instance, it is the
// apply text with the shortcut kept; without changes it is the edit content text and the shortcut
// is removed.
void EditionValueActions::updateContinue(QAbstractButton* button, const std::optional<EditorEditionCacheStep>& nextStep,
                                         bool hasValueChanges, bool canContinue, const std::optional<QString>& problem) const
{
    QString key;
    bool withShortcut = true;
    if (nextStep) {
        key = QStringLiteral("PresetManagerContinueAction");
    } else if (hasValueChanges) {
        key = QStringLiteral("PresetManagerApplyEditAction");
    } else {
        key = QStringLiteral("PresetManagerEditContentAction");
        withShortcut = false;
    }
    // Set before the tooltip and the button below, which both read the text back from the action.
    continue_->setText(localizedString(key));
    continue_->setEnabled(canContinue);
    continue_->setShortcut(withShortcut ? continueShortcut : QKeySequence());
    // A problem is shown only while continuing is not possible. Otherwise the button's tip is the
    // shortcut in the platform's notation, or empty when the shortcut is off, while the action's
    // tooltip repeats its text.
    const QString tip = !canContinue && problem ? *problem
                        : withShortcut         ? continueShortcut.toString(QKeySequence::NativeText)
                                               : QString();
    continue_->setToolTip(!canContinue && problem ? *problem : continue_->text());
    if (button) {
        button->setText(continue_->text());
        button->setEnabled(canContinue);
        button->setToolTip(tip);
    }
}

void EditionValueActions::updateGoBack(QAbstractButton* button, bool canGoBack) const
{
    goBack_->setEnabled(canGoBack);
    // The button may be null. It disappears when there is no step to return to, whereas the action
    // is merely disabled.
    if (button) {
        button->setEnabled(canGoBack);
        button->setVisible(canGoBack);
    }
}

} // namespace corvelle
