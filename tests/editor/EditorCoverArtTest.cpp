#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editkit/ImageB64EditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/veilcast/MessageOverlay.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagCommand.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/TextLocalizer.h"

#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTableView>
#include <QtTest>

using namespace corvelle;
using ostrak::TagName;

namespace {

constexpr int taskTimeout = 60000;
const QString coverTag = QStringLiteral("ItemList:CoverArt");

// The cover's bytes as read back with the file's other tags; empty when it holds none.
QByteArray coverIn(const test::FileTags& tags)
{
    const QStringList copies = tags.value(coverTag);
    if (copies.isEmpty())
        return {};
    const QString text = QJsonDocument::fromJson(copies.constFirst().toUtf8()).array().at(0).toString();
    return text.startsWith(QLatin1String("base64:")) ? QByteArray::fromBase64(text.mid(7).toLatin1()) : QByteArray();
}

// How a cover is copied from one file and pasted into others: Tags > Selected Value, the
// buttons of the Tags section's editing sidebar, or the keys.
enum class CopyRoad { selectedValue, sidebarButtons, keys };

// How the new picture reaches the editor: the cover command's sheet, the sheet of the Tags
// section's row or the section's editing sidebar, with the chosen file or with the picture
// deleted.
enum class Road { coverCommand, coverCommandDelete, tagsRow, sidebar };

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(CopyRoad)

// A cover is written, replaced and deleted as the user does it in the window, whether the file
// held one or not: saved through the window, the file holds exactly the staged picture (or none),
// and every other tag as before.
class EditorCoverArtTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;


    TagEditingWindowController* attachedSheet() const { return window_->sheet<TagEditingWindowController>(); }

    EditorTagSidebarController* sidebar() const
    {
        return window_->tagsSection() ? window_->tagsSection()->tagSidebarController() : nullptr;
    }

    // The centre of the cover's row in the Tags section, scrolled into view; none without it.
    std::optional<QPoint> coverCell()
    {
        QTableView* table = window_->tagBar()->valueTableView();
        TagValueTableModel* model = window_->tagBar()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const auto value = ContentValue::fromVariant(model->rowContent(row));
            if (value && value->alternateTitle == coverTag) {
                table->scrollTo(model->index(row, 0));
                return table->visualRect(model->index(row, 0)).center();
            }
        }
        return std::nullopt;
    }

    // The window over the files, the Tags section shown, the sidebar as asked.
    void openWindow(const QStringList& paths, bool sidebarShown)
    {
        openWindow(paths, sidebarShown ? EditingSidebarState::enabled : EditingSidebarState::disabled);
    }

    void openWindow(const QStringList& paths, EditingSidebarState sidebarState)
    {
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), sidebarState);
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->open(paths, QSize(1200, 800));
    }

    // Selects the files and the cover's row in their table, with a click as the user does.
    void selectCover(const QStringList& paths)
    {
        brisa::IndexSet rows;
        for (int i = 0; i < window_->list().files().size(); ++i) {
            if (paths.contains(window_->list().files().at(i)->url().toLocalFile()))
                rows.insert(i);
        }
        window_->list().setSelection(rows);
        QTRY_COMPARE(window_->tagBar()->model()->content() ? window_->tagBar()->model()->content()->editors().size() : -1,
                     paths.size());
        const std::optional<QPoint> cell = coverCell();
        QVERIFY(cell);
        QTest::mouseClick(window_->tagBar()->valueTableView()->viewport(), Qt::LeftButton, {}, *cell);
        QTRY_COMPARE(window_->controller().tagValueTable()->content().selectedEntryIndexes().count(), 1);
    }

    // Copy, or paste, on the road.
    void copyOrPaste(CopyRoad road, bool copy)
    {
        switch (road) {
        case CopyRoad::selectedValue:
            QVERIFY(
                window_->perform(copy ? EditorTagCommand::copySelectedTableValue : EditorTagCommand::pasteSelectedTableValue));
            break;
        case CopyRoad::sidebarButtons: {
            QToolButton* button = nullptr;
            QTRY_VERIFY((button = copy ? sidebar()->copyValueButton() : sidebar()->pasteValueButton()) && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case CopyRoad::keys: {
            QTableView* table = window_->tagBar()->valueTableView();
            window_->controller().window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window_->controller().window()));
            table->setFocus();
            QTest::keyClick(table, copy ? Qt::Key_C : Qt::Key_V, Qt::ControlModifier);
            break;
        }
        }
    }

    // The picture editor on the road, the cover's row selected or opened.
    ImageB64EditionViewController* openEditor(Road road)
    {
        if (road == Road::tagsRow || road == Road::sidebar) {
            QTableView* table = window_->tagBar()->valueTableView();
            const std::optional<QPoint> shownCell = coverCell();
            if (!shownCell)
                return nullptr;
            const QPoint cell = *shownCell;
            if (road == Road::sidebar) {
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
                EditorEditStepEditValueViewController* page = nullptr;
                const bool shown = QTest::qWaitFor([&] {
                    page = sidebar() ? qobject_cast<EditorEditStepEditValueViewController*>(sidebar()->currentViewController())
                                     : nullptr;
                    return page && page->editionViewController();
                }, taskTimeout);
                return shown ? qobject_cast<ImageB64EditionViewController*>(page->editionViewController()) : nullptr;
            }
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
        } else {
            window_->controller().performAction(window_->controller().commandAction(EditorImageCommand::editQuicktimeCovertArt));
        }
        TagEditingWindowController* sheet = nullptr;
        if (!QTest::qWaitFor([&] { return (sheet = attachedSheet()) != nullptr; }, taskTimeout))
            return nullptr;
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        return page ? qobject_cast<ImageB64EditionViewController*>(page->editionViewController()) : nullptr;
    }

    // The window on the Tags section with `paths` open and all of them selected.
    void openSelected(const QStringList& paths, EditingSidebarState sidebarState)
    {
        openWindow(paths, sidebarState);
        window_->list().setSelection(brisa::IndexSet::range(0, int(paths.size())));
        QTRY_COMPARE(window_->tagBar()->model()->content() ? window_->tagBar()->model()->content()->editors().size() : -1,
                     paths.size());
    }

    std::optional<ContentValue> coverRow() const
    {
        for (int i = 0; i < window_->tagBar()->model()->rowCount(); ++i) {
            const auto value = ContentValue::fromVariant(window_->tagBar()->model()->rowContent(i));
            if (value && value->alternateTitle == coverTag)
                return value;
        }
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // The cover has its row in the Tags section.
        test::chooseTagSet({QStringLiteral("#Cover"), coverTag});
    }

    void cleanup()
    {
        window_.reset();
        brisa::UserDefaults::standard().setObject(Settings::tagEditingSidebarState().name(), {});
    }

    void coverIsReplacedOrDeletedOnEveryRoad_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("giveCover");
        QTest::addColumn<Road>("road");
        struct File {
            const char* name;
            const char* fixture;
            bool giveCover;
            bool hasCover;
        };
        const QList<File> files{
            {"M4A with a cover", "audio.m4a", false, true},
            {"M4A without a cover", "audio-noart.m4a", false, false},
            {"MP4 given a cover", "movie.mp4", true, true},
        };
        for (const File& file : files) {
            QTest::addRow("%s, cover command", file.name) << file.fixture << file.giveCover << Road::coverCommand;
            QTest::addRow("%s, Tags row", file.name) << file.fixture << file.giveCover << Road::tagsRow;
            QTest::addRow("%s, sidebar", file.name) << file.fixture << file.giveCover << Road::sidebar;
            // Without a cover there is nothing to delete.
            if (file.hasCover)
                QTest::addRow("%s, deleted", file.name) << file.fixture << file.giveCover << Road::coverCommandDelete;
        }
    }

    void coverIsReplacedOrDeletedOnEveryRoad()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, giveCover);
        QFETCH(Road, road);

        const QString path = test::copyFixture(folder_.path(), fixture, QStringLiteral("%1-%2").arg(QTest::currentDataTag(), fixture)
                                                                           .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                                           .remove(QLatin1Char(',')));
        if (giveCover) {
            const QString oldCover = folder_.filePath(QStringLiteral("old-cover.jpg"));
            QFile file(oldCover);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(coverIn(test::readFileTags(test::fixturePath(QStringLiteral("audio.m4a")))));
            file.close();
            test::runExifTool({QStringLiteral("-overwrite_original"), QLatin1Char('-') + coverTag + QStringLiteral("<=") + oldCover, path});
        }
        const test::FileTags before = test::readFileTags(path);
        const QByteArray oldCover = coverIn(before);
        QCOMPARE(oldCover.isEmpty(), fixture == QLatin1String("audio-noart.m4a"));

        openSelected({path}, road == Road::sidebar ? EditingSidebarState::enabled : EditingSidebarState::disabled);

        ImageB64EditionViewController* editor = openEditor(road);
        QVERIFY(editor);
        // The sheet shows the file's own cover.
        QCOMPARE(editor->image().has_value(), !oldCover.isEmpty());
        const QString newPicture = test::fixturePath(QStringLiteral("photo.jpg"));
        if (road == Road::coverCommandDelete) {
            auto* remove = editor->findChild<QPushButton*>(QStringLiteral("deleteButton"));
            QVERIFY(remove && remove->isEnabled());
            QTest::mouseClick(remove, Qt::LeftButton);
            QVERIFY(!editor->image());
        } else {
            QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("chooseButton")), Qt::LeftButton);
            QFileDialog* panel = nullptr;
            QTRY_VERIFY((panel = editor->window()->findChild<QFileDialog*>()) && panel->isVisible());
            panel->selectFile(newPicture);
            QMetaObject::invokeMethod(panel, "accept");
            QTRY_VERIFY(editor->image().has_value());
        }
        if (road == Road::sidebar) {
            QTest::mouseClick(sidebar()->editionContinueButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(attachedSheet()->continueButton(), Qt::LeftButton);
            QTRY_VERIFY(!attachedSheet());
        }
        test::waitForTasks();

        // What the sheet staged: the picture as the editor encodes it, or the deletion.
        const std::shared_ptr<halvex::TagEditor> tagEditor = window_->list().files().constFirst()->editor();
        const std::optional<halvex::TagEdit> edit = tagEditor->edit(TagName::fromRawValue(coverTag));
        QVERIFY(edit);
        QByteArray staged;
        if (road != Road::coverCommandDelete) {
            QVERIFY(edit->values && edit->values->size() == 1 && edit->values->constFirst().startsWith(QLatin1String("base64:")));
            staged = QByteArray::fromBase64(edit->values->constFirst().mid(7).toLatin1());
            QVERIFY(!staged.isEmpty());
            QVERIFY(staged != oldCover);
        }

        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
        QVERIFY(!tagEditor->hasEdits());

        // The file holds exactly the staged picture (or none) and every other tag as before.
        const test::FileTags after = test::readFileTags(path);
        CORVELLE_VERIFY_TAGS(
            before, after,
            {{coverTag, staged.isEmpty() ? test::absentTag() : QJsonValue(QStringLiteral("base64:") + QString::fromLatin1(staged.toBase64()))}});
        if (road != Road::coverCommandDelete) {
            QImage image;
            QVERIFY(image.loadFromData(coverIn(after), "JPEG"));
            // The photo as it is shown, turned by its EXIF orientation.
            QImageReader shown(newPicture);
            shown.setAutoTransform(true);
            QCOMPARE(image.size(), shown.read().size());
        }
    }

    // A picture chosen as a cover is written as the user sees it: a phone photo turned upright
    // by its EXIF orientation, a PNG's transparent areas on white. Saved, the cover read back
    // with ExifTool shows the same colours in the same places.
    void aChosenPictureIsWrittenAsItIsSeen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        // What the cover shows near its top (or left) end, and near its bottom (or right) end.
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("last");
        QTest::addColumn<bool>("vertical");
        // Stored 60 x 30, red on the left and blue on the right: turned a quarter clockwise
        // (orientation 6), red is on top; a quarter the other way (8), blue is.
        QTest::newRow("JPEG turned clockwise") << QStringLiteral("6") << QSize(30, 60) << QColor(Qt::red) << QColor(Qt::blue) << true;
        QTest::newRow("JPEG turned anticlockwise") << QStringLiteral("8") << QSize(30, 60) << QColor(Qt::blue) << QColor(Qt::red) << true;
        QTest::newRow("JPEG upright") << QStringLiteral("1") << QSize(60, 30) << QColor(Qt::red) << QColor(Qt::blue) << false;
        // Transparent on the left, green on the right.
        QTest::newRow("transparent PNG") << QStringLiteral("png") << QSize(60, 30) << QColor(Qt::white) << QColor(Qt::green) << false;
    }

    void aChosenPictureIsWrittenAsItIsSeen()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(QColor, first);
        QFETCH(QColor, last);
        QFETCH(bool, vertical);

        const bool png = kind == QLatin1String("png");
        QImage stored(60, 30, png ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int x = 0; x < stored.width(); ++x) {
            for (int y = 0; y < stored.height(); ++y) {
                const bool left = x < stored.width() / 2;
                stored.setPixelColor(x, y, png ? (left ? QColor(0, 0, 0, 0) : QColor(Qt::green)) : (left ? QColor(Qt::red) : QColor(Qt::blue)));
            }
        }
        const QString picture = folder_.filePath(QStringLiteral("chosen-%1.%2").arg(kind, png ? u"png" : u"jpg"));
        QVERIFY(stored.save(picture, png ? "PNG" : "JPEG", 100));
        if (!png)
            test::runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-Orientation#=") + kind, picture});

        const QString path = test::copyFixture(folder_.path(), QStringLiteral("audio-noart.m4a"), QStringLiteral("chosen-%1.m4a").arg(kind));
        const test::FileTags before = test::readFileTags(path);
        openSelected({path}, EditingSidebarState::disabled);
        ImageB64EditionViewController* editor = openEditor(Road::coverCommand);
        QVERIFY(editor);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("chooseButton")), Qt::LeftButton);
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = editor->window()->findChild<QFileDialog*>()) && panel->isVisible());
        panel->selectFile(picture);
        QMetaObject::invokeMethod(panel, "accept");
        QTRY_VERIFY(editor->image().has_value());
        // The editor shows it upright.
        QCOMPARE(editor->image()->size(), size);
        QTest::mouseClick(attachedSheet()->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!attachedSheet());
        test::waitForTasks();
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());

        const QByteArray written = test::runExifTool({QStringLiteral("-b"), QLatin1Char('-') + coverTag, path});
        QImage cover;
        QVERIFY(cover.loadFromData(written, "JPEG"));
        QCOMPARE(cover.size(), size);
        const auto near = [](const QColor& seen, const QColor& expected) {
            // JPEG is lossy: near enough on each channel.
            return std::abs(seen.red() - expected.red()) < 48 && std::abs(seen.green() - expected.green()) < 48
                   && std::abs(seen.blue() - expected.blue()) < 48;
        };
        const QPoint firstPoint = vertical ? QPoint(size.width() / 2, size.height() / 6) : QPoint(size.width() / 6, size.height() / 2);
        const QPoint lastPoint = vertical ? QPoint(size.width() / 2, size.height() * 5 / 6) : QPoint(size.width() * 5 / 6, size.height() / 2);
        QVERIFY2(near(cover.pixelColor(firstPoint), first), qPrintable(cover.pixelColor(firstPoint).name()));
        QVERIFY2(near(cover.pixelColor(lastPoint), last), qPrintable(cover.pixelColor(lastPoint).name()));
        // Every other tag as before.
        const QStringList differences = test::tagDifferences(
            before, test::readFileTags(path),
            {{coverTag, QJsonValue(QStringLiteral("base64:") + QString::fromLatin1(written.toBase64()))}});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    }

    // A cover copied from a song and pasted into a song and a movie that have none, both at
    // once, on each road: saved, each holds the source's picture byte for byte and every other
    // tag as before; the source is left as it was. An MP3's own picture, which its cover row
    // shows, is copied alike.
    void aCoverIsCopiedIntoOtherFiles_data()
    {
        QTest::addColumn<CopyRoad>("road");
        QTest::addColumn<QString>("sourceFixture");
        QTest::newRow("Tags > Selected Value") << CopyRoad::selectedValue << QStringLiteral("audio.m4a");
        QTest::newRow("sidebar buttons") << CopyRoad::sidebarButtons << QStringLiteral("audio.m4a");
        QTest::newRow("Ctrl+C and Ctrl+V") << CopyRoad::keys << QStringLiteral("audio.m4a");
        QTest::newRow("MP3's picture, Ctrl+C and Ctrl+V") << CopyRoad::keys << QStringLiteral("audio.mp3");
    }

    void aCoverIsCopiedIntoOtherFiles()
    {
        QFETCH(CopyRoad, road);
        QFETCH(QString, sourceFixture);
        const QString prefix = QStringLiteral("copy-%1-%2-").arg(int(road)).arg(QFileInfo(sourceFixture).suffix());
        const QString source = test::copyFixture(folder_.path(), sourceFixture, prefix + QStringLiteral("a.") + QFileInfo(sourceFixture).suffix());
        const QStringList targets{
            test::copyFixture(folder_.path(), QStringLiteral("audio-noart.m4a"), prefix + QStringLiteral("b.m4a")),
            test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"), prefix + QStringLiteral("c.mp4"))};
        const QMap<QString, test::FileTags> before = test::readFilesTags(QStringList{source} + targets);
        const QByteArray picture = sourceFixture.endsWith(u".mp3")
                                       ? test::runExifTool({QStringLiteral("-b"), QStringLiteral("-ID3v2_3:Picture"), source})
                                       : coverIn(before.value(source));
        QVERIFY(!picture.isEmpty());
        for (const QString& target : targets)
            QVERIFY(coverIn(before.value(target)).isEmpty());

        openWindow(QStringList{source} + targets, road == CopyRoad::sidebarButtons);
        selectCover({source});
        if (QTest::currentTestFailed())
            return;
        copyOrPaste(road, true);
        const std::optional<halvex::TagPasteboard::CopiedText> copied = halvex::TagPasteboard::shared().copiedText();
        QVERIFY(copied && copied->isPicture);
        QCOMPARE(QByteArray::fromBase64(copied->text.mid(7).toLatin1()), picture);

        selectCover(targets);
        if (QTest::currentTestFailed())
            return;
        copyOrPaste(road, false);
        test::waitForTasks();
        QVERIFY(window_->controller().hasUnsavedChanges());
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());

        const QMap<QString, test::FileTags> after = test::readFilesTags(QStringList{source} + targets);
        QCOMPARE(test::tagDifferences(before.value(source), after.value(source), {}), QStringList());
        const QJsonValue copiedCover(QStringLiteral("base64:") + QString::fromLatin1(picture.toBase64()));
        for (const QString& target : targets) {
            const QStringList differences = test::tagDifferences(before.value(target), after.value(target), {{coverTag, copiedCover}});
            QVERIFY2(differences.isEmpty(), qPrintable(target + u'\n' + differences.join(u'\n')));
        }
    }

    // A picture goes into picture rows alone, and a text never into one: paste is off on
    // each side, and the keys stage nothing.
    void aPictureAndATextDoNotMix()
    {
        const QString song = test::copyFixture(folder_.path(), QStringLiteral("audio.m4a"), QStringLiteral("mix.m4a"));
        openWindow({song}, false);
        selectCover({song});
        QAction* paste = window_->controller().commandAction(EditorTagCommand::pasteSelectedTableValue);
        halvex::TagPasteboard::shared().setText(QStringLiteral("a title"));
        window_->controller().refreshCommandActions();
        QVERIFY(!paste->isEnabled());
        copyOrPaste(CopyRoad::keys, false);

        halvex::TagPasteboard::shared().setPicture(QByteArray("not read"));
        QVERIFY(halvex::TagPasteboard::shared().canPasteInto(window_->tagBar()->model()->content()->valueSet().tagItems()));
        QVERIFY(!halvex::TagPasteboard::shared().canPasteInto({halvex::TagEditor::tagItem(TagName::fromRawValue(QStringLiteral("ItemList:Title")))}));
        test::waitForTasks();
        QVERIFY(!window_->list().files().constFirst()->editor()->hasEdits());
    }

    // Copy Tags > All Tags copies text values alone: over a file that holds a cover, the window
    // says that the cover was left out; over one without, it says nothing.
    void copyAllTagsNamesThePictureItLeavesOut_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("leavesOut");
        QTest::newRow("song with a cover") << QStringLiteral("audio.m4a") << true;
        QTest::newRow("song without") << QStringLiteral("audio-noart.m4a") << false;
    }

    void copyAllTagsNamesThePictureItLeavesOut()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, leavesOut);
        const QString song = test::copyFixture(folder_.path(), fixture, QStringLiteral("all-") + fixture);
        openWindow({song}, false);
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().messageOverlay().setText(QString());
        QAction* copy = window_->controller().commandAction(EditorTagCommand::copyAllStreams);
        window_->controller().refreshCommandActions();
        QVERIFY(copy->isEnabled());
        copy->trigger();
        test::waitForTasks();
        QVERIFY(halvex::TagPasteboard::shared().hasCopiedTags());
        QVERIFY(!halvex::TagPasteboard::shared().copiedTags().contains(TagName::fromRawValue(coverTag)));
        QCOMPARE(window_->controller().messageOverlay().text(),
                 leavesOut ? localizedString(QStringLiteral("MessageOverlayCopyTagsBinaryLeftOut"), {QStringLiteral("CoverArt")})
                           : QString());
    }

    // The cover command over a song and an MP3: the sheet edits the song alone, its Delete
    // Image on, and once applied an alert names the MP3 and why it was left. Saved, the song
    // holds no cover and every other tag as before; the MP3 is as it was.
    void theCoverCommandLeavesAnMp3ByName()
    {
        const QString song = test::copyFixture(folder_.path(), QStringLiteral("audio.m4a"), QStringLiteral("left-a.m4a"));
        const QString mp3 = test::copyFixture(folder_.path(), QStringLiteral("audio.mp3"), QStringLiteral("left-b.mp3"));
        const QMap<QString, test::FileTags> before = test::readFilesTags({song, mp3});
        QVERIFY(!coverIn(before.value(song)).isEmpty());
        openSelected({song, mp3}, EditingSidebarState::disabled);

        ImageB64EditionViewController* editor = openEditor(Road::coverCommandDelete);
        QVERIFY(editor);
        QCOMPARE(attachedSheet()->cache().valueSet()->editors().size(), 1);
        auto* remove = editor->findChild<QPushButton*>(QStringLiteral("deleteButton"));
        QVERIFY(remove && remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        QTest::mouseClick(attachedSheet()->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!attachedSheet());
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY2(alert->informativeText().contains(u"left-b.mp3” was left as it is: ExifTool does not write this kind of file"),
                 qPrintable(alert->informativeText()));
        QVERIFY2(!alert->informativeText().contains(u"left-a.m4a"), qPrintable(alert->informativeText()));
        alert->accept();
        test::waitForTasks();

        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
        const QMap<QString, test::FileTags> after = test::readFilesTags({song, mp3});
        CORVELLE_VERIFY_TAGS(before.value(song), after.value(song), {{coverTag, test::absentTag()}});
        CORVELLE_VERIFY_TAGS(before.value(mp3), after.value(mp3), {});
    }

    // ExifTool writes no MP3, but an MP3's ID3 picture is its cover: the Cover Art row says it
    // holds an image, read from the ID3 Picture, and the sidebar and the editing sheet show that
    // picture, with nothing that would change it.
    void anMp3ShowsItsOwnPictureReadOnly_data()
    {
        QTest::addColumn<Road>("road");
        QTest::newRow("sheet") << Road::tagsRow;
        QTest::newRow("sidebar") << Road::sidebar;
    }

    void anMp3ShowsItsOwnPictureReadOnly()
    {
        QFETCH(Road, road);
        const QString path = test::copyFixture(folder_.path(), QStringLiteral("audio.mp3"),
                                               QStringLiteral("picture-%1.mp3").arg(QTest::currentDataTag()));
        QImage picture;
        QVERIFY(picture.loadFromData(test::runExifTool({QStringLiteral("-b"), QStringLiteral("-ID3v2_3:Picture"), path})));

        openSelected({path}, road == Road::sidebar ? EditingSidebarState::enabled : EditingSidebarState::disabled);

        std::optional<ContentValue> row;
        for (int i = 0; i < window_->tagBar()->model()->rowCount() && !row; ++i) {
            const auto value = ContentValue::fromVariant(window_->tagBar()->model()->rowContent(i));
            if (value && value->alternateTitle == coverTag)
                row = value;
        }
        QVERIFY(row);
        QCOMPARE(row->item.text(), localizedString(QStringLiteral("B64ImageBase64ImageFormat")));
        QCOMPARE(row->subtitle.value_or(QString()),
                 localizedString(QStringLiteral("EditionViewValueSourceTitle"),
                                 {QStringLiteral("ID3v2_3:Picture"), localizedString(QStringLiteral("EditionViewFileTypeNotWritableTitle"), {"MP3"})}));

        ImageB64EditionViewController* editor = openEditor(road);
        QVERIFY(editor);
        QVERIFY(editor->image().has_value());
        QCOMPARE(editor->image()->convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
        for (const char* name : {"chooseButton", "deleteButton"}) {
            auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button);
            QVERIFY2(!button->isEnabled(), name);
        }
        QVERIFY(!editor->cropButton()->isEnabled());
        QVERIFY(!editor->resizeButton()->isEnabled());
        QVERIFY(!editor->importImageFile(test::fixturePath(QStringLiteral("photo.jpg"))));
        QCOMPARE(editor->image()->size(), picture.size());
        if (road != Road::sidebar) {
            attachedSheet()->cancelEdition();
            QTRY_VERIFY(!attachedSheet());
        }
        QVERIFY(!window_->list().files().constFirst()->editor()->hasEdits());
    }

    // A deletion staged and not saved yet shows as a file without a picture, marked as edited:
    // the Cover Art row reads no value, in the row's edited colours, and the editing sidebar
    // shows no picture (not the one the file still holds) and says the deletion waits for the
    // save.
    void stagedDeletionShowsNoPicture()
    {
        const QString path = test::copyFixture(folder_.path(), QStringLiteral("audio.m4a"), QStringLiteral("staged-deletion.m4a"));
        openSelected({path}, EditingSidebarState::enabled);
        ImageB64EditionViewController* editor = openEditor(Road::coverCommand);
        QVERIFY(editor && editor->image());
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("deleteButton")), Qt::LeftButton);
        QTest::mouseClick(attachedSheet()->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!attachedSheet());
        test::waitForTasks();
        QVERIFY(window_->list().files().constFirst()->editor()->isEdited(TagName::fromRawValue(coverTag)));

        QTRY_VERIFY(coverRow() && coverRow()->mode.contains(ContentValue::Mode::edited));
        const ContentValue row = *coverRow();
        QCOMPARE(row.item.kind(), ContentValue::Item::Kind::text);
        QCOMPARE(row.item.text(), localizedString(QStringLiteral("EditionViewTagNoValueTitle")));
        QCOMPARE(row.mode.rawValue(), ContentValue::Mode::edited | ContentValue::Mode::placeholder | ContentValue::Mode::dimmed);

        ImageB64EditionViewController* shown = openEditor(Road::sidebar);
        QVERIFY(shown);
        QVERIFY(!shown->image());
        auto* picture = shown->findChild<QLabel*>(QStringLiteral("imageView"));
        QVERIFY(picture && picture->pixmap().isNull());
        QCOMPARE(picture->text(), localizedString(QStringLiteral("B64ImageDeletedTitle")));
        QVERIFY(!shown->findChild<QPushButton*>(QStringLiteral("deleteButton"))->isEnabled());
    }

    // Files with a cover and without, selected together: the row says their values differ, the
    // picture editor says so in place of a picture and can delete every cover. Saved, no file
    // holds one, and every other tag is as before.
    void aMixedSelectionDeletesEveryCover()
    {
        const QStringList paths{
            test::copyFixture(folder_.path(), QStringLiteral("audio.m4a"), QStringLiteral("mixed-with.m4a")),
            test::copyFixture(folder_.path(), QStringLiteral("audio-noart.m4a"), QStringLiteral("mixed-without.m4a")),
        };
        QList<test::FileTags> before;
        for (const QString& path : paths)
            before << test::readFileTags(path);
        QVERIFY(!coverIn(before[0]).isEmpty());
        QVERIFY(coverIn(before[1]).isEmpty());
        openSelected(paths, EditingSidebarState::disabled);
        QVERIFY(coverRow());
        QCOMPARE(coverRow()->item.text(), localizedString(QStringLiteral("EditionViewTagMuliValueTitle")));
        QVERIFY(coverRow()->mode.contains(ContentValue::Mode::placeholder));

        ImageB64EditionViewController* editor = openEditor(Road::coverCommand);
        QVERIFY(editor);
        QVERIFY(!editor->image());
        QVERIFY(editor->showsMixedPictures());
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("imageView"))->text(),
                 localizedString(QStringLiteral("B64ImageMixedPicturesTitle")));
        auto* remove = editor->findChild<QPushButton*>(QStringLiteral("deleteButton"));
        QVERIFY(remove->isEnabled());
        QVERIFY(!editor->cropButton()->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        QTest::mouseClick(attachedSheet()->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!attachedSheet());
        test::waitForTasks();

        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
        for (int i = 0; i < paths.size(); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(!window_->list().files().at(i)->editor()->hasEdits(), taskTimeout);
            const QStringList differences =
                test::tagDifferences(before[i], test::readFileTags(paths[i]), {{coverTag, test::absentTag()}});
            QVERIFY2(differences.isEmpty(), qPrintable(paths[i] + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
    }

    // Left as it was, a mixed selection's covers stay each file's own.
    void aMixedSelectionLeftAloneKeepsItsCovers()
    {
        const QStringList paths{
            test::copyFixture(folder_.path(), QStringLiteral("audio.m4a"), QStringLiteral("kept-with.m4a")),
            test::copyFixture(folder_.path(), QStringLiteral("audio-noart.m4a"), QStringLiteral("kept-without.m4a")),
        };
        openSelected(paths, EditingSidebarState::disabled);
        ImageB64EditionViewController* editor = openEditor(Road::coverCommand);
        QVERIFY(editor && editor->showsMixedPictures());
        QVERIFY(!editor->editedValue());
        attachedSheet()->cancelEdition();
        QTRY_VERIFY(!attachedSheet());
        for (const MetadataFilePointer& file : window_->list().files())
            QVERIFY(!file->editor()->hasEdits());
    }
};

QTEST_MAIN(EditorCoverArtTest)
#include "EditorCoverArtTest.moc"
