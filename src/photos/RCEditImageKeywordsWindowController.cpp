/*
 * Edits the keywords of a profile in a token field, with a library outline beside it to pick from.
 * addSelectedKeywords(), reached from the button and from a double click, merges the selected
 * names into the tokens and turns the switch on. saveValue() stores the token list, or nothing
 * when the switch is off. updateInterface() keeps the Add button in step with the outline's
 * selection.
 */
#include "photos/RCEditImageKeywordsWindowController.h"

#include "engine/halvex/libraries/KeywordItem.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "keywordmodel/KeywordOutlineModel.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/TextLocalizer.h"

#include "ui_RCEditImageKeywordsWindow.h"

#include <QItemSelectionModel>
#include <algorithm>

namespace corvelle {

RCEditImageKeywordsWindowController::RCEditImageKeywordsWindowController(QWidget* parent)
    : RCEditImageKeywordsWindowController(halvex::KeywordManager::shared(), parent)
{
}

RCEditImageKeywordsWindowController::RCEditImageKeywordsWindowController(halvex::KeywordManager& manager,
                                                                         QWidget* parent)
    : RCEditPropertyWindowController(parent), ui_(std::make_unique<Ui::RCEditImageKeywordsWindow>())
{
    auto* content = new QWidget(this);
    ui_->setupUi(content);
    // Must exist before windowDidLoad(), as setupViews() hands it to the outline. The controller
    // is its parent and deletes it.
    outlineModel_ = new KeywordOutlineModel(manager, this);
    outlineModel_->setReadOnly(true);
    windowDidLoad(content);
}

RCEditImageKeywordsWindowController::~RCEditImageKeywordsWindowController() = default;

void RCEditImageKeywordsWindowController::setupViews()
{
    // Typing goes to the value, not to the switch before it.
    ui_->keywordsTokenField->setFocus();
    setWindowTitle(localizedString(QStringLiteral("RemoteProfileFileKeywords")));
    QTreeView* outline = ui_->keywordsOutlineView;
    outline->setModel(outlineModel_);
    // Starts at 1 to leave the first column as the only one shown. It follows setModel(), before
    // which the view has no columns to hide.
    for (int column = 1; column < outlineModel_->columnCount(); ++column)
        outline->setColumnHidden(column, true);
    outline->setDragEnabled(false);
    outline->setAcceptDrops(false);
    connect(outline, &QTreeView::doubleClicked, this, [this] { addSelectedKeywords(); });
    connect(ui_->addKeywordButton, &QPushButton::clicked, this, &RCEditImageKeywordsWindowController::addSelectedKeywords);
    // The library is edited in its own window; the outline follows what is done there.
    ApplicationCommands::bindButton(ui_->manageKeywordsButton, ApplicationCommands::showKeywordManager);
    // setModel() gives the view a new selection model, so a connection made before it, or kept
    // across another setModel(), would not follow the selection shown.
    connect(outline->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateInterface(); });
    connect(ui_->keywordsTokenField, &TokenField::textEdited, this, [this] { ui_->useEditionSwitch->setChecked(true); });
    ui_->keywordsTokenField->setPlaceholderText(localizedString(QStringLiteral("RemoteEditKeywordsPlaceholder")));
    ui_->keywordsTokenField->setToolTip(localizedString(QStringLiteral("KeywordTokenFieldToolTip")));
}

void RCEditImageKeywordsWindowController::loadValue()
{
    const std::optional<QStringList> keywords = profile() ? profile()->keywordEdition() : std::nullopt;
    ui_->useEditionSwitch->setChecked(keywords.has_value());
    // Tokens, not text: a keyword holding a comma stays one keyword.
    ui_->keywordsTokenField->setTokens(keywords.value_or(QStringList()));
    updateInterface();
}

void RCEditImageKeywordsWindowController::saveValue()
{
    if (!profile())
        return;
    // An empty token list with the switch on is stored as an empty list, not as no edition;
    // loadValue() then shows the switch on again.
    if (ui_->useEditionSwitch->isChecked())
        profile()->setKeywordEdition(ui_->keywordsTokenField->tokens());
    else
        profile()->setKeywordEdition(std::nullopt);
}

bool RCEditImageKeywordsWindowController::canAddKeyword() const
{
    const QTreeView* outline = ui_->keywordsOutlineView;
    // A view has no selection model until it is given a model, so this also answers false when
    // asked that early.
    return outline->isEnabled() && outline->selectionModel() && outline->selectionModel()->hasSelection();
}

void RCEditImageKeywordsWindowController::addSelectedKeywords()
{
    // The double click doesn't pass through the button, so the button's disabled state alone would
    // not stop it.
    if (!canAddKeyword())
        return;
    QModelIndexList rows = ui_->keywordsOutlineView->selectionModel()->selectedRows();
    // In the order the rows stand in the outline.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        // The selection model doesn't promise row order. Rows whose tops are at 60 and 20 are
        // added with the one at 20 first.
        return ui_->keywordsOutlineView->visualRect(a).top() < ui_->keywordsOutlineView->visualRect(b).top();
    });
    QStringList tokens = ui_->keywordsTokenField->tokens();
    // tokens grows within the loop, so a name shared by two selected rows is added once: Sea with
    // Beach, Sea and Beach selected becomes Sea, Beach. The comparison is case-sensitive, so "sea"
    // would be added beside "Sea".
    for (const QModelIndex& row : rows) {
        // A keyword already among the tokens is not added twice.
        if (const halvex::KeywordItemPtr item = KeywordOutlineModel::itemOf(row);
            item && !item->name().isEmpty() && !tokens.contains(item->name()))
            tokens << item->name();
    }
    ui_->keywordsTokenField->setTokens(tokens);
    ui_->useEditionSwitch->setChecked(true);
}

void RCEditImageKeywordsWindowController::updateInterface()
{
    RCEditPropertyWindowController::updateInterface();
    // Comes after the base class's update, since canAddKeyword() reads whether the outline is
    // enabled at this moment.
    ui_->addKeywordButton->setEnabled(canAddKeyword());
}

} // namespace corvelle
