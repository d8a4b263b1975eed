/*
 * Shows a tag's value as plain text and passes the typed text through the tag's converter when it
 * is read back. Each load starts from an empty, writable view, then sets the tag item and, for a
 * value set, whether it can be written. Text put in by the code goes through one quiet setter, so
 * it is not taken for an edit.
 */
#include "editkit/TextEditionViewController.h"

#include "engine/ostrak/ValueConverter.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_TextEditionView.h"

#include <QPlainTextEdit>

namespace corvelle {

TextEditionViewController::TextEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::TextEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

TextEditionViewController::~TextEditionViewController() = default;





void TextEditionViewController::setupViews()
{
    ui_->textView->setPlaceholderText(localizedString(QStringLiteral("EditionViewEnterValueHereTitle")));
    ui_->textView->setUndoRedoEnabled(true);
    QFont font = ui_->textView->font();
    font.setPointSizeF(13.0);
    ui_->textView->setFont(font);
    // The view signals setPlainText as well as typing; the flag lets only the latter mark a
    // change.
    connect(ui_->textView, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            markValueChanged();
    });
}

void TextEditionViewController::resetValue()
{
    GenericEditionViewController::resetValue();
    setTextQuietly(QString());
    // Undoes the read-only state that an earlier value set may have left.
    setWritable(true);
}

void TextEditionViewController::focus()
{
    ui_->textView->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> TextEditionViewController::editedValue() const
{
    if (!tagItem_)
        return QString();
    // A text the converter refuses comes back as an empty string, the same result as without a
    // tag.
    return tagItem_->converter().stringValueFromStringValue(ui_->textView->toPlainText()).value_or(QString());
}

void TextEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    const auto settings = customValue(*row);
    if (!settings)
        return;
    tagItem_ = row->tagItem;
    // The stored value takes the same conversion as editedValue applies, so the view shows it in
    // the converter's form.
    setTextQuietly(tagItem_->converter().stringValueFromStringValue(settings->value).value_or(QString()));
}

void TextEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet || valueSet->tagItems().isEmpty())
        return;
    tagItem_ = valueSet->tagItems().constFirst();
    // Has to follow resetValue, which makes the view writable again.
    setWritable(valueSet->isWritable());
    const auto& common = valueSet->commonValue();
    if (common.kind() == halvex::MultiValuedString::Kind::single)
        setTextQuietly(tagItem_->converter().stringValueFromStringValue(*common.value()).value_or(QString()));
}

QPlainTextEdit* TextEditionViewController::textView() const
{
    return ui_->textView;
}

void TextEditionViewController::setWritable(bool writable)
{
    ui_->textView->setReadOnly(!writable);
    // The placeholder appears only while the view is empty, so a read-only tag that has a value
    // shows that value instead.
    ui_->textView->setPlaceholderText(localizedString(writable ? QStringLiteral("EditionViewEnterValueHereTitle")
                                                               : QStringLiteral("EditionViewTagCannotBeEditedTitle")));
    // NoFocus keeps both Tab and clicks from moving the focus into a view that takes no typing.
    ui_->textView->setFocusPolicy(writable ? Qt::StrongFocus : Qt::NoFocus);
}

void TextEditionViewController::setTextQuietly(const QString& text)
{
    loading_ = true;
    // Replacing the whole text also clears the undo history, so undo cannot bring back the text of
    // a previously loaded tag.
    ui_->textView->setPlainText(text);
    loading_ = false;
}

} // namespace corvelle
