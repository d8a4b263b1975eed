/*
 * Steps the preset entry sheet through its pages (tag, operation, settings) and checks which
 * buttons it offers, what its cache holds and what ends up in the preset. The helpers find
 * controls by object name, and pick rows either through the selection model or with real mouse
 * clicks. Tag lists are filled by searches that finish later, so tests poll before they pick a
 * row, while the country list is read at once. The sheet and the test share one preset object, so
 * stored entries can be read straight from it. One test goes further and applies the entry through
 * an editor window to movie files, comparing their tags before and after.
 */
#include "editing/EditingTestSupport.h"
#include "editionmodel/ContentValueFactory.h"
#include "editionmodel/EditionKindTraits.h"
#include "editkit/ChoiceListEditionViewController.h"
#include "editkit/GenericEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "filemodel/MetadataFileList.h"
#include "presets/PresetEditEditionWindowController.h"
#include "presets/PresetEditStepCopyOtherValueViewController.h"
#include "presets/PresetEditStepEditCurrentValueViewController.h"
#include "presets/PresetEditStepSearchAndReplaceViewController.h"
#include "presets/PresetEditStepSelectActionViewController.h"
#include "presets/PresetEditStepSelectTagsViewController.h"
#include "platform/brisa/ui/DynamicTouchBarItem.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/controls/SearchField.h"
#include "widgets/menus/PresetPopUpMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace corvelle;
using halvex::PresetEdition;
using halvex::PresetItem;
using Step = PresetEditionCache::Step;

namespace {

PresetItem::Entry entry(const char* tag, const PresetEdition& edition)
{
    return PresetItem::Entry(ostrak::TagName::fromRawValue(QLatin1String(tag)), edition);
}

// Sets only the search text, the replacement and the regex switch. Other settings keep their
// defaults, so comparing with a stored edition also checks that the sheet left those alone.
PresetEdition searchFor(const QString& search, const QString& replace, bool regex)
{
    halvex::SearchAndReplaceSettings settings;
    settings.searchString = search;
    settings.replaceString = replace;
    settings.useRegex = regex;
    return PresetEdition::searchAndReplace(settings);
}

PresetEdition copyOf(const char* tag, halvex::CopyTagValueSettings::Formatter formatter)
{
    halvex::CopyTagValueSettings settings;
    settings.tagName = ostrak::TagName::fromRawValue(QLatin1String(tag));
    settings.formatter = formatter;
    return PresetEdition::copyTagValue(settings);
}

// Finds the button by object name and returns null if there is none. Callers use the result
// without a check, so renaming a button in the sheet breaks these tests.
QPushButton* button(QDialog* sheet, const char* name)
{
    return sheet->findChild<QPushButton*>(QLatin1String(name));
}

// Which of Continue, Go Back and Delete the sheet shows, as "cgd" letters.
QString shownButtons(QDialog* sheet)
{
    // isVisibleTo(sheet) tells whether a button would show when the sheet does, so the answer does
    // not depend on the sheet being on screen. The letters come in a fixed order: Continue and Go
    // Back give "cg", and an empty string means that none of the three is shown.
    QString shown;
    if (button(sheet, "continueButton")->isVisibleTo(sheet))
        shown += QLatin1Char('c');
    if (button(sheet, "goBackButton")->isVisibleTo(sheet))
        shown += QLatin1Char('g');
    if (button(sheet, "deleteButton")->isVisibleTo(sheet))
        shown += QLatin1Char('d');
    return shown;
}

// Selects the first row whose element satisfies `matches`, and returns false, with the selection
// untouched, when none does. Callers must name Element explicitly, because it cannot be deduced
// from a lambda passed as a std::function.
template<class Element>
bool selectRow(QTableView* table, const std::function<bool(const Element&)>& matches)
{
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        // The element is read from column 0 under Qt::UserRole. If the model stored another type
        // there, value() would yield a default-constructed element.
        const QModelIndex index = table->model()->index(row, 0);
        if (matches(index.data(Qt::UserRole).value<Element>())) {
            // ClearAndSelect replaces any earlier choice, and Rows selects the full row, which
            // selectedRows() needs in order to report it.
            table->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    }
    return false;
}

// Compares the full raw name, group included, so a tag of the same name in another group does not
// match. The false result lets callers retry while a search is still filling the list.
bool selectTag(QTableView* table, const QString& rawName)
{
    return selectRow<ostrak::TagItem>(table, [&](const ostrak::TagItem& item) { return item.tagName().rawValue() == rawName; });
}

// Clicks the first row of the list whose text starts with `text`; false when none does.
bool clickRowStartingWith(QAbstractItemView* list, const QString& text)
{
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data().toString().startsWith(text)) {
            // A row scrolled out of view has a rectangle outside the viewport, and the click would
            // miss it. Unlike selectRow(), this goes through the view's own mouse handling.
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
            return true;
        }
    }
    return false;
}

// Goes through the model, so rows scrolled out of view are included as well.
QStringList shownTexts(const QAbstractItemView* list)
{
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << list->model()->index(row, 0).data().toString();
    return texts;
}

} // namespace

// The preset entry sheet over a real preset: the pages it shows for each operation, what each
// continue stores, and the entry it leaves in the preset, which survives a save and a reload.
class PresetEditEditionWindowControllerTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // Without a row the sheet creates a new entry; with one it edits the entry at that index. The
    // cache is set before show(), so the sheet already has its page when it appears.
    std::unique_ptr<PresetEditEditionWindowController> sheetFor(const halvex::PresetItemPtr& preset,
                                                                std::optional<int> row)
    {
        auto sheet = std::make_unique<PresetEditEditionWindowController>();
        sheet->setCache(PresetEditionCache(preset, row));
        sheet->show();
        return sheet;
    }

    // Returns null when the current page is of another type. Tests use this both to assert where
    // the sheet is and to branch on the page they find.
    template<class Page>
    Page* page(PresetEditEditionWindowController& sheet)
    {
        return qobject_cast<Page*>(sheet.currentViewController());
    }

    // Searches the tag page's list for the tag and picks it.
    void chooseTag(PresetEditEditionWindowController& sheet, const QString& rawName)
    {
        auto* tags = page<PresetEditStepSelectTagsViewController>(sheet);
        QVERIFY(tags);
        // Searches by the part after the colon: "XMP-dc:Title" is looked up as "Title".
        // selectTag() then picks the exact group among the matches.
        tags->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(rawName.section(QLatin1Char(':'), 1));
        // The condition also does the work: once the search has ended, selectTag() selects the
        // row. The order of the two parts matters, since a row picked earlier could belong to a
        // list about to be replaced. A failure here returns from this helper only, and the calling
        // test continues.
        QTRY_VERIFY_WITH_TIMEOUT(!tags->searchEngine().isSearching() && selectTag(tags->tableView(), rawName), 20000);
    }

    void chooseOperation(PresetEditEditionWindowController& sheet, FlatPresetEdition flat)
    {
        auto* actions = page<PresetEditStepSelectActionViewController>(sheet);
        QVERIFY(actions);
        // The operation must be among the rows offered for the chosen tag; otherwise nothing is
        // selected and the check fails.
        QVERIFY(selectRow<FlatPresetEdition>(actions->tableView(), [&](FlatPresetEdition each) { return each == flat; }));
    }

    // The searchable list of a page of the sheet and its search field, once its first list is in:
    // "tags" the tag page, "copy" the copy page of a title entry, "country" the country list of
    // the custom-value page of a country entry.
    struct SearchedList {
        // Not owned. The list and the search field belong to the page, so they are valid only
        // while that page exists.
        QAbstractItemView* list = nullptr;
        QLineEdit* searchField = nullptr;
        // Captures the page for the two tag lists, so it must not be called after the page has
        // gone.
        std::function<bool()> isSearching;
    };
    // Expects a sheet that is still on its tag page. For "tags" it stays there; for the other
    // kinds it picks a tag, continues, picks the operation and continues again to the settings
    // page. It returns an empty struct when the expected page does not come up, so callers check
    // `list` first.
    SearchedList openSearchedList(PresetEditEditionWindowController& sheet, const QString& kind)
    {
        if (kind == QLatin1String("tags")) {
            auto* tags = page<PresetEditStepSelectTagsViewController>(sheet);
            if (!tags)
                return {};
            // QTRY_VERIFY contains a plain `return`, which does not compile in a function that
            // returns a value. The lambda gives it a void scope. After a timeout the failure is
            // recorded, and the function still goes on.
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!tags->searchEngine().isSearching(), 60000); }();
            return {tags->tableView(), tags->findChild<QLineEdit*>(QStringLiteral("searchField")),
                    [tags] { return tags->searchEngine().isSearching(); }};
        }
        // Any kind other than "tags" and "copy" takes the country path.
        const bool copy = kind == QLatin1String("copy");
        chooseTag(sheet, copy ? QStringLiteral("XMP-dc:Title") : QStringLiteral("IPTC:Country-PrimaryLocationCode"));
        sheet.continueEdition();
        chooseOperation(sheet, copy ? FlatPresetEdition::copyOtherTagValue : FlatPresetEdition::editCurrentValue);
        sheet.continueEdition();
        if (copy) {
            auto* page = this->page<PresetEditStepCopyOtherValueViewController>(sheet);
            if (!page)
                return {};
            // The end of the search alone is not enough here: the rows must have arrived as well,
            // since callers expect a filled list.
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->searchEngine().isSearching() && page->tableView()->model()->rowCount() > 0, 60000); }();
            return {page->tableView(), page->findChild<QLineEdit*>(QStringLiteral("searchField")),
                    [page] { return page->searchEngine().isSearching(); }};
        }
        auto* custom = page<PresetEditStepEditCurrentValueViewController>(sheet);
        auto* countries = custom ? qobject_cast<ChoiceListEditionViewController*>(custom->editionViewController()) : nullptr;
        if (!countries)
            return {};
        // The country list offers no search state to poll, so it is always reported as idle.
        // Callers rely on its rows having changed by the time the typed keys are handled.
        return {countries->valuesTableView(), countries->searchField(), [] { return false; }};
    }

private Q_SLOTS:
    // Each operation's page flow, from the tag page to the stored entry; the settings are typed
    // into the page's own controls. Find texts holding "%1" stay as typed.
    void newEntryFlows_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("typed");
        // Counts the tag page: 2 means tag and operation, after which the sheet saves, and 3 adds
        // a settings page. `typed` stays empty for the two-page flows, which have nowhere to type
        // it.
        QTest::addColumn<int>("pages");

        QTest::newRow("uppercase") << "XMP-dc:Title" << int(FlatPresetEdition::uppercaseText) << "" << 2;
        QTest::newRow("remove") << "IFD0:Artist" << int(FlatPresetEdition::removeCurrentValue) << "" << 2;
        QTest::newRow("custom value") << "XMP-dc:Title" << int(FlatPresetEdition::editCurrentValue) << "Lake" << 3;
        QTest::newRow("search") << "XMP-dc:Title" << int(FlatPresetEdition::searchAndReplace) << "%1 and %2" << 3;
        QTest::newRow("copy") << "XMP-dc:Title" << int(FlatPresetEdition::copyOtherTagValue) << "IFD0:Artist" << 3;
    }

    void newEntryFlows()
    {
        QFETCH(QString, tag);
        QFETCH(int, operation);
        QFETCH(QString, typed);
        QFETCH(int, pages);
        // The data table carries the operation as an int, and it is turned back into its case
        // here. The same number goes into the library's file name, so no two rows write to the
        // same file.
        const FlatPresetEdition flat{FlatPresetEdition::Case(operation)};
        const QString libraryPath = folder_.filePath(QStringLiteral("Presets-%1.json").arg(operation));
        halvex::PresetManager manager(libraryPath);
        // The preset starts with one entry, so the new one must be added behind it, at index 1,
        // and leave it in place.
        const auto preset = std::make_shared<PresetItem>(QStringLiteral("P"), QString(),
                                                         QList<PresetItem::Entry>{entry("IFD0:Make", PresetEdition::keepCurrentValue())});
        manager.insertGroups({std::make_shared<halvex::PresetGroup>(QStringLiteral("G"), QString(), QList{preset})}, 0);

        auto sheet = sheetFor(preset, std::nullopt);
        QCOMPARE(sheet->currentViewController()->step(), Step::tagSelection);
        // With no tag chosen none of the three buttons is shown, although the hidden continue
        // button already carries its text.
        QCOMPARE(shownButtons(sheet.get()), QString());
        QCOMPARE(button(sheet.get(), "continueButton")->text(), localizedString(QStringLiteral("PresetManagerContinueAction")));
        chooseTag(*sheet, tag);
        QCOMPARE(shownButtons(sheet.get()), QStringLiteral("c"));
        sheet->continueEdition();
        chooseOperation(*sheet, flat);
        QCOMPARE(shownButtons(sheet.get()), QStringLiteral("cg"));
        // The button reads Save on the last page of a flow. For a two-page operation that is
        // already the operation page.
        const QString lastTitle = localizedString(QString::fromLatin1(pages == 2 ? "PresetManagerSaveAction" : "PresetManagerContinueAction"));
        QCOMPARE(button(sheet.get(), "continueButton")->text(), lastTitle);

        if (pages == 3) {
            sheet->continueEdition();
            QCOMPARE(sheet->currentViewController()->step(), Step::actionEdition);
            QCOMPARE(button(sheet.get(), "continueButton")->text(), localizedString(QStringLiteral("PresetManagerSaveAction")));
            // Branches on the page that actually came up. If it were none of the three, nothing
            // would be typed and the comparison with the expected edition at the end would fail.
            if (auto* search = page<PresetEditStepSearchAndReplaceViewController>(*sheet)) {
                QTest::keyClicks(search->findChild<QLineEdit*>(QStringLiteral("findTextField")), typed);
                // One click turns the regex option on, which is why the stored edition is compared
                // with useRegex set to true.
                search->findChild<QCheckBox*>(QStringLiteral("useRegexButton"))->click();
                // Written into the cache at once, before the sheet continues.
                QCOMPARE(sheet->cache().searchAndReplaceSettings->searchString, typed);
            } else if (auto* custom = page<PresetEditStepEditCurrentValueViewController>(*sheet)) {
                QVERIFY(custom->editionViewController());
                auto* text = custom->editionViewController()->findChild<QPlainTextEdit*>();
                QVERIFY(text);
                QTest::keyClicks(text, typed);
                auto* insertion = custom->findChild<QComboBox*>(QStringLiteral("insertionPopUpButton"));
                QCOMPARE(insertion->count(), 3);
                insertion->setCurrentIndex(2);
                // setCurrentIndex() does not emit activated(), the signal for a choice made by the
                // user, so the test emits it by hand. Index 2 is the append insertion, as the
                // stored edition must show.
                Q_EMIT insertion->activated(2);
            } else if (auto* copy = page<PresetEditStepCopyOtherValueViewController>(*sheet)) {
                // A new page proposes the image description, raw, in place of the value.
                QTRY_VERIFY_WITH_TIMEOUT(!copy->tableView()->selectionModel()->selectedRows().isEmpty(), 20000);
                QCOMPARE(copy->settings().tagName, ostrak::TagItem::itemEXIFImageDescription().tagName());
                copy->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(QStringLiteral("Artist"));
                // Narrowing the list to "Artist" and picking the exact tag replaces the proposed
                // image description as the source of the copy.
                QTRY_VERIFY_WITH_TIMEOUT(!copy->searchEngine().isSearching() && selectTag(copy->tableView(), typed), 20000);
                auto* formatter = copy->findChild<QComboBox*>(QStringLiteral("formatterPopUpButton"));
                formatter->setCurrentIndex(1);
                // Emitted by hand for the same reason as the insertion menu above. Index 1 is the
                // pretty formatter, and changing it must not disturb the tag picked before.
                Q_EMIT formatter->activated(1);
                QCOMPARE(copy->settings().tagName.rawValue(), typed);
            }
        }
        // For both page counts this is the step that saves, and the sheet then closes with 1, the
        // value of QDialog::Accepted.
        sheet->continueEdition();
        QCOMPARE(sheet->result(), 1);

        QCOMPARE(preset->entries().size(), 2);
        const PresetItem::Entry added = preset->entries().at(1);
        QCOMPARE(added.tagName.rawValue(), tag);
        QCOMPARE(FlatPresetEdition::fromPresetEdition(added.edition), flat);
        // The three operations with a settings page are compared with editions built from what was
        // typed. The others have no settings, so the flat operation itself supplies the full
        // edition.
        switch (flat.value()) {
        case FlatPresetEdition::editCurrentValue:
            QCOMPARE(added.edition, PresetEdition::useCustomValue({typed, halvex::PresetValueInsertion::append}));
            break;
        case FlatPresetEdition::searchAndReplace:
            QCOMPARE(added.edition, searchFor(typed, QString(), true));
            break;
        case FlatPresetEdition::copyOtherTagValue:
            QCOMPARE(added.edition, copyOf("IFD0:Artist", halvex::CopyTagValueSettings::Formatter::pretty));
            break;
        default:
            QCOMPARE(added.edition, *flat.presetEdition());
        }

        // A second manager loads the same file, which shows that each kind of edition keeps all
        // its settings through the stored form.
        manager.save();
        halvex::PresetManager reloaded(libraryPath);
        reloaded.load();
        QCOMPARE(reloaded.groups().first()->presets().first()->entries(), preset->entries());
    }

    // Typing in a page's list searches, as typing in its search field does: no row is picked by
    // its first letters.
    void typingInAListSearches_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("tag page") << "tags";
        QTest::newRow("copy page") << "copy";
        QTest::newRow("country list") << "country";
    }

    void typingInAListSearches()
    {
        QFETCH(QString, kind);
        const auto preset = std::make_shared<PresetItem>(QStringLiteral("P"), QString(), QList<PresetItem::Entry>{});
        auto sheet = sheetFor(preset, std::nullopt);
        const SearchedList searched = openSearchedList(*sheet, kind);
        QVERIFY(searched.list && searched.searchField);
        // The copy page opens with a proposed tag already in the cache. It is noted here to check
        // later that typing changes the search and not the cached tag; on the other pages the
        // string is empty.
        const QString chosenBefore = sheet->cache().copyTagValueSettings ? sheet->cache().copyTagValueSettings->tagName.rawValue() : QString();
        searched.list->setFocus();
        // The keys go to the list, not to its search field. By default a Qt item view answers
        // letters by jumping to a row that starts with them, and the empty selection checked below
        // rules that out.
        QTest::keyClicks(searched.list, QStringLiteral("cote"));
        QCOMPARE(searched.searchField->text(), QStringLiteral("cote"));
        QTRY_VERIFY_WITH_TIMEOUT(!searched.isSearching(), 60000);
        QVERIFY(searched.list->selectionModel()->selectedRows().isEmpty());
        // Backspace pressed in the list must edit the search text as well, turning "cote" into
        // "cot".
        QTest::keyClick(searched.list, Qt::Key_Backspace);
        QCOMPARE(searched.searchField->text(), QStringLiteral("cot"));
        if (kind == QLatin1String("country")) {
            // The search "cot" must leave exactly one row, and its text ends with the country's
            // code, CIV.
            const QStringList shown = shownTexts(searched.list);
            QVERIFY2(shown.size() == 1 && shown.first().endsWith(QStringLiteral(": CIV")), qPrintable(shown.join(u'|')));
        }
        if (kind == QLatin1String("tags"))
            QVERIFY(!sheet->cache().tagItem);
        // The proposal has left the visible selection, yet the cached tag must be the one noted
        // before typing.
        if (kind == QLatin1String("copy"))
            QCOMPARE(sheet->cache().copyTagValueSettings ? sheet->cache().copyTagValueSettings->tagName.rawValue() : QString(), chosenBefore);
    }

    // A choice that a later search hides is no longer chosen: the sheet cannot go on from the
    // tag page or the copy page without a choice the user sees, and Save writes no hidden
    // country.
    void hiddenChoicesAreNotSaved()
    {
        // The three blocks share this preset, so the entry counts build on one another: none after
        // the tag page, one after the copy page and two after the country page.
        const auto preset = std::make_shared<PresetItem>(QStringLiteral("P"), QString(), QList<PresetItem::Entry>{});
        {
            auto sheet = sheetFor(preset, std::nullopt);
            const SearchedList tags = openSearchedList(*sheet, QStringLiteral("tags"));
            QVERIFY(tags.list);
            chooseTag(*sheet, QStringLiteral("XMP-dc:Title"));
            QCOMPARE(shownButtons(sheet.get()), QStringLiteral("c"));
            // chooseTag() left "Title" in the field, and typed keys would be added to it.
            tags.searchField->clear();
            QTest::keyClicks(tags.searchField, QStringLiteral("artist"));
            QTRY_VERIFY_WITH_TIMEOUT(!tags.isSearching(), 60000);
            // Makes sure the search did find rows, so the empty selection checked next is not just
            // the effect of an empty list.
            QVERIFY(!shownTexts(tags.list).isEmpty());
            QVERIFY(tags.list->selectionModel()->selectedRows().isEmpty());
            QVERIFY(!sheet->cache().tagItem);
            QCOMPARE(shownButtons(sheet.get()), QString());
            // Calls the step directly, although its button is hidden: the sheet itself has to
            // refuse, not only its buttons.
            sheet->continueEdition();
            QCOMPARE(sheet->currentViewController()->step(), Step::tagSelection);
        }
        {
            auto sheet = sheetFor(preset, std::nullopt);
            const SearchedList copy = openSearchedList(*sheet, QStringLiteral("copy"));
            QVERIFY(copy.list);
            // Continue is offered at once, because the copy page opens with a proposed tag
            // selected.
            QCOMPARE(shownButtons(sheet.get()), QStringLiteral("cg"));
            QTest::keyClicks(copy.searchField, QStringLiteral("artist"));
            QTRY_VERIFY_WITH_TIMEOUT(!copy.isSearching(), 60000);
            QCOMPARE(shownButtons(sheet.get()), QStringLiteral("g"));
            sheet->continueEdition();
            QVERIFY(preset->entries().isEmpty());
            // The struct holds the list by its base type. For the "copy" kind it was filled from
            // tableView(), so the cast back to a table is valid.
            QVERIFY(selectTag(static_cast<QTableView*>(copy.list), QStringLiteral("IFD0:Artist")));
            QCOMPARE(shownButtons(sheet.get()), QStringLiteral("cg"));
            sheet->continueEdition();
            QCOMPARE(sheet->result(), 1);
            QCOMPARE(preset->entries().size(), 1);
            // The formatter menu was not touched, so the edition keeps the raw formatter. The
            // entry stays on the title tag; the artist tag is only the source of the copy.
            QCOMPARE(preset->entries().at(0).edition, copyOf("IFD0:Artist", halvex::CopyTagValueSettings::Formatter::raw));
            QCOMPARE(preset->entries().at(0).tagName.rawValue(), QStringLiteral("XMP-dc:Title"));
        }
        {
            // Save waits for a country the list shows chosen, and the page says what it waits
            // for: none chosen yet, or the chosen one hidden by the search.
            auto sheet = sheetFor(preset, std::nullopt);
            const SearchedList countries = openSearchedList(*sheet, QStringLiteral("country"));
            QVERIFY(countries.list);
            auto* custom = page<PresetEditStepEditCurrentValueViewController>(*sheet);
            QLabel* reason = custom->findChild<QLabel*>(QStringLiteral("entryProblemLabel"));
            QVERIFY(reason);
            // The expected texts are written out in English and compared whole, so a change of
            // wording on the page has to be repeated here.
            const QString noChoice = QStringLiteral("Choose a country in the list.");
            const QString hidden = QStringLiteral("No country the list shows is chosen: choose one, or clear the search.");
            QCOMPARE(shownButtons(sheet.get()), QStringLiteral("g"));
            QVERIFY(reason->isVisibleTo(sheet.get()));
            QCOMPARE(reason->text(), noChoice);

            // A real click on the list, after which Continue appears and the message goes away.
            QVERIFY(clickRowStartingWith(countries.list, QStringLiteral("France")));
            QCOMPARE(shownButtons(sheet.get()), QStringLiteral("cg"));
            QVERIFY(!reason->isVisibleTo(sheet.get()));
            QTest::keyClicks(countries.searchField, QStringLiteral("cote"));
            QVERIFY(countries.list->selectionModel()->selectedRows().isEmpty());
            QCOMPARE(shownButtons(sheet.get()), QStringLiteral("g"));
            QCOMPARE(reason->text(), hidden);
            // The refused step must neither close the sheet nor add an entry: the count stays at
            // the one entry stored by the copy block.
            sheet->continueEdition();
            QVERIFY(sheet->isVisible());
            QCOMPARE(preset->entries().size(), 1);

            // The hidden pick is not saved, and comes back once the search shows it again.
            countries.searchField->clear();
            // No wait is needed, since the country list has been filtered again by the time
            // clear() returns.
            QCOMPARE(countries.list->selectionModel()->selectedRows().size(), 1);
            QVERIFY(countries.list->selectionModel()->selectedRows().constFirst().data().toString().startsWith(QLatin1String("France")));
            QVERIFY(!reason->isVisibleTo(sheet.get()));
            sheet->continueEdition();
            QCOMPARE(sheet->result(), 1);
            QCOMPARE(preset->entries().size(), 2);
            const auto settings = preset->entries().at(1).edition.customValueSettings();
            QVERIFY(settings);
            // The stored value is the three-letter code, while the list shows the country by name.
            QCOMPARE(settings->value, QStringLiteral("FRA"));
        }
    }

    // A country entry applied through the editor window's preset menu to two movies, one holding
    // a country and one without, then saved and read back whole: a country chosen in the sheet
    // (after a search hid the first one chosen) is written into both; an entry an earlier version
    // stored without a country leaves both as they were; only the remove operation removes it.
    // Each entry's row says what it does.
    void countryEntryAppliedThroughTheWindow_data()
    {
        // `made` names the way the entry comes about and also goes into the file names. The last
        // two columns hold the country code expected after saving, first for the movie that had
        // FRA and then for the one that had none; absentTag() stands for no tag at all.
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("described");
        QTest::addColumn<QJsonValue>("withCountry");
        QTest::addColumn<QJsonValue>("withoutCountry");
        QTest::newRow("chosen in the sheet") << "chosen" << "Germany (DEU)" << QJsonValue("DEU") << QJsonValue("DEU");
        QTest::newRow("stored empty") << "empty" << "No value chosen: the current value is kept" << QJsonValue("FRA")
                                      << test::absentTag();
        QTest::newRow("removal chosen in the sheet")
            << "removal" << "Remove current value" << test::absentTag() << test::absentTag();
    }

    void countryEntryAppliedThroughTheWindow()
    {
        QFETCH(QString, made);
        QFETCH(QString, described);
        QFETCH(QJsonValue, withCountry);
        QFETCH(QJsonValue, withoutCountry);
        const QString tag = QStringLiteral("XMP-iptcCore:CountryCode");
        const auto preset = std::make_shared<PresetItem>(QStringLiteral("Country"), QString(), QList<PresetItem::Entry>{});
        // The menu further down is handed no library, so the preset has to be in the shared one
        // before reloadItems() runs.
        halvex::PresetManager::shared().setGroups({std::make_shared<halvex::PresetGroup>(QStringLiteral("G"), QString(), QList{preset})});
        if (made == QLatin1String("empty")) {
            // Inserted straight into the preset, since the sheet does not save a country entry
            // while no country is chosen.
            preset->insertEntries({entry("XMP-iptcCore:CountryCode", PresetEdition::useCustomValue({QString(), {}}))}, 0);
        } else {
            auto sheet = sheetFor(preset, std::nullopt);
            chooseTag(*sheet, tag);
            sheet->continueEdition();
            chooseOperation(*sheet, made == QLatin1String("chosen") ? FlatPresetEdition::editCurrentValue
                                                                    : FlatPresetEdition::removeCurrentValue);
            // Removal has no settings page, so only the chosen country needs the extra step. The
            // continue after this block is the saving one for both.
            if (made == QLatin1String("chosen")) {
                sheet->continueEdition();
                auto* custom = page<PresetEditStepEditCurrentValueViewController>(*sheet);
                auto* countries = custom ? qobject_cast<ChoiceListEditionViewController*>(custom->editionViewController()) : nullptr;
                QVERIFY(countries);
                QVERIFY(clickRowStartingWith(countries->valuesTableView(), QStringLiteral("France")));
                QTest::keyClicks(countries->searchField(), QStringLiteral("cote"));
                // Save is refused while the search hides the choice.
                sheet->continueEdition();
                QVERIFY(sheet->isVisible());
                QVERIFY(preset->entries().isEmpty());
                // Clearing the search, as the page says, brings the choice back.
                const std::optional<QString> picked = countries->selectedChoiceValue();
                countries->searchField()->clear();
                // `picked` was read while the search hid France. After clearing, the list must
                // report a value again, and a different one from before, which shows that a hidden
                // choice was not reported as the chosen value.
                QVERIFY(countries->selectedChoiceValue() && countries->selectedChoiceValue() != picked);
                QCOMPARE(countries->customValueProblem(), std::nullopt);
                QVERIFY(countries->valuesTableView()->selectionModel()->hasSelection());
                // Replaces France with Germany as the final pick, so the files must receive DEU
                // and no trace of the first choice.
                QVERIFY(clickRowStartingWith(countries->valuesTableView(), QStringLiteral("Germany")));
            }
            sheet->continueEdition();
            QCOMPARE(sheet->result(), 1);
        }
        QCOMPARE(preset->entries().size(), 1);
        const PresetItem::Entry made_ = preset->entries().first();
        // The row text is built from the tag's database item. Calling value() requires that item
        // to exist, which holds for the country tag used here.
        const PresetEditionRowValue row{made_.tagName.item().value(), made_.edition};
        const ContentValue shown = ContentValueFactory::presetEntry(EditionKindTraits::editionViewControllerKind(row.tagItem), row);
        QCOMPARE(shown.item.text(), described);

        // Both movies start as copies of the same fixture, named after the data row so that rows
        // do not reuse each other's files.
        const QStringList paths{test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"), made + QStringLiteral("-a.mp4")),
                                test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"), made + QStringLiteral("-b.mp4"))};
        // Only the first movie gets a country. The two checks after the snapshot confirm this
        // starting state, in which a value reads as a JSON list such as ["FRA"].
        test::runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-iptcCore:CountryCode=FRA"), paths.at(0)});
        const QMap<QString, test::FileTags> before = test::readFilesTags(paths);
        QCOMPARE(before.value(paths.at(0)).value(tag), QStringList{QStringLiteral("[\"FRA\"]")});
        QVERIFY(!before.value(paths.at(1)).contains(tag));

        test::EditorWindowDriver driver;
        EditorWindowController& window = driver.controller();
        driver.show();
        driver.addFiles({paths.at(0), paths.at(1)});
        window.metadataFileList()->selectAllFiles();
        PresetPopUpMenu menu;
        // The callbacks refer to the driver's controller. The menu is declared after the driver
        // and is therefore destroyed before it.
        menu.setApplyPreset([&window](const halvex::PresetItemPtr& chosen) { return window.canApplyPreset(chosen); },
                            [&window](const halvex::PresetItemPtr& chosen) { window.applyPreset(chosen); });
        menu.reloadItems();
        // Takes the first preset of the first group. A missing group, submenu or preset gives
        // null, which the next check reports instead of a crash.
        QAction* item = menu.actions().value(0) && menu.actions().value(0)->menu()
                            ? menu.actions().value(0)->menu()->actions().value(0)
                            : nullptr;
        QVERIFY(item);
        item->trigger();
        driver.saveAll();

        const QMap<QString, test::FileTags> after = test::readFilesTags(paths);
        // Compares all tags read from each file, with the country as the one expected result
        // given. For the entry stored empty that is FRA and no tag, the same as before. A change
        // to another tag would be listed and printed on failure.
        const QStringList differences =
            test::tagDifferences(before.value(paths.at(0)), after.value(paths.at(0)), {{tag, withCountry}})
            + test::tagDifferences(before.value(paths.at(1)), after.value(paths.at(1)), {{tag, withoutCountry}});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    }

    // An existing entry opens on its settings page; going back reaches the tag page, the only
    // one that offers Delete, and a new settings page reads back what the cache holds.
    void existingEntryGoesBackAndDeletes()
    {
        // The edited entry stands between two others, so deleting it must move the artist entry
        // from index 2 to index 1.
        const auto preset = std::make_shared<PresetItem>(
            QStringLiteral("P"), QString(),
            QList<PresetItem::Entry>{entry("IFD0:Make", PresetEdition::keepCurrentValue()),
                                     entry("XMP-dc:Title", searchFor(QStringLiteral("(a+)"), QStringLiteral("$1"), true)),
                                     entry("IFD0:Artist", PresetEdition::keepCurrentValue())});
        auto sheet = sheetFor(preset, 1);
        auto* search = page<PresetEditStepSearchAndReplaceViewController>(*sheet);
        QVERIFY(search);
        QCOMPARE(search->findChild<QLineEdit*>(QStringLiteral("findTextField"))->text(), QStringLiteral("(a+)"));
        QVERIFY(search->findChild<QCheckBox*>(QStringLiteral("useRegexButton"))->isChecked());
        QCOMPARE(shownButtons(sheet.get()), QStringLiteral("cg"));

        auto* find = search->findChild<QLineEdit*>(QStringLiteral("findTextField"));
        // Puts the cursor at the end without selecting, so the typed letter extends "(a+)" to
        // "(a+)b" and does not replace it.
        find->end(false);
        QTest::keyClicks(find, QStringLiteral("b"));
        // The touch bar's Go Back and Continue step as the sheet's buttons do.
        const QList<brisa::DynamicTouchBarItem*> row = sheet->dynamicTouchBar().touchBar();
        QCOMPARE(row.size(), 4);
        // Index 2 goes back and index 3 continues. The list was fetched on the settings page and
        // is used again after the page changes.
        QCOMPARE(row.at(2)->settings().title, localizedString(QStringLiteral("PresetManagerGoBackAction")));
        QVERIFY(row.at(2)->perform());
        QCOMPARE(sheet->currentViewController()->step(), Step::actionSelection);
        // Going back stores nothing, but what the page wrote as it changed is in the cache.
        QCOMPARE(row.at(3)->settings().title, localizedString(QStringLiteral("PresetManagerContinueAction")));
        // This is the item fetched before going back. It must still be alive and act for the page
        // shown now, the operation page.
        QVERIFY(row.at(3)->perform());
        auto* again = page<PresetEditStepSearchAndReplaceViewController>(*sheet);
        // The sheet builds a new page each time it enters the settings step. The old pointer is
        // only compared here and must not be used any more.
        QVERIFY(again && again != search);
        QCOMPARE(again->settings().searchString, QStringLiteral("(a+)b"));

        // Two steps are needed, from settings to operation and from there to the tag page.
        sheet->goBackEdition();
        sheet->goBackEdition();
        QCOMPARE(sheet->currentViewController()->step(), Step::tagSelection);
        // Continue is offered because the entry already has a tag, and there is no page before
        // this one to go back to.
        QCOMPARE(shownButtons(sheet.get()), QStringLiteral("cd"));
        sheet->deleteEdition();
        QCOMPARE(sheet->result(), 1);
        QCOMPARE(preset->entries().size(), 2);
        QCOMPARE(preset->entries().at(1).tagName.rawValue(), QStringLiteral("IFD0:Artist"));
    }

    // A date tag cannot take a text operation: choosing it resets the cached one; a number tag
    // offers no insertion, so its custom value replaces.
    void tagsDecideTheOperationsOffered()
    {
        const auto preset = std::make_shared<PresetItem>(QStringLiteral("P"), QString(), QList<PresetItem::Entry>{});
        auto sheet = sheetFor(preset, std::nullopt);
        // Places a text operation in the cache before any tag is chosen. The title tag accepts
        // text, so the operation survives the first choice; the date tag then turns it into
        // keepCurrentValue.
        sheet->cache().flatEdition = FlatPresetEdition::lowercaseText;
        chooseTag(*sheet, QStringLiteral("XMP-dc:Title"));
        QCOMPARE(sheet->cache().flatEdition, FlatPresetEdition(FlatPresetEdition::lowercaseText));
        chooseTag(*sheet, QStringLiteral("ExifIFD:DateTimeOriginal"));
        QCOMPARE(sheet->cache().flatEdition, FlatPresetEdition(FlatPresetEdition::keepCurrentValue));

        // The sheet has not left the tag page, so another tag can simply be chosen over the date
        // tag.
        chooseTag(*sheet, QStringLiteral("ExifIFD:ISO"));
        sheet->continueEdition();
        chooseOperation(*sheet, FlatPresetEdition::editCurrentValue);
        sheet->continueEdition();
        auto* custom = page<PresetEditStepEditCurrentValueViewController>(*sheet);
        QVERIFY(custom);
        QCOMPARE(custom->allInsertions(), QList{halvex::PresetValueInsertion::replace});
        // With replace as the only insertion there is nothing to pick, so the menu is hidden on
        // the page.
        QVERIFY(!custom->findChild<QComboBox*>(QStringLiteral("insertionPopUpButton"))->isVisibleTo(custom));
    }

    // A preset's date entry typed as no date: the text stays as typed, the page names it under
    // the editor, and the entry cannot be saved; the preset keeps no entry in its place.
    void aDateEntryThatIsNoDateIsNotSaved()
    {
        const auto preset = std::make_shared<PresetItem>(QStringLiteral("P"), QString(), QList<PresetItem::Entry>{});
        auto sheet = sheetFor(preset, std::nullopt);
        chooseTag(*sheet, QStringLiteral("ExifIFD:DateTimeOriginal"));
        sheet->continueEdition();
        chooseOperation(*sheet, FlatPresetEdition::editCurrentValue);
        sheet->continueEdition();
        auto* custom = page<PresetEditStepEditCurrentValueViewController>(*sheet);
        QVERIFY(custom && custom->editionViewController());
        auto* picker = custom->editionViewController()->findChild<DateTimeTextPicker*>(QStringLiteral("selectDatePicker"));
        QVERIFY(picker);
        auto* text = picker->findChild<QLineEdit*>();
        auto* problem = custom->findChild<QLabel*>(QStringLiteral("entryProblemLabel"));
        QVERIFY(problem);
        // Four ways to miss a date: a bare number, a month of 13, a month given as a word, and a
        // year whose second character is the letter O instead of a zero.
        for (const QString& typed : {QStringLiteral("87"), QStringLiteral("1987-13-01"), QStringLiteral("June 1987"),
                                    QStringLiteral("2O05-07-01 12:00:00")}) {
            picker->setFocus();
            // Selecting all makes each text replace the one before it. Without this the second
            // round would read "871987-13-01".
            text->selectAll();
            QTest::keyClicks(picker, typed);
            QCOMPARE(text->text(), typed);
            QVERIFY(problem->isVisibleTo(custom));
            QVERIFY2(problem->text().contains(typed), qPrintable(problem->text()));
            // The button is disabled, and the direct call after it shows that the sheet also
            // refuses the step on its own. It stays on the same page object, with the typed text
            // unchanged.
            QVERIFY(!button(sheet.get(), "continueButton")->isEnabled());
            sheet->continueEdition();
            QCOMPARE(page<PresetEditStepEditCurrentValueViewController>(*sheet), custom);
            QCOMPARE(text->text(), typed);
            QVERIFY(preset->entries().isEmpty());
        }
    }

    // An entry on a tag the database does not know opens on the tag page and, cancelled, stays
    // as it was.
    void unknownTagEntryStaysWhenCancelled()
    {
        const PresetItem::Entry unknown = entry("Nowhere:NoSuchTag", PresetEdition::useCustomValue({QStringLiteral("v"), {}}));
        const auto preset = std::make_shared<PresetItem>(QStringLiteral("P"), QString(), QList{unknown});
        // The preset's only entry is opened for editing, but with an unknown tag there is no
        // operation or settings page to start from.
        auto sheet = sheetFor(preset, 0);
        QCOMPARE(sheet->currentViewController()->step(), Step::tagSelection);
        // Continuing needs a tag from the database, so the page stays blocked until one is picked.
        QVERIFY(!sheet->currentViewController()->canContinue());
        // Cancelled from the touch bar.
        brisa::DynamicTouchBarItem* cancel = sheet->dynamicTouchBar().touchBar().first();
        // The first touch bar item is Cancel. It closes the sheet with 0, the value of
        // QDialog::Rejected, and the preset must still equal the original entry, unknown tag
        // included.
        QCOMPARE(cancel->settings().title, localizedString(QStringLiteral("PresetManagerCancelAction")));
        QVERIFY(cancel->perform());
        QCOMPARE(sheet->result(), 0);
        QCOMPARE(preset->entries(), QList{unknown});
    }
};

QTEST_MAIN(PresetEditEditionWindowControllerTest)
#include "PresetEditEditionWindowControllerTest.moc"
