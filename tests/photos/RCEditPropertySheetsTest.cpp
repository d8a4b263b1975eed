/*
 * Checks how the properties of a remote profile are listed and how each property sheet edits them.
 * Profiles are built from ProfileValues, given to a sheet with setProfile, changed through the
 * sheet's own widgets and then saved or cancelled, after which the same profile object is
 * inspected. Running through the tests is the difference between an edition that is absent, which
 * leaves the photo's value alone, and one that is present but empty, which erases it. The location
 * tests also cover the map, coordinate entry and town search, and the keyword tests the library
 * beside the token field. Geocoder and user defaults are shared by the process.
 */
#include "engine/halvex/libraries/KeywordItem.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/places/CoordinateParser.h"
#include "engine/halvex/places/CoordinateWriter.h"
#include "engine/halvex/places/Gazetteer.h"
#include "engine/halvex/places/GazetteerGeocoder.h"
#include "map/MapSettings.h"
#include "photos/PhotosSettings.h"
#include "photos/RCEditImageDateTimeWindowController.h"
#include "photos/RCEditImageDescriptionWindowController.h"
#include "photos/RCEditImageFilenameWindowController.h"
#include "photos/RCEditImageKeywordsWindowController.h"
#include "photos/RCEditImageLocationWindowController.h"
#include "photos/RCEditProfileDescriptionWindowController.h"
#include "photos/RCEditProfileNameWindowController.h"
#include "photos/RCPropertyListModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicTouchBarItem.h"
#include "platform/maps/SyncRegionMapView.h"
#include "widgets/TextLocalizer.h"

#include "keywords/KeywordTestSupport.h"
#include "support/ui/ApplicationCommandsStandIn.h"
#include "support/ui/WidgetDriver.h"
#include "widgets/content/ContentItemTableCellView.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/controls/PlaceholderTextView.h"
#include "widgets/controls/TokenField.h"


#include <QAbstractItemModelTester>
#include <QListView>
#include <QCheckBox>
#include <QLabel>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace corvelle;
using halvex::Coordinate;
using halvex::PhotosRemoteDateTimeValue;
using halvex::PhotosRemoteFileNameEdition;
using halvex::PhotosRemoteProfile;
using halvex::PhotosRemoteProfilePtr;
using Property = RCProfileEditableProperty;

namespace {

// A profile with the editions given, none by default.
struct ProfileValues {
    // Not blank, so a test that never touches the name does not meet the untitled case.
    QString name = QStringLiteral("P");
    QString description;
    // For the optional values, nullopt means the profile has no such edition. A value that is set
    // but empty is something else, and the comparisons after Save tell the two apart.
    std::optional<PhotosRemoteFileNameEdition> fileName;
    std::optional<QString> photoDescription;
    std::optional<PhotosRemoteDateTimeValue> dateTime;
    std::optional<QStringList> keywords;
    std::optional<Coordinate> location;

    // Builds a new profile on every call. Two calls give equal but separate objects, so the
    // expected profile cannot be changed by a sheet that writes to the other one.
    PhotosRemoteProfilePtr make() const
    {
        return std::make_shared<PhotosRemoteProfile>(name, description, fileName, photoDescription, dateTime, keywords,
                                                     location);
    }
};

// What the user does in the sheet before Save.
struct SheetEdit {
    // Wrapped in a named struct so that a lambda can travel through a test data column as a
    // registered type. It runs after the sheet is shown and before Save is clicked.
    std::function<void(RCEditPropertyWindowController*)> perform;
};

// A widget of a sheet's form, by its name.
template<class Widget>
Widget* field(const QWidget* sheet, const char* name)
{
    // The names are those the sheets give their widgets, so renaming a widget in a sheet breaks
    // these lookups at run time and not at compile time.
    return corvelle::test::WidgetDriver::child<Widget>(sheet, QString::fromLatin1(name));
}

// Whole seconds and no milliseconds, so the value survives a picker that edits down to the second.
const QDateTime pickedDate(QDate(2022, 8, 9), QTime(10, 11, 12));

} // namespace

// QTest columns carry their values as QVariant, which needs these types declared. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ProfileValues)
Q_DECLARE_METATYPE(SheetEdit)
Q_DECLARE_METATYPE(Property)

// The property list's rows and the property sheets: what each shows of a profile and what it
// writes back on Save.
class RCEditPropertySheetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No tile server: the location sheet draws its base map.
        brisa::UserDefaults::standard().set(Settings::mapStandardTileURLTemplate(), QString());
    }

    // Each row gives a property, the profile's values, whether a profile is set at all, and the
    // text, words and mode expected in the list. Among these rows, mode 6 goes with a missing
    // edition or a blank name, 4 with keeping or erasing, and 0 with a value to show.
    void propertyRowsShowHowTheProfileSetsThem_data()
    {
        QTest::addColumn<Property>("property");
        QTest::addColumn<ProfileValues>("values");
        QTest::addColumn<bool>("withProfile");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("mode");

        // Expected texts go through the same localisation as the list, so the rows hold in
        // whatever language the test runs.
        const auto key = [](const char* k) { return localizedString(QString::fromLatin1(k)); };
        ProfileValues blankName;
        blankName.name = QStringLiteral("  ");
        QTest::newRow("blank name") << Property::profileName << blankName << true
                                    << key("RemoteProfileUntitledConfiguration") << QStringList() << 6;
        QTest::newRow("no profile") << Property::imageKeywords << ProfileValues() << false << key("RemotePropertyNoEdition")
                                    << QStringList() << 6;
        QTest::newRow("no edition") << Property::imageFilename << ProfileValues() << true << key("RemotePropertyNoEdition")
                                    << QStringList() << 6;
        ProfileValues keep;
        keep.fileName = PhotosRemoteFileNameEdition::keepCurrentName();
        QTest::newRow("keep the name") << Property::imageFilename << keep << true << key("RemotePropertyUseOriginalValue")
                                       << QStringList() << 4;
        ProfileValues blankTitle;
        // A title of one space counts as no title: the row announces that the name is erased, and
        // does not show a blank.
        blankTitle.fileName = PhotosRemoteFileNameEdition::customName(QStringLiteral(" "));
        QTest::newRow("blank title erases") << Property::imageFilename << blankTitle << true
                                            << key("RemotePropertyEraseFilenameValue") << QStringList() << 4;
        ProfileValues emptyKeywords;
        // An empty list is an edition that erases the keywords, unlike the missing list in the "no
        // profile" row.
        emptyKeywords.keywords = QStringList();
        QTest::newRow("no keywords erase") << Property::imageKeywords << emptyKeywords << true
                                           << key("RemotePropertyEraseKeywordsValue") << QStringList() << 4;
        ProfileValues threeKeywords;
        // Keywords come back as separate words with an empty text, so the comma in "Paris, France"
        // cannot be mistaken for a separator.
        threeKeywords.keywords = QStringList{"Paris, France", "b", "c"};
        QTest::newRow("three keywords") << Property::imageKeywords << threeKeywords << true << QString()
                                        << QStringList{"Paris, France", "b", "c"} << 0;
        ProfileValues located;
        // Coordinates are shown with six decimals, so 48.8584 is padded to 48.858400 and 2.2945 to
        // 2.294500.
        located.location = Coordinate(48.8584, 2.2945);
        QTest::newRow("location") << Property::imageLocation << located << true
                                  << key("RemotePropertyLatitude") + ": 48.858400\n" + key("RemotePropertyLongitude")
                                         + ": 2.294500"
                                  << QStringList() << 0;
        ProfileValues withoutDate;
        // The date edition is present but holds no date, and the list shows it just like a missing
        // one.
        withoutDate.dateTime = PhotosRemoteDateTimeValue();
        QTest::newRow("a date edition without date") << Property::imageDateTime << withoutDate << true
                                                      << key("RemotePropertyNoEdition") << QStringList() << 6;
    }

    // Reads one row of the list through the role its cells use, and compares title, content and
    // mode.
    void propertyRowsShowHowTheProfileSetsThem()
    {
        QFETCH(Property, property);
        QFETCH(ProfileValues, values);
        QFETCH(bool, withProfile);
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QFETCH(int, mode);

        RCPropertyListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Without a profile the model must still offer all its rows, which the next check covers
        // for both cases.
        if (withProfile)
            model.setProfile(values.make());
        QCOMPARE(model.rowCount(), 9);
        // The position in allCases is used as the row, so the model has to list its rows in
        // exactly that order.
        const int row = int(RCProfileEditableProperties::allCases().indexOf(property));
        const auto value = ContentValue::fromVariant(model.index(row).data(ContentItemTableCellView::objectValueRole));
        // Guards the dereferences below: a row without a content value ends the test here.
        QVERIFY(value);
        QCOMPARE(value->title, localizedString(RCProfileEditableProperties::titleKey(property)));
        QCOMPARE(value->item.text(), text);
        QCOMPARE(value->item.wordList(), words);
        QCOMPARE(value->mode.rawValue(), mode);
        // Headings cannot be selected.
        QVERIFY(!(model.flags(model.index(0)) & Qt::ItemIsSelectable));
        QVERIFY(model.flags(model.index(row)) & Qt::ItemIsSelectable);
    }

    // Each row names a property, the profile before, what the user does, and the profile expected
    // after Save. The cases concentrate on the border between no edition and an empty one.
    void sheetsLoadAndSave_data()
    {
        QTest::addColumn<Property>("property");
        QTest::addColumn<ProfileValues>("before");
        QTest::addColumn<SheetEdit>("edit");
        QTest::addColumn<ProfileValues>("after");

        ProfileValues plain;
        ProfileValues renamed;
        renamed.name = QStringLiteral("Trip");
        QTest::newRow("name") << Property::profileName << plain << SheetEdit{[](RCEditPropertyWindowController* sheet) {
            field<QLineEdit>(sheet, "valueTextField")->setText(QStringLiteral("Trip"));
        }} << renamed;
        ProfileValues unnamed;
        // Three spaces are typed and an empty name is stored: the name sheet trims what it saves.
        unnamed.name = QString();
        QTest::newRow("blank name is stored empty") << Property::profileName << plain
                                                    << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                                                           field<QLineEdit>(sheet, "valueTextField")->setText(QStringLiteral("   "));
                                                       }}
                                                    << unnamed;
        ProfileValues spaces;
        // In contrast to the name, a description of two spaces is kept exactly as typed.
        spaces.description = QStringLiteral("  ");
        QTest::newRow("profile description as typed")
            << Property::profileDescription << plain << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   field<PlaceholderTextView>(sheet, "valueTextView")->setPlainText(
                       QStringLiteral("  "));
               }} << spaces;
        ProfileValues emptyTitle;
        // With the switch on, an empty field is saved as a custom title that is empty. Saving no
        // edition would leave the photo's name alone instead.
        emptyTitle.fileName = PhotosRemoteFileNameEdition::customName(QString());
        QTest::newRow("switch on, empty title") << Property::imageFilename << plain
                                                << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                                                       field<QCheckBox>(sheet, "useCustomNameSwitch")->setChecked(true);
                                                   }}
                                                << emptyTitle;
        ProfileValues keep;
        keep.fileName = PhotosRemoteFileNameEdition::keepCurrentName();
        ProfileValues typed;
        typed.fileName = PhotosRemoteFileNameEdition::customName(QStringLiteral("Pier"));
        QTest::newRow("typing leaves the current name")
            << Property::imageFilename << keep << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   QVERIFY(!field<QLineEdit>(sheet, "customNameField")->isEnabled());
                   // The field is disabled while the current name is kept, and a disabled widget
                   // ignores key events. It is enabled by hand so that the typing arrives and can
                   // be seen to release the radio button.
                   field<QLineEdit>(sheet, "customNameField")->setEnabled(true);
                   QTest::keyClicks(field<QLineEdit>(sheet, "customNameField"), QStringLiteral("Pier"));
                   QVERIFY(!field<QCheckBox>(sheet, "useOriginalNameRadioButton")->isChecked());
               }} << typed;
        QTest::newRow("choosing the current name clears the title")
            << Property::imageFilename << typed << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   // Keeping the name and a custom title exclude each other, so choosing the first
                   // must empty the field of the second.
                   field<QCheckBox>(sheet, "useOriginalNameRadioButton")->click();
                   QCOMPARE(field<QLineEdit>(sheet, "customNameField")->text(), QString());
               }} << keep;
        QTest::newRow("switch off removes the title edition")
            << Property::imageFilename << typed << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   // Switching off removes the edition altogether, so the result equals a profile
                   // that never had a title.
                   field<QCheckBox>(sheet, "useCustomNameSwitch")->setChecked(false);
               }} << plain;
        ProfileValues described;
        described.photoDescription = QStringLiteral("x");
        QTest::newRow("typing turns the description on")
            << Property::imageDescription << plain << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   QVERIFY(!field<QCheckBox>(sheet, "useDescriptionSwitch")->isChecked());
                   // Real key events are sent here, since the point is that one typed letter is
                   // enough to turn the switch on.
                   QTest::keyClicks(field<PlaceholderTextView>(sheet, "descriptionTextView"), QStringLiteral("x"));
                   QVERIFY(field<QCheckBox>(sheet, "useDescriptionSwitch")->isChecked());
               }} << described;
        ProfileValues erased;
        // Only the switch is turned on and nothing is typed. The saved description is empty but
        // present, which erases the photo's description.
        erased.photoDescription = QString();
        QTest::newRow("empty description erases")
            << Property::imageDescription << plain << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   field<QCheckBox>(sheet, "useDescriptionSwitch")->setChecked(true);
               }} << erased;
        ProfileValues dated;
        dated.dateTime = PhotosRemoteDateTimeValue(pickedDate);
        QTest::newRow("picking a date turns the switch on")
            << Property::imageDateTime << plain << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   // Only the picker is touched. The date can reach the profile only if the change
                   // turned the switch on as well.
                   field<QDateTimeEdit>(sheet, "customDatePicker")->setDateTime(pickedDate);
               }} << dated;
        ProfileValues undated;
        // Unlike the other sheets, switching off the date leaves an edition that is present but
        // has no date, so the expected value is not plain. The property list shows it as no
        // edition.
        undated.dateTime = PhotosRemoteDateTimeValue();
        QTest::newRow("switch off saves no date")
            << Property::imageDateTime << dated << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   field<QCheckBox>(sheet, "useCustomDataSwitch")->setChecked(false);
               }} << undated;
        ProfileValues withComma;
        withComma.keywords = QStringList{"Paris, France", "b"};
        QTest::newRow("a keyword holding a comma stays one")
            << Property::imageKeywords << withComma << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                   // Nothing is changed in this case: it proves that loading and saving leave the
                   // two tokens as they were, and do not split the first into "Paris" and
                   // "France".
                   QVERIFY(field<QCheckBox>(sheet, "useEditionSwitch")->isChecked());
                   QCOMPARE(field<TokenField>(sheet, "keywordsTokenField")->tokens(), QStringList({"Paris, France", "b"}));
               }} << withComma;
        ProfileValues noKeywords;
        // The switch stays on while the last token goes, so an empty list is stored and the
        // keywords are erased.
        noKeywords.keywords = QStringList();
        QTest::newRow("empty keywords erase") << Property::imageKeywords << withComma
                                              << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                                                     field<TokenField>(sheet, "keywordsTokenField")->setTokens({});
                                                 }}
                                              << noKeywords;
        QTest::newRow("keywords switched off") << Property::imageKeywords << withComma
                                               << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                                                      // The tokens are still in the field, yet with the
                                                      // switch off none of them is saved and the edition
                                                      // is gone.
                                                      field<QCheckBox>(sheet, "useEditionSwitch")->setChecked(false);
                                                  }}
                                               << plain;
        ProfileValues located;
        located.location = Coordinate(48.8584, 2.2945);
        QTest::newRow("typed position") << Property::imageLocation << plain
                                        << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                                               // The cast relies on makeSheet giving this class for
                                               // imageLocation, the property of this row.
                                               auto* location = static_cast<RCEditImageLocationWindowController*>(sheet);
                                               QTest::keyClicks(field<QLineEdit>(location, "coordinateTextField"),
                                                                QStringLiteral("48.8584, 2.2945"));
                                               // Typing alone leaves the text in the field; this
                                               // call takes it over as the sheet's coordinate, as
                                               // leaving the field would.
                                               location->changeCoordinate();
                                           }}
                                        << located;
        QTest::newRow("location switched off") << Property::imageLocation << located
                                               << SheetEdit{[](RCEditPropertyWindowController* sheet) {
                                                      field<QCheckBox>(sheet, "useCoordinateSwitch")->setChecked(false);
                                                  }}
                                               << plain;
    }

    // Loads a profile into the sheet for its property, performs the edit, clicks Save and compares
    // the whole profile, so an edition changed by accident fails too.
    void sheetsLoadAndSave()
    {
        QFETCH(Property, property);
        QFETCH(ProfileValues, before);
        QFETCH(SheetEdit, edit);
        QFETCH(ProfileValues, after);

        // Declared before the sheet so that it is destroyed after it, because the keywords sheet
        // works on this manager.
        halvex::KeywordManager keywords(QDir::temp().filePath(QStringLiteral("unused-keywords.json")));
        std::unique_ptr<RCEditPropertyWindowController> sheet(
            property == Property::imageKeywords ? new RCEditImageKeywordsWindowController(keywords, nullptr)
                                                : RCProfileEditableProperties::makeSheet(property));
        const PhotosRemoteProfilePtr profile = before.make();
        sheet->setProfile(profile);
        sheet->show();
        edit.perform(sheet.get());
        // A failed check inside the edit returns only from its lambda. Without this test the sheet
        // would be saved anyway and report a second, misleading failure.
        if (QTest::currentTestFailed())
            return;
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        QVERIFY(sheet->validateButton()->isEnabled());
        QTest::mouseClick(sheet->validateButton(), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        // The sheet wrote into the very object it was given, so that object is compared by value
        // with a freshly made one. On a mismatch the editions are printed as JSON.
        QVERIFY2(*profile == *after.make(), qPrintable(QJsonDocument(profile->editionsDescription()).toJson()));
    }

    // A date typed into a profile's date sheet that is no date stays as typed, is named under
    // the picker, and Save is off: the profile keeps its date. Mended, it saves.
    void profileDateSheetKeepsAnUnreadableDate()
    {
        ProfileValues dated;
        dated.dateTime = PhotosRemoteDateTimeValue(pickedDate);
        const PhotosRemoteProfilePtr profile = dated.make();
        RCEditImageDateTimeWindowController sheet;
        sheet.setProfile(profile);
        sheet.show();
        DateTimeTextPicker* picker = sheet.datePicker();
        auto* text = picker->findChild<QLineEdit*>();
        // One text is only the beginning of a date, the other is complete but names month 13. Both
        // must be refused, and neither may be silently corrected.
        for (const QString& typed : {QStringLiteral("87"), QStringLiteral("1987-13-01")}) {
            picker->setFocus();
            // Selecting everything first lets the typed text replace the previous entry and not be
            // inserted into it.
            text->selectAll();
            QTest::keyClicks(picker, typed);
            QCOMPARE(text->text(), typed);
            QVERIFY(sheet.entryProblemLabel()->isVisibleTo(&sheet));
            QVERIFY2(sheet.entryProblemLabel()->text().contains(typed), qPrintable(sheet.entryProblemLabel()->text()));
            QVERIFY(!sheet.validateButton()->isEnabled());
            QSignalSpy finished(&sheet, &QDialog::finished);
            // Called directly because the disabled button would swallow a click. The sheet itself
            // has to refuse, without finishing and without touching the profile.
            sheet.validateEdition();
            QCOMPARE(finished.size(), 0);
            QCOMPARE(text->text(), typed);
            QVERIFY(*profile == *dated.make());
        }
        text->selectAll();
        // Typed over the bad text in the same sheet, to show that the problem label and the Save
        // button recover without reopening.
        QTest::keyClicks(picker, QStringLiteral("1987-06-14 10:00:00"));
        QVERIFY(!sheet.entryProblemLabel()->isVisibleTo(&sheet));
        QVERIFY(sheet.validateButton()->isEnabled());
        QTest::mouseClick(sheet.validateButton(), Qt::LeftButton);
        ProfileValues mended;
        // QTime(10, 0) has zero seconds, which matches the 10:00:00 typed above.
        mended.dateTime = PhotosRemoteDateTimeValue(QDateTime(QDate(1987, 6, 14), QTime(10, 0)));
        QVERIFY2(*profile == *mended.make(), qPrintable(QJsonDocument(profile->editionsDescription()).toJson()));
    }

    // The touch bar's row, Cancel then Save at its end, ends the sheet as its buttons do.
    void touchBarRowEndsTheSheet()
    {
        // Every pass gets a new sheet and profile, since a finished sheet and a renamed profile
        // would spoil the second one.
        for (const bool save : {false, true}) {
            RCEditProfileNameWindowController sheet;
            const PhotosRemoteProfilePtr profile = ProfileValues().make();
            sheet.setProfile(profile);
            sheet.show();
            field<QLineEdit>(&sheet, "valueTextField")->setText(QStringLiteral("Typed"));
            QSignalSpy finished(&sheet, &QDialog::finished);
            const QList<brisa::DynamicTouchBarItem*> row = sheet.dynamicTouchBar().touchBar();
            QCOMPARE(row.size(), 3);
            // The flexible space takes up the free room, which pushes Cancel and Save to the end
            // of the bar.
            QVERIFY(row.at(0)->isFlexibleSpace());
            QCOMPARE(row.at(1)->settings().title, localizedString(QStringLiteral("RemoteEditCancelAction")));
            QCOMPARE(row.at(2)->settings().title, localizedString(QStringLiteral("RemoteEditSaveAction")));
            // perform returns whether the item did something, so this also fails when the item is
            // there but inactive.
            QVERIFY(row.at(save ? 2 : 1)->perform());
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), save ? 1 : 0);
            // The text "Typed" was in the field both times; only Save carries it to the profile,
            // and after Cancel the name is still "P".
            QCOMPARE(profile->name(), save ? QStringLiteral("Typed") : QStringLiteral("P"));
        }
    }

    // The sheet reloads when its own profile changes elsewhere, even over text typed meanwhile,
    // and Cancel leaves the profile as that change made it.
    void cancelWritesNothingAndNotesOfTheEditedProfileReload()
    {
        RCEditProfileNameWindowController sheet;
        const PhotosRemoteProfilePtr profile = ProfileValues().make();
        // Equal in value to the edited profile but another object. Changing it must not reload the
        // sheet, so the sheet has to go by identity and not by equality.
        const PhotosRemoteProfilePtr other = ProfileValues().make();
        sheet.setProfile(profile);
        sheet.show();
        field<QLineEdit>(&sheet, "valueTextField")->setText(QStringLiteral("Typed"));
        other->setName(QStringLiteral("Elsewhere"));
        QCOMPARE(field<QLineEdit>(&sheet, "valueTextField")->text(), QStringLiteral("Typed"));
        // Replaces the typed text by the new name: the profile's state wins over an unsaved entry.
        profile->setName(QStringLiteral("Changed"));
        QCOMPARE(field<QLineEdit>(&sheet, "valueTextField")->text(), QStringLiteral("Changed"));

        field<QLineEdit>(&sheet, "valueTextField")->setText(QStringLiteral("Typed again"));
        QSignalSpy finished(&sheet, &QDialog::finished);
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        QCOMPARE(finished.first().first().toInt(), 0);
        // Neither of the typed names arrives: the profile keeps "Changed", the name set from
        // outside.
        QCOMPARE(profile->name(), QStringLiteral("Changed"));
    }

    // Pairs a typed text with whether it is a position that may be saved.
    void locationSaveWaitsForARealPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("saves");
        QTest::newRow("unreadable") << "somewhere" << false;
        // This reads well as two numbers, but a latitude ends at 90 degrees, so 95 must be turned
        // down by its range and not by its form.
        QTest::newRow("latitude beyond the pole") << "95, 10" << false;
        QTest::newRow("decimal degrees") << "48.8584, 2.2945" << true;
        // The signs separate the two parts here, with no comma between them, and the longitude is
        // padded to three digits.
        QTest::newRow("ISO 6709") << "+48.8584+002.2945/" << true;
    }

    // Checks the Save button, the problem label, the pin and the profile at each stage of entering
    // a position.
    void locationSaveWaitsForARealPosition()
    {
        QFETCH(QString, text);
        QFETCH(bool, saves);
        RCEditImageLocationWindowController sheet;
        const PhotosRemoteProfilePtr profile = ProfileValues().make();
        sheet.setProfile(profile);
        sheet.show();
        // Save starts enabled, because a profile without a location is valid: the switch is off
        // and no position is needed.
        QVERIFY(sheet.validateButton()->isEnabled());
        // There is no pin yet, so there is nothing the map could be fitted to.
        QVERIFY(!field<QToolButton>(&sheet, "zoomToFitButton")->isEnabled());
        QTest::keyClicks(field<QLineEdit>(&sheet, "coordinateTextField"), text);
        // Typing turns the switch on even when the text is unreadable. That is why Save has to go
        // off again for a bad text.
        QVERIFY(field<QCheckBox>(&sheet, "useCoordinateSwitch")->isChecked());
        QCOMPARE(sheet.validateButton()->isEnabled(), saves);
        // A text that is no position is named under the field, and stays as typed.
        auto* problem = field<QLabel>(&sheet, "coordinateProblemLabel");
        QCOMPARE(problem->isVisibleTo(&sheet), !saves);
        if (!saves)
            QVERIFY2(problem->text().contains(QStringLiteral("“%1”").arg(text)), qPrintable(problem->text()));
        // Takes the text over as the position. A readable one sets the single pin, and an
        // unreadable one leaves the map empty and the text alone.
        sheet.changeCoordinate();
        QCOMPARE(sheet.mapView()->annotations().size(), saves ? 1 : 0);
        QCOMPARE(field<QToolButton>(&sheet, "zoomToFitButton")->isEnabled(), saves);
        if (!saves)
            QCOMPARE(field<QLineEdit>(&sheet, "coordinateTextField")->text(), text);
        // Even forced, an unreadable text never becomes 0, 0.
        sheet.validateEdition();
        QCOMPARE(profile->locationEdition().has_value(), saves);
    }

    // Zooming must change the shown region and store it, and a click on the map sets the position
    // only outside the corner tried first.
    void locationMapZoomsAndTakesDoubleClicks()
    {
        ProfileValues located;
        located.location = Coordinate(48.8584, 2.2945);
        RCEditImageLocationWindowController sheet;
        sheet.setProfile(located.make());
        sheet.resize(700, 600);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        maps::SyncRegionMapView* map = sheet.mapView();
        QCOMPARE(map->annotations().size(), 1);
        QVERIFY(map->region().contains(Coordinate(48.8584, 2.2945)));
        // The field shows the position as CoordinateWriter formats it, so the expectation uses the
        // same writer and not a fixed text.
        QCOMPARE(field<QLineEdit>(&sheet, "coordinateTextField")->text(), halvex::CoordinateWriter().DDddddd(Coordinate(48.8584, 2.2945)));

        const double span = map->region().longitudeDelta();
        sheet.mapZoomIn();
        // The limits leave room for the exact step. If one step halves the span, zooming in gives
        // 0.5 of it, below 0.6, and two steps out from there give 2.0, above 1.5.
        QVERIFY2(map->region().longitudeDelta() < span * 0.6, "zooming in shows a smaller region");
        // Read after zooming in, so that the later comparison shows the stored region following
        // each further zoom.
        const QString stored = brisa::UserDefaults::standard().value(Settings::remoteLocationMapRegion());
        sheet.mapZoomOut();
        sheet.mapZoomOut();
        QVERIFY2(map->region().longitudeDelta() > span * 1.5, "zooming out shows a larger region");
        QVERIFY(brisa::UserDefaults::standard().value(Settings::remoteLocationMapRegion()) != stored);

        // The switch is turned off so that it can tell whether a click was taken: only an accepted
        // position turns it on again.
        field<QCheckBox>(&sheet, "useCoordinateSwitch")->setChecked(false);
        const int w = map->width();
        const int h = map->height();
        // So close to the right edge the click is not taken as a position: the switch stays off
        // and the old latitude stays. Fifty pixels further left the same height is accepted.
        sheet.clickLocation(QPointF(w - 50, h - 20));
        QVERIFY(!field<QCheckBox>(&sheet, "useCoordinateSwitch")->isChecked());
        QVERIFY(sheet.currentCoordinate()->latitude() == 48.8584);
        sheet.clickLocation(QPointF(w - 100, h - 20));
        QVERIFY(field<QCheckBox>(&sheet, "useCoordinateSwitch")->isChecked());
        // The click is near the bottom of a map centred around the old pin, so the new latitude
        // lies further south and is smaller.
        QVERIFY(sheet.currentCoordinate()->latitude() < 48.8584);
        QCOMPARE(map->annotations().first().coordinate.latitude(), sheet.currentCoordinate()->latitude());
    }

    // A new position puts the one pin in the middle of the map and keeps the zoom, whether the
    // pin was in sight already or far away: typed (then Tab), or double-clicked off the middle.
    void locationMapCentresItsPinWithoutZooming_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QPointF>("clicked");
        QTest::addColumn<bool>("inSight");
        // Only 0.2 and 0.5 degrees away from the region's centre at 48.7, 2.1, so it is already in
        // view; Sydney in the next row is far outside.
        QTest::newRow("typed, in sight") << "48.9, 2.6" << QPointF() << true;
        QTest::newRow("typed, far away") << "-33.8568, 151.2153" << QPointF() << false;
        // An empty text selects the mouse path in the test. The offset points left of the middle
        // and below it.
        QTest::newRow("double click off the middle") << QString() << QPointF(-120, 70) << true;
    }

    void locationMapCentresItsPinWithoutZooming()
    {
        QFETCH(QString, typed);
        QFETCH(QPointF, clicked);
        QFETCH(bool, inSight);
        ProfileValues located;
        located.location = Coordinate(48.8584, 2.2945);
        RCEditImageLocationWindowController sheet;
        sheet.setProfile(located.make());
        sheet.resize(700, 600);
        sheet.show();
        // Keyboard focus and the Tab key work only in an active window; a window that is merely
        // exposed would not do.
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        maps::SyncRegionMapView* map = sheet.mapView();
        // Puts the middle of the map away from the loaded pin, so a map that did not move at all
        // could not pass.
        map->setRegion(halvex::CoordinateRegion(Coordinate(48.7, 2.1), 2, 2));
        // Read after setRegion, which itself may change the zoom.
        const double zoom = map->zoom();

        const QPointF point = QPointF(map->rect().center()) + clicked;
        // Worked out before any input, since coordinateAt depends on the region, and the region
        // moves as soon as the new position is taken.
        const Coordinate expected = typed.isEmpty() ? map->coordinateAt(point) : *halvex::CoordinateParser::coordinate(typed);
        // Confirms the premise of the row, so that "far away" really starts out of sight.
        QCOMPARE(map->region().contains(expected), inSight);
        if (!typed.isEmpty()) {
            auto* text = field<QLineEdit>(&sheet, "coordinateTextField");
            text->setFocus();
            text->selectAll();
            QTest::keyClicks(text, typed);
            // Tab leaves the field, and leaving it is what commits the typed position.
            QTest::keyClick(text, Qt::Key_Tab);
            QVERIFY(!text->hasFocus());
        } else {
            QTest::mouseDClick(map, Qt::LeftButton, {}, point.toPoint());
        }
        QVERIFY(sheet.currentCoordinate());
        QCOMPARE(map->annotations().size(), 1);
        // The centre is recomputed from the map's own geometry, so it is compared within a
        // millionth of a degree and not exactly.
        QVERIFY2(std::abs(map->centre().latitude() - expected.latitude()) < 1e-6
                     && std::abs(map->centre().longitude() - expected.longitude()) < 1e-6,
                 qPrintable(QStringLiteral("centre %1, %2").arg(map->centre().latitude()).arg(map->centre().longitude())));
        QCOMPARE(map->zoom(), zoom);
        // Neither Tab nor the double click may end the dialog.
        QVERIFY(sheet.isVisible());
    }

    // Searches the installed gazetteer for a town and saves the position of the one picked.
    void locationSearchPicksATown()
    {
        // The town list is data installed beside the program. Where it is absent the test is
        // skipped and does not fail.
        if (!QFile::exists(halvex::Gazetteer::defaultFolder() + QStringLiteral("/cities15000.txt")))
            QSKIP("the gazetteer is not installed");
        halvex::Geocoder::setShared(std::make_shared<halvex::GazetteerGeocoder>());
        RCEditImageLocationWindowController sheet;
        const PhotosRemoteProfilePtr profile = ProfileValues().make();
        sheet.setProfile(profile);
        sheet.show();
        auto* results = field<QListView>(&sheet, "searchResultList");
        QAbstractItemModelTester tester(results->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Plain "zur" has to find "Zürich", so the search ignores both case and accents.
        QTest::keyClicks(field<QLineEdit>(&sheet, "searchField"), QStringLiteral("zur"));
        QVERIFY(results->model()->rowCount() > 0);
        QVERIFY(results->model()->index(0, 0).data().toString().startsWith(u"Zürich"_qs));
        // Making a result current is enough to pick it: the switch goes on and the pin appears
        // without a click or a Return.
        results->setCurrentIndex(results->model()->index(0, 0));
        QVERIFY(field<QCheckBox>(&sheet, "useCoordinateSwitch")->isChecked());
        QCOMPARE(sheet.mapView()->annotations().size(), 1);
        sheet.validateEdition();
        halvex::Geocoder::setShared(nullptr);
        QVERIFY(profile->locationEdition());
        // Zürich lies near 47.4 north and 8.5 east, which rounds to 47 and 9. Whole degrees keep
        // the test independent of small changes in the data.
        QCOMPARE(qRound(profile->locationEdition()->latitude()), 47);
        QCOMPARE(qRound(profile->locationEdition()->longitude()), 9);
    }

    // Return in the town search field picks the first town and leaves the sheet open; Return
    // in the coordinate field then saves it.
    void returnInTheSearchFieldStaysInTheSheet()
    {
        if (!QFile::exists(halvex::Gazetteer::defaultFolder() + QStringLiteral("/cities15000.txt")))
            QSKIP("the gazetteer is not installed");
        halvex::Geocoder::setShared(std::make_shared<halvex::GazetteerGeocoder>());
        // Runs on every way out, including a failed check. It is declared before the window, so
        // the window and its sheet are destroyed before the geocoder is taken away.
        const auto reset = qScopeGuard([] { halvex::Geocoder::setShared(nullptr); });
        QWidget window;
        window.resize(800, 700);
        window.show();
        // The sheet has a parent and deletes itself once closed, so the test must not delete it,
        // nor use it after the Return that saves.
        auto* sheet = new RCEditImageLocationWindowController(&window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        const PhotosRemoteProfilePtr profile = ProfileValues().make();
        sheet->setProfile(profile);
        QSignalSpy finished(sheet, &QDialog::finished);
        sheet->open();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        auto* search = field<QLineEdit>(sheet, "searchField");
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("zur"));
        // The main Return key and the keypad's Enter are different key codes, and in a dialog
        // either could trigger the default button.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(search, key);
            QCOMPARE(finished.count(), 0);
            QVERIFY(sheet->isVisible());
        }
        QVERIFY(sheet->currentCoordinate());
        QCOMPARE(qRound(sheet->currentCoordinate()->latitude()), 47);
        // The town is only the sheet's current position so far; nothing reaches the profile before
        // Save.
        QVERIFY(!profile->locationEdition());

        auto* coordinate = field<QLineEdit>(sheet, "coordinateTextField");
        coordinate->setFocus();
        // Here the same key does save. The checks that follow read only the spy and the profile,
        // which the test holds itself, because the sheet may be on its way out.
        QTest::keyClick(coordinate, Qt::Key_Return);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        QVERIFY(profile->locationEdition());
        QCOMPARE(qRound(profile->locationEdition()->latitude()), 47);
    }

    // Adds keywords selected in the library's tree to the profile's tokens, without changing the
    // library.
    void keywordsSheetAddsTheSelectedLibraryKeywords()
    {
        halvex::KeywordManager library(QDir::temp().filePath(QStringLiteral("unused-keywords.json")));
        auto places = std::make_shared<halvex::KeywordItem>(QStringLiteral("Places"));
        places->insertChildren({std::make_shared<halvex::KeywordItem>(QStringLiteral("Paris, France")),
                                std::make_shared<halvex::KeywordItem>(QStringLiteral("Zürich"))}, 0);
        library.setItems({places, std::make_shared<halvex::KeywordItem>(QStringLiteral("Holidays"))});
        // A description of the whole tree before the test, compared again at the end.
        const QString shape = keywordtest::describe(library.items());
        RCEditImageKeywordsWindowController sheet(library, nullptr);
        ProfileValues values;
        values.keywords = QStringList{"sea"};
        sheet.setProfile(values.make());
        sheet.show();
        // With nothing selected, adding is off, and calling it all the same must leave the tokens
        // untouched.
        QVERIFY(!sheet.canAddKeyword());
        sheet.addSelectedKeywords();
        QCOMPARE(field<TokenField>(&sheet, "keywordsTokenField")->tokens(), QStringList{"sea"});

        // Turned off so that the end of the test can show that adding keywords turns it on again.
        field<QCheckBox>(&sheet, "useEditionSwitch")->setChecked(false);
        field<QTreeView>(&sheet, "keywordsOutlineView")->expandAll();
        const QModelIndex placesRow = sheet.outlineModel()->index(0, 0);
        QItemSelection selection;
        // Holidays is selected before the child of Places, but the tokens are expected with
        // "Paris, France" first: they follow the order of the tree and come after the existing
        // "sea".
        selection.select(sheet.outlineModel()->index(1, 0), sheet.outlineModel()->index(1, 0));
        selection.select(sheet.outlineModel()->index(0, 0, placesRow), sheet.outlineModel()->index(0, 0, placesRow));
        field<QTreeView>(&sheet, "keywordsOutlineView")->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY(field<QPushButton>(&sheet, "addKeywordButton")->isEnabled());
        QTest::mouseClick(field<QPushButton>(&sheet, "addKeywordButton"), Qt::LeftButton);
        QCOMPARE(field<TokenField>(&sheet, "keywordsTokenField")->tokens(), QStringList({"sea", "Paris, France", "Holidays"}));
        QVERIFY(field<QCheckBox>(&sheet, "useEditionSwitch")->isChecked());
        // The library is only read.
        QCOMPARE(keywordtest::describe(library.items()), shape);
    }

    // The library itself is edited in the keyword window, which the sheet opens through the
    // application; without an application to open it, the button is off.
    void keywordsSheetOpensTheKeywordWindow()
    {
        halvex::KeywordManager library(QDir::temp().filePath(QStringLiteral("unused-keywords.json")));
        {
            RCEditImageKeywordsWindowController sheet(library, nullptr);
            QVERIFY(!field<QPushButton>(&sheet, "manageKeywordsButton")->isEnabled());
        }
        // Has to exist before the next sheet is made and must outlive it, since this is what makes
        // the button available.
        corvelle::test::ApplicationCommandsStandIn application({corvelle::ApplicationCommands::showKeywordManager});
        RCEditImageKeywordsWindowController sheet(library, nullptr);
        sheet.setProfile(ProfileValues().make());
        sheet.show();
        QPushButton* button = field<QPushButton>(&sheet, "manageKeywordsButton");
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one command must have been performed, so neither a second call nor another
        // command slips through.
        QCOMPARE(application.performed, QList{corvelle::ApplicationCommands::showKeywordManager});
        QVERIFY(sheet.isVisible());
    }
};

// Supplies main with an application object for the widgets; the moc output follows because the
// test class is defined in this source file.
QTEST_MAIN(RCEditPropertySheetsTest)
#include "RCEditPropertySheetsTest.moc"
