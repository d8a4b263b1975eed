/*
 * Lets the user choose the tag to copy from, a formatter and an insertion, either in the preset
 * sheet, where the choices go to the cache, or in the editor, where they become an edition applied
 * to its host. settings_ holds the choices, and hasSource_ tells whether its tag counts as chosen.
 * A pick, a new search result and a pop-up change all end by marking the source in the list again.
 * canContinue() needs a source and, when the editor has files at hand, one that at least one of
 * them holds a value for.
 */
#include "presets/PresetEditStepCopyOtherValueViewController.h"

#include "editionmodel/EditionKindTraits.h"
#include "editkit/EditorEditValuesInterfaceController.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "platform/brisa/ui/ComboBoxCaseList.h"
#include "presets/PresetEditEditionWindowController.h"
#include "presets/PresetPageKeys.h"
#include "presets/PresetTagSearchList.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_PresetEditStepCopyOtherValueView.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include <algorithm>


namespace corvelle {

namespace {

using Formatter = halvex::CopyTagValueSettings::Formatter;

QString formatterTitle(Formatter formatter)
{
    return localizedString(formatter == Formatter::pretty ? QStringLiteral("PresetEditionCopyOtherValueFormatterPretty")
                                                          : QStringLiteral("PresetEditionCopyOtherValueFormatterRaw"));
}

QString insertionTitle(halvex::PresetValueInsertion insertion)
{
    // Replace leaves the switch and shares the final return, so a value outside the enumeration
    // also gets a title.
    switch (insertion) {
    case halvex::PresetValueInsertion::prepend:
        return localizedString(QStringLiteral("PresetEditionCopyOtherValueInsertionPrepend"));
    case halvex::PresetValueInsertion::append:
        return localizedString(QStringLiteral("PresetEditionCopyOtherValueInsertionAppend"));
    case halvex::PresetValueInsertion::replace:
        break;
    }
    return localizedString(QStringLiteral("PresetEditionCopyOtherValueInsertionReplace"));
}

} // namespace

PresetEditStepCopyOtherValueViewController::PresetEditStepCopyOtherValueViewController(QWidget* parent)
    : PresetEditStepSettingsViewController(parent)
    , ui_(std::make_unique<Ui::PresetEditStepCopyOtherValueView>())
{
    // settings_ names a tag from the start; cached settings, if there are any, take its place on
    // attaching.
    settings_.tagName = ostrak::TagItem::itemEXIFImageDescription().tagName();
    ui_->setupUi(this);
    FormTexts::localize(this);
    ui_->sourceProblemLabel->hide();
    // Needs the widgets that setupUi() has created.
    tags_ = std::make_unique<PresetTagSearchList>(ui_->tableView, ui_->searchField, ui_->progressIndicator,
                                                 ui_->tagDatabaseStatusLabel, this);
    // A source is a tag files hold a value in: not a tag of the file system that a read never gives.
    tags_->setFilter([](const ostrak::TagItem& item) { return ostrak::ETTagStorageReader::readsSystemTag(item.tagName()); });
    connect(tags_.get(), &PresetTagSearchList::userSelected, this, &PresetEditStepCopyOtherValueViewController::selectionDidChange);
    connect(tags_.get(), &PresetTagSearchList::tagItemsChanged, this, &PresetEditStepCopyOtherValueViewController::tagItemsDidChange);
    connect(ui_->formatterPopUpButton, &QComboBox::activated, this, [this] { changeFormatter(); });
    connect(ui_->insertionPopUpButton, &QComboBox::activated, this, [this] { changeInsertion(); });
}

PresetEditStepCopyOtherValueViewController::~PresetEditStepCopyOtherValueViewController() = default;

QTableView* PresetEditStepCopyOtherValueViewController::tableView() const
{
    return ui_->tableView;
}

void PresetEditStepCopyOtherValueViewController::attachToPresetSheet(PresetEditEditionWindowController* sheet)
{
    PresetEditStepViewController::attachToPresetSheet(sheet);
    const PresetEditionCache* cache = sheetCache();
    // Without a cache or an edited tag, the page is left unfilled.
    if (!cache || !cache->tagItem)
        return;
    // This is the tag the entry edits, and it decides which insertions are offered. The tag to
    // copy from is settings_.tagName.
    sourceTagItems_ = QList<ostrak::TagItem>{*cache->tagItem};
    if (cache->copyTagValueSettings)
        settings_ = *cache->copyTagValueSettings;
    prepare();
    focus();
}

void PresetEditStepCopyOtherValueViewController::attachToEditorHost(EditorEditValuesInterfaceController* host)
{
    PresetEditStepViewController::attachToEditorHost(host);
    // In the narrow sidebar the two pop-ups go one above the other, each shown whole.
    ui_->popUpsLayout->setDirection(host && host->prefersVerticalLayout() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (!editorHostHasValueSet())
        return;
    sourceTagItems_ = editorHostTagItems();
    // No source is proposed over the files at hand: the user picks the tag to copy.
    hasSource_ = false;
    prepare();
    // hasSource_ was set directly, without setHasSource(), so the label and the host's buttons are
    // refreshed here.
    showSourceProblem();
}

void PresetEditStepCopyOtherValueViewController::prepare()
{
    // The order counts: reloadPopUps() may change the insertion in settings_, and only then can
    // the pop-ups select it. The list is likewise searched before its chosen tag is marked.
    reloadPopUps();
    selectSettingsInPopUps();
    tags_->search();
    reloadSelection();
}

void PresetEditStepCopyOtherValueViewController::focus()
{
    if (window())
        ui_->tableView->setFocus();
}

void PresetEditStepCopyOtherValueViewController::reloadPopUps()
{
    allFormatters_ = halvex::CopyTagValueSettings::allFormatterCases();
    allInsertions_ = halvex::CopyTagValueSettings::allInsertionCases();
    // Only the first tag is asked. If its kind supports no insertion, replace is the one case
    // left, and a stored append, no longer in the list, becomes replace in settings_ as well.
    if (sourceTagItems_ && !sourceTagItems_->isEmpty()
        && !EditionKindTraits::of(EditionKindTraits::editionViewControllerKind(sourceTagItems_->first())).supportsInsertion())
        allInsertions_ = {halvex::PresetValueInsertion::replace};
    if (!allInsertions_.contains(settings_.insertion))
        settings_.insertion = halvex::PresetValueInsertion::replace;
    brisa::ComboBoxCaseList::setCaseList(ui_->formatterPopUpButton, allFormatters_, formatterTitle);
    brisa::ComboBoxCaseList::setCaseList(ui_->insertionPopUpButton, allInsertions_, insertionTitle);
}

void PresetEditStepCopyOtherValueViewController::selectSettingsInPopUps()
{
    brisa::ComboBoxCaseList::selectCase(ui_->formatterPopUpButton, settings_.formatter);
    brisa::ComboBoxCaseList::selectCase(ui_->insertionPopUpButton, settings_.insertion);
}

halvex::TagItemSearchEngine& PresetEditStepCopyOtherValueViewController::searchEngine()
{
    return tags_->searchEngine();
}

void PresetEditStepCopyOtherValueViewController::tagItemsDidChange()
{
    // The choice follows the list: a source the search hides is no longer chosen, so that the
    // entry never copies from a tag the user cannot see.
    if (!tags_->contains(settings_.tagName))
        setHasSource(false);
    reloadSelection();
}

void PresetEditStepCopyOtherValueViewController::setHasSource(bool hasSource)
{
    // Going from one source to another leaves the flag true and ends here, which is why
    // selectionDidChange() calls showSourceProblem() itself.
    if (hasSource_ == hasSource)
        return;
    hasSource_ = hasSource;
    // In the preset sheet the continue button depends on this flag; showSourceProblem() does the
    // same for the editor host.
    if (PresetEditEditionWindowController* sheet = presetWindowController())
        sheet->updateInterface();
    showSourceProblem();
}

bool PresetEditStepCopyOtherValueViewController::canContinue() const
{
    // Without files at hand sourceProblem() finds nothing, so hasSource_ alone decides.
    return hasSource_ && !sourceProblem();
}

std::optional<QString> PresetEditStepCopyOtherValueViewController::sourceProblem() const
{
    // A preset is applied to files yet unknown: only the files of the edit flow can be asked.
    if (!editorHostHasValueSet())
        return std::nullopt;
    if (!hasSource_)
        return localizedString(QStringLiteral("PresetEditionCopyOtherValueNoSourceProblem"));
    const QList<std::shared_ptr<halvex::TagEditor>> editors = editorHost()->cache().valueSet()->editors();
    // One file with a value is enough: if the second of three has one, the search stops there and
    // no problem is reported. Null editors are passed over, and an empty list counts as holding no
    // value.
    const bool held = std::any_of(editors.cbegin(), editors.cend(), [this](const std::shared_ptr<halvex::TagEditor>& editor) {
        return editor && editor->currentValue(settings_.tagName).has_value();
    });
    if (held)
        return std::nullopt;
    return localizedString(QStringLiteral("PresetEditionCopyOtherValueEmptySourceProblem"), {settings_.tagName.rawValue()});
}

void PresetEditStepCopyOtherValueViewController::showSourceProblem()
{
    // The page's title already asks for a source: the label speaks only of a chosen one the files
    // cannot give; the button's tooltip says either.
    const std::optional<QString> problem = hasSource_ ? sourceProblem() : std::nullopt;
    ui_->sourceProblemLabel->setText(problem.value_or(QString()));
    ui_->sourceProblemLabel->setVisible(problem.has_value());
    if (EditorEditValuesInterfaceController* host = editorHost())
        host->updateInterface();
}

void PresetEditStepCopyOtherValueViewController::reloadSelection()
{
    // Without a source no tag is passed on, although settings_ still names one.
    tags_->showChosen(hasSource_ ? std::optional(settings_.tagName) : std::nullopt);
}

void PresetEditStepCopyOtherValueViewController::selectionDidChange(const std::optional<ostrak::TagItem>& item)
{
    // An empty selection keeps the former choice.
    if (!item)
        return;
    // Set before setHasSource(), which may look this tag up in the files at once.
    settings_.tagName = item->tagName();
    setHasSource(true);
    // Another source may be one the files hold no value in, or the first they do.
    showSourceProblem();
    reloadSelection();
    // Written at once and not only in storeIntoCache(), so the choice is kept when the user goes
    // back.
    if (PresetEditionCache* cache = sheetCache())
        cache->copyTagValueSettings = settings_;
}

void PresetEditStepCopyOtherValueViewController::changeFormatter()
{
    // With no case selected the formatter falls back to raw.
    settings_.formatter = brisa::ComboBoxCaseList::selectedCase<Formatter>(ui_->formatterPopUpButton).value_or(Formatter::raw);
    prepare();
}

void PresetEditStepCopyOtherValueViewController::changeInsertion()
{
    settings_.insertion = brisa::ComboBoxCaseList::selectedCase<halvex::PresetValueInsertion>(ui_->insertionPopUpButton)
                              .value_or(halvex::PresetValueInsertion::replace);
    // Checks the insertion against those the edited tag allows and selects the result in the
    // pop-up.
    prepare();
}

void PresetEditStepCopyOtherValueViewController::storeIntoCache(bool commit)
{
    // The member pointer tells the shared code which settings of the cache to fill; `commit` is
    // true when the sheet has no further step.
    storeSettings(&PresetEditionCache::copyTagValueSettings, settings_, commit);
}

void PresetEditStepCopyOtherValueViewController::applyToEditorHost(bool finishing)
{
    // Calls made before the user finishes change nothing, and neither does finishing without a
    // usable source.
    if (!finishing || !canContinue())
        return;
    applyEditionToEditorHost(halvex::PresetEdition::copyTagValue(settings_));
}

void PresetEditStepCopyOtherValueViewController::keyPressEvent(QKeyEvent* event)
{
    // The table is offered the key first; one it does not take goes on to the base class.
    if (!PresetPageKeys::forward(ui_->tableView, event))
        PresetEditStepViewController::keyPressEvent(event);
}

} // namespace corvelle
