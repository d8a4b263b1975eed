// Compiled, not linked, by the placement check: each PLACEMENT_* macro stands for one way of
// placing a command, only one defined at a time.
#include "sectionkit/EditorCommandMenu.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/EditorWindowHost.h"
#include "widgets/CommandActions.h"

#include <QAction>
#include <QMenu>

using namespace corvelle;

void place(QMenu* menu, const EditorWindowHost* window, const CommandActions& table)
{
#if defined(PLACEMENT_BY_HANDLE)
    EditorCommandMenu::addCommands(menu, window,
                                   {EditorTagCommand::copyEXIFTags, CommandHandle(), EditorTagCommand::clearEXIFTags});
    menu->addAction(window->commandAction(EditorTagCommand::copyEXIFTags));
    menu->addAction(table.action(EditorTagCommand::restoreEXIFTags));
#elif defined(PLACEMENT_MISSPELT)
    EditorCommandMenu::addCommands(menu, window, {EditorTagCommand::copyEXIFTag});
#elif defined(PLACEMENT_BY_NAME)
    menu->addAction(window->commandAction(QStringLiteral("copyEXIFTags:")));
#elif defined(PLACEMENT_BY_NUMBER)
    menu->addAction(table.action(3));
#else
#error "no placement chosen"
#endif
}
