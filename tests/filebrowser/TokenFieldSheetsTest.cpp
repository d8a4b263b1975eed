#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "filebrowser/FileImportOptionsViewController.h"
#include "filebrowser/FolderSettingsWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/TestEnvironment.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/controls/TokenField.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegion>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

QLineEdit* typingEditor(TokenField* field)
{
    return field->findChild<QLineEdit*>();
}

// What the user cannot see of the field: tokens, or the typing, outside the part of the field
// that is on screen inside its frame, or the field outside its sheet; and a sheet or field
// not as high as what it holds. Empty when all is right.
QString hiddenParts(TokenField* field)
{
    QStringList hidden;
    QWidget* sheet = field->window();
    const QRect fieldInSheet(field->mapTo(sheet, QPoint()), field->size());
    if (!sheet->rect().contains(fieldInSheet))
        hidden << QStringLiteral("field %1,%2 %3x%4 outside its sheet of %5x%6")
                      .arg(fieldInSheet.x()).arg(fieldInSheet.y()).arg(fieldInSheet.width()).arg(fieldInSheet.height())
                      .arg(sheet->width()).arg(sheet->height());
    // The sheet as high as its content, and the field as high as its rows: neither squeezed
    // nor stretched.
    if (const int content = sheet->layout()->totalHeightForWidth(sheet->width()); sheet->height() != content)
        hidden << QStringLiteral("sheet %1 high for content of %2").arg(sheet->height()).arg(content);
    if (field->height() != field->heightForWidth(field->width()))
        hidden << QStringLiteral("field %1 high for rows of %2").arg(field->height()).arg(field->heightForWidth(field->width()));
    const QRegion visible = field->visibleRegion().intersected(field->contentsRect());
    const auto describe = [](const QRect& rect) {
        return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    const QStringList tokens = field->tokens();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QRect rect = field->tokenRect(i);
        if (rect.isEmpty() || !QRegion(rect).subtracted(visible).isEmpty())
            hidden << QStringLiteral("token %1 at %2").arg(tokens.at(i), describe(rect));
    }
    const QLineEdit* editor = typingEditor(field);
    if (editor->isVisible() && !QRegion(editor->geometry()).subtracted(visible).isEmpty())
        hidden << QStringLiteral("typing at %1").arg(describe(editor->geometry()));
    if (!hidden.isEmpty())
        hidden << QStringLiteral("(field %1, shown %2)").arg(describe(field->rect()), describe(visible.boundingRect()));
    return hidden.join(QStringLiteral("; "));
}

// Types the tokens into the field as the user does: each ended by a comma, the last by Return.
void typeTokens(TokenField* field, const QStringList& tokens)
{
    QLineEdit* editor = typingEditor(field);
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        QTest::keyClicks(editor, tokens.at(i));
        if (i + 1 < tokens.size())
            QTest::keyClicks(editor, QStringLiteral(","));
        else
            QTest::keyClick(editor, Qt::Key_Return);
    }
}

const QStringList fileTypes{"mov", "mp4", "m4v", "m4a", "jpg", "jpeg", "heic", "png", "tiff", "dng", "cr2", "nef"};

const QStringList pathTexts{"clips/2024/*.mov", "clips/2023/*.mov", "*.mp4", "*.m4v", "holiday/*", "raw/*.dng",
                            "raw/*.cr2", "exports/final/*", "audio/*.m4a", "scans/*.tif", "*.heic", "phone/*.jpg",
                            "drone/*.mp4"};

} // namespace

// The token fields of the folder sheets grow with their rows inside the sheets the window
// shows, and the sheets grow with them: every token stays in sight, typed or shown again.
class TokenFieldSheetsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<EditorWindowController> controller_;

    MetadataFileList& list() const { return *controller_->metadataFileList(); }

    QUrl makeFolder(const QString& name)
    {
        QDir(folder_.path()).mkpath(name);
        corvelle::test::copyFixture(folder_.filePath(name), QStringLiteral("photo.jpg"));
        return QUrl::fromLocalFile(folder_.filePath(name));
    }

    // Opens the folder through the window and answers the import options it asks first.
    FileImportOptionsViewController* askedOptions(const QString& name)
    {
        controller_->addFiles({makeFolder(name)});
        FileImportOptionsViewController* options = nullptr;
        if (!QTest::qWaitFor([&] {
                options = controller_->findChild<FileImportOptionsViewController*>();
                return options && options->view()->isVisible();
            }, corvelle::test::waitDeadline))
            return nullptr;
        return options;
    }

    FolderSettingsWindowController* openFolderSettings()
    {
        QAction* action = controller_->commandAction(EditorFileCommand::showFolderSettingsPanel);
        controller_->refreshCommandActions();
        if (!action || !action->isEnabled())
            return nullptr;
        action->trigger();
        FolderSettingsWindowController* sheet = nullptr;
        (void)QTest::qWaitFor([&] {
            sheet = controller_->window()->findChild<FolderSettingsWindowController*>();
            return sheet && sheet->isVisible();
        }, corvelle::test::waitDeadline);
        return sheet && sheet->isVisible() ? sheet : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    void init()
    {
        for (const QString& key : {Settings::useUnfoldFoldersImport().name(), Settings::useRecursiveUnfoldImport().name(),
                                   Settings::unfoldImportAllowedTypes().name(), Settings::lastContentSection().name()})
            defaults().removeObject(key);
        controller_ = std::make_unique<EditorWindowController>();
        controller_->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(controller_->window()));
    }

    void cleanup()
    {
        controller_.reset();
        QTRY_VERIFY(!halvex::TaskManager::shared().isBusy());
    }

    // Twelve file types typed into the import options wrap onto more rows; shown again, the
    // stored list is whole at once.
    void importOptionsShowEveryFileType()
    {
        FileImportOptionsViewController* options = askedOptions(QStringLiteral("first"));
        QVERIFY(options);
        QTest::mouseClick(options->unfoldFoldersRadioButton(), Qt::LeftButton);
        TokenField* field = options->unfoldAllowedTypesField();
        QTRY_VERIFY(field->isEnabled());
        const int oneRow = field->height();
        typeTokens(field, fileTypes);
        QCOMPARE(defaults().value(Settings::unfoldImportAllowedTypes()), fileTypes);
        QTRY_COMPARE(hiddenParts(field), QString());
        QVERIFY(field->height() > oneRow);
        options->continueButton()->click();
        QTRY_VERIFY(!controller_->findChild<FileImportOptionsViewController*>());
        QTRY_VERIFY(!halvex::TaskManager::shared().isBusy());

        options = askedOptions(QStringLiteral("second"));
        QVERIFY(options);
        field = options->unfoldAllowedTypesField();
        QCOMPARE(field->tokens(), fileTypes);
        QTRY_COMPARE(hiddenParts(field), QString());
        // Removing tokens gives the rows back.
        typingEditor(field)->setFocus();
        QTRY_VERIFY(typingEditor(field)->hasFocus());
        for (qsizetype i = 0; i < fileTypes.size() - 1; ++i)
            QTest::keyClick(typingEditor(field), Qt::Key_Backspace);
        QCOMPARE(field->tokens(), QStringList{"mov"});
        QTRY_COMPARE(field->height(), oneRow);
        QTRY_COMPARE(hiddenParts(field), QString());
    }

    // Thirteen path texts typed into a folder's settings, then the sheet shown again over the
    // filter they made.
    void folderSettingsShowEveryPathText()
    {
        FileImportOptionsViewController* options = askedOptions(QStringLiteral("clips"));
        QVERIFY(options);
        options->continueButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(list().files().size(), 1, corvelle::test::waitDeadline);
        QTRY_VERIFY(!halvex::TaskManager::shared().isBusy());
        list().setSelection(brisa::IndexSet{0});

        FolderSettingsWindowController* sheet = openFolderSettings();
        QVERIFY(sheet);
        TokenField* field = sheet->filePathsField();
        const int oneRow = field->height();
        typeTokens(field, pathTexts);
        QCOMPARE(field->tokens(), pathTexts);
        QTRY_COMPARE(hiddenParts(field), QString());
        QVERIFY(field->height() > oneRow);
        sheet->applyButton()->click();
        QTRY_VERIFY(!controller_->window()->findChild<FolderSettingsWindowController*>());
        const auto folder = std::dynamic_pointer_cast<halvex::ETTagEditor>(list().files().at(0)->editor());
        QVERIFY(folder && folder->filePathFilter());
        QCOMPARE(folder->filePathFilter()->paths(), pathTexts);

        sheet = openFolderSettings();
        QVERIFY(sheet);
        QCOMPARE(sheet->filePathsField()->tokens(), pathTexts);
        QTRY_COMPARE(hiddenParts(sheet->filePathsField()), QString());
        // Narrowed by the user, the sheet takes the rows the tokens now wrap onto.
        const int rowsBefore = sheet->filePathsField()->height();
        sheet->resize(sheet->minimumWidth(), sheet->height());
        QTRY_COMPARE(hiddenParts(sheet->filePathsField()), QString());
        QCOMPARE_GE(sheet->filePathsField()->height(), rowsBefore);
        sheet->resize(sheet->minimumWidth() + 400, sheet->height());
        QTRY_COMPARE(hiddenParts(sheet->filePathsField()), QString());
        QCOMPARE_LT(sheet->filePathsField()->height(), rowsBefore);
        sheet->cancelButton()->click();
        QTRY_VERIFY(!controller_->window()->findChild<FolderSettingsWindowController*>());
    }
};

QTEST_MAIN(TokenFieldSheetsTest)
#include "TokenFieldSheetsTest.moc"
