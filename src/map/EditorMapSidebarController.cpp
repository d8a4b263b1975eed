/*
 * Shows the position and address that the selected files share and offers seven location commands
 * for them, forwarding each to the window instead of editing tags. A segment number ties the parts
 * together: it indexes the titles, the window commands, the actions and the buttons, so these must
 * stay in the same order. Control goes from a button to its action and on to perform, which asks
 * canPerform again before the window acts. Results come back through the signals startObserving
 * connects, which lead to reloadValues for the texts and to updateInterface for the enabled
 * commands and the visible pane.
 */
#include "map/EditorMapSidebarController.h"
#include "sectionkit/EditorLocationCommand.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/places/CoordinateWriter.h"
#include "engine/halvex/places/TagEditorLocationList.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorContentSection.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/EditorWindowHost.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorMapSidebar.h"

namespace corvelle {

namespace {

const QString none = QStringLiteral("-");

QString orNone(const QString& text)
{
    return text.isEmpty() ? none : text;
}

// The rows are read by segment number, so the table has to follow the Segment enum: segment 3 is
// clearSegment and reads the clearLocation row. A row out of place would put another command's
// title and symbol on a button whose click still sends its own.
struct SegmentLook {
    const char* name;
    const char* titleKey;
    const char* symbol;
};

// Each command's action name, title and symbol, in segment order.
const SegmentLook segmentLooks[] = {
    {"copyLocation", "MapSidebarCopyLocation", "doc.on.doc"},
    {"cutLocation", "MapSidebarCutLocation", "scissors"},
    {"pasteLocation", "MapSidebarPasteLocation", "list.bullet.clipboard"},
    {"clearLocation", "MapSidebarClearLocation", "eraser.line.dashed"},
    {"restoreLocation", "MapSidebarRestoreLocation", "arrow.uturn.left.circle"},
    {"importLocation", "MapSidebarImportLocation", "arrow.down.doc"},
    {"searchLocation", "MapSidebarSearchLocation", "mappin.and.ellipse"},
};

} // namespace

// Read by segment number as well: the constructor looks up one window action for each entry in
// this order, and perform sends the one at the segment's index. Entry 2, for instance, is what
// pasteSegment sends.
const QList<CommandHandle> EditorMapSidebarController::windowCommands{
    EditorLocationCommand::copyLocationTags,  EditorLocationCommand::cutLocationTags,
    EditorLocationCommand::pasteLocationTags, EditorLocationCommand::clearLocation,
    EditorLocationCommand::restoreLocation,   EditorLocationCommand::importLocation,
    EditorLocationCommand::searchLocation,
};

EditorMapSidebarController::EditorMapSidebarController(EditorViewController* editorViewController)
    : EditorBarController(editorViewController)
    , ui_(std::make_unique<Ui::EditorMapSidebar>())
{
    setObjectName(QStringLiteral("mapSidebar"));
    ui_->setupUi(this);
    FormTexts::localize(this);
    EditorWindowHost* window = editorWindowController();
    // Without a window a null entry is still added, so the list keeps one place for each segment
    // and its indexes stay true.
    for (const CommandHandle command : windowCommands)
        windowActions_ << (window ? window->commandAction(command) : nullptr);
    setUpBar();
}

EditorMapSidebarController::~EditorMapSidebarController() = default;

QWidget* EditorMapSidebarController::editionView() const { return ui_->editionView; }
QWidget* EditorMapSidebarController::placeholderView() const { return ui_->placeholderView; }
QLineEdit* EditorMapSidebarController::coordinateDDdddddField() const { return ui_->coordinateDDdddddField; }
QLineEdit* EditorMapSidebarController::coordinateDDMMmmmField() const { return ui_->coordinateDDMMmmmField; }
QLineEdit* EditorMapSidebarController::coordinateDDMMSSsField() const { return ui_->coordinateDDMMSSsField; }
QLineEdit* EditorMapSidebarController::coordinateISO6709Field() const { return ui_->coordinateISO6709Field; }
QLineEdit* EditorMapSidebarController::addressIPTCField() const { return ui_->addressIPTCField; }
QLabel* EditorMapSidebarController::addressLabel() const { return ui_->addressIPTCLabel; }
QToolButton* EditorMapSidebarController::copyButton() const { return ui_->copyButton; }
QToolButton* EditorMapSidebarController::cutButton() const { return ui_->cutButton; }
QToolButton* EditorMapSidebarController::pasteButton() const { return ui_->pasteButton; }

// The list follows the order of the Segment enum. A number outside it gives a null button, since
// value returns a default for an index out of range.
QToolButton* EditorMapSidebarController::segmentButton(int segment) const
{
    const QList<QToolButton*> buttons{ui_->copySegment,    ui_->cutSegment,    ui_->pasteSegment, ui_->clearSegment,
                                      ui_->restoreSegment, ui_->importSegment, ui_->searchSegment};
    return buttons.value(segment);
}

void EditorMapSidebarController::setupViews()
{
    for (int segment = copySegment; segment <= searchSegment; ++segment) {
        const SegmentLook& look = segmentLooks[segment];
        auto* action = new QAction(localizedString(QString::fromLatin1(look.titleKey)), this);
        action->setObjectName(QString::fromLatin1(look.name));
        const QIcon icon = *look.symbol ? brisa::SymbolIcons::icon(QString::fromLatin1(look.symbol)) : QIcon();
        action->setIcon(icon);
        connect(action, &QAction::triggered, this, [this, segment] { perform(segment); });
        actions_ << action;
        QToolButton* button = segmentButton(segment);
        // The button takes its text, icon, tooltip and enabled state from the action, so
        // updateInterface enables the actions alone and the buttons follow.
        button->setDefaultAction(action);
        // Without an icon the button shows its title, so it is not left blank.
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    }
    // The buttons beneath are the same three commands, titled.
    copyButton()->setDefaultAction(actions_[copySegment]);
    cutButton()->setDefaultAction(actions_[cutSegment]);
    pasteButton()->setDefaultAction(actions_[pasteSegment]);
    reloadValues();
}

// Also demands a window, which lets canImport use the window pointer without testing it again.
bool EditorMapSidebarController::hasSelection() const
{
    const MetadataFileList* list = metadataFileList();
    return editorWindowController() && list && !list->selection().isEmpty();
}

// The window's actions are held as QPointer, so one deleted meanwhile reads as null here instead
// of dangling.
bool EditorMapSidebarController::windowAllows(int segment) const
{
    EditorWindowHost* window = editorWindowController();
    return window && metadataFileList() && window->validateAction(windowActions_.value(segment));
}

// The window's rule says too whether a selected file can take a place (an MP3 cannot).
bool EditorMapSidebarController::canCopy() const { return hasSelection() && windowAllows(copySegment); }
bool EditorMapSidebarController::canCut() const { return hasSelection() && windowAllows(cutSegment); }
// Leaves the selection to the window's rule, unlike copy and cut, which test it first.
bool EditorMapSidebarController::canPaste() const { return windowAllows(pasteSegment); }

bool EditorMapSidebarController::canClear() const
{
    EditorWindowHost* window = editorWindowController();
    return window && window->contentSection() != EditorContentSection::raw && windowAllows(clearSegment);
}

bool EditorMapSidebarController::canRestore() const { return canClear(); }

bool EditorMapSidebarController::canImport() const
{
    EditorWindowHost* window = editorWindowController();
    return hasSelection() && window->contentSection() != EditorContentSection::raw && windowAllows(importSegment);
}

bool EditorMapSidebarController::canSearch() const { return canImport() && windowAllows(searchSegment); }

// Serves both to enable the actions and to guard perform, so a command cannot look available under
// one rule and run under another.
bool EditorMapSidebarController::canPerform(int segment) const
{
    switch (segment) {
    case copySegment:
        return canCopy();
    case cutSegment:
        return canCut();
    case pasteSegment:
        return canPaste();
    case clearSegment:
        return canClear();
    case restoreSegment:
        return canRestore();
    case importSegment:
        return canImport();
    case searchSegment:
        return canSearch();
    default:
        return false;
    }
}

void EditorMapSidebarController::perform(int segment)
{
    // Asked again at the click, because the enabled state dates from the last updateInterface and
    // the selection or the window's rule may have changed since.
    if (!canPerform(segment))
        return;
    if (EditorWindowHost* window = editorWindowController())
        window->performAction(windowActions_.value(segment));
}

// Reads the tags of the selected files afresh and keeps nothing between calls, so one call too
// many costs only the reading. A missing window or list counts as an empty selection.
void EditorMapSidebarController::reloadValues()
{
    const MetadataFileList* list = editorWindowController() ? metadataFileList() : nullptr;
    const QList<std::shared_ptr<halvex::TagEditor>> editors = list ? list->selectedEditors() : QList<std::shared_ptr<halvex::TagEditor>>();
    const std::optional<halvex::Coordinate> coordinate = halvex::gpsCoordinate(editors);
    const halvex::CoordinateWriter writer;
    ui_->coordinateDDdddddField->setText(coordinate ? orNone(writer.DDddddd(*coordinate)) : none);
    ui_->coordinateDDMMmmmField->setText(coordinate ? orNone(writer.preDDMMmmm(*coordinate)) : none);
    ui_->coordinateDDMMSSsField->setText(coordinate ? orNone(writer.postDDMMSSs(*coordinate)) : none);
    ui_->coordinateISO6709Field->setText(coordinate ? orNone(writer.iso6709(*coordinate)) : none);
    // The IPTC address; a file that keeps its address in XMP alone (a movie, a sidecar) shows that
    // one, and the label names the family read.
    std::optional<halvex::TextLocation> address = halvex::iptcTextLocation(editors);
    // XMP is read only when no IPTC address was found, and the assignment inside the condition
    // keeps its result in address. The flag is thus true only when XMP supplied the address; when
    // neither family has one it is false, the label returns to its ordinary text and the field
    // shows a dash.
    const bool fromXmp = !address && (address = halvex::xmpTextLocation(editors)).has_value();
    ui_->addressIPTCLabel->setText(
        localizedString(fromXmp ? QStringLiteral("MapSidebarAddressXMPLabel") : QStringLiteral("MapSidebarAddressLabel")));
    ui_->addressIPTCField->setText(address ? address->formattedAddress() : none);
    for (QLineEdit* field : {ui_->coordinateDDdddddField, ui_->coordinateDDMMmmmField, ui_->coordinateDDMMSSsField,
                             ui_->coordinateISO6709Field, ui_->addressIPTCField}) {
        // setText leaves the cursor at the end, which would scroll a long text to its tail; at 0
        // the beginning shows. The tooltip gives the whole text when the field is too narrow for
        // it.
        field->setCursorPosition(0);
        field->setToolTip(field->text());
    }
}

// Needs setupViews to have made the seven actions first. The values and the placeholder take
// turns, so exactly one of the two is shown.
void EditorMapSidebarController::updateInterface()
{
    EditorBarController::updateInterface();
    for (int segment = copySegment; segment <= searchSegment; ++segment)
        actions_.value(segment)->setEnabled(canPerform(segment));
    const bool selected = hasSelection();
    ui_->editionView->setVisible(selected);
    ui_->placeholderView->setVisible(!selected);
}

void EditorMapSidebarController::startObserving()
{
    // Dropping the old connections first keeps a second call from handling each signal twice.
    observation_.stop();
    observation_ << connect(&halvex::EditionManager::shared(), &halvex::EditionManager::historyFlushed, this,
                            &EditorMapSidebarController::editionManagerDidFlushHistory);
    // A copy ends as a task: the paste command may have become possible. Files read again
    // (after a geotag import wrote them, or a reload) show what they hold now.
    observation_ << connect(&halvex::TaskManager::shared(), &halvex::TaskManager::taskRemoved, this,
                            [this](const std::shared_ptr<halvex::AbstractTask>& task) {
                                const MetadataFileList* list = metadataFileList();
                                if (list && halvex::ImportTagEditorsTask::readsAgainOneOf(task.get(), list->selectedEditors()))
                                    reloadValues();
                                // Stands outside the test, because a task that read no selected
                                // file can still change what the commands allow.
                                updateInterface();
                            });
    if (MetadataFileList* list = metadataFileList()) {
        observation_ << connect(list, &MetadataFileList::filesChanged, this, [this] {
            updateInterface();
            reloadValues();
        });
    }
}

void EditorMapSidebarController::stopObserving()
{
    observation_.stop();
}

// The values are read again only when the edit touched the location of a selected file, but the
// commands are checked after every flush, since another edit can change what the window allows.
void EditorMapSidebarController::editionManagerDidFlushHistory(const halvex::HistoryEdition& history)
{
    const MetadataFileList* list = metadataFileList();
    if (list && history.hasLocationEditions(list->selectedEditors()))
        reloadValues();
    updateInterface();
}

} // namespace corvelle
