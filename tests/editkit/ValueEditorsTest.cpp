/*
 * Drives the value editors as a user and a host would: each test builds an EditorTestHost for one
 * edition kind, loads a value set from a fixture copy or a preset row, acts on the controls, and
 * compares the edited value, the changes flag and the host's handler count. Several tests then
 * pass the edited value to the file editor, save, and read the file back to see what it really
 * holds. Loading must come before acting, because a load replaces the value and leaves the changes
 * flag down. The tests share one set of fixture files and a copy counter, and some also touch
 * process-wide state: the default locale, the TZ variable and the keyword library.
 */
#include "editing/EditingTestSupport.h"
#include "EditorTestHost.h"
#include "editkit/BooleanEditionViewController.h"
#include "editkit/CountryEditionViewController.h"
#include "editkit/DateTimeActionViewController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/EnumEditionViewController.h"
#include "editkit/ImageB64EditionViewController.h"
#include "editkit/KeywordEditionViewController.h"
#include "editkit/NumberEditionViewController.h"
#include "editkit/SpeedEditionViewController.h"
#include "editkit/TextEditionViewController.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/libraries/KeywordItem.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ValueConverter.h"
#include "support/ui/ApplicationCommandsStandIn.h"
#include "support/ui/LookAt.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/controls/IncrementStepper.h"
#include "widgets/controls/SearchField.h"
#include "widgets/controls/TokenField.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDateTimeEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include <ctime>

using namespace corvelle;
using corvelle::test::EditorTestHost;
using corvelle::test::tagItem;
using halvex::TagValueTableValueSet;

namespace {

// The row of a list that shows this text.
QModelIndex rowShowing(QListView* list, const QString& text)
{
    // Looks through the top-level rows from the first and stops at one hit. MatchExactly asks for
    // the whole text: with the default flags, a label that merely begins with the text would match
    // too. The result is an invalid index when no row shows the text, so a test that depends on
    // the row checks isValid() before it clicks.
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : found.first();
}

// Picks a row with a real mouse click, so that the list's own selection handling runs rather than
// a call to the selection model.
void clickRow(QListView* list, const QModelIndex& index)
{
    // A row scrolled out of sight has its rectangle outside the viewport, and a click there would
    // miss it. Scrolling must come before visualRect(), which gives the position as it is now.
    list->scrollTo(index);
    // The click goes to the viewport and not to the list, because visualRect() is in viewport
    // coordinates and the viewport is the widget that gets an item view's mouse events.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, on one object, so the members
// below last from test to test. A failed QVERIFY or QCOMPARE leaves only the function it stands
// in; this is why sizes and optionals are often checked on the line before they are used.
class ValueEditorsTest : public QObject {
    Q_OBJECT

private:
    // Copies fixtures, opens and saves them, and reads tags back. Tests work on copies, so a save
    // in one test can't change what another one loads.
    halvex::test::EndToEnd files_;

    // The photo fixture opened anew, with the value set of one tag.
    TagValueTableValueSet photoValues(const char* tag, QString* path = nullptr)
    {
        // The counter goes up before use, giving photo-1.jpg, photo-2.jpg and so on. A new name
        // for each call keeps two value sets of one test, or of two tests, from sharing a file.
        const QString copy = files_.copy(QStringLiteral("photo.jpg"), QStringLiteral("photo-%1.jpg").arg(++copies_));
        if (path)
            *path = copy;
        // The set holds one file and one tag. Tests that write keep the set and reach the same
        // file editor again through editors().first(); those that read the file back ask for its
        // path as well.
        return TagValueTableValueSet({files_.open(copy)}, {tagItem(tag)});
    }

    // Counts the copies made by photoValues() over the whole run, not per test.
    int copies_ = 0;

private Q_SLOTS:
    // Qt Test calls this slot by its name, once, before the tests.
    void initTestCase()
    {
        // Fixes how numbers are read and shown, whatever the machine's settings: a point for
        // decimals and a comma between thousands. The number test relies on it when it takes
        // "300.5" as a fraction and "1,600" as 1600.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // A failure in initTestCase() keeps the tests from running, so none of them works without
        // its fixture files.
        QVERIFY(files_.isValid());
    }

    // The handler runs when hasValueChanges flips and at no other call.
    void changesHandlerRunsOnFlipsOnly()
    {
        // The host installs its counting handler before anything is loaded, so a handler call made
        // by the load would show in handlerCalls; the zero below means that loading into an
        // unchanged editor makes none.
        EditorTestHost host(EditionKind::text);
        auto* editor = host.editor<TextEditionViewController>();
        editor->loadValueSet(photoValues("IFD0:Make"));
        QCOMPARE(editor->textView()->toPlainText(), QStringLiteral("Corvelle"));
        QVERIFY(!editor->hasValueChanges());
        QCOMPARE(host.handlerCalls, 0);

        // Typing goes in at the cursor. Without this move it could land before "Corvelle" instead
        // of after it.
        editor->textView()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor->textView(), QStringLiteral(" Labs"));
        QVERIFY(editor->hasValueChanges());
        // Five characters are typed but the count is 1: the first raises the flag, and the other
        // four find it raised.
        QCOMPARE(host.handlerCalls, 1);
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("Corvelle Labs")));

        // Undo stays in the editor and takes the typing back.
        editor->textView()->undo();
        QCOMPARE(editor->textView()->toPlainText(), QStringLiteral("Corvelle"));
        // The text equals the loaded one again, yet the flag stays up and the handler isn't
        // called. The flag tells that the user touched the value, not that it differs from the
        // file's.
        QCOMPARE(host.handlerCalls, 1);

        // The count moves from 1 to 2 as the reset lowers the flag. The second reset finds it down
        // and adds nothing, the first mark raises it for 3, and the second mark adds nothing.
        editor->resetValue();
        QCOMPARE(host.handlerCalls, 2);
        editor->resetValue();
        editor->markValueChanged();
        editor->markValueChanged();
        QCOMPARE(host.handlerCalls, 3);
    }

    void textEditorStates()
    {
        EditorTestHost host(EditionKind::text);
        // An engaged optional holding an empty text isn't the same as no value. Other editors,
        // such as speed and country, return nullopt when they have nothing to give, so the
        // comparison spells out the optional.
        auto* editor = host.editor<TextEditionViewController>();
        // Nothing loaded: no tag, so the empty text.
        QCOMPARE(editor->editedValue(), std::optional<QString>(QString()));

        // Two files with different makes: empty, editable, inviting a value.
        const QString first = files_.copy(QStringLiteral("photo.jpg"), QStringLiteral("several-1.jpg"));
        const QString second = files_.copy(QStringLiteral("photo.jpg"), QStringLiteral("several-2.jpg"));
        const auto editors = files_.open(QStringList{first, second});
        // Guards at(1) below, which needs a second file.
        QCOMPARE(editors.size(), 2);
        // The new make is set in memory only and never saved. That is enough, as the value set
        // reads from the editors: one file now gives "Corvelle" and the other "Other", so there is
        // no common text to show.
        editors.at(1)->setValue(QStringLiteral("Other"), tagItem("IFD0:Make").tagName());
        editor->loadValueSet(TagValueTableValueSet(editors, {tagItem("IFD0:Make")}));
        QCOMPARE(editor->textView()->toPlainText(), QString());
        QVERIFY(!editor->textView()->isReadOnly());
        QCOMPARE(editor->textView()->placeholderText(), QStringLiteral("Enter a value here"));
        QCOMPARE(editor->editedValue(), std::optional<QString>(QString()));

        // A tag no file can take: the value shows, typing is refused.
        editor->loadValueSet(photoValues("Composite:ImageSize"));
        QVERIFY(editor->textView()->isReadOnly());
        QCOMPARE(editor->textView()->placeholderText(), QStringLiteral("This tag cannot be edited"));
        // A read-only text view ignores typed keys, so the changes flag must stay down as well.
        QTest::keyClicks(editor->textView(), QStringLiteral("x"));
        QVERIFY(!editor->hasValueChanges());

        // A preset entry that keeps the value leaves the editor reset.
        editor->loadPresetEditionRow(PresetEditionRowValue{tagItem("IFD0:Make"), halvex::PresetEdition::keepCurrentValue()});
        // The editor was read-only for the tag before this one. Both checks together show that a
        // load clears the earlier state, the text and the lock alike.
        QCOMPARE(editor->textView()->toPlainText(), QString());
        QVERIFY(!editor->textView()->isReadOnly());
    }

    void numberEditorWritesWhatTheUserTypes()
    {
        EditorTestHost host(EditionKind::number);
        auto* editor = host.editor<NumberEditionViewController>();
        QString path;
        // The set is kept in a variable because its file editor is written to and saved further
        // down, and its path is needed to read the result.
        const TagValueTableValueSet values = photoValues("IFD0:XResolution", &path);
        editor->loadValueSet(values);
        QCOMPARE(editor->valueTextField()->text(), QStringLiteral("72.00"));
        QVERIFY(!editor->hasValueChanges());

        // One step from 72.00 gives 73, shown without the two decimals of the loaded text. The
        // step counts as a user's change, hence one handler call.
        editor->valueStepper()->stepUp();
        QCOMPARE(editor->valueTextField()->text(), QStringLiteral("73"));
        QCOMPARE(host.handlerCalls, 1);

        // Selecting everything first makes the typing replace "73". The flag is already up from
        // the step, so these keys call the handler no more.
        editor->valueTextField()->selectAll();
        QTest::keyClicks(editor->valueTextField(), QStringLiteral("300.5"));
        const std::optional<QString> written = editor->editedValue();
        QCOMPARE(written, std::optional<QString>(QStringLiteral("300.5")));
        // The optional goes to the file editor as it is, and the result says whether the tag took
        // it. Nothing reaches the disk before save(), whose empty return text means that no error
        // occurred.
        QVERIFY(values.editors().first()->setValue(written, tagItem("IFD0:XResolution").tagName()));
        QCOMPARE(files_.save(values.editors()), QString());
        // Compared as a number and not as text, so the way the file spells the value doesn't
        // matter.
        QCOMPARE(halvex::test::EndToEnd::number(path, QStringLiteral("IFD0:XResolution")), std::optional<double>(300.5));

        // A custom value that is no number leaves the field empty and unchanged.
        editor->loadPresetEditionRow(PresetEditionRowValue{tagItem("IFD0:XResolution"),
                                                           halvex::PresetEdition::useCustomValue({QStringLiteral("abc")})});
        QCOMPARE(editor->valueTextField()->text(), QString());
        QVERIFY(!editor->hasValueChanges());
        QCOMPARE(editor->editedValue(), std::optional<QString>(QString()));

        // Integers take no fraction.
        editor->loadValueSet(TagValueTableValueSet(values.editors(), {tagItem("ExifIFD:ISO")}));
        // Loading an integer tag changes how the same field is read: "300.5" passed for the
        // resolution, while "1.5" is no value here. The result is an empty text, not a rounded 1
        // or 2.
        editor->valueTextField()->setText(QStringLiteral("1.5"));
        QCOMPARE(editor->editedValue(), std::optional<QString>(QString()));
        // The comma is the thousands separator of the locale set in initTestCase(). It is dropped
        // from the value, since the file takes plain digits.
        editor->valueTextField()->setText(QStringLiteral("1,600"));
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("1600")));
    }

    void booleanEditorShowsYesNoOrNeither()
    {
        // Takes the first tag that fits rather than naming one. It must be a boolean without a
        // list of choices, be writable, and not be part of a sequence.
        const ostrak::TagItem boolean = test::firstTagItem([](const ostrak::TagItem& item) {
            return item.type() == ostrak::TagType::Boolean && item.choices().isEmpty() && item.isWritable()
                && !item.isInSequence();
        });
        // The two spellings come from the tag's own converter, so the test holds for whatever
        // words this tag uses for true and false.
        const QString yes = boolean.converter().stringValueFromTypedValue(true).value();
        const QString no = boolean.converter().stringValueFromTypedValue(false).value();
        EditorTestHost host(EditionKind::boolean);
        auto* editor = host.editor<BooleanEditionViewController>();
        // The pop-up has no third entry for "neither"; that state is the index -1, checked at the
        // end of the test.
        QCOMPARE(editor->valuePopUpButton()->count(), 2);

        editor->loadPresetEditionRow(PresetEditionRowValue{boolean, halvex::PresetEdition::useCustomValue({yes})});
        QCOMPARE(editor->valuePopUpButton()->currentIndex(), 0);
        QCOMPARE(editor->editedValue(), std::optional<QString>(yes));
        QVERIFY(!editor->hasValueChanges());

        // Index 0 is yes and index 1 is no. Setting the index from code counts as a change just as
        // a user's choice does, which gives the first handler call.
        editor->valuePopUpButton()->setCurrentIndex(1);
        QVERIFY(editor->hasValueChanges());
        QCOMPARE(editor->editedValue(), std::optional<QString>(no));

        editor->loadPresetEditionRow(PresetEditionRowValue{boolean, halvex::PresetEdition::useCustomValue({QStringLiteral("maybe")})});
        // "maybe" is neither of the tag's two spellings, so no entry is chosen rather than the
        // first one by default.
        QCOMPARE(editor->valuePopUpButton()->currentIndex(), -1);
        // One call for the switch to no, and one for this last load, which lowers the flag. The
        // load of yes found the flag down and made none.
        QCOMPARE(host.handlerCalls, 2);
    }

    void unknownAndNotWritableEditorsGiveNoValue()
    {
        // Each kind gets a new host, so the handler count starts from zero both times.
        for (const EditionKind kind : {EditionKind::unknown, EditionKind::notWritable}) {
            EditorTestHost host(kind);
            // The flag is raised by hand so that the load has something to clear: raising it is
            // call 1, and lowering it by loading is call 2. Without this line the load would find
            // the flag down, and the test couldn't tell a reset from doing nothing.
            host.editor()->markValueChanged();
            host.editor()->loadValueSet(photoValues("IFD0:Make"));
            QVERIFY(!host.editor()->hasValueChanges());
            QCOMPARE(host.handlerCalls, 2);
            // No value at all, even though the loaded tag has one. A caller must test the optional
            // before using it.
            QVERIFY(!host.editor()->editedValue());
        }
    }

    // The pick is kept by value while its row shows; a search that hides it drops it, back to
    // the file's value, unchanged, so that a value the user no longer sees picked is never
    // written.
    void enumEditorDropsAPickTheSearchHides()
    {
        EditorTestHost host(EditionKind::enumeration);
        auto* editor = host.editor<EnumEditionViewController>();
        QString path;
        const TagValueTableValueSet values = photoValues("IFD0:Orientation", &path);
        // Watches the model until the test ends and reports broken row signals or indexes as test
        // failures. It is made before the load and the searches so that the row changes they cause
        // are covered too.
        QAbstractItemModelTester tester(editor->valuesTableView()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        editor->loadValueSet(values);
        QListView* list = editor->valuesTableView();
        // Checked before first() is called on the same list. The selection comes from the file's
        // stored 6, not from a click.
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list->selectionModel()->selectedRows().first().data().toString(), QStringLiteral("6: Rotate 90 CW"));
        QVERIFY(!editor->hasValueChanges());
        QCOMPARE(editor->customValueProblem(), std::nullopt);

        clickRow(list, rowShowing(list, QStringLiteral("3: Rotate 180")));
        QVERIFY(editor->hasValueChanges());
        // The label is "3: Rotate 180", but the value given is the code alone, which is what the
        // tag stores.
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("3")));
        // A starting point for the later comparison. The test asks only for more calls than this,
        // not for an exact number.
        const int callsBeforeSearch = host.handlerCalls;

        // Two words, two spaces apart, any letter case.
        editor->searchField()->setText(QStringLiteral("MIRROR  horizontal"));
        // Without this check the loop below would pass on an empty list, having compared nothing.
        QVERIFY(list->model()->rowCount() > 0);
        for (int row = 0; row < list->model()->rowCount(); ++row)
            QVERIFY(list->model()->index(row, 0).data().toString().contains(QLatin1String("Mirror horizontal")));
        QVERIFY(list->selectionModel()->selectedRows().isEmpty());
        QVERIFY(!editor->hasValueChanges());
        // The host is told: the change is gone, and a custom value has no choice to stand for.
        QVERIFY(host.handlerCalls > callsBeforeSearch);
        QCOMPARE(editor->customValueProblem(), std::optional<QString>(localizedString(QStringLiteral("ChoiceListHiddenChoiceProblem"))));
        // With the pick hidden, the value falls back from 3 to the loaded 6, although no row is
        // selected. The value must not be taken from the selection alone.
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("6")));

        // A search that shows the pick again (cleared, as the message says) brings it back.
        editor->searchField()->setText(QStringLiteral("rotate"));
        QCOMPARE(list->selectionModel()->selectedRows().first().data().toString(), QStringLiteral("3: Rotate 180"));
        QVERIFY(editor->hasValueChanges());
        QCOMPARE(editor->customValueProblem(), std::nullopt);
        clickRow(list, rowShowing(list, QStringLiteral("3: Rotate 180")));
        // The pick also lives through a search that goes on showing it: "rotate" and "1" are both
        // found in "3: Rotate 180".
        editor->searchField()->setText(QStringLiteral("rotate 1"));
        QCOMPARE(list->selectionModel()->selectedRows().first().data().toString(), QStringLiteral("3: Rotate 180"));
        QVERIFY(editor->hasValueChanges());

        QVERIFY(values.editors().first()->setValue(editor->editedValue(), tagItem("IFD0:Orientation").tagName()));
        QCOMPARE(files_.save(values.editors()), QString());
        // With true as the last argument the file is read as its stored code, so it can be
        // compared with the 3 that the editor gave.
        QCOMPARE(halvex::test::EndToEnd::read(path, {QStringLiteral("IFD0:Orientation")}, true), QStringLiteral("3"));
    }

    void enumEditorRefusesChangesWhenNotWritable()
    {
        EditorTestHost host(EditionKind::enumeration);
        auto* editor = host.editor<EnumEditionViewController>();
        const TagValueTableValueSet writable = photoValues("IFD0:Orientation");
        // The row is made by hand from a tag that files do take: it keeps the real common value,
        // 6, and passes false for both flags. This leaves the refusal to the row's own state, not
        // to the tag or the file.
        const halvex::TagValueTableRowValue row(tagItem("IFD0:Orientation"), writable.commonValue(), false, false);
        editor->loadValueSet(TagValueTableValueSet(writable.editors(), QList<halvex::TagValueTableRowValue>{row}));
        QListView* list = editor->valuesTableView();
        const QModelIndex other = rowShowing(list, QStringLiteral("1: Horizontal (normal)"));
        // The row must exist, or the click below would miss and the test would pass without having
        // tried anything.
        QVERIFY(other.isValid());
        clickRow(list, other);
        QVERIFY(!editor->hasValueChanges());
        // The click on row 1 leaves the value at 6.
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("6")));
        // Double-clicking still confirms to the host.
        Q_EMIT list->doubleClicked(other);
        // The list's signal is emitted directly, without a mouse. The count rises through the
        // editor, which turns it into validateEditionRequested, the signal the host listens to.
        // Confirming therefore works even where changing is refused.
        QCOMPARE(host.validations, 1);
    }

    void countryEditorWritesTheCodePicked()
    {
        EditorTestHost host(EditionKind::country);
        auto* editor = host.editor<CountryEditionViewController>();
        QString path;
        const TagValueTableValueSet values = photoValues("IPTC:Country-PrimaryLocationCode", &path);
        QAbstractItemModelTester tester(editor->valuesTableView()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        editor->loadValueSet(values);
        // The photo has no such code: nothing picked, and nothing to write, not an empty code.
        QVERIFY(editor->valuesTableView()->selectionModel()->selectedRows().isEmpty());
        // nullopt lets a caller tell "nothing chosen" from an empty text, which would be a value
        // to write.
        QVERIFY(!editor->editedValue());

        // A name found without its accents or letter case, each word in its order.
        QListView* list = editor->valuesTableView();
        // Each search must leave exactly one row. The second one stays in the field after the
        // loop, so the row read next is the one it found.
        for (const QString& search : {QStringLiteral("reunion"), QStringLiteral("ALAND isl")}) {
            editor->searchField()->setText(search);
            QCOMPARE(list->model()->rowCount(), 1);
        }
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Åland Islands: ALA"));

        // A search by a second code, then a pick.
        editor->searchField()->setText(QStringLiteral("fr"));
        const QModelIndex france = rowShowing(list, QStringLiteral("France: FRA"));
        QVERIFY(france.isValid());
        // Nothing picked while a search shows: the custom value says how to pick one.
        QCOMPARE(editor->customValueProblem(), std::optional<QString>(localizedString(QStringLiteral("CountryHiddenChoiceProblem"))));
        // Taken after the search, so the comparison below counts only what the click does.
        const int callsBeforePick = host.handlerCalls;
        clickRow(list, france);
        QVERIFY(host.handlerCalls > callsBeforePick);
        QCOMPARE(editor->customValueProblem(), std::nullopt);
        // The search used the short form "fr", but the value is the three-letter code of the row.
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("FRA")));

        QVERIFY(values.editors().first()->setValue(editor->editedValue(), tagItem("IPTC:Country-PrimaryLocationCode").tagName()));
        QCOMPARE(files_.save(values.editors()), QString());
        QCOMPARE(halvex::test::EndToEnd::read(path, {QStringLiteral("IPTC:Country-PrimaryLocationCode")}), QStringLiteral("FRA"));

        // A code in another form finds its country, and the search is emptied.
        editor->loadPresetEditionRow(PresetEditionRowValue{tagItem("IPTC:Country-PrimaryLocationCode"),
                                                           halvex::PresetEdition::useCustomValue({QStringLiteral("ch")})});
        // "fr" was still in the search field from the steps above. Left there, it could hide the
        // row of the country just loaded.
        QCOMPARE(editor->searchField()->text(), QString());
        // "ch" comes back as "CHE": the editor gives the code of the country it found, not the
        // text it was handed. The flag stays down all the same, since loading isn't a change by
        // the user.
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("CHE")));
        QCOMPARE(editor->valuesTableView()->selectionModel()->selectedRows().first().data().toString(),
                 QStringLiteral("Switzerland: CHE"));
        QVERIFY(!editor->hasValueChanges());
    }
    // The library is edited in the keyword window, which the editor opens through the
    // application; without an application to open it, the button is off.
    void keywordEditorOpensTheKeywordWindow()
    {
        {
            EditorTestHost host(EditionKind::keyword);
            QVERIFY(!host.editor<KeywordEditionViewController>()->findChild<QPushButton*>(QStringLiteral("keywordsManageButton"))->isEnabled());
        }
        corvelle::test::ApplicationCommandsStandIn application({corvelle::ApplicationCommands::showKeywordManager});
        EditorTestHost host(EditionKind::keyword);
        auto* button = host.editor<KeywordEditionViewController>()->findChild<QPushButton*>(QStringLiteral("keywordsManageButton"));
        QVERIFY(button->isEnabled());
        button->click();
        QCOMPARE(application.performed, QList{corvelle::ApplicationCommands::showKeywordManager});
        // Opening the library window isn't an edit of the value, so the host hears nothing.
        QCOMPARE(host.handlerCalls, 0);
    }

    // The keyword field grows with its keywords: however many there are, each shows whole.
    void keywordFieldShowsEveryKeyword()
    {
        EditorTestHost host(EditionKind::keyword);
        TokenField* field = host.editor<KeywordEditionViewController>()->valueTokenField();
        // Measured while the field is empty, as the height that forty keywords must exceed.
        const int oneRow = field->height();
        QStringList words;
        for (int i = 0; i < 40; ++i)
            words << QStringLiteral("keyword %1").arg(i);
        field->setTokens(words);
        // The new height may arrive only when events are handled. QTRY_VERIFY runs the event loop
        // and tries again until the condition holds or its time is up, where QVERIFY would look
        // just once.
        QTRY_VERIFY(field->height() > oneRow);
        // Applies any layout work still waiting, so that the width and height compared next belong
        // together.
        host.layout()->activate();
        // The height needed depends on how the keywords wrap at the present width, so it is asked
        // for that width.
        QVERIFY(field->height() >= field->heightForWidth(field->width()));
        // Compares the text as displayed with the whole keyword, so one cut short would fail here
        // even if the field were tall enough.
        for (qsizetype i = 0; i < words.size(); ++i)
            QCOMPARE(field->shownText(i), words.at(i));
    }

    // Keywords go as a list from the file to the editor and back: one holding a comma stays one.
    void keywordEditorKeepsItemsWhole()
    {
        QString path;
        TagValueTableValueSet values = photoValues("IPTC:Keywords", &path);
        const ostrak::TagName keywords = tagItem("IPTC:Keywords").tagName();
        // The comma stands inside one item. If the list were joined into one text with commas and
        // split again on the way, "Zürich, Switzerland" would come back as two keywords.
        QVERIFY(values.editors().first()->setValues({QStringLiteral("Zürich, Switzerland"), QStringLiteral("lake")}, keywords));
        QCOMPARE(files_.save(values.editors()), QString());
        // Opens the saved file again, so that the editor loads what the file holds and not the
        // list still in memory.
        values = TagValueTableValueSet({files_.open(path)}, {tagItem("IPTC:Keywords")});

        EditorTestHost host(EditionKind::keyword);
        auto* editor = host.editor<KeywordEditionViewController>();
        editor->loadValueSet(values);
        QCOMPARE(editor->valueTokenField()->tokens(), QStringList({QStringLiteral("Zürich, Switzerland"), QStringLiteral("lake")}));
        QVERIFY(!editor->hasValueChanges());

        // Library keywords added to the field; an empty field gains no empty keyword.
        halvex::KeywordManager& library = halvex::KeywordManager::shared();
        // The library is one object for the whole process. setItems() replaces its contents, which
        // gives this test two known rows: evening at 0 and night at 1.
        library.setItems({std::make_shared<halvex::KeywordItem>(QStringLiteral("evening")), std::make_shared<halvex::KeywordItem>(QStringLiteral("night"))});
        // Nothing is selected in the library yet, so adding must do nothing, and the flag must
        // stay down.
        editor->addSelectedKeywords();
        QVERIFY(!editor->hasValueChanges());
        QTreeView* outline = editor->keywordsOutlineView();
        QCOMPARE(outline->model()->rowCount(), 2);
        // The library's own tree: a keyword without children shows no disclosure.
        QVERIFY(!outline->model()->hasChildren(outline->model()->index(1, 0)));
        // Selects the whole of row 0. The keyword is then added behind the two from the file, so
        // the order of the list is kept.
        outline->selectionModel()->select(outline->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        editor->addSelectedKeywords();
        QCOMPARE(host.handlerCalls, 1);
        QCOMPARE(editor->editedValues(),
                 std::optional<QStringList>({QStringLiteral("Zürich, Switzerland"), QStringLiteral("lake"), QStringLiteral("evening")}));

        // The same file with another tag, one it has no value for. The tokens of the earlier tag
        // must go.
        editor->loadValueSet(TagValueTableValueSet(values.editors(), {tagItem("XMP-dc:Contributor")}));
        QCOMPARE(editor->valueTokenField()->tokens(), QStringList());
        // ClearAndSelect drops the selection of "evening" left from before. With Select alone both
        // rows would be selected, and both keywords would be added.
        outline->selectionModel()->select(outline->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        editor->addSelectedKeywords();
        QCOMPARE(editor->editedValues(), std::optional<QStringList>(QStringList{QStringLiteral("night")}));

        // Two tags are set on the same file editor before the one save below, so both lists go to
        // the file together.
        QVERIFY(values.editors().first()->setValues(*editor->editedValues(), tagItem("XMP-dc:Contributor").tagName()));
        QVERIFY(values.editors().first()->setValues(
            QStringList({QStringLiteral("Zürich, Switzerland"), QStringLiteral("lake"), QStringLiteral("evening")}), keywords));
        QCOMPARE(files_.save(values.editors()), QString());
        // The file is read by exiftool itself, as JSON. A list arrives there as an array, so a
        // keyword with a comma can be told from two keywords, which a single joined text wouldn't
        // allow.
        QProcess exiftool;
        exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-j"), QStringLiteral("-IPTC:Keywords"),
                                                    QStringLiteral("-XMP-dc:Contributor"), path});
        // Waits up to 60 seconds for the process to end; its output is read only after that.
        QVERIFY(exiftool.waitForFinished(60000));
        // exiftool's JSON is an array with one object per file. Only one file is asked for, so the
        // first object is the answer.
        const QJsonObject read = QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array().first().toObject();
        QCOMPARE(read.value(QStringLiteral("Keywords")).toArray().toVariantList(),
                 QVariantList({QStringLiteral("Zürich, Switzerland"), QStringLiteral("lake"), QStringLiteral("evening")}));
        // exiftool writes a list of one item as a plain text and not as an array, hence toString()
        // here.
        QCOMPARE(read.value(QStringLiteral("Contributor")).toString(), QStringLiteral("night"));

        // Removing a library keyword takes its row away while the editor shows.
        library.removeItems(brisa::IndexSet{0});
        // The outline follows the library without a new load: row 0, "evening", is gone, and
        // "night" moves up to take its place.
        QCOMPARE(outline->model()->rowCount(), 1);
        QCOMPARE(outline->model()->index(0, 0).data().toString(), QStringLiteral("night"));
        // Empties the shared library, so that tests run later in this process don't find this
        // one's keyword.
        library.setItems({});
    }

    void speedEditorPutsTheChosenFraction()
    {
        // The second argument asks for the vertical layout, which the last check of this test
        // looks at.
        EditorTestHost host(EditionKind::speed, true);
        auto* editor = host.editor<SpeedEditionViewController>();
        // With nothing loaded this editor gives no value, unlike the text editor, which gives an
        // empty text.
        QVERIFY(!editor->editedValue());
        editor->loadPresetEditionRow(PresetEditionRowValue{tagItem("ExifIFD:ExposureTime"), halvex::PresetEdition::useCustomValue({QStringLiteral("0.5")})});
        QCOMPARE(editor->speedValueField()->text(), QStringLiteral("0.5"));
        QVERIFY(!editor->hasValueChanges());

        // Positions count from 0, so this is the third pop-up and the third entry of its menu. The
        // text is checked before the action is triggered, to show that the position still holds
        // the expected fraction.
        QMenu* menu = editor->speedPopUpButtons().at(2)->menu();
        QAction* quarterMillisecond = menu->actions().at(2);
        QCOMPARE(quarterMillisecond->text(), QStringLiteral("1 / 250"));
        quarterMillisecond->trigger();
        // The field takes the fraction worked out as a decimal: 1 / 250 = 0.004.
        QCOMPARE(editor->speedValueField()->text(), QStringLiteral("0.004"));
        QCOMPARE(host.handlerCalls, 1);
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("0.004")));
        // In the vertical layout the buttons stand below one another, so the first has the smaller
        // y.
        QVERIFY(editor->speedPopUpButtons().at(0)->y() < editor->speedPopUpButtons().at(1)->y());
    }

    void dateEditorGivesTheDateWithItsZone()
    {
        // Fixes the zone for the process, so that "+00:00" below is right on any machine. tzset()
        // makes the C library take up the new variable, and both calls come before the editor is
        // made.
        qputenv("TZ", "UTC");
        tzset();
        EditorTestHost host(EditionKind::dateTime);
        auto* editor = host.editor<DateTimeEditionViewController>();
        QVERIFY(!editor->setTodayButton()->isEnabled());
        QString path;
        const TagValueTableValueSet values = photoValues("ExifIFD:DateTimeOriginal", &path);
        editor->loadValueSet(values);
        QVERIFY(!editor->hasValueChanges());
        QCOMPARE(host.handlerCalls, 0);
        // Straight after loading, the result shows the file's text as it stands, without a zone.
        // The zone appears only in the value given after a change, further down.
        QCOMPARE(editor->resultTextField()->text(), QStringLiteral("2022:07:14 18:45:12"));
        QVERIFY(editor->graphicalDatePicker()->isVisible());
        QCOMPARE(editor->graphicalDatePicker()->selectedDate(), QDate(2022, 7, 14));

        // Setting the text field must also move the calendar and raise the flag. The handler count
        // of 1 shows that moving the calendar with it doesn't count as a second change.
        editor->textDatePicker()->setDateTime(QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(host.handlerCalls, 1);
        QCOMPARE(editor->graphicalDatePicker()->selectedDate(), QDate(2023, 1, 2));
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("2023:01:02 03:04:05+00:00")));

        // A spy records only what is emitted after it is made, so it has to stand before the
        // click.
        QSignalSpy shifts(editor, &DateTimeEditionViewController::shiftDateComponentsRequested);
        editor->shiftButton()->click();
        QCOMPARE(shifts.size(), 1);

        QVERIFY(values.editors().first()->setValue(editor->editedValue(), tagItem("ExifIFD:DateTimeOriginal").tagName()));
        QCOMPARE(files_.save(values.editors()), QString());
        // The value given ended in "+00:00", but this tag keeps only the date and the time, so the
        // file reads back without the zone.
        QCOMPARE(halvex::test::EndToEnd::read(path, {QStringLiteral("ExifIFD:DateTimeOriginal")}), QStringLiteral("2023:01:02 03:04:05"));

        // A time alone: the clock, and the time in the result.
        editor->loadPresetEditionRow(PresetEditionRowValue{tagItem("GPS:GPSTimeStamp"), halvex::PresetEdition::useCustomValue({QStringLiteral("not a time")})});
        QVERIFY(!editor->graphicalDatePicker()->isVisible());
        QCOMPARE(editor->textDatePicker()->displayFormat(), QStringLiteral("HH:mm:ss"));
        // "not a time" leaves no fixed digits to expect, so only the length is compared: HH:mm:ss
        // has 8 characters.
        QCOMPARE(editor->resultTextField()->text().size(), 8);
        QVERIFY(!editor->hasValueChanges());
    }

    // One editor loaded with a time alone, then with a date and time, shows the file's date (not
    // today's midnight, the day a time alone held the field to) and gives the date it shows: the
    // date editor and the date action alike.
    void aDateLoadedAfterATimeIsTheFilesDate()
    {
        // Set here again, because a test can be run alone and may not count on another one having
        // set the zone.
        qputenv("TZ", "UTC");
        tzset();
        // Both halves of the test load this row first. It holds an hour, a minute and a second,
        // but no day.
        const PresetEditionRowValue time{tagItem("GPS:GPSTimeStamp"),
                                         halvex::PresetEdition::useCustomValue({QStringLiteral("06:07:08")})};
        {
            EditorTestHost host(EditionKind::dateTime);
            auto* editor = host.editor<DateTimeEditionViewController>();
            editor->loadPresetEditionRow(time);
            DateTimeTextPicker* field = editor->textDatePicker();
            // Makes sure that the field really is in its time-only state before the date is
            // loaded; otherwise the test wouldn't cover the change from one to the other.
            QCOMPARE(field->text(), QStringLiteral("06:07:08"));
            QString path;
            const TagValueTableValueSet values = photoValues("ExifIFD:DateTimeOriginal", &path);
            editor->loadValueSet(values);
            QCOMPARE(field->text(), QStringLiteral("2022-07-14 18:45:12"));
            QCOMPARE(editor->resultTextField()->text(), QStringLiteral("2022:07:14 18:45:12"));
            QCOMPARE(editor->graphicalDatePicker()->selectedDate(), QDate(2022, 7, 14));
            // A year later than the one shown is what the file takes.
            field->setCurrentSection(QDateTimeEdit::YearSection);
            field->stepBy(1);
            QCOMPARE(field->text(), QStringLiteral("2023-07-14 18:45:12"));
            QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("2023:07:14 18:45:12+00:00")));
            QVERIFY(values.editors().first()->setValue(editor->editedValue(), tagItem("ExifIFD:DateTimeOriginal").tagName()));
            QCOMPARE(files_.save(values.editors()), QString());
            QCOMPARE(halvex::test::EndToEnd::read(path, {QStringLiteral("ExifIFD:DateTimeOriginal")}),
                     QStringLiteral("2023:07:14 18:45:12"));
        }
        {
            EditorTestHost host(EditionKind::dateTimeAction);
            auto* editor = host.editor<DateTimeActionViewController>();
            editor->loadPresetEditionRow(time);
            auto* field = editor->findChild<QDateTimeEdit*>(QStringLiteral("selectDatePicker"));
            // findChild() gives null when no child has this name and type, and the pointer is used
            // on the next line.
            QVERIFY(field);
            QCOMPARE(field->text(), QStringLiteral("06:07:08"));
            editor->loadValueSet(photoValues("ExifIFD:DateTimeOriginal"));
            QCOMPARE(field->text(), QStringLiteral("2022-07-14 18:45:12"));
            field->setCurrentSection(QDateTimeEdit::YearSection);
            field->stepBy(1);
            // The action editor gives its edition in text form, part by part, where the date
            // editor gives a date with a zone. The year is again 2023, so the step was taken from
            // the file's date.
            QCOMPARE(editor->editedValue(),
                     std::optional<QString>(QStringLiteral("select(day=14,month=7,year=2023,hour=18,minute=45,second=12)")));
        }
    }

    // A date no file can take and none holds shows no date (not today's, greyed), in the sheet
    // and in the sidebar alike; one that a file holds shows it.
    void anUnsetDateNoFileCanTakeShowsNoDate()
    {
        // The flag goes to the host as its vertical layout: false stands for the sheet, true for
        // the sidebar.
        for (const bool sidebar : {false, true}) {
            EditorTestHost host(EditionKind::dateTime, sidebar);
            auto* editor = host.editor<DateTimeEditionViewController>();
            const TagValueTableValueSet unset = photoValues("Composite:DateTimeCreated");
            // Checks the premise first: the tag must be one that can't be written, or the rest
            // would prove nothing.
            QVERIFY(!unset.isWritable());
            editor->loadValueSet(unset);
            // isVisible() is also false when a parent isn't shown. The host shows itself as it is
            // made, so false here comes from the editor hiding the field.
            QVERIFY(!editor->textDatePicker()->isVisible());
            QVERIFY(!editor->graphicalDatePicker()->isVisible());
            QVERIFY(!editor->zoneLabel()->isVisible());
            QCOMPARE(editor->resultTextField()->text(), QString());
            QCOMPARE(editor->resultTextField()->placeholderText(), QStringLiteral("No value"));
            // Now would put a date no file can take: off, saying why.
            QVERIFY(!editor->setTodayButton()->isEnabled());
            QCOMPARE(editor->setTodayButton()->toolTip(), QStringLiteral("This tag cannot be edited"));
            test::lookAt(editor, sidebar ? QStringLiteral("unset-date-sidebar") : QStringLiteral("unset-date-sheet"));
            // The same editor is loaded again, so this also shows that the hidden fields and the
            // disabled button come back.
            editor->loadValueSet(photoValues("ExifIFD:DateTimeOriginal"));
            QVERIFY(editor->textDatePicker()->isVisible());
            QVERIFY(editor->setTodayButton()->isEnabled());
            QCOMPARE(editor->textDatePicker()->text(), QStringLiteral("2022-07-14 18:45:12"));
        }
    }

    void imageEditorKeepsTheStoredImageUntilChanged()
    {
        const QString copy = files_.copy(QStringLiteral("audio.m4a"), QStringLiteral("cover.m4a"));
        const TagValueTableValueSet values({files_.open(copy)}, {tagItem("ItemList:CoverArt")});
        // The editor can show a picture only if the file gives one common value, so this is
        // settled before the editor is made.
        QCOMPARE(values.commonValue().kind(), halvex::MultiValuedString::Kind::single);
        // Reads the cover with exiftool as raw bytes, apart from the code under test, so the
        // comparison has a source of its own.
        const auto coverBytes = [](const QString& file) {
            QProcess exiftool;
            exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-b"), QStringLiteral("-ItemList:CoverArt"), file});
            exiftool.waitForFinished(60000);
            return exiftool.readAllStandardOutput();
        };
        // Unchanged, the picture goes back as the file's own bytes: nothing is re-encoded.
        const QString stored = QStringLiteral("base64:") + QString::fromLatin1(coverBytes(copy).toBase64());

        EditorTestHost host(EditionKind::imageB64);
        auto* editor = host.editor<ImageB64EditionViewController>();
        editor->loadValueSet(values);
        QVERIFY(editor->image());
        QVERIFY(!editor->hasValueChanges());
        QCOMPARE(editor->editedValue(), std::optional<QString>(stored));

        // A file that is no image keeps the image and says which file and why.
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content starts like a PNG and goes on as plain text, so the file exists and can be
        // read but holds no picture. This is a different failure from the missing file tried
        // below.
        file.write("\x89PNG\r\n\x1a\n truncated");
        // Closing writes out what is still buffered, so the import sees the whole content.
        file.close();
        QVERIFY(!editor->importImageFile(broken));
        QVERIFY(editor->image());
        QVERIFY(editor->messageLabel()->text().contains(QLatin1String("broken.png")));
        QVERIFY(!editor->hasValueChanges());
        QVERIFY(!editor->importImageFile(dir.filePath(QStringLiteral("missing.jpg"))));
        QVERIFY(editor->messageLabel()->text().contains(QLatin1String("missing.jpg")));

        // A real picture, cropped and resized, goes in as JPEG.
        QImage picture(400, 300, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        picture.fill(Qt::darkCyan);
        const QString pictureFile = dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(pictureFile));
        QVERIFY(editor->importImageFile(pictureFile));
        // The message left by the failed imports is cleared by one that works.
        QVERIFY(editor->messageLabel()->text().isEmpty());
        // The largest square in 400 by 300 is 300 by 300. The resize to 100 then starts from that
        // square, so both sides become 100.
        editor->crop(QSize(1, 1));
        QCOMPARE(editor->image()->size(), QSize(300, 300));
        editor->resize(100);
        QCOMPARE(editor->image()->size(), QSize(100, 100));
        // The edit step clears the changes flag as it leaves, before it reads the value.
        editor->setHasValueChanges(false);
        const QString written = editor->editedValue().value();
        QVERIFY(written.startsWith(QLatin1String("base64:/9j/")));

        QImage readBack;
        // mid(7) skips the seven characters of "base64:", leaving the data alone. Naming the
        // format makes the load fail for anything but JPEG.
        QVERIFY(readBack.loadFromData(QByteArray::fromBase64(written.mid(7).toLatin1()), "JPEG"));
        QCOMPARE(readBack.size(), QSize(100, 100));

        editor->removeImage();
        editor->setHasValueChanges(false);
        // An engaged optional with an empty text stands for the removed picture. It must not be
        // the stored value, although the flag has been cleared here too.
        QCOMPARE(editor->editedValue(), std::optional<QString>(QString()));
        QVERIFY(!editor->cropButton()->isEnabled());
    }

    // The date action keeps one edition per kind and gives the selected one's text form.
    void dateActionEditorRoundTripsItsEditions()
    {
        EditorTestHost host(EditionKind::dateTimeAction);
        auto* editor = host.editor<DateTimeActionViewController>();
        const ostrak::TagItem time = tagItem("GPS:GPSTimeStamp");
        editor->loadPresetEditionRow(PresetEditionRowValue{time, halvex::PresetEdition::useCustomValue({QStringLiteral("update(hour=13,minute=5)")})});
        // The segment is chosen from the loaded text: "update(...)" selects the update segment.
        QCOMPARE(editor->selectedSegment(), int(DateTimeActionViewController::updateDate));
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("update(hour=13,minute=5)")));
        // A time tag takes no date components.
        QVERIFY(!editor->componentButtons().at(0)->isEnabled());
        // Index 3 is switched on by the loaded text, which sets an hour and a minute. Only the
        // parts named in the text come back in the value.
        QVERIFY(editor->componentButtons().at(3)->isChecked());

        // Switching to a shift widens the fields; typing a number switches its component on.
        editor->selectEmptyShiftEdition();
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("shift()")));
        // A shift may go backwards and beyond the range of a clock, so its fields take negative
        // and large numbers.
        QCOMPARE(editor->componentFields().at(4)->minimum(), -1000000);
        // The field at index 4 is the minute, as the resulting text shows. It takes -90 as it is,
        // without turning it into an hour and a half.
        editor->componentFields().at(4)->setValue(-90);
        QVERIFY(editor->componentButtons().at(4)->isChecked());
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("shift(minute=-90)")));
        QVERIFY(!editor->hasValueChanges());

        // The update edition survives the switch.
        editor->selectSegment(DateTimeActionViewController::updateDate);
        // The same text as before the switch: 13 and 5 come back, and the -90 typed for the shift
        // doesn't leak in.
        QCOMPARE(editor->editedValue(), std::optional<QString>(QStringLiteral("update(hour=13,minute=5)")));

        // A stored date selects it; text that is no date selects now.
        editor->loadValueSet(photoValues("ExifIFD:DateTimeOriginal"));
        QCOMPARE(editor->selectedSegment(), int(DateTimeActionViewController::selectDate));
        QCOMPARE(editor->editedValue(),
                 std::optional<QString>(QStringLiteral("select(day=14,month=7,year=2022,hour=18,minute=45,second=12)")));
        QVERIFY(editor->editionFromValue(QStringLiteral("soon")).kind() == halvex::DateEdition::Kind::select);
        // No switch, typed number or load in this test calls the handler, so a host can't count on
        // it to learn of a new edition here; the text form has to be asked for.
        QCOMPARE(host.handlerCalls, 0);
    }

    // Qt Test calls the function with the _data ending first, then runs the test of the same name
    // once for each row.
    void imageSizesOfTheCropAndResizeMenus_data()
    {
        QTest::addColumn<QSize>("ratio");
        // Also tells the two cases apart: 0 marks a crop row, which uses the ratio, and any other
        // number a resize row, which leaves the ratio unset.
        QTest::addColumn<int>("side");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("crop 1:1") << QSize(1, 1) << 0 << QSize(3000, 3000);
        // The full width is kept and the height follows: 4000 * 9 / 16 = 2250. Keeping the full
        // height of 3000 would need a width of about 5333, more than the picture has.
        QTest::newRow("crop 16:9") << QSize(16, 9) << 0 << QSize(4000, 2250);
        // A ratio taller than the picture keeps the height instead: 3000 * 3 / 5 = 1800.
        QTest::newRow("crop 3:5") << QSize(3, 5) << 0 << QSize(1800, 3000);
        // 3000 * 5 / 7 is 2142.86, and the fraction is cut off, not rounded up to 2143.
        QTest::newRow("crop 5:7 truncated") << QSize(5, 7) << 0 << QSize(2142, 3000);
        QTest::newRow("crop 16:10") << QSize(16, 10) << 0 << QSize(4000, 2500);
        // The number is the longer side, here the width; the height keeps the 4:3 shape: 500 * 3 /
        // 4 = 375.
        QTest::newRow("resize 500") << QSize() << 500 << QSize(500, 375);
        QTest::newRow("resize 1000") << QSize() << 1000 << QSize(1000, 750);
    }

    void imageSizesOfTheCropAndResizeMenus()
    {
        QFETCH(QSize, ratio);
        QFETCH(int, side);
        QFETCH(QSize, expected);
        const QSize image(4000, 3000);
        QCOMPARE(side ? ImageB64EditionViewController::resizedSize(image, side)
                      : ImageB64EditionViewController::croppedSize(image, ratio),
                 expected);
    }

    void imageValuesDecodeStrictly()
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer must be open for writing before save() is called; it then puts the PNG bytes
        // straight into the array.
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QString base64 = QString::fromLatin1(png.toBase64());
        QVERIFY(ImageB64EditionViewController::imageOfValue(QStringLiteral("base64:") + base64));
        // The prefix may be left out: the same data alone is accepted as well.
        QVERIFY(ImageB64EditionViewController::imageOfValue(base64));
        // One line break after the 20th character is enough to refuse the value.
        // QByteArray::fromBase64() with its default options skips such characters, so the decoding
        // has to ask for strictness.
        QVERIFY(!ImageB64EditionViewController::imageOfValue(base64.left(20) + QLatin1Char('\n') + base64.mid(20)));
        // Well-formed base64 isn't enough either: what it holds must load as a picture.
        QVERIFY(!ImageB64EditionViewController::imageOfValue(QStringLiteral("base64:AAAA")));
    }
};

// Provides main(), with the application object that widgets need. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ValueEditorsTest)
#include "ValueEditorsTest.moc"
