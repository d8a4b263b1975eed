/*
 * Runs a dialog with two pages: a search for a movie or show, then the choice of an artwork for
 * the picked result. performSearch, loadSelectedResult and applyWithSelectedArtwork pass their
 * slow work to runOperation, which runs it on a one-thread pool and applies the outcome on the
 * main thread. isSearchingMetadata_ is the shared busy flag; the can... rules read it, and
 * updateInterface turns them into enabled and visible controls. The chosen values stay in
 * infoValues_ and artworkB64_ until applyResult makes a task of them for the editors it is given.
 */
#include "mediainfo/DownloadInfoWindowController.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "mediainfo/ArtworkDownload.h"
#include "mediainfo/ArtworkListModel.h"
#include "mediainfo/DownloadInfoApplyTask.h"
#include "mediainfo/MediaInfoSettings.h"
#include "mediainfo/MetadataServiceKeys.h"
#include "mediainfo/StoreMediaInformationModel.h"
#include "mediainfo/StoreMediaResultsModel.h"
#include "mediainfo/StoreResultTagMap.h"
#include "mediainfo/StoreSearchTargets.h"
#include "platform/brisa/core/UserDefaults.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_DownloadInfoWindow.h"

#include <QHeaderView>

namespace corvelle {

namespace {

QString errorText(const cobbin::MetadataError& error)
{
    // The reason is localized on its own first, then passed after the service as an argument of
    // the general message.
    return localizedString(QStringLiteral("StoreImporterServiceError"),
                           {error.service, localizedString(error.reason.key, error.reason.arguments)});
}

// A whole base-10 integer, nothing around it; none otherwise.
std::optional<int> wholeNumber(const QString& text)
{
    // toInt accepts whitespace around a number, so the tests of the first and last character are
    // what refuse it: "3" gives 3, while "3 ", "3a" and a number too large for int give none.
    // Empty text is turned away before front() and back() are reached.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    return value;
}

} // namespace

// The order matters: setupUi creates the widgets, the models must exist before setupViews installs
// them, and updateInterface comes last because it reads the widgets, the search target and the
// touch bar sets.
DownloadInfoWindowController::DownloadInfoWindowController(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::DownloadInfoWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    resultsModel_ = new StoreMediaResultsModel(this);
    informationModel_ = new StoreMediaInformationModel(this);
    artworkModel_ = new ArtworkListModel(this);
    setupViews();
    setupTouchBar();
    // Keys changed since the last sheet (in the preferences, or in the keychain itself).
    MetadataServiceKeys::reload(this);
    updateInterface();
}

DownloadInfoWindowController::~DownloadInfoWindowController()
{
    // Drops operations that have not started; one that is already running is not interrupted by
    // this.
    searchOperationQueue_.clear();
}

void DownloadInfoWindowController::setupViews()
{
    // With a single thread, operations run one after another and their outcomes are posted in the
    // order they were started.
    searchOperationQueue_.setMaxThreadCount(1);
    // Read before the menus are built, since both reload methods select their entry from
    // searchTarget_.
    searchTarget_ = brisa::UserDefaults::standard().value(Settings::lastVideoSearchTarget());
    reloadServiceMenu();
    reloadLanguageMenu();
    ui_->contentContainerView->setCurrentWidget(ui_->searchContentView);
    ui_->nameSearchField->setText(initialSearchTitle_);

    // The models are set before the connections below, because setModel gives a view a new
    // selection model and the connections are made to that object.
    ui_->titleTableView->setModel(resultsModel_);
    ui_->infoTableView->setModel(informationModel_);
    ui_->infoTableView->horizontalHeader()->setStretchLastSection(true);
    ui_->infoTableView->horizontalHeader()->setSectionResizeMode(StoreMediaInformationModel::nameColumn,
                                                                 QHeaderView::ResizeToContents);
    ui_->infoTableView->verticalHeader()->setVisible(false);
    ui_->infoTableView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_->artworkCollectionView->setModel(artworkModel_);
    ui_->resultsSplitter->setStretchFactor(0, 2);
    ui_->resultsSplitter->setStretchFactor(1, 3);

    connect(ui_->searchButton, &QPushButton::clicked, this, &DownloadInfoWindowController::performSearch);
    connect(ui_->nameSearchField, &QLineEdit::returnPressed, this, &DownloadInfoWindowController::performSearch);
    // Typing runs the rules again, so the search button follows whether the name is blank.
    for (QLineEdit* field : {ui_->nameSearchField, ui_->seasonSearchField, ui_->episodeSearchField})
        connect(field, &QLineEdit::textChanged, this, [this] { updateInterface(); });
    // activated is emitted only when the user picks an entry, so the index changes made by the
    // reload methods do not come back here as choices.
    connect(ui_->servicePopUpButton, qOverload<int>(&QComboBox::activated), this,
            &DownloadInfoWindowController::selectService);
    connect(ui_->languagePopUpButton, qOverload<int>(&QComboBox::activated), this,
            &DownloadInfoWindowController::selectLanguage);
    connect(ui_->titleTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DownloadInfoWindowController::resultSelectionDidChange);
    connect(ui_->artworkCollectionView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateInterface(); });
    connect(ui_->artworkCollectionView, &QAbstractItemView::doubleClicked, this, [this] {
        if (canApply())
            apply();
    });
    connect(ui_->titleTableView, &QAbstractItemView::doubleClicked, this, &DownloadInfoWindowController::loadSelectedResult);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &DownloadInfoWindowController::cancel);
    connect(ui_->continueButton, &QPushButton::clicked, this, &DownloadInfoWindowController::loadSelectedResult);
    connect(ui_->goBackButton, &QPushButton::clicked, this, &DownloadInfoWindowController::goBack);
    connect(ui_->noArtworkButton, &QPushButton::clicked, this, &DownloadInfoWindowController::applyWithoutArtwork);
    connect(ui_->withArtworkButton, &QPushButton::clicked, this,
            &DownloadInfoWindowController::applyWithSelectedArtwork);
}

void DownloadInfoWindowController::setupTouchBar()
{
    // The conditions of the two sets are opposites, so exactly one matches at a time. The buttons
    // use the same can... rules as the dialog's own buttons, and updateInterface reloads the bar
    // whenever it brings those up to date.
    dynamicTouchBar_.addItemSet([this] { return !isShowingArtworks(); })
            .addSheetButtons(this, localizedString(QStringLiteral("StoreImporterCancelAction")), [this] { cancel(); },
                             localizedString(QStringLiteral("StoreImporterContinueAction")),
                             [this] { loadSelectedResult(); }, [this] { return canContinue(); },
                             [this] { return canCancel(); });
    dynamicTouchBar_.addItemSet([this] { return isShowingArtworks(); })
            .addSheetButtons(this, localizedString(QStringLiteral("StoreImporterNoArtworkAction")),
                             [this] { applyWithoutArtwork(); },
                             localizedString(QStringLiteral("StoreImporterWithArtworkAction")),
                             [this] { applyWithSelectedArtwork(); }, [this] { return canApplyWithArtwork(); },
                             [this] { return canApplyWithoutArtwork(); });
}

// --- Opening and applying

void DownloadInfoWindowController::loadInitialSearchTitle(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    initialSearchTitle_.clear();
    const halvex::TagEditorList list(editors);
    // The tags are tried in order of preference, and the first non-empty value in the list of
    // files wins. If the name is empty everywhere and the second file has a title, that title is
    // used and the display name is not looked at. With no value at all the search field is
    // cleared.
    for (const ostrak::TagItem& item : {ostrak::TagItem::itemQuickTimeName(), ostrak::TagItem::itemQuickTimeTitle(),
                                        ostrak::TagItem::itemQuickTimeDisplayName()}) {
        const QStringList values = list.currentOrEmptyValues(item.tagName());
        const auto found = std::find_if(values.begin(), values.end(), [](const QString& value) { return !value.isEmpty(); });
        if (found != values.end()) {
            initialSearchTitle_ = *found;
            break;
        }
    }
    ui_->nameSearchField->setText(initialSearchTitle_);
    updateInterface();
}

// Turns the outcome of the dialog into an edition of the given files. The result is null when no
// search result is selected, or when there are no rows or no editors; otherwise it is a task that
// has already been added to the manager, so the caller must not add it again.
std::shared_ptr<halvex::AbstractTask>
DownloadInfoWindowController::applyResult(const QList<std::shared_ptr<halvex::TagEditor>>& editors) const
{
    if (!infoValues_)
        return nullptr;
    // A copy, so that the cover row added below does not end up in infoValues_ and a second call
    // does not add it twice.
    QList<StoreInformationRow> rows = *infoValues_;
    // The cover goes last, as the encoded JPEG text behind a "base64:" prefix.
    if (artworkB64_)
        rows << StoreInformationRow{ostrak::TagItem::itemQuickTimeCoverArt(), QStringLiteral("base64:") + *artworkB64_};
    if (rows.isEmpty() || editors.isEmpty())
        return nullptr;
    auto task = std::make_shared<DownloadInfoApplyTask>(halvex::TagEditorList(editors), rows);
    halvex::TaskManager::shared().add(task);
    return task;
}

// --- State and rules

bool DownloadInfoWindowController::isShowingArtworks() const
{
    // The stacked widget itself is the record of the current page; there is no separate flag to
    // keep in step with it.
    return ui_->contentContainerView->currentWidget() == ui_->searchArtworksView;
}

QString DownloadInfoWindowController::searchMessage() const
{
    // isHidden tells whether the label itself was hidden, so a message is reported even while the
    // dialog is not on screen, where isVisible would be false.
    return ui_->searchMessageLabel->isHidden() ? QString() : ui_->searchMessageLabel->text();
}

QString DownloadInfoWindowController::artworkMessage() const
{
    return ui_->artworkMessageLabel->isHidden() ? QString() : ui_->artworkMessageLabel->text();
}

bool DownloadInfoWindowController::canSearch() const
{
    // A name of spaces alone does not count as a name.
    return !isSearchingMetadata_ && !ui_->nameSearchField->text().trimmed().isEmpty();
}

bool DownloadInfoWindowController::canCancel() const
{
    return !isSearchingMetadata_ && !isShowingArtworks();
}

bool DownloadInfoWindowController::canContinue() const
{
    // A search that found nothing (or failed) leaves nothing to go on with.
    return !isSearchingMetadata_ && !isShowingArtworks() && lastSearch_.has_value() && selectedResult_.has_value();
}

bool DownloadInfoWindowController::canGoBack() const
{
    // The base rule of the artwork page: idle and on that page. The apply rules build on it.
    return !isSearchingMetadata_ && isShowingArtworks();
}

bool DownloadInfoWindowController::canApply() const
{
    return canGoBack();
}

bool DownloadInfoWindowController::canApplyWithoutArtwork() const
{
    return canGoBack();
}

bool DownloadInfoWindowController::canApplyWithArtwork() const
{
    // selectedResult_ is tested before it is dereferenced. The selection test also lets
    // applyWithSelectedArtwork take the first selected index without checking for an empty list.
    return canGoBack() && selectedResult_ && !selectedResult_->artworks().isEmpty()
        && ui_->artworkCollectionView->selectionModel()->hasSelection();
}

// --- Menus

void DownloadInfoWindowController::reloadServiceMenu()
{
    QComboBox* menu = ui_->servicePopUpButton;
    // Clearing and refilling change the current index; blocking the signals keeps those
    // intermediate states from listeners.
    const QSignalBlocker block(menu);
    menu->clear();
    const QList<StoreSearchTarget>& targets = StoreSearchTargets::allCases();
    for (int index = 0; index < targets.size(); ++index) {
        // The separator takes a position of its own: targets 0 to 2 sit at positions 0 to 2, the
        // separator at 3 and target 3 at position 4. Positions and target indexes therefore
        // differ, which is why each entry carries its index as data and is found again with
        // findData.
        if (index == 3)
            menu->insertSeparator(menu->count());
        menu->addItem(StoreSearchTargets::title(targets.at(index)), index);
    }
    const int found = menu->findData(StoreSearchTargets::index(searchTarget_));
    menu->setCurrentIndex(found >= 0 ? found : 0);
}

void DownloadInfoWindowController::reloadLanguageMenu()
{
    QComboBox* menu = ui_->languagePopUpButton;
    const QSignalBlocker block(menu);
    menu->clear();
    const std::shared_ptr<cobbin::MetadataService> service = StoreSearchTargets::service(searchTarget_);
    const QStringList languages = service->languages();
    // Each entry carries its position in languages(), which currentLanguage uses to get back from
    // the menu to the language.
    for (int index = 0; index < languages.size(); ++index)
        menu->addItem(service->languageTitle(languages.at(index)), index);
    // The saved language is matched by its title; if no entry has that title, the first one is
    // selected.
    const int found = menu->findText(service->languageTitle(StoreSearchTargets::savedLanguage(searchTarget_)));
    menu->setCurrentIndex(found >= 0 ? found : 0);
}

QString DownloadInfoWindowController::currentLanguage() const
{
    const std::shared_ptr<cobbin::MetadataService> service = StoreSearchTargets::service(searchTarget_);
    const QStringList languages = service->languages();
    bool ok = false;
    // An empty menu gives invalid data, so ok is false and the service's default language is used.
    // The range check does the same for a position the service's list does not have.
    const int tag = ui_->languagePopUpButton->currentData().toInt(&ok);
    return ok && tag >= 0 && tag < languages.size() ? languages.at(tag) : service->defaultLanguage();
}

void DownloadInfoWindowController::selectService()
{
    if (isSearchingMetadata_)
        return;
    bool ok = false;
    const int tag = ui_->servicePopUpButton->currentData().toInt(&ok);
    // An entry without a number is passed on as -1, leaving the choice of target to atIndex.
    searchTarget_ = StoreSearchTargets::atIndex(ok ? tag : -1);
    brisa::UserDefaults::standard().set(Settings::lastVideoSearchTarget(), searchTarget_);
    // Rebuilt from searchTarget_, so the menu shows the target that was really taken. The language
    // menu follows because its entries belong to the service of that target.
    reloadServiceMenu();
    reloadLanguageMenu();
    updateInterface();
}

void DownloadInfoWindowController::selectLanguage()
{
    if (isSearchingMetadata_)
        return;
    // The language is saved for the current target, so each target can keep its own.
    StoreSearchTargets::setSavedLanguage(searchTarget_, currentLanguage());
}

// --- Searching and loading

void DownloadInfoWindowController::runOperation(std::function<std::function<void()>()> work)
{
    // Runs work on the pool thread and the function it returns on the dialog's thread. Work must
    // therefore use only what it captured and leave widgets and members to the returned function.
    // The busy flag is set before the start, so that the callers' guards refuse another operation
    // until this one has ended.
    searchOperationQueue_.clear();
    isSearchingMetadata_ = true;
    updateInterface();
    searchOperationQueue_.start([this, work = std::move(work)] {
        std::function<void()> done = work();
        // Queued to the dialog, so the outcome is handled in its thread and is dropped by Qt if
        // the dialog is destroyed before delivery.
        QMetaObject::invokeMethod(
            this,
            [this, done = std::move(done)] {
                // Cleared before the outcome is applied, because showPage does not change the page
                // while the flag is set and a loaded result could not open the artwork page. Here
                // done is the function that work returned, not QDialog::done. The signal comes
                // last, when state and controls agree again.
                isSearchingMetadata_ = false;
                done();
                updateInterface();
                Q_EMIT operationFinished();
            },
            Qt::QueuedConnection);
    });
}

void DownloadInfoWindowController::performSearch()
{
    // The checks of canSearch are repeated here because the Return key in the name field calls
    // this without going through the button.
    if (isSearchingMetadata_)
        return;
    const QString name = ui_->nameSearchField->text();
    if (name.trimmed().isEmpty())
        return;
    const QString language = currentLanguage();
    const std::shared_ptr<cobbin::MetadataService> service = StoreSearchTargets::service(searchTarget_);
    // Season and episode count only for a show. Text that is no whole number is passed as none, so
    // season "2" with episode "x" searches season 2 without an episode.
    const std::optional<cobbin::MetadataSearch> search =
        StoreSearchTargets::isShow(searchTarget_)
            ? cobbin::MetadataSearch::show(service, name, wholeNumber(ui_->seasonSearchField->text()),
                                           wholeNumber(ui_->episodeSearchField->text()), language)
            : cobbin::MetadataSearch::movie(service, name, language);
    // No search could be made from this input, so nothing starts and the earlier results stay.
    if (!search)
        return;
    showSearchMessage({});
    runOperation([this, search = *search]() -> std::function<void()> {
        cobbin::MetadataError error;
        const QList<cobbin::MetadataResult> results = search.run(&error);
        return [this, search, results, error] {
            // The new outcome replaces the earlier search even when it failed. An error message
            // takes precedence over the one for an empty list.
            lastSearch_ = search;
            searchResults_ = results;
            // A cover fetched for an earlier result must not be written with the values of a new
            // one.
            artworkB64_.reset();
            reloadResults();
            if (error.isSet())
                showSearchMessage(errorText(error));
            else if (results.isEmpty())
                showSearchMessage(localizedString(QStringLiteral("StoreImporterNothingFound"),
                                                  {search.service()->displayName(), search.name()}));
            ui_->titleTableView->setFocus();
        };
    });
}

void DownloadInfoWindowController::reloadResults()
{
    resultsModel_->setResults(searchResults_);
    if (!searchResults_.isEmpty()) {
        ui_->titleTableView->selectionModel()->select(resultsModel_->index(0),
                                                      QItemSelectionModel::ClearAndSelect);
        ui_->titleTableView->setCurrentIndex(resultsModel_->index(0));
    }
    // Set directly as well, because an empty list selects nothing above and the old result would
    // otherwise stay chosen.
    selectedResult_ = searchResults_.isEmpty() ? std::nullopt : std::optional(searchResults_.first());
    setInformation();
}

void DownloadInfoWindowController::resultSelectionDidChange()
{
    const QModelIndexList rows = ui_->titleTableView->selectionModel()->selectedIndexes();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // Without a selected row, or with one beyond the results, no result is chosen, and canContinue
    // turns false.
    selectedResult_ = row >= 0 && row < searchResults_.size() ? std::optional(searchResults_.at(row)) : std::nullopt;
    setInformation();
    updateInterface();
}

void DownloadInfoWindowController::setInformation()
{
    // Keeps apart "no result" (no value) and "a result without rows" (an empty list); the table
    // shows nothing in either case.
    infoValues_ = selectedResult_ ? std::optional(StoreResultTagMap::informationRows(*selectedResult_)) : std::nullopt;
    informationModel_->setRows(infoValues_.value_or(QList<StoreInformationRow>()));
}

void DownloadInfoWindowController::loadSelectedResult()
{
    // The same conditions as canContinue, needed here because a double click on a result also
    // leads to this method.
    if (isSearchingMetadata_ || isShowingArtworks() || !lastSearch_ || !selectedResult_)
        return;
    showSearchMessage({});
    // Search and result are captured as copies, so the worker does not read members that the main
    // thread may change.
    runOperation([this, search = *lastSearch_, result = *selectedResult_]() -> std::function<void()> {
        cobbin::MetadataError error;
        const cobbin::MetadataResult loaded = search.load(result, &error);
        return [this, loaded, error] {
            if (error.isSet()) {
                // The results stay, so that the user can pick another or search again.
                showSearchMessage(errorText(error));
                // Leaves only this function; runOperation still updates the controls and emits
                // operationFinished.
                return;
            }
            // The values written are those the user saw; the record brings the artworks.
            selectedResult_ = loaded;
            showArtworkMessage({});
            artworkModel_->setArtworks(loaded.artworks());
            showPage(Page::artworks);
            // Selecting the first artwork lets the user apply with a cover right away, since
            // canApplyWithArtwork asks for a selection.
            if (!loaded.artworks().isEmpty())
                ui_->artworkCollectionView->setCurrentIndex(artworkModel_->index(0));
        };
    });
}

// --- Pages and ending

bool DownloadInfoWindowController::showPage(Page page)
{
    // While an operation runs the page stays as it is. The return value tells whether the wanted
    // page is showing, so it is true even then if that page was already open.
    if (!isSearchingMetadata_) {
        ui_->contentContainerView->setCurrentWidget(page == Page::artworks ? ui_->searchArtworksView
                                                                           : ui_->searchContentView);
        updateInterface();
    }
    return isShowingArtworks() == (page == Page::artworks);
}

void DownloadInfoWindowController::goBack()
{
    if (canGoBack())
        showPage(Page::search);
}

void DownloadInfoWindowController::cancel()
{
    if (canCancel())
        done(QDialog::Rejected);
}

void DownloadInfoWindowController::apply()
{
    if (canApply())
        done(QDialog::Accepted);
}

void DownloadInfoWindowController::applyWithoutArtwork()
{
    if (!canApplyWithoutArtwork())
        return;
    // Cleared before the dialog closes, so applyResult adds no cover row.
    artworkB64_.reset();
    done(QDialog::Accepted);
}

void DownloadInfoWindowController::applyWithSelectedArtwork()
{
    if (!canApplyWithArtwork())
        return;
    // The grid was filled from the artworks of this same result in the same order, so its row is
    // also the index into artworks().
    const int row = ui_->artworkCollectionView->selectionModel()->selectedIndexes().first().row();
    if (row < 0 || row >= selectedResult_->artworks().size())
        return;
    const cobbin::MetadataArtwork artwork = selectedResult_->artworks().at(row);
    showArtworkMessage({});
    runOperation([this, artwork]() -> std::function<void()> {
        // Both the download, with its second address as fallback, and the JPEG encoding stay off
        // the main thread. A failure of either ends as no text.
        const std::optional<QImage> image = ArtworkDownload::coverImage(artwork);
        const std::optional<QString> text = image ? ArtworkDownload::coverArtText(*image) : std::nullopt;
        return [this, artwork, text] {
            // Assigned on failure too, so that no cover from an earlier try remains.
            artworkB64_ = text;
            if (!text) {
                // The sheet stays: the user may try again, pick another artwork or go on without.
                showArtworkMessage(localizedString(QStringLiteral("StoreImporterArtworkFailed"),
                                                   {artwork.url.host(), artwork.url.toString()}));
                return;
            }
            // Here done is QDialog::done, which closes the dialog as accepted with the cover
            // already stored for applyResult.
            if (isShowingArtworks())
                done(QDialog::Accepted);
        };
    });
}

// --- Interface

void DownloadInfoWindowController::showSearchMessage(const QString& text)
{
    // An empty text hides the label, which is also how a new operation takes away the message of
    // the last one.
    ui_->searchMessageLabel->setText(text);
    ui_->searchMessageLabel->setVisible(!text.isEmpty());
}

void DownloadInfoWindowController::showArtworkMessage(const QString& text)
{
    ui_->artworkMessageLabel->setText(text);
    ui_->artworkMessageLabel->setVisible(!text.isEmpty());
}

// Derives every control from the current state and keeps none of its own, so it can be called at
// any time and must be called after a change to the page, the busy flag, the target or a
// selection.
void DownloadInfoWindowController::updateInterface()
{
    dynamicTouchBar_.reloadDisplayedItems();
    const bool busy = isSearchingMetadata_;
    const bool artworks = isShowingArtworks();
    ui_->progressIndicator->setVisible(busy);
    ui_->titleTextField->setText(localizedString(artworks ? QStringLiteral("StoreImporterChooseArtwork")
                                                          : QStringLiteral("StoreImporterSearchMovie")));
    ui_->cancelButton->setEnabled(canCancel());
    ui_->cancelButton->setVisible(!artworks);
    ui_->continueButton->setEnabled(canContinue());
    ui_->continueButton->setVisible(!artworks);
    ui_->noArtworkButton->setEnabled(canApplyWithoutArtwork());
    ui_->noArtworkButton->setVisible(artworks);
    ui_->withArtworkButton->setEnabled(canApplyWithArtwork());
    ui_->withArtworkButton->setVisible(artworks);
    ui_->goBackButton->setEnabled(canGoBack());
    ui_->goBackButton->setVisible(artworks);
    ui_->servicePopUpButton->setEnabled(!busy);
    ui_->languagePopUpButton->setEnabled(!busy);
    // Season and episode are offered only for a target that searches shows.
    const bool show = StoreSearchTargets::isShow(searchTarget_);
    ui_->seasonSearchField->setVisible(show);
    ui_->episodeSearchField->setVisible(show);
    ui_->searchButton->setEnabled(canSearch());
    for (QLineEdit* field : {ui_->nameSearchField, ui_->seasonSearchField, ui_->episodeSearchField})
        field->setEnabled(!busy);
    // The lists refuse a new selection while busy.
    ui_->titleTableView->setEnabled(!busy);
    ui_->artworkCollectionView->setEnabled(!busy);
    // The two rules exclude each other, as one needs the search page and the other the artwork
    // page. When neither holds, the default button is left as it was.
    if (canContinue())
        ui_->continueButton->setDefault(true);
    else if (canApplyWithArtwork())
        ui_->withArtworkButton->setDefault(true);
}

} // namespace corvelle
