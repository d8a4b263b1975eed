/*
 * Builds a table in memory from the editors' current values and then saves it to one file. run()
 * works in passes: it collects all cell values, decides for each column whether its lists need
 * quoting, lays out the rows, and only then touches the destination, backup first. cellValues()
 * and isBinaryCell() are static and belong together: one writes the words that stand for binary
 * data, the other recognises them in a cell.
 */
#include "engine/halvex/tasks/ExportCSVTableTask.h"

#include "engine/halvex/kit/CSVTable.h"
#include "engine/halvex/tags/ReadOnlyFileTags.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/BackupStore.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolMessage.h"
#include "engine/ostrak/ValueConverter.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace halvex {

const QString ExportCSVTableTask::sourceFileColumn = QStringLiteral("SourceFile");
const QString ExportCSVTableTask::listSeparator = QStringLiteral(", ");

namespace {

const QString base64Prefix = QStringLiteral("base64:");

// The size is written as plain digits without group separators, which is what the "\d+" of
// isBinaryCell() matches.
QString binaryCell(qint64 size, bool image)
{
    return ostrak::ExifToolMessage(image ? QStringLiteral("CSVTableImageCell") : QStringLiteral("CSVTableBinaryCell"),
                                   {QString::number(size)})
        .text();
}

} // namespace

std::optional<QStringList> ExportCSVTableTask::cellValues(const TagEditor& editor, const ostrak::TagItem& item)
{
    ostrak::TagName name = item.tagName();
    std::optional<QStringList> values = editor.currentValues(name);
    if (!values && !editor.isEdited(name)) {
        // As the rows show such a file: its own tag of the same thing.
        if (const auto standIn = ReadOnlyFileTags::of(editor).standIn(name)) {
            name = *standIn;
            values = editor.currentValues(name);
        }
    }
    if (!values)
        return std::nullopt;
    const bool image = item.type() == ostrak::TagType::Base64Image;
    if (!editor.isEdited(name)) {
        if (const auto stored = editor.originalValue(name); stored && stored->isBinary())
            return QStringList{binaryCell(stored->binarySize(), image)};
    } else if (values->size() == 1 && values->front().startsWith(base64Prefix)) {
        // "base64:AAEC" decodes to 3 bytes, so the cell gives 3 and not the length of the text.
        const qint64 size = QByteArray::fromBase64(values->front().mid(base64Prefix.size()).toLatin1()).size();
        return QStringList{binaryCell(size, image)};
    }
    return values;
}

bool ExportCSVTableTask::isBinaryCell(const QString& cell)
{
    if (ostrak::ValueConverter::isBinaryPlaceholder(cell.trimmed()))
        return true;
    // Every such cell holds its size in digits.
    if (std::none_of(cell.cbegin(), cell.cend(), [](QChar c) { return c.isDigit(); }))
        return false;
    // The patterns of the language shown, made again only when it changes: a table of many
    // cells asks for each of them.
    struct Patterns {
        QString texts;
        QList<QRegularExpression> patterns;
    };
    // One cache per thread, so it needs no lock.
    thread_local Patterns cached;
    const QString marker = QStringLiteral("\u0001");
    const QString image = ostrak::ExifToolMessage(QStringLiteral("CSVTableImageCell"), {marker}).text();
    const QString binary = ostrak::ExifToolMessage(QStringLiteral("CSVTableBinaryCell"), {marker}).text();
    // Both texts form the key, with a null character between them so that different pairs cannot
    // join into the same string.
    if (cached.texts.isEmpty() || cached.texts != image + QChar(0) + binary) {
        cached.texts = image + QChar(0) + binary;
        cached.patterns.clear();
        for (const QString& text : {image, binary}) {
            const QStringList parts = text.split(marker);
            // A text that does not hold the size exactly once gives no pattern, and cells in that
            // form are not recognised by it.
            if (parts.size() == 2)
                cached.patterns.append(QRegularExpression(QRegularExpression::anchoredPattern(
                    QRegularExpression::escape(parts[0]) + QStringLiteral("\\d+") + QRegularExpression::escape(parts[1]))));
        }
    }
    return std::any_of(cached.patterns.cbegin(), cached.patterns.cend(),
                       [&](const QRegularExpression& pattern) { return pattern.match(cell).hasMatch(); });
}

ExportCSVTableTask::ExportCSVTableTask(Settings settings) : settings_(std::move(settings))
{
    setTitle({QStringLiteral("ExportCSVTableTaskTitle"), {}});
}

void ExportCSVTableTask::run()
{
    const QString destination = settings_.destination ? settings_.destination->toLocalFile() : QString();
    setDescription({QStringLiteral("ExportCSVTableTaskDescription"), {destination, qlonglong(settings_.editors.size())}});
    if (destination.isEmpty()) {
        addMessage(TaskMessage::error(destination, QStringLiteral("CSVTableWriteError"), {destination, QStringLiteral("no file")}));
        return;
    }

    CSVTable table;
    QStringList header{sourceFileColumn};
    for (const ostrak::TagItem& item : settings_.tagItems)
        header.append(item.tagName().rawValue());
    table.rows.append(header);
    // Each editor's values first: a list column's form depends on all its lists.
    QList<QList<std::optional<QStringList>>> values(settings_.editors.size());
    // The outer list already has its full size, so each call fills the row of its own index and
    // the editors' order is kept.
    forEachItem(int(settings_.editors.size()), 1, [&](int index) {
        const TagEditor& editor = *settings_.editors.at(index);
        for (const ostrak::TagItem& item : settings_.tagItems)
            values[index].append(cellValues(editor, item));
    });
    QList<bool> quotedColumns;
    for (int column = 0; column < settings_.tagItems.size(); ++column) {
        // One list that needs quoting decides for the whole column. A row that was not filled is
        // shorter than the column index, hence the size check before at().
        quotedColumns << std::any_of(values.begin(), values.end(), [column](const QList<std::optional<QStringList>>& row) {
            return column < row.size() && row.at(column) && CSVTable::needsQuotedItems(*row.at(column));
        });
    }
    for (int index = 0; index < settings_.editors.size() && index < values.size(); ++index) {
        QStringList row{settings_.editors.at(index)->source().url().toLocalFile()};
        for (int column = 0; column < settings_.tagItems.size() && column < values.at(index).size(); ++column) {
            // A tag the file does not have becomes an empty cell, which keeps the later columns in
            // place.
            const QStringList cell = values.at(index).at(column).value_or(QStringList());
            row.append(settings_.tagItems.at(column).listKind() != ostrak::TagItem::ListKind::None
                           ? CSVTable::listCell(cell, quotedColumns.at(column))
                           : cell.join(listSeparator));
        }
        table.rows.append(row);
    }
    // The last point where cancelling has an effect: neither the backup nor the destination has
    // been touched yet.
    if (isCancelled())
        return;

    const QFileInfo info(destination);
    if (info.exists()) {
        // Something other than a regular file, such as a folder, can be neither backed up nor
        // replaced by the table.
        if (!info.isFile()) {
            addMessage(TaskMessage::error(destination, QStringLiteral("CSVTableWriteError"), {destination, QStringLiteral("not a file")}));
            return;
        }
        const QString backupFolder = ostrak::ETSettings::shared().backupFolder();
        // Has to come before the commit below, which replaces the old contents. The store copies a
        // file once per run, so a second export to the same path adds no backup. An empty backup
        // folder asks for none.
        const BackupStore::Outcome backup = BackupStore::shared().backUp(destination, backupFolder);
        if (!backup.succeeded()) {
            addMessage(TaskMessage::error(destination, QStringLiteral("CSVTableBackupError"), {destination, backupFolder, backup.error}));
            return;
        }
    }
    QSaveFile file(destination);
    const QByteArray bytes = table.toBytes();
    // QSaveFile writes to a temporary file and puts it in place on commit(). When an earlier step
    // fails, commit() is not reached and the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        addMessage(TaskMessage::error(destination, QStringLiteral("CSVTableWriteError"), {destination, file.errorString()}));
}

} // namespace halvex
