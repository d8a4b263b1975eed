/*
 * Stages a profile's edits on each file's tag editor. The edits are first reduced to a plain
 * value, either from a profile or from its JSON description, and the task then calls edit() for
 * each editor. There the file's type decides the target tags, the helpers write or clear them, and
 * whatever could not be applied comes back as messages that the task collects. An absent edit
 * leaves its tags alone, while a present but empty text or keyword list erases them.
 */
#include "engine/halvex/libraries/PhotosRemoteEditionTask.h"

#include "engine/halvex/dates/DateEdition.h"
#include "engine/halvex/dates/TagEditorDates.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "platform/brisa/core/JsonCoding.h"

#include <QFileInfo>

namespace halvex {

namespace {

using ostrak::TagName;

TagName tag(const char* group, const char* name)
{
    return TagName(QString::fromLatin1(group), QString::fromLatin1(name));
}

// Identifiers of the types that also take IPTC tags. targetsOf() consults the list for the
// keywords of every kind, but for titles and descriptions only within images.
const QStringList& iptcTypes()
{
    static const QStringList types{"JPEG", "MPO", "THM", "TIFF", "PSD", "DNG"};
    return types;
}

// Where the edits of one file go: the tags always written, and those written only when the
// file holds them already, so that no family keeps an old value.
struct Targets {
    QList<TagName> titles;
    QList<TagName> heldTitles;
    QList<TagName> descriptions;
    QList<TagName> heldDescriptions;
    // Dates have no held list: editDate() receives these tags as they are.
    QList<TagName> dates;
    // Keyword tags of other families depend on the file, not the type, so heldKeywordTags() finds
    // them for each editor.
    QList<TagName> keywords;
};

Targets targetsOf(const MediaType& type)
{
    const TagName xmpTitle = tag("XMP-dc", "Title");
    const TagName xmpDescription = tag("XMP-dc", "Description");
    Targets targets;
    targets.keywords << tag("XMP-dc", "Subject");
    // Tested before the branches on kind, so it applies whatever the kind: a JPEG gets Subject and
    // IPTC Keywords, a type outside the list gets Subject alone.
    if (iptcTypes().contains(type.identifier()))
        targets.keywords << tag("IPTC", "Keywords");
    if (type.kind() == MediaKind::movie || type.kind() == MediaKind::audio) {
        // The writable movie and audio types are QuickTime files.
        targets.titles << tag("ItemList", "Title");
        // These are updated only where present: a movie holding a Keys title but no XMP title gets
        // ItemList and Keys titles, and no XMP title is added.
        targets.heldTitles << tag("Keys", "Title") << tag("UserData", "Title") << xmpTitle;
        targets.descriptions << tag("ItemList", "Description");
        targets.heldDescriptions << tag("Keys", "Description") << xmpDescription;
        targets.dates << tag("QuickTime", "CreateDate") << tag("Keys", "CreationDate");
    } else if (type.kind() == MediaKind::image) {
        targets.titles << xmpTitle;
        targets.descriptions << xmpDescription << tag("IFD0", "ImageDescription");
        if (iptcTypes().contains(type.identifier())) {
            targets.titles << tag("IPTC", "ObjectName");
            targets.descriptions << tag("IPTC", "Caption-Abstract");
        }
        targets.dates << tag("ExifIFD", "DateTimeOriginal") << tag("ExifIFD", "CreateDate");
    } else {
        targets.titles << xmpTitle;
        targets.descriptions << xmpDescription;
        targets.dates << tag("XMP-exif", "DateTimeOriginal") << tag("XMP-xmp", "CreateDate");
    }
    return targets;
}

bool holds(const TagEditor& editor, const TagName& name)
{
    return editor.currentValue(name).has_value();
}

// The keyword tags of other families that the file holds (a movie's Keys, ItemList or UserData
// keywords, an image's XP keywords): they take the profile's keywords too, or the file would
// carry two keyword lists.
QList<TagName> heldKeywordTags(const TagEditor& editor, const QList<TagName>& always)
{
    static const QStringList keywordNames{QStringLiteral("Keywords"), QStringLiteral("Keyword"), QStringLiteral("XPKeywords")};
    QList<TagName> held;
    for (const TagName& name : editor.originalTags()) {
        // Tags already in the always list are left out, as are repeats, so that edit() does not
        // write or refuse the same tag twice. Tags that cannot be written are skipped without a
        // message.
        if (keywordNames.contains(name.name()) && name.group() != QLatin1String("Composite") && !always.contains(name)
            && !held.contains(name) && TagEditor::tagItem(name).isWritable())
            held << name;
    }
    return held;
}

// A list tag takes the keywords one by one; a single text tag takes them joined as its family
// writes them (semicolons for the XP keywords). Such a text cannot tell a keyword holding the
// separator from two keywords: the tag is then left as it is, and the message says why.
std::optional<TaskMessage> writeKeywords(TagEditor& editor, const QStringList& keywords, const TagName& name)
{
    const ostrak::TagItem::ListKind kind = TagEditor::tagItem(name).listKind();
    // An Alt list takes the text path below: in XMP its entries are alternatives of one value, not
    // separate items.
    if (kind != ostrak::TagItem::ListKind::None && kind != ostrak::TagItem::ListKind::Alt) {
        editor.setValues(keywords, name);
        return std::nullopt;
    }
    const bool semicolons = name.name() == QLatin1String("XPKeywords");
    const QChar separator = semicolons ? QLatin1Char(';') : QLatin1Char(',');
    // Every keyword is checked before anything is written, so a refusal leaves the tag's old value
    // whole. "Paris, France" is refused for a comma-separated tag but accepted for XPKeywords,
    // where only a semicolon is refused. The first offending keyword ends the check, which gives
    // at most one message per tag.
    for (const QString& keyword : keywords) {
        if (keyword.contains(separator))
            return TaskMessage::error(editor.source().url().toLocalFile(), QString::fromLatin1(PhotosRemoteEditionTask::keywordSeparatorKey),
                                      {name.rawValue(), QString(separator), keyword});
    }
    editor.setValue(keywords.join(semicolons ? QStringLiteral(";") : QStringLiteral(", ")), name);
    return std::nullopt;
}

// An empty text erases the tags.
void writeText(TagEditor& editor, const QString& text, const QList<TagName>& always, const QList<TagName>& held)
{
    for (const TagName& name : always + held) {
        // Read before any change to this tag; it decides both whether a held-only tag is written
        // and whether there is something to clear.
        const bool isHeld = holds(editor, name);
        if (!always.contains(name) && !isHeld)
            continue;
        if (text.isEmpty()) {
            // Clearing only what is held keeps an empty text from staging a change on a tag the
            // file does not have.
            if (isHeld)
                editor.clearValue(name);
        } else {
            editor.setValue(text, name);
        }
    }
}

} // namespace

PhotosRemoteEditionTask::Edits PhotosRemoteEditionTask::Edits::of(const PhotosRemoteProfile& profile)
{
    Edits edits;
    edits.fileName = profile.fileNameEdition();
    edits.photoDescription = profile.photoDescriptionEdition();
    // A date edition in its form without a date leaves edits.date empty, exactly as a profile with
    // no date edition does.
    if (profile.dateTimeEdition())
        edits.date = profile.dateTimeEdition()->date();
    edits.keywords = profile.keywordEdition();
    edits.location = profile.locationEdition();
    return edits;
}

PhotosRemoteEditionTask::Edits PhotosRemoteEditionTask::Edits::fromDescription(const QJsonObject& description)
{
    // The description is a profile's stored form without its name.
    QJsonObject object = description;
    // decode() asks for the name unconditionally, while editionsDescription() does not write one.
    // Its value does not matter here, since of() does not copy it.
    object.insert(QStringLiteral("name"), QString());
    // Decoding is all or nothing: if one edition makes it throw, the readable ones are dropped too
    // and the task runs with no edits.
    try {
        const PhotosRemoteProfilePtr profile = brisa::JsonCoding<PhotosRemoteProfilePtr>::decode(object, {});
        return of(*profile);
    } catch (const std::exception&) {
        return {};
    }
}

// The edits are captured by copy, so the caller's object may go away before the task runs. The
// messages added here are the ones PhotosAppRemote reports as failures.
PhotosRemoteEditionTask::PhotosRemoteEditionTask(const TagEditorList& editors, const Edits& edits)
    : EditionTask(editors, [this, edits](const std::shared_ptr<TagEditor>& editor) {
        for (const TaskMessage& message : edit(*editor, edits))
            addMessage(message);
    })
{
}

// Folders and unwritable types are turned away before anything is staged. After that the parts are
// independent: a refused keyword tag or an invalid location adds a message, and the other edits
// stay.
QList<TaskMessage> PhotosRemoteEditionTask::edit(TagEditor& editor, const Edits& edits)
{
    const QString path = editor.source().url().toLocalFile();
    if (editor.isFolder())
        return {TaskMessage::error(path, QString::fromLatin1(folderKey))};
    const std::optional<MediaType> type = MediaType::type(editor.source().url());
    if (!type || !type->isWritable())
        return {TaskMessage::error(path, QString::fromLatin1(notWritableKey))};
    const Targets targets = targetsOf(*type);
    QList<TaskMessage> messages;

    if (edits.fileName) {
        // The complete base name drops only the last extension: "beach.edit.jpg" gives the title
        // "beach.edit".
        const QString title = edits.fileName->kind() == PhotosRemoteFileNameEdition::Kind::keepCurrentName
                                  ? QFileInfo(editor.fileName()).completeBaseName()
                                  : edits.fileName->name();
        writeText(editor, title, targets.titles, targets.heldTitles);
    }
    if (edits.photoDescription)
        writeText(editor, *edits.photoDescription, targets.descriptions, targets.heldDescriptions);
    if (edits.date)
        editDate(editor, DateEdition::select(DateValues(edits.date)), targets.dates);
    if (edits.keywords) {
        // Each tag is handled on its own, so one that refuses the keywords does not stop the
        // others from taking them.
        for (const TagName& name : targets.keywords + heldKeywordTags(editor, targets.keywords)) {
            if (edits.keywords->isEmpty()) {
                if (holds(editor, name))
                    editor.clearValue(name);
            } else if (const auto refused = writeKeywords(editor, *edits.keywords, name)) {
                messages << *refused;
            }
        }
    }
    if (edits.location) {
        if (edits.location->isValid())
            setGPSCoordinate(editor, TypedValue(*edits.location));
        else
            messages << TaskMessage::error(path, QString::fromLatin1(invalidLocationKey),
                                           {edits.location->latitude(), edits.location->longitude()});
    }
    return messages;
}

} // namespace halvex
