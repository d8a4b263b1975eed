#include "editing/TagEditingWindowController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"
#include "support/ui/TagsSectionBench.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagFilterOptionsWindowController.h"
#include "tags/TagsSettings.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/content/ContentStyle.h"
#include "widgets/content/ContentValueTableCellView.h"
#include "widgets/content/StyledText.h"
#include "widgets/settings/GeneralSettings.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace corvelle;

Q_DECLARE_METATYPE(corvelle::ContentValue::Item::Kind)

// The rows of the Tags section: its headings, each tag's title, value and mode for the selected
// files, and why a value that cannot be edited cannot be.
class EditorTagRowsTest : public test::TagsSectionBench {
    Q_OBJECT

private:
    // An MP3 whose ID3v2.3 tag holds these text frames (UTF-16), on the sound of audio.mp3:
    // ExifTool writes no MP3, so the frames are put together here.
    QString mp3WithFrames(const QString& name, const QList<std::pair<QByteArray, QString>>& frames) const
    {
        QFile fixture(test::fixturePath(QStringLiteral("audio.mp3")));
        if (!fixture.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = fixture.readAll();
        const auto syncSafe = [](const QByteArray& b, int at) {
            return (b[at] & 0x7f) << 21 | (b[at + 1] & 0x7f) << 14 | (b[at + 2] & 0x7f) << 7 | (b[at + 3] & 0x7f);
        };
        const int soundStart = bytes.startsWith("ID3") ? 10 + syncSafe(bytes, 6) : 0;
        QByteArray body;
        for (const auto& [id, text] : frames) {
            QByteArray data("\x01\xff\xfe", 3);
            for (const QChar character : text)
                data.append(char(character.unicode() & 0xff)).append(char(character.unicode() >> 8));
            const quint32 size = quint32(data.size());
            body += id;
            body.append(char(size >> 24)).append(char(size >> 16 & 0xff)).append(char(size >> 8 & 0xff)).append(char(size & 0xff));
            body.append(2, '\0');
            body += data;
        }
        const quint32 size = quint32(body.size());
        QByteArray header("ID3\x03\0\0", 6);
        for (int shift : {21, 14, 7, 0})
            header.append(char(size >> shift & 0x7f));
        const QString path = QDir(folder_.path()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(header + body + bytes.mid(soundStart));
        return path;
    }

private Q_SLOTS:
    // The section is offered and shown once files are open: the switcher's Tags segment, the
    // View menu's item and its title and subtitle.
    void sectionIsOffered()
    {
        QVERIFY(EditorWindowController::hasSectionView(EditorContentSection::tags));
        QVERIFY(
            window_->controller().validateAction(window_->controller().commandAction(EditorViewCommand::switchToTagsSection)));
        QCOMPARE(window_->tagsSection()->windowSubtitle(), localizedString("EditorMetadataWindowSubtitle", {3}));
        QVERIFY(window_->controller().window()->windowTitle().contains(window_->tagsSection()->windowTitle()));
        QCOMPARE(window_->tagsSection()->toolbarItemSet().items().size(), 15);
    }

    // The rows of a selection: one value, several, none, not writable, unknown, each with its
    // text and mode.
    void rowsShowValuesAndModes_data()
    {
        QTest::addColumn<QList<int>>("files");
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("notWritable");
        const QString several = localizedString("EditionViewTagMuliValueTitle");
        const QString none = localizedString("EditionViewTagNoValueTitle");
        QTest::newRow("one value") << QList<int>{0} << "IFD0:Make" << "Corvelle" << 0 << false;
        QTest::newRow("one value in two files") << QList<int>{0, 1} << "IFD0:Make" << several << 4 << false;
        QTest::newRow("several values") << QList<int>{1, 2} << "ItemList:Title" << several << 4 << false;
        QTest::newRow("no value") << QList<int>{1} << "ItemList:Album" << none << 6 << false;
        QTest::newRow("not writable") << QList<int>{0} << "Composite:ImageSize" << "160x120" << 0 << true;
        QTest::newRow("unknown to the database") << QList<int>{0} << "XMP-nosuch:NoSuchTag" << none << 6 << true;
    }

    void rowsShowValuesAndModes()
    {
        QFETCH(QList<int>, files);
        QFETCH(QString, tagName);
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(bool, notWritable);
        window_->selectFiles(files);
        QVERIFY2(window_->rowOf(tagName) >= 0, qPrintable(tagName));
        const ContentValue value = valueOf(tagName);
        QCOMPARE(value.item.text(), text);
        QCOMPARE(value.mode.rawValue(), mode);
        QCOMPARE(value.subtitle.has_value(), notWritable);
        // Every row is measured at the table's width.
        const int row = window_->rowOf(tagName);
        QVERIFY(window_->tagBar()->valueTableView()->rowHeight(row) >= 41);
    }

    // Two rows of one section never share a title: each of the Other section's titles names its
    // family, as the row draws it and as an assistive technology reads it; a title alone in its
    // section stays as it is.
    void rowsOfOneSectionBearDistinctTitles()
    {
        window_->selectFiles({1});
        const auto titleOf = [this](const QString& tagName) {
            const int row = window_->rowOf(tagName);
            return QStringList{valueOf(tagName).title, window_->tagModel()->index(row, 0).data(Qt::DisplayRole).toString(),
                               window_->tagModel()->index(row, 0).data(Qt::AccessibleTextRole).toString()};
        };
        QTRY_VERIFY(window_->rowOf(QStringLiteral("ID3v2_3:Title")) >= 0);
        const QString title = halvex::TagEditor::tagItem(ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"))).title();
        QCOMPARE(titleOf(QStringLiteral("ItemList:Title")), QStringList(3, title));
        QCOMPARE(titleOf(QStringLiteral("XMP-dc:Title")), QStringList(3, title + QStringLiteral(" (XMP-dc)")));
        QCOMPARE(titleOf(QStringLiteral("ID3v2_3:Title")), QStringList(3, title + QStringLiteral(" (ID3v2_3)")));
    }

    // A text of 64 KiB keeps its row within twenty lines (the editor shows it whole); a short
    // text's row is as tall as the text.
    void aLongTextKeepsItsRowShort()
    {
        window_->selectFiles({0});
        const QString title = QStringLiteral("XMP-dc:Title");
        QTRY_VERIFY(window_->rowOf(title) >= 0);
        QTableView* table = window_->tagBar()->valueTableView();
        const int shortRow = table->rowHeight(window_->rowOf(title));
        QString text;
        for (int i = 0; text.size() < 65536; ++i)
            text += QStringLiteral("Line %1 of a long description, ").arg(i);
        QVERIFY(window_->list().files().at(0)->editor()->setValue(text, ostrak::TagName::fromRawValue(title)));
        QTRY_COMPARE(valueOf(title).item.text(), text);
        const qreal line = StyledText(QStringLiteral("Xg"), ContentStyle::regularFont(), QColor()).boundingSize(QSizeF(1000, 1000)).height();
        QTRY_VERIFY(table->rowHeight(window_->rowOf(title)) > shortRow);
        const int row = window_->rowOf(title);
        QVERIFY2(table->rowHeight(row) <= std::ceil(ContentValueTableCellView::maximumValueLines * line) + 24,
                 qPrintable(QString::number(table->rowHeight(row))));
        table->scrollTo(window_->tagModel()->index(row, 0), QAbstractItemView::PositionAtBottom);
        test::lookAt(table, QStringLiteral("tags-row-long-text"));
    }

    // ExifTool reads an MP3's ID3 tags but writes none: its rows show its values and say why
    // they cannot be edited; beside files that could be written, the MP3 is named as the one
    // that blocks the edit.
    void readOnlyFileTypesSayWhy_data()
    {
        QTest::addColumn<QList<int>>("files");
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("subtitle");
        const QString several = localizedString("EditionViewTagMuliValueTitle");
        const QString none = localizedString("EditionViewTagNoValueTitle");
        const QString type = localizedString("EditionViewFileTypeNotWritableTitle", {"MP3"});
        const QString blocks = localizedString("EditionViewFileNotWritableTitle", {"d-audio.mp3", "MP3"});
        const QString tagOnly = localizedString("EditionViewTagCannotBeEditedTitle");
        QTest::newRow("its own title") << QList<int>{3} << "ID3v2_3:Title" << "Fixture Tone MP3" << type;
        QTest::newRow("its title under the row's tag")
            << QList<int>{3} << "ItemList:Title"
            << "Fixture Tone MP3" << localizedString("EditionViewValueSourceTitle", {"ID3v2_3:Title", type});
        QTest::newRow("a tag it lacks") << QList<int>{3} << "ItemList:Comment" << none << type;
        QTest::newRow("beside a movie") << QList<int>{1, 3} << "ItemList:Title" << several << blocks;
        QTest::newRow("beside an audio file") << QList<int>{2, 3} << "ItemList:Genre" << several << blocks;
        // A tag no file could take is the reason whatever the MP3.
        QTest::newRow("a tag none can take") << QList<int>{0, 3} << "Composite:ImageSize" << several << tagOnly;
        QTest::newRow("no MP3") << QList<int>{0, 1} << "Composite:ImageSize" << several << tagOnly;
    }

    void readOnlyFileTypesSayWhy()
    {
        QFETCH(QList<int>, files);
        QFETCH(QString, tagName);
        QFETCH(QString, text);
        QFETCH(QString, subtitle);
        window_->controller().addFiles({QUrl::fromLocalFile(test::copyFixture(folder_.path(), "audio.mp3", "d-audio.mp3"))});
        QTRY_COMPARE(window_->list().files().size(), 4);
        test::waitForTasks();
        window_->selectFiles(files);
        QVERIFY2(window_->rowOf(tagName) >= 0, qPrintable(tagName));
        const ContentValue value = valueOf(tagName);
        QCOMPARE(value.item.text(), text);
        QCOMPARE(value.subtitle.value_or(QString()), subtitle);
    }

    // An MP3's own title, artist and album show in the rows of those tags, as plain text that does
    // not look like a field, naming the ID3 tag they come from; the sheet that Return opens says
    // the value cannot be written and promises no writing.
    void mp3ShowsItsOwnValuesReadOnly()
    {
        const QString path = mp3WithFrames(QStringLiteral("e-tones.mp3"), {{"TIT2", QStringLiteral("Écume de mer")},
                                                                          {"TPE1", QStringLiteral("Corvelle Ensemble")},
                                                                          {"TALB", QStringLiteral("Test Tones")}});
        QVERIFY(!path.isEmpty());
        window_->controller().addFiles({QUrl::fromLocalFile(path)});
        QTRY_COMPARE(window_->list().files().size(), 4);
        test::waitForTasks();
        window_->selectFiles({3});
        const QString type = localizedString("EditionViewFileTypeNotWritableTitle", {"MP3"});
        const QList<std::pair<QString, QString>> expected{{QStringLiteral("Title"), QStringLiteral("Écume de mer")},
                                                          {QStringLiteral("Artist"), QStringLiteral("Corvelle Ensemble")},
                                                          {QStringLiteral("Album"), QStringLiteral("Test Tones")}};
        for (const auto& [name, text] : expected) {
            const ContentValue value = valueOf(QStringLiteral("ItemList:") + name);
            QCOMPARE(value.item.kind(), ContentValue::Item::Kind::text);
            QCOMPARE(value.item.text(), text);
            QCOMPARE(value.subtitle.value_or(QString()),
                     localizedString(QStringLiteral("EditionViewValueSourceTitle"), {QString(QStringLiteral("ID3v2_3:") + name), type}));
        }
        // A tag the file does not hold in any group has no value.
        QCOMPARE(valueOf(QStringLiteral("ItemList:Genre")).item.text(), localizedString("EditionViewTagNoValueTitle"));

        // A click into the plain value selects the row and opens nothing.
        const int title = window_->rowOf(QStringLiteral("ItemList:Title"));
        QTest::mouseClick(window_->tagBar()->valueTableView()->viewport(), Qt::LeftButton, {}, valuePoint(title));
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{title});
        QTest::qWait(0);
        QVERIFY(!brisa::SheetPresenter::attachedSheet(window_->tagsSection()));
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        QTRY_VERIFY(
            (sheet = qobject_cast<TagEditingWindowController*>(brisa::SheetPresenter::attachedSheet(window_->tagsSection()))));
        QCOMPARE(sheet->cache().valueSet()->commonValue().value().value_or(QString()), QStringLiteral("Écume de mer"));
        auto* heading = sheet->findChild<QLabel*>(QStringLiteral("tagTitleTextField"));
        auto* info = sheet->findChild<QLabel*>(QStringLiteral("tagInfoTextField"));
        QVERIFY(heading && info);
        QCOMPARE(heading->text(), localizedString("CannotEditSingleTagTitle", {"ItemList:Title"}));
        QCOMPARE(info->text(), localizedString("EditorEditValueReadOnlyInfo"));
        sheet->cancelEdition();
        QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(window_->tagsSection()));

        // A writable value keeps the promise of the sheet.
        window_->selectFiles({1});
        window_->clickTagRow(window_->rowOf(QStringLiteral("ItemList:Title")));
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        QTRY_VERIFY(
            (sheet = qobject_cast<TagEditingWindowController*>(brisa::SheetPresenter::attachedSheet(window_->tagsSection()))));
        info = sheet->findChild<QLabel*>(QStringLiteral("tagInfoTextField"));
        QVERIFY(info);
        QCOMPARE(info->text(), localizedString("EditorEditValueInfo"));
        sheet->cancelEdition();
        QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(window_->tagsSection()));
    }

    // Only a value that can be edited is drawn in a box, which looks like a field: the cast list
    // of a movie's property list, which ExifTool reads and cannot write, is plain text, as its
    // title in a tag that can be written is not.
    void readOnlyValuesArePlainText_data()
    {
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<ContentValue::Item::Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notWritable");
        QTest::newRow("cast list") << "XML:Cast" << ContentValue::Item::Kind::text << "Fixture Actor" << true;
        QTest::newRow("title") << "ItemList:Title" << ContentValue::Item::Kind::action << "Eiffel Tower at Dusk" << false;
    }

    void readOnlyValuesArePlainText()
    {
        QFETCH(QString, tagName);
        QFETCH(ContentValue::Item::Kind, kind);
        QFETCH(QString, text);
        QFETCH(bool, notWritable);
        window_->controller().addFiles(
            {QUrl::fromLocalFile(test::copyFixture(folder_.path(), "movie-itunmovi.mp4", "d-cast.mp4"))});
        QTRY_COMPARE(window_->list().files().size(), 4);
        test::waitForTasks();
        window_->selectFiles({3});
        QVERIFY2(window_->rowOf(tagName) >= 0, qPrintable(tagName));
        const ContentValue value = valueOf(tagName);
        QCOMPARE(value.item.kind(), kind);
        QCOMPARE(value.item.text(), text);
        QCOMPARE(value.subtitle.has_value(), notWritable);
    }

    // Headings: their titles, 38 high, never selected; the jump menu lists them and brings the
    // chosen one to the top.
    void headingsAndJumpMenu()
    {
        QAbstractItemModelTester tester(window_->tagModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        window_->selectFiles({0, 1});
        QStringList headings;
        for (int row = 0; row < window_->tagModel()->rowCount(); ++row) {
            if (window_->tagModel()->isSection(row)) {
                headings << window_->tagModel()->index(row, 0).data().toString();
                QCOMPARE(window_->tagBar()->valueTableView()->rowHeight(row), 38);
                QVERIFY(!(window_->tagModel()->flags(window_->tagModel()->index(row, 0)) & Qt::ItemIsSelectable));
            }
        }
        QCOMPARE(headings, (QStringList{"Camera", "Movie", "Other"}));
        QStringList items;
        for (QAction* item : window_->tagBar()->jumpMenu()->actions())
            items << item->text();
        QCOMPARE(items, headings);
        window_->tagBar()->valueTableView()->setFixedHeight(150);
        QTRY_VERIFY(window_->tagBar()->valueTableView()->viewport()->height() <= 150);
        window_->tagBar()->jumpMenu()->actions().at(1)->trigger();
        QTRY_COMPARE(window_->tagBar()->valueTableView()->rowAt(0), 3);
        // Selecting everything (Ctrl+A in the table) leaves the headings out.
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keySequence(window_->tagBar()->valueTableView(), QKeySequence::SelectAll);
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes().count(), window_->tagModel()->rowCount() - 3);
        QVERIFY(window_->tagBar()->canSelectAll());
        // The files stay as they were.
        QCOMPARE(window_->list().selection().count(), 2);
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(window_->table().content().selectedEntryIndexes().isEmpty());
        QCOMPARE(window_->list().selection().count(), 2);
    }

    // A new date or time style makes every row's value again; another setting does not.
    void dateStyleRenewsRows()
    {
        window_->selectFiles({0});
        const quint64 provider = window_->table().latestRequest().rowContentProvider->identity();
        defaults().set(Settings::fileSectionListScrollY(), 5.0);
        QCOMPARE(window_->table().latestRequest().rowContentProvider->identity(), provider);
        QSignalSpy changes(window_->tagModel(), &QAbstractItemModel::dataChanged);
        const auto style = defaults().value(Settings::generalUserChoiceDateStyle());
        defaults().set(Settings::generalUserChoiceDateStyle(), style == DateStyleGeneralUserChoice::full
                                                                    ? DateStyleGeneralUserChoice::short_
                                                                    : DateStyleGeneralUserChoice::full);
        QVERIFY(window_->table().latestRequest().rowContentProvider->identity() != provider);
        QCOMPARE(changes.count(), window_->tagModel()->rowCount() - 3);
    }
};

QTEST_MAIN(EditorTagRowsTest)
#include "EditorTagRowsTest.moc"
