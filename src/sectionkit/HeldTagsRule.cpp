/*
 * Decides whether a file gives a command something to act on, for a group of tags given as streams
 * or as names, and words the outcome for the user. The use chosen at construction selects both the
 * test and the text keys. isHeldBy() is the shared test: offReason() applies it over a selection
 * to explain a command that is off, while leftMessages() goes through leftMessage() to report the
 * files passed over.
 */
#include "sectionkit/HeldTagsRule.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "sectionkit/SelectedFileRules.h"
#include "widgets/TextLocalizer.h"

#include <algorithm>

namespace corvelle {

namespace {

QString offKey(HeldTagsRule::Use use)
{
    switch (use) {
    case HeldTagsRule::Use::clear:
        return QStringLiteral("CommandOffHeldTagsClear");
    case HeldTagsRule::Use::remove:
        return QStringLiteral("CommandOffHeldTagsDelete");
    case HeldTagsRule::Use::restore:
        return QStringLiteral("CommandOffHeldTagsRestore");
    case HeldTagsRule::Use::copy:
        break;
    }
    // Copy leaves the switch and ends here, which also gives the function a return after its last
    // case.
    return QStringLiteral("CommandOffHeldTagsCopy");
}

QString leftKey(HeldTagsRule::Use use)
{
    switch (use) {
    case HeldTagsRule::Use::clear:
        return QStringLiteral("HeldTagsLeftClearWarning");
    case HeldTagsRule::Use::remove:
        return QStringLiteral("HeldTagsLeftDeleteWarning");
    case HeldTagsRule::Use::restore:
        return QStringLiteral("HeldTagsLeftRestoreWarning");
    case HeldTagsRule::Use::copy:
        break;
    }
    return QStringLiteral("HeldTagsLeftCopyWarning");
}

} // namespace

HeldTagsRule::HeldTagsRule(const QList<ostrak::TagStream>& streams, const QList<ostrak::TagName>& names,
                           const QString& labelKey, Use use)
    : streams_(streams), names_(names), labelKey_(labelKey), use_(use)
{
}

HeldTagsRule HeldTagsRule::ofStreams(const QList<ostrak::TagStream>& streams, const QString& labelKey, Use use)
{
    return HeldTagsRule(streams, {}, labelKey, use);
}

HeldTagsRule HeldTagsRule::ofNames(const QList<ostrak::TagName>& names, const QString& labelKey, Use use)
{
    HeldTagsRule rule({}, names, labelKey, use);
    // The flag, not an empty stream list, tells the two kinds of rule apart, because an empty list
    // of streams stands for every stream.
    rule.byStreams_ = false;
    return rule;
}

bool HeldTagsRule::isHeldBy(const halvex::TagEditor& editor) const
{
    if (editor.isFolder())
        return true;
    if (byStreams_) {
        switch (use_) {
        case Use::clear:
            return halvex::TagEditorList::holdsClearableTags(editor, streams_);
        case Use::remove:
            return halvex::TagEditorList::storesClearableTags(editor, streams_);
        case Use::restore:
            return halvex::TagEditorList::holdsEditsIn(editor, streams_);
        case Use::copy:
            break;
        }
        // What a copy of the streams takes is what their clear would delete, and their values.
        return halvex::TagEditorList::holdsClearableTags(editor, streams_);
    }
    // With an empty list of names no file holds anything, and only folder rows pass.
    return std::any_of(names_.begin(), names_.end(), [&](const ostrak::TagName& name) {
        switch (use_) {
        case Use::clear:
            // An edited tag counts even when it has no current value.
            return editor.isEdited(name) || editor.currentValue(name).has_value();
        case Use::remove:
            // Only the value as read counts, so a tag that exists just as an unsaved edit gives
            // nothing to delete from the file.
            return editor.originalValue(name).has_value();
        case Use::restore:
            return editor.isEdited(name);
        case Use::copy:
            break;
        }
        return editor.currentValue(name).has_value();
    });
}

QString HeldTagsRule::offReason(const Editors& editors) const
{
    // The size test comes before the scan, so 99 editors are looked at one by one while 100 return
    // no reason at once. Null editors hold nothing: a short list of only nulls still gets the
    // reason.
    if (editors.isEmpty() || editors.size() >= largeSelection
        || std::any_of(editors.begin(), editors.end(), [this](const auto& editor) { return editor && isHeldBy(*editor); }))
        return {};
    return localizedString(offKey(use_), {localizedString(labelKey_)});
}

// The kind of file is tested before its tags, so an unwritable file gets the reason about its kind
// even when it holds the tags. A copy skips that test because it only reads the file. Folder rows
// never produce a message.
std::optional<halvex::TaskMessage> HeldTagsRule::leftMessage(const halvex::TagEditor& editor) const
{
    // ExifTool writes no file of its kind (an MP3): that is the reason, whatever it holds, and
    // the command leaves it whole.
    if (use_ != Use::copy && !editor.isFolder() && !SelectedFileRules::isWritable(editor)) {
        if (const std::optional<halvex::MediaType> type = halvex::TagFamilies::typeOf(editor))
            return halvex::TaskMessage::warning(editor.source().url().toLocalFile(), QStringLiteral("FileNotWritableLeftWarning"),
                                                {editor.fileName(), type->identifier()});
    }
    if (isHeldBy(editor))
        return std::nullopt;
    return halvex::TaskMessage::warning(editor.source().url().toLocalFile(), leftKey(use_),
                                        {editor.fileName(), localizedString(labelKey_)});
}

QList<halvex::TaskMessage> HeldTagsRule::leftMessages(const Editors& editors) const
{
    QList<halvex::TaskMessage> messages;
    bool held = false;
    for (const std::shared_ptr<halvex::TagEditor>& editor : editors) {
        if (!editor)
            continue;
        if (std::optional<halvex::TaskMessage> left = leftMessage(*editor))
            messages.append(std::move(*left));
        else
            held = true;
    }
    // Of three files where one holds the tags, the other two are reported; where none does, the
    // three messages collected are dropped.
    return held ? messages : QList<halvex::TaskMessage>();
}

QString HeldTagsRule::copyLeftFilesText(qsizetype count)
{
    return localizedString(QStringLiteral("HeldTagsCopyLeftFilesAlertText"), {qlonglong(count)});
}

} // namespace corvelle
