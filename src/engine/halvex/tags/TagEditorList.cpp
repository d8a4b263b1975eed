/*
 * Applies one edit to several editors, and copies and pastes tags between them through the shared
 * TagPasteboard. Each bulk edit opens an EditionManager::Scope first, so that the changes and
 * refusals of its editors gather in one edition. When several editors take new values, these are
 * judged together first and then staged editor by editor, where TagEditor applies its own rules
 * again. Copying takes the first usable value found for a tag, and pasting filters what was copied
 * before it touches an editor. editConcurrently() instead runs a caller's block on several threads
 * that join the same edition.
 */
#include "engine/halvex/tags/TagEditorList.h"

#include "engine/halvex/tags/CopiedPosition.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagValueMarker.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/halvex/tags/ValueProblem.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/ValueConverter.h"

#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <mutex>

namespace halvex {

namespace {

// Keeps list items apart on the pasteboard; a noncharacter never reaches an editor's values.
constexpr QChar itemSeparator(0xFDD1);

const QString xmpGroup = QStringLiteral("XMP");

QString family0Group(const ostrak::TagName& name)
{
    // The database's answer comes first. For a tag it does not know, the first part of the group
    // is used, and the XMP namespaces are brought together: "XMP-dc" gives "XMP", while "IFD0"
    // stays "IFD0".
    if (const auto item = ostrak::TagDatabase::shared().item(name); item && !item->family0Group().isEmpty())
        return item->family0Group();
    const QString head = name.group().section(QLatin1Char(':'), 0, 0);
    return head.startsWith(xmpGroup) ? xmpGroup : head;
}

bool isInStreams(const ostrak::TagName& name, const QList<ostrak::TagStream>& streams)
{
    const QString head = name.group().section(QLatin1Char(':'), 0, 0);
    QString family0;
    for (const ostrak::TagStream& stream : streams) {
        if (head == stream.name())
            return true;
        // Looked up only once the tag's own group has failed to match, and then kept for the
        // remaining streams. A stream may thus name either the specific group or the family.
        if (family0.isNull())
            family0 = family0Group(name);
        if (family0 == stream.name())
            return true;
    }
    return false;
}

// The tags ExifTool copies from file to file: writable, and not one of those that only make sense
// in their own file (unsafe: the IPTC character set, the EXIF layout, a movie's track matrix)
// or that it guards (protected).
bool isCopyable(const ostrak::TagName& name, bool likeExifTool)
{
    const ostrak::TagItem item = TagEditor::tagItem(name);
    // These two conditions hold however the tag was chosen; likeExifTool adds the flags, which a
    // caller that names its tags explicitly goes without.
    if (!item.isWritable() || StagingRule::isNumberedOccurrence(name))
        return false;
    return !likeExifTool || !(item.flags() & (ostrak::TagItem::Unsafe | ostrak::TagItem::Protected));
}

// Clearing takes what a copy takes; deleting a permanent tag would only zero it.
bool isClearable(const ostrak::TagName& name)
{
    return isCopyable(name, true) && !(TagEditor::tagItem(name).flags() & ostrak::TagItem::Permanent);
}

// The names of the editors that belong to the streams, each once, in editor order.
QList<ostrak::TagName> namesInStreams(const TagEditorList::Editors& editors, const QList<ostrak::TagStream>& streams)
{
    QList<ostrak::TagName> names;
    // The set answers whether a name was seen, and the list keeps the order. A name outside the
    // streams is not remembered and is tested again for each editor that has it.
    QSet<ostrak::TagName> seen;
    for (const auto& editor : editors) {
        for (const ostrak::TagName& name : editor->tagNames()) {
            if (!seen.contains(name) && isInStreams(name, streams)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    return names;
}

void clearInStreams(TagEditor& editor, const QList<ostrak::TagStream>& streams, const QSet<ostrak::TagName>& kept = {})
{
    // tagNames() returns a list of its own, so clearValue() can drop edits during the loop. For a
    // tag that is not stored, clearing matches the absent value and thereby removes the edit.
    for (const ostrak::TagName& name : editor.tagNames()) {
        if (kept.contains(name) || !isInStreams(name, streams))
            continue;
        // A tag that only an edit added is dropped whatever it is.
        if (!editor.originalValue(name) || isClearable(name))
            editor.clearValue(name);
    }
}

void pasteValue(TagEditor& editor, const ostrak::TagName& name, const std::optional<QString>& value)
{
    // A marker goes on whole, for the editor to act on; it is not text to be split into items.
    if (tagValueMarker(value)) {
        editor.setValue(value, name);
        return;
    }
    // Two or more items go in as a list. A single item goes through setValue(), and none deletes
    // the tag.
    const std::optional<QStringList> items = TagEditorList::copiedItems(value);
    if (items && items->size() > 1)
        editor.setValues(*items, name);
    else
        editor.setValue(items ? std::optional<QString>(items->value(0)) : std::nullopt, name);
}

// ExifTool judges the values for every kind of file among the editors at once (one request per
// sample, the samples side by side) before the editors stage them one by one, each then finding
// its verdict made.
void judgeAtOnce(const TagEditorList::Editors& editors, const QList<std::pair<ostrak::TagName, QStringList>>& edits)
{
    // One entry for each kind of file: 300 editors of two kinds with three values to judge make 6
    // asks, not 900.
    QList<MediaType> types;
    QSet<QString> seen;
    for (const auto& editor : editors) {
        // A folder is no single kind of file, so its values are left to be judged when its editor
        // stages them.
        if (editor->isFolder())
            continue;
        const std::optional<MediaType> type = TagFamilies::typeOf(*editor);
        if (type && !seen.contains(type->identifier())) {
            seen.insert(type->identifier());
            types.append(*type);
        }
    }
    QList<ValueJudge::Ask> asks;
    for (const auto& [name, values] : edits) {
        // The same normalising step as in TagEditor::stage(), so that the verdict is made for the
        // very items the editor will ask about. Deletions, empty lists and values the rule already
        // objects to are left out.
        const std::optional<QStringList> staged = StagingRule::staged(name, values);
        if (!staged || staged->isEmpty() || StagingRule::valueProblem(name, staged))
            continue;
        for (const MediaType& type : std::as_const(types))
            asks.append({type, name, *staged});
    }
    // A lone ask gains nothing from being prepared, as the editor makes it when it stages the
    // value.
    if (asks.size() > 1)
        ValueJudge::shared().prepare(asks);
}

} // namespace

TagEditorList::TagEditorList(const Editors& editors)
{
    // Null pointers and repeated editors are dropped here and the first occurrence keeps its
    // place. The other methods rely on this: they use each pointer without a test and edit each
    // file once.
    QSet<const TagEditor*> seen;
    for (const auto& editor : editors) {
        if (editor && !seen.contains(editor.get())) {
            seen.insert(editor.get());
            editors_.append(editor);
        }
    }
}

TagEditorList::TagEditorList(std::initializer_list<std::shared_ptr<TagEditor>> editors)
    : TagEditorList(Editors(editors))
{
}

void TagEditorList::setValue(const std::optional<QString>& value, const QList<ostrak::TagName>& tagNames) const
{
    EditionManager::Scope edition;
    // Deletions and markers carry no text to judge, and with a single editor there is nothing to
    // share.
    if (value && !tagValueMarker(value) && editors_.size() > 1) {
        QList<std::pair<ostrak::TagName, QStringList>> edits;
        for (const ostrak::TagName& name : tagNames)
            edits.append({name, QStringList{*value}});
        judgeAtOnce(editors_, edits);
    }
    for (const auto& editor : editors_) {
        for (const ostrak::TagName& name : tagNames)
            editor->setValue(value, name);
    }
}

void TagEditorList::setValue(const std::optional<QString>& value, const ostrak::TagName& tagName) const
{
    setValue(value, QList<ostrak::TagName>{tagName});
}

void TagEditorList::setValues(const Values& values) const
{
    EditionManager::Scope edition;
    QList<ostrak::TagName> names = values.keys();
    // Sorted so that the order in which tags are staged, and later listed by each editor, does not
    // depend on the order of keys().
    std::sort(names.begin(), names.end());
    if (editors_.size() > 1) {
        QList<std::pair<ostrak::TagName, QStringList>> edits;
        for (const ostrak::TagName& name : std::as_const(names)) {
            const std::optional<QString> value = values.value(name);
            if (value && !tagValueMarker(value))
                edits.append({name, QStringList{*value}});
        }
        judgeAtOnce(editors_, edits);
    }
    for (const auto& editor : editors_) {
        for (const ostrak::TagName& name : std::as_const(names))
            editor->setValue(values.value(name), name);
    }
}

void TagEditorList::setEnteredValue(const QString& text, const std::optional<QStringList>& items,
                                    const QList<ostrak::TagItem>& tagItems) const
{
    EditionManager::Scope edition;
    // The values each tag takes, as the editors stage them.
    QList<std::pair<ostrak::TagName, QStringList>> edits;
    // The same input may be stored differently by each tag, so it is converted for each item.
    // Exactly one entry is added per item, in the order of tagItems, because the staging loop
    // below finds its values by index.
    for (const ostrak::TagItem& item : tagItems) {
        const ostrak::ValueConverter converter(item);
        std::optional<QStringList> stored = items && converter.holdsItems() ? converter.storedItemsFromItems(*items)
                                                                            : converter.storedItemsFromStringValue(text);
        // What the tag cannot take goes to the editors as typed, whose rule names it.
        if (!stored)
            stored = items && converter.holdsItems() ? *items : QStringList{text};
        // No item left is the empty value, which removes the tag as an empty text does.
        if (stored->isEmpty())
            stored->append(QString());
        edits.append({item.tagName(), *stored});
    }
    // Runs after all conversions, so that the judge sees the stored forms and not the typed text.
    if (editors_.size() > 1)
        judgeAtOnce(editors_, edits);
    for (qsizetype index = 0; index < tagItems.size(); ++index) {
        const ostrak::TagItem& item = tagItems.at(index);
        const ostrak::ValueConverter converter(item);
        const std::optional<QStringList> stored = edits.at(index).second;
        // Items that a tag of one text cannot keep apart are refused by name, as the editors'
        // rule refuses a value.
        const std::optional<ValueProblem> apart =
            items && !converter.holdsItems() ? ValueProblem::ofItems(item, *items) : std::nullopt;
        // The problem depends on the tag and the items, not on the file, so it is worked out once
        // and named to each editor in place of staging.
        for (const auto& editor : editors_) {
            if (apart)
                EditionManager::refuseValue(*editor, *apart);
            else
                editor->setValues(*stored, item.tagName());
        }
    }
}

void TagEditorList::setRawValue(const std::optional<QString>& text, const QList<ostrak::TagItem>& tagItems) const
{
    EditionManager::Scope edition;
    for (const ostrak::TagItem& item : tagItems) {
        const ostrak::TagName& name = item.tagName();
        // Deletions, markers and tags of one text need no splitting and are the same for all
        // editors. Only a list tag goes on to be treated editor by editor.
        if (!text || tagValueMarker(text) || !ostrak::ValueConverter(item).holdsItems()) {
            setValue(text, name);
            continue;
        }
        // The text is split with the help of the items an editor already holds, so the same text
        // may give different items in two editors.
        for (const auto& editor : editors_) {
            const QStringList current = editor->currentValues(name).value_or(QStringList());
            // An unchanged text is left alone before it is split, so that displaying and
            // confirming a list stages nothing.
            if (*text == ostrak::ValueConverter::listText(current))
                continue;
            const QStringList items = ostrak::ValueConverter::itemsFromListText(*text, current);
            // A text can differ and still yield the same items, which is no change either.
            if (items == current)
                continue;
            // No item left is the empty value, which removes the tag as an empty text does.
            editor->setValues(items.isEmpty() ? QStringList{QString()} : items, name);
        }
    }
}

void TagEditorList::forceValues(const QList<ostrak::TagName>& tagNames) const
{
    // Each editor decides for itself: a tag that is absent or already edited in one of them is
    // skipped there and still forced in the others.
    EditionManager::Scope edition;
    for (const auto& editor : editors_) {
        for (const ostrak::TagName& name : tagNames)
            editor->forceValue(name);
    }
}

void TagEditorList::restoreValues(const QList<ostrak::TagStream>& tagStreams) const
{
    EditionManager::Scope edition;
    for (const auto& editor : editors_) {
        // editedTags() returns a copy, so restoreValue() can remove names while the loop runs.
        for (const ostrak::TagName& name : editor->editedTags()) {
            if (isInStreams(name, tagStreams))
                editor->restoreValue(name);
        }
    }
}

void TagEditorList::clearValues(const QList<ostrak::TagStream>& tagStreams) const
{
    EditionManager::Scope edition;
    for (const auto& editor : editors_) {
        // A file ExifTool cannot write (an MP3) keeps its tags, which are of its own kind (ID3)
        // and in none of the streams: it is told as left, with those tags, not skipped in silence.
        if (!editor->isFolder()) {
            const std::optional<MediaType> type = TagFamilies::typeOf(*editor);
            if (type && !type->isFolder() && !type->isWritable()) {
                for (const ostrak::TagName& name : editor->tagNames()) {
                    // Not those that describe the file or its stream, which no edit touches.
                    static const QStringList describing{QStringLiteral("File"), QStringLiteral("ExifTool"),
                                                        QStringLiteral("Composite"), QStringLiteral("System"),
                                                        QStringLiteral("MPEG")};
                    if (!describing.contains(family0Group(name)) && editor->originalValue(name))
                        EditionManager::refuse(*editor, name, StagingRule::Refusal::fileNotWritable);
                }
                continue;
            }
        }
        // Folders and files whose kind is unknown come here as well as writable ones; only a kind
        // known to be unwritable is turned away above.
        clearInStreams(*editor, tagStreams);
    }
}

bool TagEditorList::holdsClearableTags(const TagEditor& editor, const QList<ostrak::TagStream>& tagStreams)
{
    const QList<ostrak::TagName> names = editor.tagNames();
    return std::any_of(names.begin(), names.end(), [&](const ostrak::TagName& name) {
        if (!isInStreams(name, tagStreams))
            return false;
        // Follows the choice clearInStreams() makes: a tag that only an edit added can be cleared
        // whatever it is.
        if (!editor.originalValue(name))
            return editor.isEdited(name);
        // A stored tag whose deletion is already staged has no current value, so it does not
        // count: clearing it again would change nothing.
        return isClearable(name) && editor.currentValue(name).has_value();
    });
}

bool TagEditorList::storesClearableTags(const TagEditor& editor, const QList<ostrak::TagStream>& tagStreams)
{
    const QList<ostrak::TagName> names = editor.originalTags();
    // Looks at the file's values alone. Unlike holdsClearableTags(), it still counts a tag whose
    // deletion is staged and ignores tags that only edits added.
    return std::any_of(names.begin(), names.end(), [&](const ostrak::TagName& name) {
        return isInStreams(name, tagStreams) && isClearable(name);
    });
}

bool TagEditorList::holdsEditsIn(const TagEditor& editor, const QList<ostrak::TagStream>& tagStreams)
{
    // Staged deletions are edits too and count here.
    const QList<ostrak::TagName> names = editor.editedTags();
    return std::any_of(names.begin(), names.end(), [&](const ostrak::TagName& name) { return isInStreams(name, tagStreams); });
}

QList<ostrak::TagName> TagEditorList::copyTags(const QList<ostrak::TagStream>& tagStreams) const
{
    // A copy by stream picks the tags itself and so leaves out the unsafe and protected ones.
    return copyTags(namesInStreams(editors_, tagStreams), true);
}

QList<ostrak::TagName> TagEditorList::copyTags(const QList<ostrak::TagName>& tagNames) const
{
    // Tags named by the caller are copied even if they are unsafe or protected, as long as they
    // are writable and no numbered occurrence.
    return copyTags(tagNames, false);
}

QList<ostrak::TagName> TagEditorList::copyTags(const QList<ostrak::TagName>& tagNames, bool likeExifTool) const
{
    Values copied;
    QList<ostrak::TagName> binary;
    for (const ostrak::TagName& name : tagNames) {
        if (copied.contains(name) || !isCopyable(name, likeExifTool))
            continue;
        bool heldBinary = false;
        for (const auto& editor : editors_) {
            // Staged edits are copied in place of stored values. An editor without the tag, or
            // with its deletion staged, is passed over for the next one.
            const std::optional<QStringList> items = editor->currentValues(name);
            if (!items)
                continue;
            const std::optional<TagValue> stored = editor->originalValue(name);
            // Binary data stays in its file; a date never set is no value to copy.
            if (!editor->isEdited(name) && stored && (stored->isBinary() || DateText::isUnsetText(stored->text()))) {
                // Remembered but not final, since a later editor may hold a value that can be
                // copied. If the first file has an unset date and the second a real one, the
                // second is taken.
                heldBinary = heldBinary || stored->isBinary();
                continue;
            }
            // A single item may have a more exact form as a position, which is then preferred; a
            // list goes to the pasteboard joined.
            const std::optional<QString> precise = items->size() == 1 ? CopiedPosition::text(*editor, name) : std::nullopt;
            copied.insert(name, precise ? precise : copiedValue(items));
            break;
        }
        // Reports a tag only if no editor gave a value for it, so the returned names are those
        // left behind for being binary.
        if (heldBinary && !copied.contains(name) && !binary.contains(name))
            binary << name;
    }
    // Replaces the copied tags as a whole, and is called even when no tag could be copied.
    TagPasteboard::shared().setCopiedTags(copied);
    return binary;
}

void TagEditorList::pasteTags(bool clearOther) const
{
    const Values copied = TagPasteboard::shared().copiedTags();
    paste(copied, copied.keys(), clearOther);
}

void TagEditorList::pasteTags(const QList<ostrak::TagName>& tagNames) const
{
    // Outside an edition, while another edit is running, the paste waits its turn as a task; a
    // call made inside an edition goes straight on. The pasteboard is read when the task runs, not
    // when it is queued.
    if (!EditionManager::currentEdition() && TaskManager::shared().isEditing()) {
        // The task gets a copy of the list, because this object may be gone by the time it runs.
        const TagEditorList editors = *this;
        TaskManager::shared().add(std::make_shared<EditionTask>([editors, tagNames] { editors.pasteTags(tagNames); }));
        return;
    }
    paste(TagPasteboard::shared().copiedTags(), tagNames, false);
}

void TagEditorList::paste(const Values& copied, const QList<ostrak::TagName>& tagNames, bool clearOther) const
{
    QList<ostrak::TagName> names;
    // Keeps the names that were copied, each once. A name may be asked for that the pasteboard
    // does not hold.
    for (const ostrak::TagName& name : tagNames) {
        if (!copied.contains(name) || names.contains(name))
            continue;
        // Zeros from an unset date would be refused by every save of the file.
        const std::optional<QString> value = copied.value(name);
        if (value && DateText::isUnsetText(*value))
            continue;
        names.append(name);
    }
    // Leaves before anything is cleared: with nothing to paste, clearOther must not empty the
    // files.
    if (names.isEmpty())
        return;
    std::sort(names.begin(), names.end());

    // Only families that receive a tag are cleared. If all pasted tags belong to XMP, the other
    // clearable XMP tags go and the EXIF ones stay.
    QList<ostrak::TagStream> streams;
    if (clearOther) {
        for (const ostrak::TagName& name : std::as_const(names)) {
            const ostrak::TagStream stream(family0Group(name));
            if (!streams.contains(stream))
                streams.append(stream);
        }
    }
    const QSet<ostrak::TagName> pasted(names.begin(), names.end());

    EditionManager::Scope edition;
    for (const auto& editor : editors_) {
        // The pasted names are exempt from clearing, including those the file turns out to have no
        // room for: their present values stay.
        if (clearOther)
            clearInStreams(*editor, streams, pasted);
        bool held = false;
        for (const ostrak::TagName& name : std::as_const(names)) {
            // The file takes the tags it has room for, as ExifTool's own copy does; any other
            // refusal is the editor's to name.
            if (StagingRule::refusal(*editor, name) == StagingRule::Refusal::notHeld)
                continue;
            held = true;
            pasteValue(*editor, name, copied.value(name));
        }
        // If no tag found room, the file is named once for the whole transfer, not once for each
        // tag.
        if (!held)
            EditionManager::refuseTransfer(*editor, QString());
    }
}

void TagEditorList::editConcurrently(const Block& block) const
{
    if (editors_.isEmpty() || !block)
        return;
    EditionManager::Scope edition;
    // An edition belongs to the thread that opened it, so it is fetched here and handed to the
    // worker threads, which would otherwise each make editions of their own.
    const auto recording = EditionManager::currentEdition();
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto runOne = [&](const std::shared_ptr<TagEditor>& editor) {
        EditionManager::Scope joined(recording);
        // An exception must not leave a pool thread, where it would end the program. The first one
        // is kept for the caller, and the blocks of the other editors still run.
        try {
            block(editor);
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
        }
    };

    // A single editor is handled on the calling thread, which spares starting a pool.
    if (editors_.size() == 1) {
        runOne(editors_.first());
    } else {
        // A pool of its own, so that waitForDone() waits for these blocks alone. On eight cores
        // 100 editors get eight threads and three editors get three.
        QThreadPool pool;
        pool.setMaxThreadCount(int(std::min<qsizetype>(editors_.size(), std::max(1, QThread::idealThreadCount()))));
        for (const auto& editor : editors_)
            pool.start([&runOne, editor] { runOne(editor); });
        // Must come before the function returns, because the workers use runOne, failure and the
        // mutex by reference. After it, failure can be read without the mutex.
        pool.waitForDone();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QStringList TagEditorList::currentOrEmptyValues(const ostrak::TagName& tagName) const
{
    QStringList values;
    for (const auto& editor : editors_) {
        // A missing value counts as an empty text and appears once: files holding "A", nothing and
        // nothing give "A" and "".
        const QString value = editor->currentValue(tagName).value_or(QString());
        if (!values.contains(value))
            values.append(value);
    }
    return values;
}

bool TagEditorList::haveWrittenValues(const QList<ostrak::TagName>& tagNames) const
{
    return std::any_of(editors_.begin(), editors_.end(), [&](const auto& editor) {
        return std::any_of(tagNames.begin(), tagNames.end(), [&](const ostrak::TagName& name) {
            // A staged deletion counts as well, although it leaves no current value.
            return editor->isEdited(name) || editor->currentValue(name).has_value();
        });
    });
}

std::optional<QString> TagEditorList::copiedValue(const std::optional<QStringList>& items)
{
    if (!items)
        return std::nullopt;
    // Joins "a" and "b" into one text with the separator between them. An empty list becomes an
    // empty text, which copiedItems() returns as one empty item.
    return items->join(itemSeparator);
}

std::optional<QStringList> TagEditorList::copiedItems(const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    // Empty parts are kept, so an empty item within a list survives the round trip in its place.
    return value->split(itemSeparator);
}

} // namespace halvex
