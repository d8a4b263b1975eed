/*
 * Keeps the tag values read from one file apart from the edits staged on them, and serves both to
 * several threads. A change is made on the member containers under the write lock and then
 * published as an immutable State, which the getters load without taking that lock. New values and
 * deletions go through stage(), which normalises the value, asks StagingRule before it takes the
 * write lock, applies the result with stageLocked() and reports to EditionManager once the lock is
 * free. reload() puts new stored values under the edits and drops the edits that are no longer
 * needed. Binary values have a cache and a mutex of their own.
 */
#include "engine/halvex/tags/TagEditor.h"

#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditorSignals.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/TagValueMarker.h"

#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QReadLocker>
#include <QWriteLocker>

#include <atomic>

namespace halvex {

namespace {

// Shared by all editors and counted from 1, so the first revision handed out differs from the
// default 0. If a save takes an edit at revision 7 and the tag is staged again as 8, reload()
// finds the two unequal and keeps the newer edit.
std::atomic<quint64> nextRevision{1};

const ostrak::TagName exifOrientationName(QStringLiteral("IFD0"), QStringLiteral("Orientation"));
const ostrak::TagName quicktimeRotationName(QStringLiteral("Composite"), QStringLiteral("Rotation"));
const ostrak::TagName mimeTypeName(QStringLiteral("File"), QStringLiteral("MIMEType"));

// Asked once for each source, and not under the lock: a file named without a known extension is
// judged by its content.
std::optional<MediaType> typeOfSource(const TagStorageSource& source)
{
    const QUrl url = source.url();
    if (auto byExtension = MediaType::type(QFileInfo(url.path()).suffix()))
        return byExtension;
    return MediaType::type(url);
}

void postSourceChange(const TagEditor* editor)
{
    // Without an application there is no main thread to deliver to.
    if (QCoreApplication::instance())
        Q_EMIT TagEditorSignals::shared().sourceChanged(editor);
}

} // namespace

// storage_ is declared before sourceType_, so it is filled first and the type can be judged from
// it; the parameter has been moved from by then.
TagEditor::TagEditor(TagStorage storage, ostrak::ExifToolPool* pool)
    : pool_(pool ? pool : &ostrak::ExifToolPool::shared()), storage_(std::move(storage)), sourceType_(typeOfSource(storage_.source()))
{
    // No lock is needed while no other thread can know the editor. The first State must exist
    // before a getter runs, since the getters use the pointer without a null test.
    publishLocked();
}

TagEditor::~TagEditor() = default;

std::shared_ptr<const TagEditor::State> TagEditor::state() const
{
    // Pairs with the release store in publishLocked(). The returned pointer keeps its State alive
    // even when a newer one is published while the caller still reads.
    return state_.load(std::memory_order_acquire);
}

void TagEditor::publishLocked()
{
    // The hash and the list are implicitly shared, so copying them here is cheap; the next edit
    // detaches the editor's own containers and leaves the published ones as they were.
    state_.store(std::make_shared<const State>(State{storage_, edits_, editOrder_, sourceType_}), std::memory_order_release);
}

TagStorageSource TagEditor::source() const
{
    return state()->storage.source();
}

std::optional<MediaType> TagEditor::sourceType() const
{
    return state()->sourceType;
}

void TagEditor::setSource(const TagStorageSource& source)
{
    // Tested here without the lock to spare the type lookup, which may have to read the file, and
    // again under the lock because another thread may have set the same source in between.
    if (this->source() == source)
        return;
    const std::optional<MediaType> type = typeOfSource(source);
    {
        QWriteLocker locker(&lock_);
        if (storage_.source() == source)
            return;
        // The edits are left alone: they stay staged and go with the editor to the new source.
        storage_.setSource(source);
        sourceType_ = type;
        publishLocked();
    }
    {
        // Cached bytes are keyed by tag name only, so those of the former source would be taken
        // for the new one's. The mutex is taken after lock_ is released; the two are not nested.
        QMutexLocker binaryLocker(&binaryMutex_);
        binaryValues_.clear();
    }
    // Emitted with no lock held, so a directly connected slot can call back into the editor
    // without blocking itself.
    postSourceChange(this);
}

QString TagEditor::fileName() const
{
    // A folder's URL may end in a slash, after which the file name would be empty: "/a/b/" has to
    // give "b".
    return source().url().adjusted(QUrl::StripTrailingSlash).fileName();
}

bool TagEditor::isFolder() const
{
    // matchesStoredLocked() calls this while lock_ is held, so an override must not take that lock
    // or call a method that does.
    return false;
}

TagStorage TagEditor::storage() const
{
    return state()->storage;
}

QList<ostrak::TagName> TagEditor::tagNames() const
{
    // One State serves the whole method, so names and edits belong together. With A and B stored
    // and B and C edited, the result is A, B, C.
    const std::shared_ptr<const State> state = this->state();
    QList<ostrak::TagName> names = state->storage.tagNames();
    for (const ostrak::TagName& name : state->editOrder) {
        if (!state->storage.contains(name))
            names.append(name);
    }
    return names;
}

ostrak::TagItem TagEditor::tagItem(const ostrak::TagName& tagName)
{
    return ostrak::TagDatabase::shared().itemOrFallback(tagName);
}

std::optional<TagValue> TagEditor::originalValue(const ostrak::TagName& tagName) const
{
    return state()->storage.value(tagName);
}

QList<ostrak::TagName> TagEditor::originalTags() const
{
    return state()->storage.tagNames();
}

QList<ostrak::TagName> TagEditor::editedTags() const
{
    return state()->editOrder;
}

std::optional<QString> TagEditor::currentValue(const ostrak::TagName& tagName) const
{
    const std::shared_ptr<const State> state = this->state();
    const auto edit = state->edits.constFind(tagName);
    // A staged deletion is found here too and gives none; going on to the storage would show the
    // deleted value as still current.
    if (edit != state->edits.constEnd())
        return edit->text();
    return state->storage.currentValue(tagName);
}

std::optional<QStringList> TagEditor::currentValues(const ostrak::TagName& tagName) const
{
    const std::shared_ptr<const State> state = this->state();
    const auto edit = state->edits.constFind(tagName);
    if (edit != state->edits.constEnd())
        return edit->values;
    if (const auto stored = state->storage.value(tagName))
        return stored->values();
    return std::nullopt;
}

QByteArray TagEditor::binaryValue(const ostrak::TagName& tagName, ostrak::ExifToolMessage* error) const
{
    if (error)
        *error = {};
    // ExifTool would read every file in a folder.
    if (isFolder())
        return {};
    {
        // The mutex covers the lookup only. Two threads that both miss will both read the file,
        // and the later insert replaces the earlier one under the same name.
        QMutexLocker binaryLocker(&binaryMutex_);
        const auto cached = binaryValues_.constFind(tagName);
        if (cached != binaryValues_.constEnd())
            return *cached;
    }
    // Read without holding a lock: ExifTool may take a while, and readers must not wait for it.
    const QString path = source().url().toLocalFile();
    ostrak::ExifToolMessage readError;
    const QByteArray bytes = ostrak::ETTagStorageReader(*pool_).readBinary(path, tagName.rawValue(), &readError);
    // A failure is not cached, so the next call tries the file again. Empty bytes read without an
    // error are cached like any others.
    if (!readError.isEmpty()) {
        if (error)
            *error = readError;
        return {};
    }
    QMutexLocker binaryLocker(&binaryMutex_);
    binaryValues_.insert(tagName, bytes);
    return bytes;
}

bool TagEditor::prefersQuicktime() const
{
    return state()->storage.currentValue(mimeTypeName).value_or(QString()).startsWith(QLatin1String("video/"));
}

int TagEditor::originalExifOrientationValue() const
{
    const auto stored = state()->storage.value(exifOrientationName);
    bool ok = false;
    const int value = stored ? stored->numericText().toInt(&ok) : 0;
    // Text that is no number, and numbers outside the range such as 0 or 9, fall back to 1.
    return ok && value >= 1 && value <= 8 ? value : 1;
}

int TagEditor::originalQuicktimeOrientationValue() const
{
    const auto stored = state()->storage.value(quicktimeRotationName);
    bool ok = false;
    const int degrees = stored ? stored->numericText().toInt(&ok) : 0;
    if (!ok)
        return 1;
    // The remainder keeps the sign in C++, so a turn is added before the second one: -90 becomes
    // 270 and gives 8, while 450 becomes 90 and gives 6. An angle that is no quarter turn, such as
    // 45, gives 1.
    switch (((degrees % 360) + 360) % 360) {
    case 90:
        return 6;
    case 180:
        return 3;
    case 270:
        return 8;
    default:
        return 1;
    }
}

bool TagEditor::setValue(const std::optional<QString>& value, const ostrak::TagName& tagName)
{
    // Markers are looked for in the value as given; noncharacters are stripped only afterwards,
    // from text that is to be staged. A value of none goes on to stage() as a deletion.
    if (const auto marker = tagValueMarker(value))
        return *marker == TagValueMarker::restore ? restoreValue(tagName) : clearValue(tagName);
    return stage(tagName, value ? std::optional<QStringList>(QStringList{withoutNoncharacters(*value)}) : std::nullopt);
}

bool TagEditor::setValues(const QStringList& values, const ostrak::TagName& tagName)
{
    // Only a list of exactly one item can act as a marker. In a longer list each item is plain
    // text and loses its noncharacters below.
    if (values.size() == 1 && tagValueMarker(values.first()))
        return setValue(values.first(), tagName);
    QStringList items;
    items.reserve(values.size());
    for (const QString& value : values)
        items.append(withoutNoncharacters(value));
    return stage(tagName, items);
}

bool TagEditor::clearValue(const ostrak::TagName& tagName)
{
    return stage(tagName, std::nullopt);
}

bool TagEditor::restoreValue(const ostrak::TagName& tagName)
{
    // Stays open until the function returns, which is after the write lock has been released.
    // StagingRule is not asked, since dropping an edit leaves nothing for it to judge.
    EditionManager::Scope edition;
    bool changed = false;
    {
        QWriteLocker locker(&lock_);
        changed = dropEditLocked(tagName);
        if (changed)
            publishLocked();
    }
    if (changed)
        EditionManager::record(*this, {tagName});
    return changed;
}

bool TagEditor::forceValue(const ostrak::TagName& tagName)
{
    EditionManager::Scope edition;
    // Asked before the lock is taken: the rule reads the editor.
    const std::optional<StagingRule::Refusal> refusal = StagingRule::refusal(*this, tagName);
    // What the file holds is not always a value it can take again (a date never set is none):
    // judged before the lock is taken, as ExifTool may be asked.
    std::optional<ValueProblem> problem;
    if (!refusal) {
        const auto stored = originalValue(tagName);
        if (stored && !stored->isBinary())
            problem = StagingRule::judge(*this, tagName, stored->values());
    }
    {
        // The tag may have been edited or reloaded while the rule was asked, so the members are
        // looked at rather than the earlier State. An absent, binary or edited tag returns here,
        // before the refusals below, and so is not reported.
        QWriteLocker locker(&lock_);
        const auto stored = storage_.value(tagName);
        if (edits_.contains(tagName) || !stored || stored->isBinary())
            return false;
        if (!refusal && !problem) {
            // Inserted directly, because stageLocked() would see a value equal to the stored one
            // and stage nothing. The forced flag is also what lets the edit outlast a reload().
            edits_.insert(tagName, TagEdit{tagName, stored->values(), nextRevision++, true});
            editOrder_.append(tagName);
            publishLocked();
        }
    }
    if (refusal) {
        EditionManager::refuse(*this, tagName, *refusal);
        return false;
    }
    if (problem) {
        EditionManager::refuseValue(*this, *problem);
        return false;
    }
    EditionManager::record(*this, {tagName});
    return true;
}

bool TagEditor::stage(const ostrak::TagName& tagName, const std::optional<QStringList>& asGiven)
{
    // Opened before the lock is taken: a flush never runs under an editor's lock.
    EditionManager::Scope edition;
    const std::optional<QStringList> values = StagingRule::staged(tagName, asGiven);
    // Asked before the lock is taken too: the rule reads the editor, and the judge may ask
    // ExifTool, which no reader of the editor waits for.
    const std::optional<StagingRule::Refusal> refusal = StagingRule::refusal(*this, tagName);
    bool storedAlready = false;
    // Finding the value already stored spares the judge, and with it a possible request to
    // ExifTool, when the user merely goes back to the file's value.
    if (!refusal) {
        QReadLocker locker(&lock_);
        storedAlready = matchesStoredLocked(tagName, values);
    }
    const std::optional<ValueProblem> problem = refusal || storedAlready ? std::nullopt : StagingRule::judge(*this, tagName, values);
    bool changed = false;
    bool refused = false;
    {
        // A reload may have replaced the stored values since the read lock was released, so the
        // comparison is made again here.
        QWriteLocker locker(&lock_);
        // Back to what the file holds is no edit to refuse: it leaves nothing to write.
        if ((refusal || problem) && !matchesStoredLocked(tagName, values))
            refused = true;
        else
            changed = stageLocked(tagName, values);
        // Published before the lock goes, so that isEdited() below reads the new State. It is
        // false there when the change was the dropping of an edit.
        if (changed)
            publishLocked();
    }
    // A folder's files that the edit cannot reach are named each, as each is when opened alone.
    const QStringList left = (refused && refusal == StagingRule::Refusal::fileNotWritable) || (changed && isEdited(tagName))
                                 ? StagingRule::filesLeft(*this)
                                 : QStringList();
    for (const QString& file : left)
        EditionManager::refuse(*this, tagName, StagingRule::Refusal::fileNotWritable, file);
    // The editor itself is named only if no single files were named above; otherwise the same
    // refusal would be told twice.
    if (refused && refusal && left.isEmpty())
        EditionManager::refuse(*this, tagName, *refusal);
    else if (refused && !refusal)
        EditionManager::refuseValue(*this, *problem);
    if (changed)
        EditionManager::record(*this, {tagName});
    return changed;
}

bool TagEditor::hasEdits() const
{
    return !state()->edits.isEmpty();
}

bool TagEditor::isEdited(const ostrak::TagName& tagName) const
{
    return state()->edits.contains(tagName);
}

std::optional<TagEdit> TagEditor::edit(const ostrak::TagName& tagName) const
{
    const std::shared_ptr<const State> state = this->state();
    const auto found = state->edits.constFind(tagName);
    if (found == state->edits.constEnd())
        return std::nullopt;
    return *found;
}

QList<TagEdit> TagEditor::edits() const
{
    const std::shared_ptr<const State> state = this->state();
    QList<TagEdit> list;
    list.reserve(state->editOrder.size());
    // The hash has no order of its own, so the list gives it. This relies on both holding the same
    // names: value() would return a default TagEdit for a missing one, and that reads as a
    // deletion.
    for (const ostrak::TagName& name : state->editOrder)
        list.append(state->edits.value(name));
    return list;
}

void TagEditor::reload(TagStorage storage, const QList<TagEdit>& written)
{
    bool sourceChanged = false;
    // Judged before the lock, as it may read the file, and before storage is moved from below.
    const std::optional<MediaType> type = typeOfSource(storage.source());
    {
        QWriteLocker locker(&lock_);
        sourceChanged = !(storage.source() == storage_.source());
        storage_ = std::move(storage);
        sourceType_ = type;
        // The revision decides, not the value: an edit written at 5 and still at 5 is dropped,
        // forced or not, while one staged again at 9 stays.
        for (const TagEdit& saved : written) {
            const auto current = edits_.constFind(saved.tagName);
            if (current != edits_.constEnd() && current->revision == saved.revision)
                dropEditLocked(saved.tagName);
        }
        // Iterates over a copy, because dropEditLocked() removes names from editOrder_ during the
        // loop.
        const QList<ostrak::TagName> staged = editOrder_;
        for (const ostrak::TagName& name : staged) {
            const TagEdit edit = edits_.value(name);
            // A forced edit equals the stored value by design, so it is exempt here and goes only
            // once it has been written or restored.
            if (!edit.forced && matchesStoredLocked(name, edit.values))
                dropEditLocked(name);
        }
        publishLocked();
    }
    {
        // Emptied even when the source is the same, since the file's content may have changed.
        QMutexLocker binaryLocker(&binaryMutex_);
        binaryValues_.clear();
    }
    if (sourceChanged)
        postSourceChange(this);
}

void TagEditor::takeOwnWrite(const ostrak::FileIdentity& before, const ostrak::FileIdentity& after)
{
    QWriteLocker locker(&lock_);
    // Another identity means that the values come from a different read, which this write says
    // nothing about.
    if (storage_.fileIdentity() == before) {
        storage_.setFileIdentity(after);
        publishLocked();
    }
}

bool TagEditor::stageLocked(const ostrak::TagName& tagName, const std::optional<QStringList>& values)
{
    // Staging the same values again keeps the edit as it is, with its revision and its forced
    // flag.
    auto found = edits_.find(tagName);
    if (found != edits_.end() && found->values == values)
        return false;
    if (matchesStoredLocked(tagName, values))
        return dropEditLocked(tagName);
    if (found != edits_.end()) {
        // The tag keeps its place in editOrder_. The new revision protects the edit from a save
        // already under way, and the flag is cleared because the values are no longer those that
        // were forced.
        found->values = values;
        found->revision = nextRevision++;
        found->forced = false;
        return true;
    }
    edits_.insert(tagName, TagEdit{tagName, values, nextRevision++});
    editOrder_.append(tagName);
    return true;
}

bool TagEditor::dropEditLocked(const ostrak::TagName& tagName)
{
    // Both containers change together, so that editOrder_ lists exactly the names in edits_.
    if (!edits_.remove(tagName))
        return false;
    editOrder_.removeOne(tagName);
    return true;
}

bool TagEditor::matchesStoredLocked(const ostrak::TagName& tagName, const std::optional<QStringList>& values) const
{
    // A folder's edits go to every file in it, whatever the folder itself holds.
    if (isFolder())
        return false;
    const auto stored = storage_.value(tagName);
    // Deleting matches when there is nothing stored, or when the stored text already counts as
    // deleted for this tag. Binary data matches neither a deletion nor a value, so an edit of it
    // is staged.
    if (!values)
        return !stored || (!stored->isBinary() && TagFamilies::holdsDeletion(tagName, stored->text()));
    if (!stored)
        return false;
    // Items are compared, not joined text: the single item "a, b" differs from the two items "a"
    // and "b".
    return !stored->isBinary() && stored->values() == *values;
}

} // namespace halvex
