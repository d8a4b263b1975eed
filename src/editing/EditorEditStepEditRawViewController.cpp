/*
 * Shows the value of the selected tags as one plain text and hands the edited text to the host's
 * cache. configure() copies the cache's value set, reloadValue() fills the text field and decides
 * whether it can be typed in, and updateInterface() writes the titles last because they depend on
 * the binary flag that reloadValue() sets. The modified flag of the text document carries the
 * user's changes: loading clears it, typing sets it, and both hasValueChanges() and leave() read
 * it.
 */
#include "editing/EditorEditStepEditRawViewController.h"

#include "editing/EditorEditStepEditValueViewController.h"
#include "editkit/EditorEditValuesInterfaceController.h"
#include "engine/halvex/tags/TagEditor.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorEditStepEditRawView.h"

#include <QTextDocument>

namespace corvelle {

namespace {

// A picture or other binary value in one of the tags, by the tag's type or by what a file holds.
bool holdsBinaryData(const EditorEditionCache::ValueSet& valueSet)
{
    for (const ostrak::TagItem& item : valueSet.tagItems()) {
        if (item.type() == ostrak::TagType::Base64Image || item.type() == ostrak::TagType::Binary)
            return true;
        // The declared type is not enough, since a file may hold bytes under a tag of another
        // type. One binary value in one file makes the answer true for the whole set.
        for (const auto& editor : valueSet.editors()) {
            if (const auto value = editor->storage().value(item.tagName()); value && value->isBinary())
                return true;
        }
    }
    return false;
}

} // namespace

EditorEditStepEditRawViewController::EditorEditStepEditRawViewController(QWidget* parent)
    : EditionEditStepViewController(parent)
{
    ui_ = std::make_unique<Ui::EditorEditStepEditRawView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpPage();
}

// Defined here because the header only declares the form class, and the unique_ptr needs its full
// type to delete it.
EditorEditStepEditRawViewController::~EditorEditStepEditRawViewController() = default;

QPlainTextEdit* EditorEditStepEditRawViewController::valueTextView() const
{
    return ui_->valueTextView;
}

void EditorEditStepEditRawViewController::setupViews()
{
    ui_->valueTextView->setPlaceholderText(localizedString(QStringLiteral("EditionViewEnterValueHereTitle")));
    ui_->valueTextView->setUndoRedoEnabled(true);
    QFont font = ui_->valueTextView->font();
    font.setPointSize(13);
    ui_->valueTextView->setFont(font);
    // The signal comes when the modified flag flips, not on each keystroke: once at the first
    // edit, and again if undo brings back the loaded text. The handler is looked up at that
    // moment, so it may be set or replaced after this connection is made.
    connect(ui_->valueTextView->document(), &QTextDocument::modificationChanged, this, [this] {
        if (changesHandler_)
            changesHandler_();
    });
}

QString EditorEditStepEditRawViewController::title() const
{
    return ui_->tagTitleTextField->text();
}

bool EditorEditStepEditRawViewController::hasValueChanges() const
{
    return !holdsData_ && ui_->valueTextView->document()->isModified();
}

std::optional<QString> EditorEditStepEditRawViewController::continueProblem() const
{
    // The title doubles as the problem text. For binary data updateInterface() has put the tag
    // names into it, so it must have run since the flag was set, as configure() sees to.
    return holdsData_ ? std::optional(title()) : std::nullopt;
}

void EditorEditStepEditRawViewController::setChangesHandler(std::function<void()> handler)
{
    changesHandler_ = std::move(handler);
}

void EditorEditStepEditRawViewController::updateInterface()
{
    if (holdsData_ && valueSet_) {
        QStringList names;
        for (const ostrak::TagItem& item : valueSet_->tagItems())
            names.append(item.tagName().rawValue());
        ui_->tagTitleTextField->setText(localizedString(QStringLiteral("EditionViewDataNotTextTitle"), {names.join(QStringLiteral(", "))}));
        ui_->tagInfoTextField->setText(localizedString(QStringLiteral("EditionViewDataNotTextInfo")));
        return;
    }
    ui_->tagTitleTextField->setText(valueSet_ ? EditorEditStepEditValueViewController::editStepTitle(*valueSet_)
                                              : localizedString(QStringLiteral("EditionViewTagCannotBeEditedTitle")));
    ui_->tagInfoTextField->setText(localizedString(QStringLiteral("EditorEditRawInfo")));
}

void EditorEditStepEditRawViewController::configure(EditorEditValuesInterfaceController* host)
{
    EditionEditStepViewController::configure(host);
    valueSet_ = host ? host->cache().valueSet() : std::nullopt;
    reloadValue();
    updateInterface();
}

void EditorEditStepEditRawViewController::reloadValue()
{
    if (!valueSet_)
        return;
    holdsData_ = holdsBinaryData(*valueSet_);
    // Bytes are not text: their description is shown as it stands and cannot be typed over.
    const bool writable = valueSet_->isWritable() && !holdsData_;
    QPlainTextEdit* text = ui_->valueTextView;
    text->setPlaceholderText(localizedString(writable ? QStringLiteral("EditionViewEnterValueHereTitle")
                                                      : QStringLiteral("EditionViewTagCannotBeEditedTitle")));
    text->setReadOnly(!writable);
    // Only a value shared by all is shown. Several values or none give an empty text, which
    // leave() has to tell apart from a text the user emptied.
    const halvex::MultiValuedString& common = valueSet_->commonValue();
    text->setPlainText(common.kind() == halvex::MultiValuedString::Kind::single ? common.value().value_or(QString())
                                                                               : QString());
    // The text as loaded is no change of the user's, and cannot be undone.
    text->document()->clearUndoRedoStacks();
    text->document()->setModified(false);
}

void EditorEditStepEditRawViewController::focus()
{
    ui_->valueTextView->setFocus(Qt::OtherFocusReason);
}

std::optional<EditionEditStepViewController::Step> EditorEditStepEditRawViewController::previousStep() const
{
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    if (!host)
        return std::nullopt;
    // The original set is asked because choosing a group on the tag selection page narrows the
    // cache to tags of one kind, which no longer shows that the selection was mixed.
    if (EditorEditionCache(host->cache().originalValueSet()).hasMixedEditionTypes())
        return Step::tagSelection;
    return Step::tagEdition;
}

void EditorEditStepEditRawViewController::leave(bool finishing)
{
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    if (!host || !finishing || !valueSet_ || holdsData_)
        return;
    // Files holding "a" and "b" show an empty text: untouched, it must not reach the cache, but if
    // the user types something and deletes it again the document counts as modified and the empty
    // text is applied. A single shared value is passed on even when untouched.
    const bool heldOneValue = valueSet_->commonValue().kind() == halvex::MultiValuedString::Kind::single;
    // An empty text standing for several values (or none) that the user left alone is no value.
    if (!heldOneValue && !ui_->valueTextView->document()->isModified())
        return;
    host->cache().applyRawValue(ui_->valueTextView->toPlainText());
}

} // namespace corvelle
