/*
 * Moves stored-form values between callers and a TagEditor. Reading prefers the staged edit to the
 * file's value; staging sends a missing value to clearValue() and any other through valueToStage()
 * to setValue().
 */
#include "engine/halvex/tags/StagedValues.h"

#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagValueMarker.h"

namespace halvex {

namespace {

// "6" and "6.0" are the same number. Texts that do not both parse are never the same here, so the
// caller compares the exact text as well.
bool sameNumber(const QString& a, const QString& b)
{
    bool aOk = false;
    bool bOk = false;
    const double x = a.trimmed().toDouble(&aOk);
    const double y = b.trimmed().toDouble(&bOk);
    return aOk && bOk && x == y;
}

} // namespace

std::optional<QString> StagedValues::numericValue(const TagEditor& editor, const ostrak::TagName& tagName)
{
    // A staged deletion returns none from here; falling through would bring back the stored value.
    if (const auto edit = editor.edit(tagName))
        return edit->text();
    if (const auto stored = editor.originalValue(tagName))
        return stored->numericText();
    return std::nullopt;
}

bool StagedValues::stage(TagEditor& editor, const ostrak::TagName& tagName, const std::optional<QString>& value)
{
    if (!value)
        return editor.clearValue(tagName);
    return editor.setValue(valueToStage(editor.originalValue(tagName), editor.isFolder(), value), tagName);
}

std::optional<QString> StagedValues::valueToStage(const std::optional<TagValue>& stored, bool folder,
                                                  const std::optional<QString>& value)
{
    // A folder's edits go to every file in it, whatever the folder itself holds.
    if (value && !folder && stored && !stored->isBinary() && !stored->isList()) {
        const QString& numeric = stored->numericText();
        if (numeric == *value || sameNumber(numeric, *value))
            return TagValueRestore;
    }
    return value;
}

QString StagedValues::decimalText(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Zeros are cut only behind a point: "47.37690" becomes "47.3769", but "400" stays whole.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative number can round to this: -0.001 with two decimals gives "-0.00", then
    // "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace halvex
