#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepEditRawViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ExifToolPool.h"
#include "support/ChosenTagSet.h"
#include "support/ConvertingExifTool.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"
#include "tags/EditorTagBarController.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DateTimeTextPicker.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

// The computer's clock is UTC, set before any window or ExifTool process starts.
const bool onUtc = [] {
    qputenv("TZ", "UTC");
    tzset();
    return true;
}();

const QStringList shownTags{"ItemList:ContentCreateDate", "ItemList:CoverArt", "ItemList:Title", "IFD1:ThumbnailImage",
                            "XMP-dc:Title"};

// A picture's bytes as ExifTool extracts them.
QByteArray bytesOf(const QString& path, const QString& tag)
{
    return test::runExifTool({QStringLiteral("-b"), QLatin1Char('-') + tag, path});
}

} // namespace

// Nothing is put in place of what the user entered or the file holds: a date the editor cannot
// read stays as typed, is named, and nothing is applied; a picture is not text, and the raw value
// step leaves it alone; a value a save wrote otherwise than shown is named.
class NoValueInPlaceOfEntryTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    TagEditingWindowController* shownSheet() const
    {
        for (auto* sheet : window_->controller().window()->findChildren<TagEditingWindowController*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    // The tag editing sheet on the selected row, opened as Return on the row opens it.
    TagEditingWindowController* openSheet()
    {
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        [&] { QTRY_VERIFY((sheet = shownSheet()) != nullptr); }();
        if (sheet) {
            sheet->activateWindow();
            if (!QTest::qWaitForWindowActive(sheet))
                qWarning("the sheet did not become active");
        }
        return sheet;
    }

    struct DateSheet {
        QString path;
        TagEditingWindowController* sheet = nullptr;
        EditorEditStepEditValueViewController* page = nullptr;
        DateTimeEditionViewController* editor = nullptr; // null when the sheet did not show it
    };

    // A copy of a song opened, its Content Create Date row's sheet shown with the date editor.
    DateSheet openDateSheet()
    {
        window_ = std::make_unique<test::EditorWindowDriver>();
        DateSheet shown;
        shown.path = window_->openCopies(folder_.path(), {QStringLiteral("audio.m4a")}).constFirst();
        window_->selectFiles({0});
        window_->selectTag(QStringLiteral("ItemList:ContentCreateDate"));
        shown.sheet = openSheet();
        shown.page = shown.sheet ? qobject_cast<EditorEditStepEditValueViewController*>(shown.sheet->currentViewController())
                                 : nullptr;
        shown.editor = shown.page ? qobject_cast<DateTimeEditionViewController*>(shown.page->editionViewController()) : nullptr;
        return shown;
    }

    // The sheet cannot apply: its button shows off and says why, and neither a click on it nor
    // Return, Ctrl+Return or the stepping keys in `typedIn` stages anything or ends the sheet.
    void expectNothingApplied(TagEditingWindowController* sheet, QWidget* typedIn, const QString& why)
    {
        QPushButton* apply = sheet->continueButton();
        QVERIFY(apply->isVisible());
        QVERIFY(!apply->isEnabled());
        QCOMPARE(apply->toolTip(), why);
        QSignalSpy finished(sheet, &QDialog::finished);
        QTest::mouseClick(apply, Qt::LeftButton);
        for (const auto& [key, modifiers] : QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_Return, Qt::NoModifier},
                 {Qt::Key_Enter, Qt::KeypadModifier},
                 {Qt::Key_Return, Qt::ControlModifier},
                 {Qt::Key_Return, Qt::ShiftModifier},
                 {Qt::Key_Up, Qt::NoModifier},
                 {Qt::Key_Down, Qt::NoModifier},
                 {Qt::Key_PageUp, Qt::NoModifier},
                 {Qt::Key_PageDown, Qt::NoModifier},
                 {Qt::Key_Shift, Qt::ShiftModifier},
                 {Qt::Key_Control, Qt::ControlModifier},
                 {Qt::Key_Alt, Qt::AltModifier},
                 {Qt::Key_Up, Qt::ControlModifier},
             })
            QTest::keyClick(typedIn, key, modifiers);
        test::waitForTasks();
        QVERIFY(finished.isEmpty());
        QCOMPARE(shownSheet(), sheet);
        QVERIFY(!window_->controller().hasUnsavedChanges());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        test::chooseTagSet(QStringList{QStringLiteral("#Edited")} + shownTags);
    }

    void cleanup()
    {
        window_.reset();
    }

    // "2O24-06-14 10:00:00" (a letter O) typed into the Content Create Date editor: the text
    // stays as typed, the editor says it is no date, Apply is off and no key stages anything; the
    // text mended applies, and the file holds the date typed.
    void aDateTheEditorCannotReadIsKeptAndNamed()
    {
        const DateSheet shown = openDateSheet();
        QVERIFY(shown.editor);
        const QString& path = shown.path;
        TagEditingWindowController* sheet = shown.sheet;
        EditorEditStepEditValueViewController* page = shown.page;
        DateTimeEditionViewController* editor = shown.editor;
        const test::FileTags before = test::readFileTags(path);
        DateTimeTextPicker* picker = editor->textDatePicker();
        const QDateTime held = picker->dateTime();

        const QString typed = QStringLiteral("2O24-06-14 10:00:00");
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Home);
        QTest::keyClicks(picker, typed);
        QVERIFY(picker->hasUnreadableText());
        QCOMPARE(picker->findChild<QLineEdit*>()->text(), typed);
        QCOMPARE(picker->dateTime(), held);
        QVERIFY(!editor->editedValue());
        const std::optional<QString> problem = editor->entryProblem();
        QVERIFY(problem);
        QCOMPARE(*problem, localizedString(QStringLiteral("DateEntryUnreadableProblem"), {typed, picker->exampleText()}));
        auto* info = page->findChild<QLabel*>(QStringLiteral("tagInfoTextField"));
        QVERIFY(info);
        QCOMPARE(info->text(), *problem);
        QVERIFY(editor->resultTextField()->text().isEmpty());
        test::lookAt(sheet, QStringLiteral("date-unreadable"));

        expectNothingApplied(sheet, picker, *problem);
        QCOMPARE(picker->findChild<QLineEdit*>()->text(), typed);
        QVERIFY(picker->hasUnreadableText());
        // Leaving the field keeps the text too.
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(picker->findChild<QLineEdit*>()->text(), typed);
        picker->setFocus();

        // Mended: the O deleted, a zero typed in its place.
        QTest::keyClick(picker, Qt::Key_Home);
        QTest::keyClick(picker, Qt::Key_Right);
        QTest::keyClick(picker, Qt::Key_Delete);
        QVERIFY(picker->hasUnreadableText());
        QTest::keyClicks(picker, QStringLiteral("0"));
        QVERIFY(!picker->hasUnreadableText());
        QCOMPARE(picker->findChild<QLineEdit*>()->text(), QStringLiteral("2024-06-14 10:00:00"));
        QVERIFY(!editor->entryProblem());
        QVERIFY(sheet->continueButton()->isEnabled());
        QCOMPARE(info->text(), localizedString(QStringLiteral("EditorEditValueInfo")));
        test::lookAt(sheet, QStringLiteral("date-mended"));
        QSignalSpy finished(sheet, &QDialog::finished);
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        test::waitForTasks();
        window_->saveAll();
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path),
                             {{QStringLiteral("ItemList:ContentCreateDate"), QStringLiteral("2024:06:14 10:00:00+00:00")}});
    }

    // Escape, with a text the editor cannot read, cancels the sheet as it always does: nothing
    // staged, nothing broken.
    void escapeLeavesAnUnreadableDate()
    {
        const DateSheet shown = openDateSheet();
        QVERIFY(shown.editor);
        TagEditingWindowController* sheet = shown.sheet;
        DateTimeTextPicker* picker = shown.editor->textDatePicker();
        picker->setFocus();
        picker->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(picker, QStringLiteral("June 14"));
        QVERIFY(picker->hasUnreadableText());
        QCOMPARE(picker->findChild<QLineEdit*>()->text(), QStringLiteral("June 14"));
        QSignalSpy finished(sheet, &QDialog::finished);
        QTest::keyClick(picker, Qt::Key_Escape);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        test::waitForTasks();
        QVERIFY(!window_->controller().hasUnsavedChanges());
    }

    // A save whose file holds another value than the window showed (here an ExifTool that writes
    // a title otherwise than asked: a text it keeps as it is needs no trial before it is staged)
    // names it over the window: the file, the tag, the value shown and the one held, by the part
    // where they part ways; the file is not said to lack it, and the window then shows what it holds.
    void aValueWrittenOtherwiseIsNamedOverTheWindow()
    {
        const test::ConvertingExifTool converter;
        QVERIFY(converter.isValid());
        ostrak::ExifToolPool& pool = ostrak::ExifToolPool::shared();
        const QString program = pool.executable();
        pool.setExecutable(converter.program());
        const auto restore = qScopeGuard([&] { pool.setExecutable(program); });
        window_ = std::make_unique<test::EditorWindowDriver>();
        const QString path = window_->openCopies(folder_.path(), {QStringLiteral("photo.jpg")}, {}, QStringLiteral("title-")).constFirst();
        QString title;
        for (int index = 0; title.size() < 2100; ++index)
            title += QStringLiteral("%1-").arg(index, 4, 10, QLatin1Char('0'));
        title.truncate(2100);
        const TagName tag = TagName::fromRawValue(QStringLiteral("XMP-dc:Title"));
        QVERIFY(window_->editor(path)->setValue(title, tag));
        window_->saveAll();
        const QStringList messages = window_->saveMessages();
        QVERIFY2(messages.contains(path + QStringLiteral(" SaveTagWrittenOtherwiseError")), qPrintable(messages.join(u'\n')));
        QVERIFY2(!messages.contains(path + QStringLiteral(" SaveTagsNotWrittenError")), qPrintable(messages.join(u'\n')));
        QVERIFY(test::EditorWindowDriver::waitForAlert());
        const QString said = window_->alertTexts().join(QLatin1Char('\n'));
        QVERIFY2(said.contains(QFileInfo(path).fileName()) && said.contains(tag.rawValue()), qPrintable(said));
        QVERIFY2(said.contains(title.right(20)) && said.contains(test::ConvertingExifTool::madeSuffix()), qPrintable(said));
        test::lookAt(window_->controller().window(), QStringLiteral("save-written-otherwise"));
        window_->closeAlerts();
        QCOMPARE(window_->editor(path)->storage().currentValue(tag),
                 std::optional<QString>(title + test::ConvertingExifTool::madeSuffix()));
        QVERIFY(!window_->controller().hasUnsavedChanges());
    }

    // Edit Raw Value on a picture or other binary tag: the data is shown as ExifTool describes
    // it, read-only, under a title that says it is not text; typing changes nothing, Apply is off,
    // and after a save of another edit the file holds the same bytes as before.
    void rawValueOfBinaryDataIsNotText_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("otherTag"); // saved meanwhile
        QTest::newRow("cover art of a song") << QStringLiteral("audio.m4a") << QStringLiteral("ItemList:CoverArt")
                                             << QStringLiteral("ItemList:Title");
        QTest::newRow("the thumbnail of a photo") << QStringLiteral("photo.jpg") << QStringLiteral("IFD1:ThumbnailImage")
                                                  << QStringLiteral("XMP-dc:Title");
    }

    void rawValueOfBinaryDataIsNotText()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, otherTag);
        window_ = std::make_unique<test::EditorWindowDriver>();
        const QString path = window_->openCopies(folder_.path(), {fixture}, {}, QStringLiteral("raw-")).constFirst();
        const QByteArray bytes = bytesOf(path, tag);
        QVERIFY(bytes.size() > 100);
        window_->selectFiles({0});
        window_->selectTag(tag);
        TagEditingWindowController* sheet = openSheet();
        QVERIFY(sheet);
        QTest::mouseClick(test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::rawEditValues), Qt::LeftButton);
        auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(sheet->currentViewController());
        QVERIFY(raw);
        QVERIFY(raw->holdsData());
        QCOMPARE(raw->title(), localizedString(QStringLiteral("EditionViewDataNotTextTitle"), {tag}));
        QPlainTextEdit* text = raw->valueTextView();
        QVERIFY(text->isReadOnly());
        const QString described = text->toPlainText();
        QVERIFY2(described.startsWith(QStringLiteral("(Binary data %1 bytes").arg(bytes.size())), qPrintable(described));

        text->setFocus();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral("abc"));
        QCOMPARE(text->toPlainText(), described);
        QVERIFY(!raw->hasValueChanges());
        test::lookAt(sheet, QStringLiteral("raw-") + QString(tag).replace(QLatin1Char(':'), QLatin1Char('-')));
        expectNothingApplied(sheet, text, raw->title());
        sheet->cancelEdition();
        test::waitForTasks();
        QVERIFY(!window_->editor(path)->isEdited(TagName::fromRawValue(tag)));

        // Another edit saved: the file keeps its picture, byte for byte.
        QVERIFY(window_->editor(path)->setValue(QStringLiteral("Saved beside the picture"), TagName::fromRawValue(otherTag)));
        window_->saveAll();
        QCOMPARE(test::exifToolText({QStringLiteral("-s3"), QLatin1Char('-') + otherTag, path}),
                 QStringLiteral("Saved beside the picture"));
        QCOMPARE(bytesOf(path, tag), bytes);
    }
};

QTEST_MAIN(NoValueInPlaceOfEntryTest)
#include "NoValueInPlaceOfEntryTest.moc"
