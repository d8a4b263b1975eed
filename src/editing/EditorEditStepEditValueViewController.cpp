/*
 * Hosts the value editor that suits the first selected tag and passes its result to the host's
 * cache. configure() takes the cache's value set and reloadEditor() builds, places and loads an
 * editor for it; after that the page asks this editor for changes, entry problems and the edited
 * value. A changes handler goes straight to the editor, so setChangesHandler() has an effect only
 * after configure() has made one. The cache is written in leave(), when the edition finishes with
 * a changed value.
 */
#include "editing/EditorEditStepEditValueViewController.h"

#include "editionmodel/EditionKindTraits.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/EditionViewControllerFactory.h"
#include "editkit/EditorEditValuesInterfaceController.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorEditStepEditValueView.h"

namespace corvelle {

EditorEditStepEditValueViewController::EditorEditStepEditValueViewController(QWidget* parent)
    : EditionEditStepViewController(parent)
{
    ui_ = std::make_unique<Ui::EditorEditStepEditValueView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpPage();
}

// Members are destroyed before the widget base deletes its children, so the editor is deleted
// once, by its unique_ptr. Both member types are only declared in the header, which is why the
// destructor is defined here.
EditorEditStepEditValueViewController::~EditorEditStepEditValueViewController() = default;

QString EditorEditStepEditValueViewController::editStepTitle(const EditorEditionCache::ValueSet& valueSet)
{
    const QList<ostrak::TagItem>& items = valueSet.tagItems();
    // Only a set of exactly one tag reaches the first() calls below. An empty set takes the plural
    // form with the number 0.
    const bool single = items.size() == 1;
    if (valueSet.isWritable()) {
        return single ? localizedString(QStringLiteral("EditSingleTagTitle"), {items.first().tagName().rawValue()})
                      : localizedString(QStringLiteral("EditSeveralTagsTitle"), {int(items.size())});
    }
    return single ? localizedString(QStringLiteral("CannotEditSingleTagTitle"), {items.first().tagName().rawValue()})
                  : localizedString(QStringLiteral("CannotEditSeveralTagsTitle"), {int(items.size())});
}

QString EditorEditStepEditValueViewController::title() const
{
    return ui_->tagTitleTextField->text();
}

void EditorEditStepEditValueViewController::updateInterface()
{
    ui_->tagTitleTextField->setText(valueSet_ ? editStepTitle(*valueSet_)
                                              : localizedString(QStringLiteral("EditionViewTagCannotBeEditedTitle")));
    // Under a title that says the tags cannot be edited, nothing is said to be written; an entry
    // that cannot be written says why instead.
    const bool writable = valueSet_ && valueSet_->isWritable();
    // The editor's problem wins over both info texts, the read-only one included.
    const std::optional<QString> problem = editor_ ? editor_->entryProblem() : std::nullopt;
    ui_->tagInfoTextField->setText(problem ? *problem
                                           : localizedString(writable ? QStringLiteral("EditorEditValueInfo")
                                                                      : QStringLiteral("EditorEditValueReadOnlyInfo")));
}

bool EditorEditStepEditValueViewController::hasValueChanges() const
{
    return editor_ && editor_->hasValueChanges();
}

void EditorEditStepEditValueViewController::setChangesHandler(std::function<void()> handler)
{
    // The handler is kept by the editor and not by this page, so it is not carried over to an
    // editor that reloadEditor() makes later.
    if (!editor_)
        return;
    // An empty handler is passed on bare. Wrapped in the lambda below it would look set, and
    // calling it would throw.
    if (!handler) {
        editor_->setChangesHandler({});
        return;
    }
    // The info line follows the entry before the host sets its buttons.
    editor_->setChangesHandler([this, handler = std::move(handler)] {
        updateInterface();
        handler();
    });
}

void EditorEditStepEditValueViewController::configure(EditorEditValuesInterfaceController* host)
{
    EditionEditStepViewController::configure(host);
    valueSet_ = host ? host->cache().valueSet() : std::nullopt;
    reloadEditor();
}

void EditorEditStepEditValueViewController::reloadEditor()
{
    std::unique_ptr<GenericEditionViewController> editor;
    if (valueSet_ && !valueSet_->tagItems().isEmpty()) {
        // The first tag picks the editor for the whole set. Tags of different kinds are split into
        // groups on the tag selection page before they come here.
        const EditionKind kind = EditionKindTraits::editionViewControllerKind(valueSet_->tagItems().first());
        editor = EditionViewControllerFactory::make(kind, ui_->valueContainerView);
    }
    if (editor_)
        editor_->hide();
    // The assignment destroys the previous editor, and the connections made to it below go with
    // it.
    editor_ = std::move(editor);
    if (!editor_) {
        brisa::FilledSubview::removeAllSubviews(ui_->valueContainerView);
        updateInterface();
        return;
    }
    brisa::FilledSubview::setFilledSubview(ui_->valueContainerView, editor_.get());
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    editor_->loadValueSet(valueSet_);
    editor_->setVerticalLayout(host && host->prefersVerticalLayout());
    // Only the date editor has this signal. It is passed on as the page's own, so a listener stays
    // connected when the editor is replaced.
    if (auto* dateEditor = qobject_cast<DateTimeEditionViewController*>(editor_.get())) {
        connect(dateEditor, &DateTimeEditionViewController::shiftDateComponentsRequested, this,
                &EditorEditStepEditValueViewController::shiftDateComponentsRequested);
    }
    // The host is looked up when the signal arrives instead of being captured here, since
    // configure() may have been given another one, or none, by then.
    connect(editor_.get(), &GenericEditionViewController::validateEditionRequested, this, [this] {
        if (EditorEditValuesInterfaceController* host = valuesInterfaceController())
            host->continueEdition();
    });
    updateInterface();
}

void EditorEditStepEditValueViewController::focus()
{
    focusSelf();
    if (editor_)
        editor_->focus();
}

std::optional<EditionEditStepViewController::Step> EditorEditStepEditValueViewController::previousStep() const
{
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    // With tags of one kind this is the first page, so there is no step to go back to.
    if (host && host->cache().originalValueSet() && EditorEditionCache(host->cache().originalValueSet()).hasMixedEditionTypes())
        return Step::tagSelection;
    return std::nullopt;
}

// Without a value set the page does not block: there is no editor either, so leave() writes
// nothing.
bool EditorEditStepEditValueViewController::canContinue() const
{
    // An entry that cannot be written is not applied as if it were nothing.
    return (!valueSet_ || valueSet_->isWritable()) && !(editor_ && editor_->entryProblem());
}

std::optional<QString> EditorEditStepEditValueViewController::continueProblem() const
{
    return editor_ ? editor_->entryProblem() : std::nullopt;
}

void EditorEditStepEditValueViewController::leave(bool finishing)
{
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    if (!host || !editor_)
        return;
    // Read before the reset below, which would make it false. The reset also happens when the user
    // goes back, so an entry left that way is dropped.
    const bool changed = editor_->hasValueChanges();
    // Resetting the flag runs the changes handler when it was set.
    editor_->setHasValueChanges(false);
    if (!finishing || !changed)
        return;
    // A list editor hands its items over as they are: one may hold a comma.
    if (const std::optional<QStringList> items = editor_->editedValues())
        host->cache().applyValues(*items);
    else
        host->cache().applyValue(editor_->editedValue());
}

} // namespace corvelle
