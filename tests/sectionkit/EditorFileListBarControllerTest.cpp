#include "editionmodel/ValueDisplayTexts.h"
#include "editor/EditorPreviewViewController.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/TagEditorTestSupport.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/FileThumbnailer.h"
#include "filemodel/FilesLeftAlone.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "filemodel/MetadataFileListSort.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/FileSourceTableCellView.h"
#include "sectionkit/FileTagValueTableCellView.h"
#include "sectionkit/FileThumbnailTableCellView.h"
#include "support/ui/CancelledSave.h"
#include "support/ui/FileListHost.h"
#include "support/ui/LookAt.h"
#include "widgets/cells/FileTextTableCellView.h"
#include "widgets/lists/FileRowDragData.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QHeaderView>
#include <QScrollBar>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

using namespace corvelle;

namespace {

QList<MetadataFilePointer> makeFiles(const QString& prefix, int count, const QString& suffix = QStringLiteral("mov"))
{
    QList<MetadataFilePointer> files;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1%2.%3").arg(prefix).arg(i, 4, 10, QLatin1Char('0')).arg(suffix);
        halvex::TagStorage storage(halvex::TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/clips/") + name)));
        storage.setValue(ostrak::TagItem::itemFileFileName().tagName(), halvex::TagValue(name));
        files.append(std::make_shared<MetadataFile>(std::make_shared<halvex::TagEditor>(storage)));
    }
    return files;
}

} // namespace

class EditorFileListBarControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FileListHost> host_;
    EditorPreviewViewController* view_ = nullptr;

    EditorFileListBarController* bar() { return view_->fileBarController(); }
    QTableView* table() { return bar()->fileTableView(); }

    QString shownName(int row)
    {
        return FileSourceTableCellView::filenameText(bar()->cellIndex(row, FileSourceTableCellView::cellType().columnIdentifier));
    }

    void addFiles(int count)
    {
        MetadataFileList* list = host_->metadataFileList();
        list->postDidChangeFiles(list->insertWithoutNotifying(makeFiles(QStringLiteral("clip"), count), 0));
    }

private Q_SLOTS:
    void init()
    {
        host_ = std::make_unique<test::FileListHost>();
        host_->mainWindow().resize(900, 600);
        view_ = new EditorPreviewViewController(host_.get());
        host_->mainWindow().setCentralWidget(view_);
        host_->mainWindow().show();
        QVERIFY(QTest::qWaitForWindowExposed(&host_->mainWindow()));
    }

    void cleanup()
    {
        view_->stopObserving();
        delete view_;
        host_.reset();
    }

    // Thousands of files are rows of one model, not widgets: every row shows its file at once,
    // wherever it is scrolled, also after rows were put in before it.
    void rowsShowTheirFiles()
    {
        QAbstractItemModelTester tester(table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        addFiles(1000);
        QCOMPARE(table()->model()->rowCount(), 1000);
        QCOMPARE(shownName(0), QStringLiteral("clip0000.mov"));
        QCOMPARE(shownName(999), QStringLiteral("clip0999.mov"));
        QVERIFY(table()->findChildren<QLabel*>().isEmpty());

        QTRY_VERIFY(table()->verticalScrollBar()->maximum() > 0);
        table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->maximum());
        QCOMPARE(table()->rowAt(table()->viewport()->height() - 1), 999);

        MetadataFileList* list = host_->metadataFileList();
        list->postDidChangeFiles(list->insertWithoutNotifying(makeFiles(QStringLiteral("early"), 5), 0));
        QCOMPARE(table()->model()->rowCount(), 1005);
        QCOMPARE(shownName(1004), QStringLiteral("clip0999.mov"));
        QCOMPARE(shownName(999), QStringLiteral("clip0994.mov"));
        QCOMPARE(shownName(0), QStringLiteral("early0000.mov"));
    }

    // Leaving the section keeps where the table was scrolled to, in pixels; coming back shows
    // the same rows.
    void theScrollPositionIsKept()
    {
        addFiles(300);
        QTRY_VERIFY(table()->verticalScrollBar()->maximum() > 5000);
        table()->verticalScrollBar()->setValue(5000 + 17);
        view_->saveScrollPosition();
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::fileSectionListScrollY()), 5017.0);

        view_->stopObserving();
        delete view_;
        view_ = new EditorPreviewViewController(host_.get());
        host_->mainWindow().setCentralWidget(view_);
        QTRY_VERIFY(table()->verticalScrollBar()->maximum() > 5000);
        view_->restoreScrollPosition();
        QCOMPARE(table()->verticalScrollBar()->value(), 5017);
        const int firstInSight = table()->rowAt(0);
        QCOMPARE(firstInSight, 5017 / EditorFileListBarController::rowHeight);
        QCOMPARE(shownName(firstInSight), QStringLiteral("clip%1.mov").arg(firstInSight, 4, 10, QLatin1Char('0')));
    }

    // The name column takes the width the fixed columns leave, however narrow the window; its
    // names are cut in their middle, the other texts at their end, never just clipped.
    void theNameColumnTakesTheSpareWidthAndTextsAreCut()
    {
        addFiles(3);
        const int nameColumn = bar()->fileListModel()->columnOf(FileSourceTableCellView::cellType().columnIdentifier);
        QHeaderView* header = table()->horizontalHeader();
        QTRY_VERIFY(header->sectionSize(nameColumn) > 100);
        int others = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (column != nameColumn)
                others += header->sectionSize(column);
        }
        QCOMPARE(header->sectionSize(nameColumn), table()->viewport()->width() - others);

        QStyleOptionViewItem option;
        option.initFrom(table());
        option.rect = QRect(0, 0, 60, EditorFileListBarController::rowHeight);
        const QString column = QStringLiteral("FileOriginalTagsTableColumn");
        auto* text = qobject_cast<FileTextTableCellView*>(bar()->cellDelegate(column));
        QVERIFY(text);
        const QModelIndex index = bar()->cellIndex(0, column);
        option.rect.setWidth(2 * FileItemTableCellView::horizontalMargin
                             + option.fontMetrics.horizontalAdvance(text->text(index)) * 2 / 3);
        const QString shown = text->displayedText(option, index);
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QCOMPARE(text->elideMode(), Qt::ElideRight);
    }

    // The tag-value columns follow the kinds of file the application opens: the camera and the
    // shot of pictures, else the name and the making of movies, else none.
    void tagValueColumnsFollowTheSupportedKinds_data()
    {
        QTest::addColumn<QList<halvex::MediaKind>>("kinds");
        QTest::addColumn<QStringList>("columns");
        using K = halvex::MediaKind;
        const QStringList exif{QStringLiteral("FileExifMakeTableColumn"), QStringLiteral("FileExifDateTimeTableColumn")};
        const QStringList quicktime{QStringLiteral("FileQuicktimeNameTableColumn"), QStringLiteral("FileQuicktimeDateTimeTableColumn")};
        QTest::newRow("images and movies") << QList<K>{K::image, K::movie} << exif;
        QTest::newRow("movies and audio") << QList<K>{K::movie, K::audio, K::sidecar} << quicktime;
        QTest::newRow("audio only") << QList<K>{K::audio} << QStringList();
    }

    void tagValueColumnsFollowTheSupportedKinds()
    {
        QFETCH(QList<halvex::MediaKind>, kinds);
        QFETCH(QStringList, columns);
        halvex::KitSettings& settings = halvex::KitSettings::shared();
        const QSet<halvex::MediaType> kept = settings.supportedMediaTypes();
        settings.setSupportedMediaTypes(halvex::MediaType::types(kinds));
        QStringList shown;
        for (const FileTableCellType& type : EditorPreviewViewController::tableCellTypes()) {
            const std::unique_ptr<FileItemTableCellView> cell(type.makeDelegate(nullptr));
            if (qobject_cast<FileTagValueTableCellView*>(cell.get()))
                shown << type.columnIdentifier;
        }
        settings.setSupportedMediaTypes(kept);
        QCOMPARE(shown, columns);
    }

    // Where movies and sounds are opened, the preview shows each file's content date from where
    // its kind keeps it (the item list of an M4A, the keys of a QuickTime movie, the user data of
    // an older movie, else the movie header's date), "Not set" for a date held unset and "-" for
    // none held, and its title in a column that shares the spare width with the name.
    void quicktimeColumnsShowEachKindsDateAndTitleRoom()
    {
        halvex::KitSettings& settings = halvex::KitSettings::shared();
        const QSet<halvex::MediaType> kept = settings.supportedMediaTypes();
        using K = halvex::MediaKind;
        settings.setSupportedMediaTypes(halvex::MediaType::types({K::movie, K::audio, K::sidecar}));
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QTemporaryDir folder;
        const auto copy = [&folder](const char* fixture, const char* name, const QStringList& writes) {
            const QString path = halvex::test::copyFixture(QDir(folder.path()), QString::fromLatin1(fixture), QString::fromLatin1(name));
            if (!writes.isEmpty())
                QProcess::execute(QStringLiteral("exiftool"), QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + writes + QStringList{path});
            return path;
        };
        const QStringList paths{
            copy("audio-noart.m4a", "song.m4a", {QStringLiteral("-ItemList:ContentCreateDate=2021:03:04 05:06:07")}),
            copy("movie.mov", "keys.mov", {}),
            copy("movie.mp4", "older.mp4", {QStringLiteral("-Keys:CreationDate="), QStringLiteral("-UserData:ContentCreateDate=2019:02:03 04:05:06")}),
            copy("sidecar.xmp", "clip.xmp", {}),
            // Its header's date is unset: held, with no date.
            copy("audio-noart.m4a", "plain.m4a", {}),
            // Only the header's date.
            copy("movie.mp4", "header.mp4", {QStringLiteral("-Keys:CreationDate=")}),
            // No date tag at all.
            copy("audio.mp3", "song.mp3", {}),
        };
        const auto opened = halvex::test::importFiles(paths, nullptr);
        QCOMPARE(opened->editors().size(), paths.size());

        test::FileListHost host;
        host.mainWindow().resize(1100, 600);
        auto* view = new EditorPreviewViewController(&host);
        host.mainWindow().setCentralWidget(view);
        host.mainWindow().show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.mainWindow()));
        QList<MetadataFilePointer> files;
        for (const auto& editor : opened->editors())
            files << std::make_shared<MetadataFile>(editor);
        MetadataFileList* list = host.metadataFileList();
        list->postDidChangeFiles(list->insertWithoutNotifying(files, 0));
        EditorFileListBarController* bar = view->fileBarController();
        const QString dateColumn = QStringLiteral("FileQuicktimeDateTimeTableColumn");
        const auto dateAt = [bar, &dateColumn](int row) {
            auto* cell = qobject_cast<FileTagValueTableCellView*>(bar->cellDelegate(dateColumn));
            return cell ? cell->text(bar->cellIndex(row, dateColumn)) : QStringLiteral("no cell");
        };
        const QStringList dates{QStringLiteral("2021"), QStringLiteral("2023"), QStringLiteral("2019"), QStringLiteral("04:12")};
        for (int row = 0; row < dates.size(); ++row) {
            QTRY_VERIFY2(dateAt(row).contains(dates[row]), qPrintable(dateAt(row)));
        }
        QCOMPARE(dateAt(4), QStringLiteral("Not set"));
        QTRY_VERIFY2(dateAt(5).contains(QStringLiteral("2024")), qPrintable(dateAt(5)));
        QCOMPARE(dateAt(6), QStringLiteral("-"));
        test::lookAt(&host.mainWindow(), QStringLiteral("file-list-date-column"));
        // Reading several tags, the column bears the name of none (the Tags row of a name shows
        // its own tag alone), and its header names the tags it reads.
        const int dateSection = bar->fileListModel()->columnOf(dateColumn);
        const QString dateTitle = bar->fileListModel()->headerData(dateSection, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString dateTip = bar->fileListModel()->headerData(dateSection, Qt::Horizontal, Qt::ToolTipRole).toString();
        QVERIFY(!dateTitle.isEmpty());
        for (const char* read : {"ItemList:ContentCreateDate", "Keys:CreationDate", "UserData:ContentCreateDate",
                                 "XMP-exif:DateTimeOriginal", "XMP-xmp:CreateDate", "QuickTime:CreateDate"}) {
            QVERIFY2(dateTip.contains(QLatin1String(read)), qPrintable(dateTip));
            QVERIFY(dateTitle != halvex::TagEditor::tagItem(ostrak::TagName::fromRawValue(QString::fromLatin1(read))).title());
        }

        // In the order they are read, the header's date last.
        QVERIFY2(dateTip.indexOf(QLatin1String("XMP-xmp:CreateDate")) < dateTip.indexOf(QLatin1String("QuickTime:CreateDate")),
                 qPrintable(dateTip));

        QHeaderView* header = bar->fileTableView()->horizontalHeader();
        const int title = bar->fileListModel()->columnOf(QStringLiteral("FileQuicktimeNameTableColumn"));
        const int name = bar->fileListModel()->columnOf(FileSourceTableCellView::cellType().columnIdentifier);
        QCOMPARE(header->sectionResizeMode(title), QHeaderView::Stretch);
        QTRY_VERIFY(header->sectionSize(title) > 150);
        // Shared evenly: an odd pixel goes to one of them.
        QVERIFY2(std::abs(header->sectionSize(title) - header->sectionSize(name)) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(header->sectionSize(title)).arg(header->sectionSize(name))));

        view->stopObserving();
        delete view;
        QLocale::setDefault(before);
        settings.setSupportedMediaTypes(kept);
    }

    // A tag-value cell shows "-" until the value is read off the main thread, and for a file
    // without the tag or with a date that is no date; an applied edit of the file shows its new
    // value; a row that shows another file before the value arrives never shows the old file's.
    void tagValueCellsShowTheirFilesValues()
    {
        const ostrak::TagName make = ostrak::TagItem::itemEXIFMake().tagName();
        const ostrak::TagName shot = ostrak::TagItem::itemEXIFDateTimeOriginal().tagName();
        // Pictures: a movie holds no EXIF block to take them.
        QList<MetadataFilePointer> files = makeFiles(QStringLiteral("shot"), 3, QStringLiteral("jpg"));
        {
            // The values as read from the files, not as edits.
            QList<MetadataFilePointer> made;
            const QList<std::pair<QString, QString>> values{{QStringLiteral("Corvelle"), QStringLiteral("2022:07:14 18:45:12")},
                                                            {QString(), QString()},
                                                            {QString(), QStringLiteral("sometime")}};
            for (int row = 0; row < 3; ++row) {
                halvex::TagStorage storage(files[row]->editor()->storage());
                if (!values[row].first.isEmpty())
                    storage.setValue(make, halvex::TagValue(values[row].first));
                if (!values[row].second.isEmpty())
                    storage.setValue(shot, halvex::TagValue(values[row].second));
                made.append(std::make_shared<MetadataFile>(std::make_shared<halvex::TagEditor>(storage)));
            }
            files = made;
        }
        MetadataFileList* list = host_->metadataFileList();
        list->postDidChangeFiles(list->insertWithoutNotifying(files, 0));
        const auto textAt = [this](int row, const char* column) {
            auto* cell = qobject_cast<FileTagValueTableCellView*>(bar()->cellDelegate(QString::fromLatin1(column)));
            return cell ? cell->text(bar()->cellIndex(row, QString::fromLatin1(column))) : QStringLiteral("no cell");
        };
        const QString makeColumn = QStringLiteral("FileExifMakeTableColumn");
        QVERIFY(bar()->fileListModel()->columnOf(makeColumn) >= 0);
        // Read before the table painted: nothing is known yet.
        QCOMPARE(textAt(0, "FileExifMakeTableColumn"), QStringLiteral("-"));
        // Sorted before the values arrive, the first row shows the file without values.
        list->sort(MetadataFileListSort(ostrak::TagItem::itemFileFileName().tagName(), MetadataFileListSort::SortOrder::descending));
        QCOMPARE(list->files().first(), files.at(2));
        // As the Tags section's row shows the date.
        const auto shown = [](const QDateTime& date) {
            return dateDisplayText(ostrak::TagItem::itemEXIFDateTimeOriginal(), date).value_or(QString());
        };
        const QString date = shown(QDateTime(QDate(2022, 7, 14), QTime(18, 45, 12)));
        QTRY_COMPARE(textAt(2, "FileExifMakeTableColumn"), QStringLiteral("Corvelle"));
        QTRY_COMPARE(textAt(2, "FileExifDateTimeTableColumn"), date);
        for (int row : {0, 1}) {
            QTRY_COMPARE(textAt(row, "FileExifMakeTableColumn"), QStringLiteral("-"));
            QTRY_COMPARE(textAt(row, "FileExifDateTimeTableColumn"), QStringLiteral("-"));
        }

        QVERIFY(files.at(0)->editor()->setValue(QStringLiteral("Another"), make));
        QTRY_COMPARE(textAt(2, "FileExifMakeTableColumn"), QStringLiteral("Another"));
        QCOMPARE(textAt(2, "FileExifDateTimeTableColumn"), date);
        QVERIFY(files.at(1)->editor()->setValue(QStringLiteral("2023:01:02 03:04:05"), shot));
        QTRY_COMPARE(textAt(1, "FileExifDateTimeTableColumn"),
                     shown(QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5))));
        QCOMPARE(textAt(1, "FileExifMakeTableColumn"), QStringLiteral("-"));
    }

    // The files of a cancelled save show their icon as the list paints, and no still of theirs is
    // asked for (their disk may be a share that answers late), until the user scrolls the list by
    // the wheel, the scroll bar or the keys: then the rows in sight show their stills. A scroll of
    // the program's own, the selection brought into view, takes nothing up.
    void aScrollTakesUpTheFilesOfACancelledSave_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("takesUp");
        QTest::newRow("wheel") << QStringLiteral("wheel") << true;
        QTest::newRow("scroll bar") << QStringLiteral("bar") << true;
        QTest::newRow("page down") << QStringLiteral("key") << true;
        QTest::newRow("selection brought into view") << QStringLiteral("program") << false;
    }

    void aScrollTakesUpTheFilesOfACancelledSave()
    {
        QFETCH(QString, road);
        QFETCH(bool, takesUp);
        // movie.mov: its still stands upright, the icon in its place is square.
        QTemporaryDir folder;
        QStringList paths;
        for (int i = 0; i < 30; ++i)
            paths << halvex::test::copyFixture(QDir(folder.path()), QStringLiteral("movie.mov"), QStringLiteral("clip%1.mov").arg(i, 2, 10, QLatin1Char('0')));
        const auto opened = halvex::test::importFiles(paths, nullptr);
        QCOMPARE(opened->editors().size(), paths.size());
        const auto cleanUp = qScopeGuard([] { FilesLeftAlone::shared().takeUpAll(); });
        QVERIFY(test::cancelSaveBeforeItStarts(opened->editors(), test::waitDeadline));
        QVERIFY(FilesLeftAlone::shared().isLeftAlone(paths.last()));

        const ThumbnailQueue& stills = FileThumbnailer::operationQueue();
        const auto stillsAsked = [&stills] { return stills.pendingCount() + stills.runningCount(); };
        QTRY_COMPARE_WITH_TIMEOUT(stillsAsked(), 0, test::waitDeadline);
        QList<MetadataFilePointer> files;
        for (const auto& editor : opened->editors())
            files << std::make_shared<MetadataFile>(editor);
        MetadataFileList* list = host_->metadataFileList();
        list->postDidChangeFiles(list->insertWithoutNotifying(files, 0));
        QTRY_VERIFY_WITH_TIMEOUT(table()->verticalScrollBar()->maximum() > 0, test::waitDeadline);

        const MetadataFileListModel* model = bar()->fileListModel();
        const int column = model->columnOf(FileThumbnailTableCellView::cellType().columnIdentifier);
        QVERIFY(column >= 0);
        const auto shown = [model, column](int row) { return model->data(model->index(row, column), Qt::DecorationRole).value<QPixmap>(); };
        const auto isStill = [](const QPixmap& picture) { return !picture.isNull() && picture.height() > picture.width(); };
        const auto rowsInSight = [this] {
            const int last = table()->rowAt(table()->viewport()->height() - 1);
            QList<int> rows;
            for (int row = table()->rowAt(0); row >= 0 && row <= (last < 0 ? table()->model()->rowCount() - 1 : last); ++row)
                rows << row;
            return rows;
        };
        const auto stillsInSight = [&] {
            QStringList icons;
            for (int row : rowsInSight()) {
                if (!isStill(shown(row)))
                    icons << QString::number(row);
            }
            return icons.isEmpty() ? QString() : QStringLiteral("icons in rows ") + icons.join(QLatin1Char(' '));
        };
        const auto paintedWithIcons = [&] {
            for (int paint = 0; paint < 5; ++paint) {
                table()->viewport()->repaint();
                QTest::qWait(MetadataFileListModel::thumbnailRequestDelayMilliseconds * 2);
            }
            if (stillsAsked() != 0)
                return QStringLiteral("%1 stills asked for").arg(stillsAsked());
            for (int row : rowsInSight()) {
                if (shown(row).isNull() || isStill(shown(row)))
                    return QStringLiteral("row %1 shows no icon").arg(row);
            }
            return QString();
        };
        const QString painted = paintedWithIcons();
        QVERIFY2(painted.isEmpty(), qPrintable(painted));

        QScrollBar* scrollBar = table()->verticalScrollBar();
        if (road == QLatin1String("wheel")) {
            const QPointF at = table()->viewport()->rect().center();
            QWheelEvent wheel(at, table()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(table()->viewport(), &wheel);
        } else if (road == QLatin1String("bar")) {
            // A click in the groove below the handle: a page further.
            QTest::mouseClick(scrollBar, Qt::LeftButton, Qt::NoModifier, QPoint(scrollBar->width() / 2, scrollBar->height() - scrollBar->width() - 4));
        } else if (road == QLatin1String("key")) {
            table()->setFocus();
            list->setSelection(brisa::IndexSet{0});
            QTest::keyClick(table(), Qt::Key_PageDown);
        } else {
            list->setSelection(brisa::IndexSet{int(paths.size()) - 1});
            bar()->scrollSelectionIntoView();
        }
        QVERIFY2(scrollBar->value() > 0, qPrintable(road));

        if (takesUp) {
            // Each still is a movie decoded: a loaded machine takes its time.
            QTRY_COMPARE_WITH_TIMEOUT(stillsInSight(), QString(), test::waitDeadline);
        } else {
            const QString left = paintedWithIcons();
            QVERIFY2(left.isEmpty(), qPrintable(left));
            QVERIFY(FilesLeftAlone::shared().isLeftAlone(paths.last()));
        }
    }

    // A right click opens the window's file menu; a selection made in the table is the list's.
    void theTableSelectsAndOffersTheFileMenu()
    {
        addFiles(5);
        MetadataFileList* list = host_->metadataFileList();
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, table()->visualRect(bar()->cellIndex(2, QStringLiteral("FileSourceTableColumn"))).center());
        QCOMPARE(list->selection(), brisa::IndexSet{2});
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ShiftModifier, table()->visualRect(bar()->cellIndex(4, QStringLiteral("FileSourceTableColumn"))).center());
        QCOMPARE(list->selection(), (brisa::IndexSet{2, 3, 4}));
        list->setSelection(brisa::IndexSet{0});
        QCOMPARE(table()->selectionModel()->selectedRows().size(), 1);
        QVERIFY(table()->selectionModel()->isRowSelected(0, {}));

        QMenu* menu = host_->fileContextualMenu();
        menu->addAction(QStringLiteral("Reveal"));
        const QPoint point = table()->visualRect(bar()->cellIndex(1, QStringLiteral("FileSourceTableColumn"))).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, table()->viewport()->mapToGlobal(point));
        QApplication::sendEvent(table()->viewport(), &event);
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    }

    // Rows dragged between rows move there in one move edition: 0 and 1 dropped above row 4 of
    // six give c, d, a, b, e, f. Dropped onto the middle of a row they are refused.
    void rowsMoveBetweenRows()
    {
        MetadataFileList* list = host_->metadataFileList();
        QList<MetadataFilePointer> files;
        for (const QString& name : QStringList{"a", "b", "c", "d", "e", "f"}) {
            halvex::TagStorage storage(halvex::TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/clips/%1.mov").arg(name))));
            files << std::make_shared<MetadataFile>(std::make_shared<halvex::TagEditor>(storage));
        }
        list->postDidChangeFiles(list->insertWithoutNotifying(files, 0));
        QStringList posted;
        QObject receiver;
        QObject::connect(list, &MetadataFileList::filesChanged, &receiver, [&posted](const brisa::SelectableArrayEdition& edition) {
            posted << QStringLiteral("%1 to %2").arg(edition.indexes().count()).arg(edition.destination());
        });
        const auto order = [list] {
            QString shown;
            for (const MetadataFilePointer& file : list->files())
                shown += file->url().fileName().left(1);
            return shown;
        };
        const auto dropRows = [this](int y) {
            QMimeData* data = FileRowDragData::make(EditorFileListBarController::rowPasteboardType(), brisa::IndexSet{0, 1});
            QDragEnterEvent enter(QPoint(40, y), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(table()->viewport(), &enter);
            if (!enter.isAccepted()) {
                delete data;
                return false;
            }
            QDropEvent event(QPointF(40, y), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(table()->viewport(), &event);
            delete data;
            return event.isAccepted();
        };
        const int rowTop = table()->rowViewportPosition(4);
        const int height = table()->rowHeight(4);
        QVERIFY(!dropRows(rowTop + height / 2));
        QCOMPARE(order(), QStringLiteral("abcdef"));
        QVERIFY(posted.isEmpty());
        QVERIFY(dropRows(rowTop + 2));
        QCOMPARE(order(), QStringLiteral("cdabef"));
        QCOMPARE(posted, QStringList{QStringLiteral("2 to 4")});

        // Files dropped on row 3 are opened and go before it; the row is handed out once.
        auto* urls = new QMimeData;
        urls->setUrls({QUrl::fromLocalFile(QStringLiteral("/clips/new.mov"))});
        const QPoint onRow3(40, table()->rowViewportPosition(3) + height / 2);
        QDragEnterEvent enter(onRow3, Qt::CopyAction, urls, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table()->viewport(), &enter);
        QDropEvent fileDrop(onRow3, Qt::CopyAction, urls, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table()->viewport(), &fileDrop);
        delete urls;
        QCOMPARE(host_->openedUrls.size(), 1);
        QCOMPARE(view_->takePendingDropIndex(), std::optional<int>(3));
        QCOMPARE(view_->takePendingDropIndex(), std::nullopt);
    }
};

QTEST_MAIN(EditorFileListBarControllerTest)
#include "EditorFileListBarControllerTest.moc"
