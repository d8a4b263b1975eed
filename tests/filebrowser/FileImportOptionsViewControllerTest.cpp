/*
 * Checks that the pane for unfolding folders on import and the shared user defaults stay in step
 * in both directions. Settings reach the controls either by being stored before a controller is
 * built or by being written while one is alive. The way back is driven with simulated clicks and
 * keys, then read from the defaults. The last test presents the pane as a sheet and checks the
 * codes it ends with. Because the defaults outlive each test, the tests rely on the setup step to
 * clear the three settings first.
 */
#include "filebrowser/FileImportOptionsViewController.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorSettings.h"
#include "widgets/controls/TokenField.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using namespace corvelle;

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

// Keys go to the line edit nested in the field, not to the field itself. It is found by type
// alone, so a second QLineEdit inside the field would make the result ambiguous.
QLineEdit* typingEditor(TokenField* field)
{
    return field->findChild<QLineEdit*>();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each test function, so
// every row gets its own controller.
class FileImportOptionsViewControllerTest : public QObject {
    Q_OBJECT

private:
    // Some tests replace this controller, so pointers to its controls must be taken after the last
    // replacement.
    std::unique_ptr<FileImportOptionsViewController> controller_;

    void store(bool unfold, bool recursive, const QStringList& types)
    {
        defaults().set(Settings::useUnfoldFoldersImport(), unfold);
        defaults().set(Settings::useRecursiveUnfoldImport(), recursive);
        defaults().set(Settings::unfoldImportAllowedTypes(), types);
    }

private Q_SLOTS:
    void init()
    {
        // Removing the keys returns the settings to their defaults, so nothing from an earlier
        // test leaks in. It has to come before the controller is built, as a new pane shows what
        // is stored.
        for (const QString& key : {Settings::useUnfoldFoldersImport().name(), Settings::useRecursiveUnfoldImport().name(),
                                   Settings::unfoldImportAllowedTypes().name()})
            defaults().removeObject(key);
        controller_ = std::make_unique<FileImportOptionsViewController>();
    }

    // This also runs after a failed test, so the old controller is gone before the next init()
    // touches the settings it follows.
    void cleanup() { controller_.reset(); }

    void controlsShowTheSettings_data()
    {
        QTest::addColumn<bool>("unfold");
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("shown");
        // Dependent controls keep showing their values while unfolding is off.
        QTest::newRow("off, values kept") << false << true << QStringList{"mov", "jpg"} << "mov,jpg";
        // Capitals must survive: a pane that turned MOV into mov would fail this row.
        QTest::newRow("on, two types") << true << false << QStringList{"MOV", "mp4"} << "MOV,mp4";
        QTest::newRow("on, no type") << true << true << QStringList{} << "";
    }

    void controlsShowTheSettings()
    {
        QFETCH(bool, unfold);
        QFETCH(bool, recursive);
        QFETCH(QStringList, types);
        QFETCH(QString, shown);
        store(unfold, recursive, types);
        // A pane made over stored settings shows them.
        controller_ = std::make_unique<FileImportOptionsViewController>();
        QCOMPARE(controller_->unfoldFoldersRadioButton()->isChecked(), unfold);
        // Checked and enabled are independent here: the first row expects this button checked,
        // from its own setting, yet disabled because unfolding is off.
        QCOMPARE(controller_->useRecursiveRadioButton()->isChecked(), recursive);
        QCOMPARE(controller_->useRecursiveRadioButton()->isEnabled(), unfold);
        QCOMPARE(controller_->unfoldAllowedTypesField()->isEnabled(), unfold);
        QCOMPARE(controller_->unfoldAllowedTypesField()->text(), shown);
        QCOMPARE(controller_->unfoldAllowedTypesField()->tokens(), types);
        QCOMPARE(controller_->lastAllowedTypesCount(), int(types.size()));
    }

    // The controls follow writes made anywhere, and only writes of their own settings.
    void controlsFollowTheirSettingsOnly()
    {
        store(false, false, {"mov"});
        controller_ = std::make_unique<FileImportOptionsViewController>();
        TokenField* field = controller_->unfoldAllowedTypesField();
        // Tokens set from code are not stored, so this one serves as a marker: any reload from the
        // settings would replace it with "mov".
        field->setTokens({"unsaved"});
        defaults().set(Settings::lastContentSection(), EditorContentSection::map);
        QCOMPARE(field->tokens(), QStringList{"unsaved"});
        QVERIFY(!field->isEnabled());

        // Writing this one setting refreshes the token field too, which is why the marker gives
        // way to the stored "mov".
        defaults().set(Settings::useUnfoldFoldersImport(), true);
        QVERIFY(controller_->unfoldFoldersRadioButton()->isChecked());
        QVERIFY(controller_->useRecursiveRadioButton()->isEnabled());
        QVERIFY(field->isEnabled());
        QCOMPARE(field->tokens(), QStringList{"mov"});

        defaults().set(Settings::unfoldImportAllowedTypes(), QStringList{"mov", "dng"});
        QCOMPARE(field->text(), QString("mov,dng"));
        QCOMPARE(controller_->lastAllowedTypesCount(), 2);
    }

    // Each control writes its setting; the token list is written whenever its count changes
    // while typing, and typing inside a token writes nothing.
    void controlsWriteTheSettings()
    {
        QWidget* view = controller_->view();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::mouseClick(controller_->unfoldFoldersRadioButton(), Qt::LeftButton);
        QVERIFY(defaults().value(Settings::useUnfoldFoldersImport()));
        QVERIFY(controller_->useRecursiveRadioButton()->isEnabled());
        // This click must follow the one above, since a disabled button ignores the mouse.
        QTest::mouseClick(controller_->useRecursiveRadioButton(), Qt::LeftButton);
        QVERIFY(defaults().value(Settings::useRecursiveUnfoldImport()));

        TokenField* field = controller_->unfoldAllowedTypesField();
        QLineEdit* editor = typingEditor(field);
        editor->setFocus();
        // Focus may arrive only once the window system has activated the window, hence the
        // retrying check before any key is sent.
        QTRY_VERIFY(editor->hasFocus());
        // The comma finishes the token, so the count goes from 0 to 1 and the list is written. The
        // letters "jp" then leave the count at 1 until Return makes it 2.
        QTest::keyClicks(editor, "mov,");
        QCOMPARE(defaults().value(Settings::unfoldImportAllowedTypes()), QStringList{"mov"});
        QTest::keyClicks(editor, "jp");
        QCOMPARE(defaults().value(Settings::unfoldImportAllowedTypes()), QStringList{"mov"});
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(defaults().value(Settings::unfoldImportAllowedTypes()), (QStringList{"mov", "jp"}));
        QCOMPARE(field->text(), QString("mov,jp"));
        // With no text being typed, Backspace removes the whole last token rather than its last
        // letter, and the count falls from 2 to 1.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(defaults().value(Settings::unfoldImportAllowedTypes()), QStringList{"mov"});

        // A second click switches the button off again, so it acts as a toggle despite being
        // called a radio button.
        QTest::mouseClick(controller_->unfoldFoldersRadioButton(), Qt::LeftButton);
        QVERIFY(!defaults().value(Settings::useUnfoldFoldersImport()));
        QVERIFY(!field->isEnabled());
    }

    // Continue ends the sheet with 1, after the token being typed is stored; Escape ends it
    // with 0. Return while typing only finishes the token.
    void continueEndsTheSheet()
    {
        defaults().set(Settings::useUnfoldFoldersImport(), true);
        QMainWindow host;
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Both presentations append here, so the final {1, 0} also shows that neither sheet
        // reported its end twice.
        QList<int> codes;
        QVERIFY(brisa::SheetPresenter::presentContentSheet(&host, controller_->view(), [&codes](int code) { codes << code; }));
        auto* sheet = qobject_cast<QDialog*>(controller_->view()->window());
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());

        QLineEdit* editor = typingEditor(controller_->unfoldAllowedTypesField());
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        QTest::keyClicks(editor, "dng");
        QTest::keyClick(editor, Qt::Key_Return);
        // Return could also press a dialog's default button; the sheet staying open shows that the
        // editor kept the key.
        QVERIFY(sheet->isVisible());
        QCOMPARE(defaults().value(Settings::unfoldImportAllowedTypes()), QStringList{"dng"});
        // No comma or Return follows, so "heic" is still being typed when Continue is clicked and
        // has to be stored by that click.
        QTest::keyClicks(editor, "heic");
        QTest::mouseClick(controller_->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(codes, QList<int>{1});
        QCOMPARE(defaults().value(Settings::unfoldImportAllowedTypes()), (QStringList{"dng", "heic"}));

        QVERIFY(brisa::SheetPresenter::presentContentSheet(&host, controller_->view(), [&codes](int code) { codes << code; }));
        // The view is presented anew, so its window is looked up again instead of reusing the
        // earlier pointer.
        sheet = qobject_cast<QDialog*>(controller_->view()->window());
        QTRY_VERIFY(sheet && sheet->isVisible());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_COMPARE(codes, (QList<int>{1, 0}));
    }
};

QTEST_MAIN(FileImportOptionsViewControllerTest)
#include "FileImportOptionsViewControllerTest.moc"
