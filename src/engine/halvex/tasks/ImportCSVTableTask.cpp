#include "engine/halvex/tasks/ImportCSVTableTask.h"

#include "engine/halvex/kit/CSVTable.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/SameValueText.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/halvex/tags/ValueProblem.h"
#include "engine/halvex/tasks/ExportCSVTableTask.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/ValueConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace halvex {

namespace {

struct Column {
    int index = 0;
    ostrak::TagName name;
    std::optional<ostrak::TagItem> item;
};

// The file a row names: its path as written, absolute or from the table's folder, then with
// links resolved.
QString rowFile(const QDir& tableFolder, const QString& cell)
{
    const QString path = QDir::cleanPath(tableFolder.absoluteFilePath(cell));
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// Whether `cell` would change what `editor` holds in `item`: an empty cell, binary data (which
// stays in the file: the table only says its size) and the value the file already holds change
// nothing.
bool changesValue(const TagEditor& editor, const ostrak::TagItem& item, const QString& cell)
{
    if (cell.isEmpty() || ExportCSVTableTask::isBinaryCell(cell))
        return false;
    const bool isList = item.listKind() != ostrak::TagItem::ListKind::None;
    const bool oneTextItems = !isList && ValueProblem::keepsItemsAsOneText(item);
    const QStringList elements = isList || oneTextItems ? CSVTable::listItems(cell) : QStringList{cell};
    const QStringList current = ExportCSVTableTask::cellValues(editor, item).value_or(QStringList());
    return isList ? elements != current : current.join(ExportCSVTableTask::listSeparator) != cell;
}

} // namespace

ImportCSVTableTask::ImportCSVTableTask(Settings settings) : settings_(std::move(settings))
{
    setTitle({QStringLiteral("ImportCSVTableTaskTitle"), {}});
}

void ImportCSVTableTask::importCell(TagEditor& editor, const ostrak::TagItem& item, const ostrak::TagName& name,
                                    const QString& cell, const QString& tablePath, int rowNumber, const QString& source,
                                    QList<ValueJudge::Ask>* asks)
{
    if (!changesValue(editor, item, cell))
        return;
    const bool isList = item.listKind() != ostrak::TagItem::ListKind::None;
    // A tag that keeps keywords as one text takes a list cell's items, either form, joined; the
    // quote marks of the quoted form are the table's, not the keywords'.
    const bool oneTextItems = !isList && ValueProblem::keepsItemsAsOneText(item);
    const QStringList elements = isList || oneTextItems ? CSVTable::listItems(cell) : QStringList{cell};
    // Staged, it would be refused by every save of the file and stay unsaved.
    if (!TagFamilies::canHold(editor, name)) {
        if (asks)
            return;
        addMessage(TaskMessage::error(editor.source().url().toLocalFile(), QStringLiteral("CSVTableNotHeldError"),
                                      {tablePath, rowNumber, source, name.rawValue()}));
        return;
    }
    if (oneTextItems && !asks) {
        // An item holding a comma would come back as several.
        if (const std::optional<ValueProblem> problem = ValueProblem::ofItems(item, elements)) {
            EditionManager::refuseValue(editor, *problem);
            return;
        }
    }
    const ostrak::ValueConverter converter(item);
    std::optional<QStringList> values = oneTextItems ? converter.storedItemsFromItems(elements) : [&] {
        QStringList converted;
        for (const QString& element : elements) {
            const auto value = converter.stringValueFromStringValue(element);
            if (!value)
                return std::optional<QStringList>();
            converted.append(*value);
        }
        return std::optional<QStringList>(converted);
    }();
    // An EXIF date has no room for the zone a cell states, but the offset tag beside it has: the
    // zone stays with the value, for the save to write it there rather than leave the old zone
    // stating another instant.
    if (values && values->size() == 1 && !isList)
        values->front() = SaveArguments::keepingZone(name, cell, values->front(), ostrak::TagDatabase::shared());
    if (!values) {
        if (asks)
            return;
        // Staged as the table has it, so that the staging rule names the file, the tag, the
        // value and why over the window, as for a value typed in.
        if (isList)
            editor.setValues(elements, name);
        else
            editor.setValue(cell, name);
        return;
    }
    // The value the file holds already, written another way (the same moment, the same number),
    // is no edit.
    const std::optional<QStringList> held = editor.currentValues(name);
    if (held && SameValueText::same(item, *values, *held))
        return;
    if (asks) {
        // What the staging rule will judge: the value as staged, for the editor's kind of file.
        const std::optional<MediaType> type = editor.isFolder() ? std::nullopt : TagFamilies::typeOf(editor);
        const std::optional<QStringList> staged = StagingRule::staged(name, values);
        if (type && staged)
            asks->append({*type, name, isList ? *staged : QStringList{staged->value(0)}});
        return;
    }
    if (isList)
        editor.setValues(*values, name);
    else
        editor.setValue(values->front(), name);
}

void ImportCSVTableTask::run()
{
    const QString tablePath = settings_.table ? settings_.table->toLocalFile() : QString();
    setDescription({QStringLiteral("ImportCSVTableTaskDescription"), {tablePath}});
    QFile file(tablePath);
    if (tablePath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        addMessage(TaskMessage::error(tablePath, QStringLiteral("CSVTableReadError"), {tablePath, file.errorString()}));
        return;
    }
    CSVTable::ParseError parseError;
    const auto table = CSVTable::parse(file.readAll(), &parseError);
    if (!table) {
        addMessage(TaskMessage::error(tablePath, QStringLiteral("CSVTableParseError"),
                                      {tablePath, parseError.line, parseError.reason}));
        return;
    }
    if (table->rows.isEmpty()) {
        addMessage(TaskMessage::error(tablePath, QStringLiteral("CSVTableNoSourceFileError"), {tablePath}));
        return;
    }
    const QStringList& header = table->rows.front();
    const auto sourceColumn = header.indexOf(ExportCSVTableTask::sourceFileColumn);
    if (sourceColumn < 0) {
        addMessage(TaskMessage::error(tablePath, QStringLiteral("CSVTableNoSourceFileError"), {tablePath}));
        return;
    }

    QList<Column> columns;
    for (int i = 0; i < header.size(); ++i) {
        if (i == sourceColumn || header.at(i).trimmed().isEmpty())
            continue;
        const ostrak::TagName name = ostrak::TagName::fromRawValue(header.at(i).trimmed());
        const auto item = name.group().isEmpty() ? std::nullopt : name.item();
        if (!item)
            addMessage(TaskMessage::error(tablePath, QStringLiteral("CSVTableUnknownColumnError"), {tablePath, header.at(i)}));
        else if (!item->isWritable())
            addMessage(TaskMessage::error(tablePath, QStringLiteral("CSVTableReadOnlyColumnError"), {tablePath, header.at(i)}));
        else
            columns.append({i, name, item});
    }

    QHash<QString, std::shared_ptr<TagEditor>> editors;
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        const QString path = editor->source().url().toLocalFile();
        const QString canonical = QFileInfo(path).canonicalFilePath();
        editors.insert(canonical.isEmpty() ? QDir::cleanPath(path) : canonical, editor);
    }

    const QDir tableFolder = QFileInfo(tablePath).absoluteDir();
    // Each file named once: a table names a file in many rows, and resolving its links costs a
    // look at each folder of its path.
    QHash<QString, QString> rowFiles;
    const auto fileOfRow = [&](const QString& cell) {
        auto known = rowFiles.constFind(cell);
        if (known == rowFiles.constEnd())
            known = rowFiles.insert(cell, rowFile(tableFolder, cell));
        return *known;
    };
    // The editor of each row; none for a row that stages nothing.
    QList<std::shared_ptr<TagEditor>> rowEditors(table->rows.size());
    for (qsizetype index = 1; index < table->rows.size(); ++index) {
        const QStringList& row = table->rows.at(index);
        if (row.size() == header.size() && !row.value(sourceColumn).isEmpty())
            rowEditors[index] = editors.value(fileOfRow(row.value(sourceColumn)));
    }
    // Several rows of one file: as with ExifTool's own import, the last cell that holds a value
    // is the one the file takes; the earlier ones are neither judged nor staged. An empty cell
    // leaves the one before it standing.
    QHash<std::pair<const TagEditor*, int>, qsizetype> lastCells;
    for (qsizetype index = 1; index < table->rows.size(); ++index) {
        if (const auto& editor = rowEditors.at(index)) {
            const QStringList& row = table->rows.at(index);
            for (const Column& column : std::as_const(columns)) {
                const QString& cell = row.at(column.index);
                if (!cell.isEmpty() && !ExportCSVTableTask::isBinaryCell(cell))
                    lastCells.insert({editor.get(), column.index}, index);
            }
        }
    }
    const auto isLastCell = [&](const TagEditor& editor, const Column& column, qsizetype index) {
        return lastCells.value({&editor, column.index}, -1) == index;
    };
    // ExifTool judges every value of the table at once, rather than one value at a time as each
    // cell is staged; the values of one file in one write, as its save writes them.
    {
        QList<ValueJudge::Ask> asks;
        QHash<const TagEditor*, int> groups;
        for (qsizetype index = 1; index < table->rows.size(); ++index) {
            if (const auto& editor = rowEditors.at(index)) {
                if (!groups.contains(editor.get()))
                    groups.insert(editor.get(), int(groups.size()));
                const qsizetype before = asks.size();
                for (const Column& column : std::as_const(columns)) {
                    if (isLastCell(*editor, column, index))
                        importCell(*editor, *column.item, column.name, table->rows.at(index).value(column.index),
                                   tablePath, int(index + 1), QString(), &asks);
                }
                for (qsizetype ask = before; ask < asks.size(); ++ask)
                    asks[ask].group = groups.value(editor.get());
            }
        }
        ValueJudge::shared().prepare(asks);
    }
    EditionManager::Scope edition;
    forEachItem(int(table->rows.size() - 1), 1, [&](int index) {
        const int rowNumber = index + 2; // the header is row 1
        const QStringList& row = table->rows.at(index + 1);
        if (row.size() == 1 && row.front().isEmpty())
            return; // a blank line
        const QString source = row.value(sourceColumn);
        // A row's problem is its file's: the report counts the files left, not the table.
        const QString sourcePath = source.isEmpty() ? tablePath : fileOfRow(source);
        // Which value goes into which tag is the cells' place in the row: a row of another
        // length has lost or gained one somewhere.
        if (row.size() != header.size()) {
            addMessage(TaskMessage::error(sourcePath, QStringLiteral("CSVTableRowCellCountError"),
                                          {tablePath, rowNumber, source, qlonglong(row.size()), qlonglong(header.size())}));
            return;
        }
        const auto& editor = rowEditors.at(index + 1);
        if (!editor) {
            addMessage(TaskMessage::error(sourcePath, QStringLiteral("CSVTableRowNoFileError"), {tablePath, rowNumber, source}));
            return;
        }
        // A file ExifTool does not write takes none of the row: that is its reason, before any
        // other one of its cells.
        if (const auto type = TagFamilies::typeOf(*editor); type && !type->isFolder() && !type->isWritable()) {
            // A row that holds the file's own values asks nothing of it.
            const bool hasValues = std::any_of(columns.cbegin(), columns.cend(), [&](const Column& column) {
                return changesValue(*editor, *column.item, row.value(column.index));
            });
            if (hasValues)
                addMessage(TaskMessage::error(sourcePath, QStringLiteral("CSVTableRowFileNotWritableError"),
                                              {tablePath, rowNumber, source, type->identifier()}));
            return;
        }
        for (const Column& column : std::as_const(columns)) {
            if (isLastCell(*editor, column, index + 1))
                importCell(*editor, *column.item, column.name, row.value(column.index), tablePath, rowNumber, source);
        }
    });
}

} // namespace halvex
