#pragma once

#include "app/AppController.h"
#include "editor/EditorWindowInterface.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileCommand.h"
#include "widgets/TextResponder.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

// An editor window whose actions (one per command the shell asks for, made as it asks) follow
// the commands it is told are enabled, and record what they run. As the window's own do, its
// actions carry their command's handle, a title and the save key, leave the standard editing
// commands to a focused text field, ask their rule when a menu that holds them is about to show
// and before a key is matched, and once more when triggered.
class FakeEditorWindow : public QObject, public corvelle::EditorWindowInterface {
public:
    FakeEditorWindow() { qApp->installEventFilter(this); }

    QMainWindow* window() override { return &window_; }
    bool hasUnsavedChanges() const override { return unsavedChanges; }
    void addFiles(const QList<QUrl>& urls) override { addedFiles << urls; }

    QAction* commandAction(corvelle::CommandHandle command) const override
    {
        using Text = corvelle::TextResponder::Command;
        static const QHash<corvelle::CommandHandle, Text> textCommands{
            {corvelle::EditorCopyCutPasteCommand::undo, Text::undo},
            {corvelle::EditorCopyCutPasteCommand::redo, Text::redo},
            {corvelle::EditorCopyCutPasteCommand::cut, Text::cut},
            {corvelle::EditorCopyCutPasteCommand::copy, Text::copy},
            {corvelle::EditorCopyCutPasteCommand::paste, Text::paste},
            {corvelle::EditorCopyCutPasteCommand::del, Text::del},
            {corvelle::EditorFileCommand::selectAll, Text::selectAll},
        };
        QAction*& action = actions_[command];
        if (!action) {
            action = new QAction(QStringLiteral("Fake command"), const_cast<FakeEditorWindow*>(this));
            command.attachTo(action);
            if (command == corvelle::EditorFileCommand::saveSelectedFiles)
                action->setShortcut(QKeySequence::Save);
            if (textCommands.contains(command))
                textCommands_.insert(action, textCommands.value(command));
            connect(action, &QAction::triggered, this, [this, action] {
                const auto text = textCommands_.constFind(action);
                if (text != textCommands_.cend() && corvelle::TextResponder::perform(QApplication::focusWidget(), *text))
                    return;
                if (refresh(action))
                    performed << corvelle::CommandHandle::of(action);
            });
        }
        return action;
    }
    QList<QAction*> commandActions() const override { return actions_.values(); }
    bool validateAction(QAction* action) const override { return action && refresh(action); }
    void performAction(QAction* action) override
    {
        if (validateAction(action))
            action->trigger();
    }

    bool canApplyPreset(const std::shared_ptr<halvex::PresetItem>&) const override { return false; }
    void applyPreset(const std::shared_ptr<halvex::PresetItem>&) override {}
    bool canApplySection(SectionCommand, const QList<ostrak::TagName>&) const override { return false; }
    void applySection(SectionCommand, const QList<ostrak::TagName>&) override {}

    bool unsavedChanges = false;
    // The rules: the commands listed here are enabled, the others disabled.
    QSet<corvelle::CommandHandle> enabledCommands;
    QList<QUrl> addedFiles;
    mutable QList<corvelle::CommandHandle> performed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ActionAdded) {
            auto* menu = qobject_cast<QMenu*>(watched);
            if (menu && !watched_.contains(menu) && actions_.values().contains(static_cast<QActionEvent*>(event)->action())) {
                watched_.insert(menu);
                connect(menu, &QMenu::aboutToShow, this, [this, menu] {
                    for (QAction* action : menu->actions()) {
                        if (actions_.values().contains(action))
                            refresh(action);
                    }
                });
            }
        }
        if (event->type() == QEvent::ShortcutOverride) {
            for (QAction* action : std::as_const(actions_))
                refresh(action);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The action's enabled state from its rule, now.
    bool refresh(QAction* action) const
    {
        const auto textCommand = textCommands_.constFind(action);
        const corvelle::MenuValidation text = textCommand != textCommands_.cend()
            ? corvelle::TextResponder::validate(QApplication::focusWidget(), *textCommand)
            : corvelle::MenuValidation::notMine;
        const bool enabled = text != corvelle::MenuValidation::notMine
            ? text == corvelle::MenuValidation::enabled
            : enabledCommands.contains(corvelle::CommandHandle::of(action));
        action->setEnabled(enabled);
        return enabled;
    }

    QMainWindow window_;
    mutable QHash<corvelle::CommandHandle, QAction*> actions_;
    // The standard editing command each action stands for, for a focused text field.
    mutable QHash<const QAction*, corvelle::TextResponder::Command> textCommands_;
    QSet<const QMenu*> watched_;
};

// A launch without modifier keys whose editor window is a FakeEditorWindow, put in `editor` when
// it is made.
inline corvelle::AppController::Environment fakeEditorEnvironment(FakeEditorWindow*& editor)
{
    corvelle::AppController::Environment environment;
    environment.keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    environment.makeEditorWindow = [&editor] {
        auto made = std::make_unique<FakeEditorWindow>();
        editor = made.get();
        return made;
    };
    return environment;
}
