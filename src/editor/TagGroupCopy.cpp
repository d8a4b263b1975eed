#include "editor/TagGroupCopy.h"

#include "editor/EditorTaskReports.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "platform/veilcast/MessageOverlay.h"
#include "widgets/TextLocalizer.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace corvelle {

namespace {

// A standing notice over the window naming the tags a copy of tags left behind.
void showBinaryTagsLeftOut(EditorWindowController& controller, const QList<ostrak::TagName>& names)
{
    if (!controller.window())
        return;
    QStringList shown;
    for (const ostrak::TagName& name : names) {
        if (!shown.contains(name.name()))
            shown << name.name();
    }
    veilcast::MessageOverlay& overlay = controller.messageOverlay();
    overlay.setImage(brisa::SymbolIcons::icon(QStringLiteral("exclamationmark.circle")));
    overlay.setText(localizedString(QStringLiteral("MessageOverlayCopyTagsBinaryLeftOut"), {shown.join(QStringLiteral(", "))}));
    overlay.showUntilUserActs(controller.window());
}

// A standing notice over the window saying that a copy of tags found no value to take (every
// tag of the files unset), so that a paste has nothing to bring.
void showNothingCopied(EditorWindowController& controller)
{
    if (!controller.window())
        return;
    veilcast::MessageOverlay& overlay = controller.messageOverlay();
    overlay.setImage(brisa::SymbolIcons::icon(QStringLiteral("exclamationmark.circle")));
    overlay.setText(localizedString(QStringLiteral("MessageOverlayCopyTagsNothingCopied")));
    overlay.showUntilUserActs(controller.window());
}

} // namespace

void TagGroupCopy::queue(EditorWindowController& controller, const halvex::TagEditorList& editors,
                         const QList<ostrak::TagStream>& streams, const QList<ostrak::TagName>& names, bool byStreams,
                         const std::optional<HeldTagsRule>& rule)
{
    // Binary data (a cover, a thumbnail) is not copied with the tags; the user is told which
    // tags stayed behind, as a paste elsewhere would otherwise lack them in silence. The files
    // that gave nothing are named, as the tags copied may seem to come from each of them.
    auto leftOut = std::make_shared<QList<ostrak::TagName>>();
    auto leftFiles = std::make_shared<QList<halvex::TaskMessage>>();
    auto task = std::make_shared<halvex::EditionTask>([editors, streams, names, byStreams, rule, leftOut, leftFiles] {
        *leftOut = byStreams ? editors.copyTags(streams) : editors.copyTags(names);
        if (rule)
            *leftFiles = rule->leftMessages(editors.editors());
    });
    QPointer<EditorWindowController> weakController(&controller);
    task->setCompletionHandler([weakController, leftOut, leftFiles] {
        if (!weakController)
            return;
        if (!halvex::TagPasteboard::shared().hasCopiedTags()) {
            showNothingCopied(*weakController);
            return;
        }
        if (!leftOut->isEmpty())
            showBinaryTagsLeftOut(*weakController, *leftOut);
        EditorTaskReports::showMessagesAlert(weakController, *leftFiles, HeldTagsRule::copyLeftFilesText(leftFiles->size()));
    });
    halvex::TaskManager::shared().add(task);
}

} // namespace corvelle
