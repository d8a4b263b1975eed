/*
 * Turns a restore, clear or copy of a group of tags into work on a list of files. queue() hands a
 * copy to TagGroupCopy and wraps a restore or a clear in one edition task over all the files
 * together. queueReported() goes file by file instead, so that each file can answer with a message
 * of its own. Restores and clears are added to the shared task manager and not carried out in the
 * call itself.
 */
#include "editor/TagGroupEdition.h"

#include "editor/EditorTaskReports.h"
#include "editor/EditorWindowController.h"
#include "editor/TagGroupCopy.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagValueMarker.h"
#include "engine/halvex/tasks/ReportingEditionTask.h"

namespace corvelle {

std::optional<HeldTagsRule> TagGroupEdition::heldRule(Operation operation, const QList<ostrak::TagStream>& streams)
{
    // Stays for no stream, for several streams, and for a single stream that is none of the four
    // below.
    QString label = QStringLiteral("HeldTagsAll");
    if (streams.size() == 1) {
        const ostrak::TagStream& stream = streams.first();
        label = stream == ostrak::TagStream::streamEXIF()        ? QStringLiteral("HeldTagsEXIF")
              : stream == ostrak::TagStream::streamIPTC()        ? QStringLiteral("HeldTagsIPTC")
              : stream == ostrak::TagStream::streamXMP()         ? QStringLiteral("HeldTagsXMP")
              : stream == ostrak::TagStream::streamQuickTime()   ? QStringLiteral("HeldTagsQuickTime")
                                                                 : label;
    }
    const HeldTagsRule::Use use = operation == Operation::restore ? HeldTagsRule::Use::restore
                                : operation == Operation::clear   ? HeldTagsRule::Use::clear
                                                                  : HeldTagsRule::Use::copy;
    return HeldTagsRule::ofStreams(streams, label, use);
}

void TagGroupEdition::queue(EditorWindowController& controller, Operation operation, const Editors& editorList,
                            const QList<ostrak::TagStream>& streams, const QList<ostrak::TagName>& names,
                            bool byStreams)
{
    const halvex::TagEditorList editors(editorList);
    if (operation == Operation::copy) {
        // A copy by names carries no rule, as the rule is built from streams.
        const std::optional<HeldTagsRule> rule = byStreams ? heldRule(operation, streams) : std::nullopt;
        TagGroupCopy::queue(controller, editors, streams, names, byStreams, rule);
        return;
    }
    // The lambda captures by value because the task can run after this call has returned and its
    // reference parameters are gone. byStreams decides which list counts: streams when it is true,
    // names when it is false.
    halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>([operation, editors, streams, names, byStreams] {
        switch (operation) {
        case Operation::restore:
            if (byStreams)
                editors.restoreValues(streams);
            else
                editors.setValue(halvex::TagValueRestore, names);
            break;
        case Operation::clear:
            if (byStreams)
                editors.clearValues(streams);
            else
                editors.setValue(halvex::TagValueClear, names);
            break;
        // Copies have returned above; the case keeps the switch complete over Operation.
        case Operation::copy:
            break;
        }
    }));
}

void TagGroupEdition::queueReported(EditorWindowController& controller, Operation operation, const Editors& editorList,
                                    const QList<ostrak::TagStream>& streams)
{
    const halvex::TagEditorList editors(editorList);
    const std::optional<HeldTagsRule> rule = heldRule(operation, streams);
    if (editors.isEmpty() || !rule)
        return;
    // The rule is copied out of the optional, which the test above has shown to be set. The lambda
    // runs for one editor at a time: a returned message means the file was left alone, nullopt
    // that it was edited.
    auto task = std::make_shared<halvex::ReportingEditionTask>(
        editors, [operation, streams, rule = *rule](halvex::TagEditor& editor) -> std::optional<halvex::TaskMessage> {
            // Wrapping the editor in a list of one reuses the list's restore and clear.
            // shared_from_this() needs the editor to be owned by a shared_ptr already, as those in
            // Editors are.
            const std::shared_ptr<halvex::TagEditor> self = editor.shared_from_this();
            const halvex::TagEditorList one({self});
            // A file ExifTool cannot write (an MP3) is named once, by that reason.
            if (std::optional<halvex::TaskMessage> left = rule.leftMessage(editor))
                return left;
            // Whatever is not a restore clears here, so the operation has to be one of those two.
            if (operation == Operation::restore)
                one.restoreValues(streams);
            else
                one.clearValues(streams);
            return std::nullopt;
        });
    // Connected before the task is added, so that the listener is in place however soon the task
    // ends.
    EditorTaskReports::tellMessagesWhenDone(&controller, task);
    halvex::TaskManager::shared().add(task);
}

} // namespace corvelle
