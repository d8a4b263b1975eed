#include "engine/halvex/tags/TagValueTableRowValue.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/ReadOnlyFileTags.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ValueConverter.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <vector>

namespace halvex {

namespace {

// The type of a file that is not a folder: a folder takes its edits into the files in it, so it
// counts as writable.
std::optional<MediaType> fileType(const TagEditor& editor)
{
    if (editor.isFolder())
        return MediaType::typeFolder();
    const QUrl url = editor.source().url();
    // The extension decides for nearly every file; only an unknown one costs a look inside.
    std::optional<MediaType> type = MediaType::type(QFileInfo(url.path()).suffix());
    if (!type)
        type = MediaType::type(url);
    return type;
}

bool isWritableType(const std::optional<MediaType>& type)
{
    return type && (type->isFolder() || type->isWritable());
}

// A group that stands for the groups ExifTool numbers per occurrence ("Track#" for Track1,
// Track2, ...): its stem, or none for any other group.
std::optional<QString> numberedGroupStem(const ostrak::TagName& name)
{
    const QString& group = name.group();
    if (group.size() < 2 || !group.endsWith(QLatin1Char('#')) || group.contains(QLatin1Char(':')))
        return std::nullopt;
    return group.chopped(1);
}

bool isNumberedGroup(const QString& group, const QString& stem)
{
    if (group.size() <= stem.size() || !group.startsWith(stem))
        return false;
    for (qsizetype i = stem.size(); i < group.size(); ++i) {
        if (!group.at(i).isDigit())
            return false;
    }
    return true;
}

// The values of the tag in each numbered group the file holds, in the file's order.
QList<QString> numberedValues(const TagEditor& editor, const ostrak::TagName& name, const QString& stem)
{
    QList<QString> values;
    for (const ostrak::TagName& held : editor.tagNames()) {
        if (held.name() == name.name() && isNumberedGroup(held.group(), stem)) {
            if (auto value = editor.currentValue(held))
                values.append(std::move(*value));
        }
    }
    return values;
}

// A date that was never set (zeros) is no value, as an absent tag is.
std::optional<QString> withoutUnsetDate(std::optional<QString> value, bool isDate)
{
    if (isDate && value && DateText::isUnsetText(*value))
        return std::nullopt;
    return value;
}

// What a run of editors says of one row: the same rule as MultiValuedString::common().
struct RowState {
    std::optional<QString> first;
    // The first file's items, for a tag that holds them: lists that print alike may part their
    // items differently ("dawn, mist" as one item or two), and are then not one value.
    std::optional<QStringList> firstItems;
    bool isMixed = false;
    bool isEdited = false;
    // The file's own tag that stood in for the row's, in a file ExifTool cannot write.
    std::optional<ostrak::TagName> valueSource;
};

// What a run of consecutive editors says of every row.
struct EditorRun {
    qsizetype begin = 0;
    qsizetype end = 0;
    std::vector<RowState> states;
    bool filesAreWritable = true;
    bool someFileIsWritable = false;
    std::optional<TagValueTableRowValue::ReadOnlyFile> readOnlyFile;
};

// Editors read apart, in runs this long, so that a large selection is read on several cores.
constexpr qsizetype editorsPerRun = 256;

QThreadPool& readingPool()
{
    static QThreadPool pool;
    return pool;
}

void readRun(EditorRun& run, const QList<ostrak::TagItem>& tagItems, const std::vector<bool>& holdsItems,
             const QList<std::shared_ptr<TagEditor>>& editors)
{
    std::vector<std::optional<QString>> stems(tagItems.size());
    std::vector<bool> isDate(tagItems.size());
    for (qsizetype t = 0; t < tagItems.size(); ++t) {
        stems[t] = numberedGroupStem(tagItems.at(t).tagName());
        isDate[t] = tagItems.at(t).type().isDateTimeOrPartial();
    }
    run.states.resize(tagItems.size());
    // Each editor is read for all the tags at once, while its values are at hand.
    for (qsizetype e = run.begin; e < run.end; ++e) {
        const TagEditor& editor = *editors.at(e);
        const std::optional<MediaType> type = fileType(editor);
        const bool writable = isWritableType(type);
        run.filesAreWritable = run.filesAreWritable && writable;
        run.someFileIsWritable = run.someFileIsWritable || writable;
        if (!writable && type && !run.readOnlyFile)
            run.readOnlyFile = {QFileInfo(editor.source().url().path()).fileName(), type->identifier()};
        const bool hasEdits = editor.hasEdits();
        // Such a file holds its values in tags of its own kind (ID3 for an MP3): shown in the rows
        // of the same names, read-only, rather than no value at all.
        const ReadOnlyFileTags ownTags = !writable && type && !editor.isFolder() ? ReadOnlyFileTags(editor) : ReadOnlyFileTags();
        for (qsizetype t = 0; t < tagItems.size(); ++t) {
            RowState& state = run.states[t];
            const ostrak::TagName& tagName = tagItems.at(t).tagName();
            if (!state.isMixed && stems[t]) {
                // One value when every occurrence holds the same, several when they differ.
                QList<QString> values = numberedValues(editor, tagName, *stems[t]);
                std::optional<QString> current;
                for (QString& value : values) {
                    std::optional<QString> read = withoutUnsetDate(std::move(value), isDate[t]);
                    if (!read)
                        continue;
                    if (current && *current != *read)
                        state.isMixed = true;
                    current = std::move(read);
                }
                if (e == run.begin)
                    state.first = std::move(current);
                else if (current != state.first)
                    state.isMixed = true;
            } else if (!state.isMixed) {
                ostrak::TagName name = tagName;
                std::optional<QString> current = withoutUnsetDate(editor.currentValue(name), isDate[t]);
                if (!current && !ownTags.isEmpty()) {
                    if (const auto own = ownTags.standIn(tagName)) {
                        name = *own;
                        current = editor.currentValue(name);
                        if (current && !state.valueSource)
                            state.valueSource = name;
                    }
                }
                std::optional<QStringList> items = holdsItems[t] && current ? editor.currentValues(name) : std::nullopt;
                if (e == run.begin) {
                    state.first = std::move(current);
                    state.firstItems = std::move(items);
                } else if (current != state.first || items != state.firstItems) {
                    state.isMixed = true;
                }
            }
            if (hasEdits && !state.isEdited)
                state.isEdited = editor.isEdited(tagName);
        }
    }
}

// The runs in order: a row is mixed when any run finds it mixed or two runs disagree.
EditorRun joined(std::vector<EditorRun>& runs)
{
    EditorRun all = std::move(runs.front());
    for (size_t r = 1; r < runs.size(); ++r) {
        const EditorRun& run = runs[r];
        all.filesAreWritable = all.filesAreWritable && run.filesAreWritable;
        all.someFileIsWritable = all.someFileIsWritable || run.someFileIsWritable;
        if (!all.readOnlyFile)
            all.readOnlyFile = run.readOnlyFile;
        for (size_t t = 0; t < all.states.size(); ++t) {
            RowState& state = all.states[t];
            const RowState& other = run.states[t];
            state.isMixed = state.isMixed || other.isMixed || other.first != state.first
                         || other.firstItems != state.firstItems;
            state.isEdited = state.isEdited || other.isEdited;
            if (!state.valueSource)
                state.valueSource = other.valueSource;
        }
    }
    return all;
}

} // namespace

TagValueTableRowValue::TagValueTableRowValue(ostrak::TagItem tagItem, MultiValuedString value, bool isEdited,
                                             bool isWritable)
    : tagItem_(std::move(tagItem)), value_(std::move(value)), isEdited_(isEdited), isWritable_(isWritable)
{
}

QList<TagValueTableRowValue> TagValueTableRowValue::read(const QList<ostrak::TagItem>& tagItems,
                                                         const QList<std::shared_ptr<TagEditor>>& editors)
{
    std::vector<EditorRun> runs;
    for (qsizetype begin = 0; begin < editors.size() || runs.empty(); begin += editorsPerRun) {
        EditorRun run;
        run.begin = begin;
        run.end = std::min(begin + editorsPerRun, editors.size());
        runs.push_back(std::move(run));
    }
    std::vector<bool> holdsItems(tagItems.size());
    for (qsizetype t = 0; t < tagItems.size(); ++t)
        holdsItems[t] = ostrak::ValueConverter(tagItems.at(t)).holdsItems();
    const auto read = [&tagItems, &holdsItems, &editors](EditorRun& run) {
        readRun(run, tagItems, holdsItems, editors);
    };
    if (runs.size() == 1)
        read(runs.front());
    else
        QtConcurrent::blockingMap(&readingPool(), runs, read);
    EditorRun all = joined(runs);
    const bool filesAreWritable = !editors.isEmpty() && all.filesAreWritable;
    if (all.readOnlyFile)
        all.readOnlyFile->othersWritable = all.someFileIsWritable;
    std::vector<RowState>& states = all.states;

    QList<TagValueTableRowValue> rows;
    rows.reserve(tagItems.size());
    for (qsizetype t = 0; t < tagItems.size(); ++t) {
        RowState& state = states[t];
        MultiValuedString value = state.isMixed ? MultiValuedString::multiple()
                                  : state.first ? MultiValuedString::single(std::move(*state.first))
                                                : MultiValuedString::none();
        const ostrak::TagItem& item = tagItems.at(t);
        const bool single = value.kind() == MultiValuedString::Kind::single;
        // ExifTool writes a numbered group's tag only by the group's number.
        const bool writable = filesAreWritable && item.isWritable() && !numberedGroupStem(item.tagName());
        TagValueTableRowValue row(item, std::move(value), state.isEdited, writable);
        row.readOnlyFile_ = all.readOnlyFile;
        row.valueSource_ = std::move(state.valueSource);
        // Every file holds the same items.
        if (single && holdsItems[t])
            row.valueItems_ = std::move(state.firstItems);
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace halvex
