#pragma once

#include "engine/halvex/tags/MultiValuedString.h"
#include "engine/ostrak/TagItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace halvex {

class TagEditor;

// One tag row of a value table: a tag over a list of editors, with the value the editors have in
// common (one value, several, or none), whether any editor has an edit staged for it, and whether
// it can be written into every one of the files. Reached as TagValueTable::RowValue.
class TagValueTableRowValue {
public:
    using ValueState = MultiValuedString::Kind;

    // A file whose type ExifTool reads but cannot write (an MP3's ID3 tags): no tag of the row
    // can be written while it is among the files.
    struct ReadOnlyFile {
        QString fileName;
        // ExifTool's name of the type ("MP3").
        QString typeName;
        // Some other file of the row could be written.
        bool othersWritable = false;

        friend bool operator==(const ReadOnlyFile&, const ReadOnlyFile&) = default;
    };

    TagValueTableRowValue(ostrak::TagItem tagItem, MultiValuedString value, bool isEdited, bool isWritable);

    // Reads the rows of these tags, in order, from the editors' current values (edits included).
    // Each editor is read for all the tags at once, while its values are at hand.
    static QList<TagValueTableRowValue> read(const QList<ostrak::TagItem>& tagItems,
                                             const QList<std::shared_ptr<TagEditor>>& editors);

    const ostrak::TagItem& tagItem() const { return tagItem_; }
    const MultiValuedString& value() const { return value_; }
    ValueState valueState() const { return value_.kind(); }
    // The common value as ExifTool prints it; empty unless the state is one value.
    QString valueText() const { return value_.value().value_or(QString()); }
    // The common value's items, for a tag that holds a list: an item may hold ", ", so the
    // printed text alone cannot tell them apart. None for other tags and other states.
    const std::optional<QStringList>& valueItems() const { return valueItems_; }
    bool isEdited() const { return isEdited_; }
    bool isWritable() const { return isWritable_; }
    // The first such file, in file order; none when every file's type can be written.
    const std::optional<ReadOnlyFile>& readOnlyFile() const { return readOnlyFile_; }
    // A file ExifTool cannot write rarely holds the row's own tag: its value then comes from the
    // file's tag of the same name in its own group (an MP3's ID3v2_3:Title for ItemList:Title).
    // That tag, as the first file that needed one holds it; none when every value is the row's.
    const std::optional<ostrak::TagName>& valueSource() const { return valueSource_; }

    friend bool operator==(const TagValueTableRowValue& a, const TagValueTableRowValue& b)
    {
        return a.tagItem_.tagName() == b.tagItem_.tagName() && a.value_ == b.value_ && a.valueItems_ == b.valueItems_
            && a.isEdited_ == b.isEdited_ && a.isWritable_ == b.isWritable_ && a.readOnlyFile_ == b.readOnlyFile_
            && a.valueSource_ == b.valueSource_;
    }

private:
    ostrak::TagItem tagItem_;
    MultiValuedString value_;
    std::optional<QStringList> valueItems_;
    bool isEdited_ = false;
    bool isWritable_ = false;
    std::optional<ReadOnlyFile> readOnlyFile_;
    std::optional<ostrak::TagName> valueSource_;
};

} // namespace halvex

Q_DECLARE_METATYPE(halvex::TagValueTableRowValue)
