#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorOrientation.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/EditorSession.h"
#include "filemodel/FileThumbnailer.h"
#include "filemodel/FilesLeftAlone.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "filemodel/MetadataFileListSelectionModel.h"
#include "filemodel/MetadataFileListSort.h"
#include "filemodel/loaded/VideoFrameDecoder.h"
#include "support/ui/CancelledSave.h"

#include "FileModelTestSupport.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QPixmap>
#include <QTableView>
#include <QtTest>

using namespace corvelle;
using brisa::IndexSet;

namespace {

QList<MetadataFilePointer> makeFiles(const QString& prefix, int count)
{
    QList<MetadataFilePointer> files;
    for (int i = 0; i < count; ++i)
        files << test::memoryFile(QStringLiteral("/clips/%1%2.mov").arg(prefix).arg(i));
    return files;
}

// As a click on the name column's header sorts the list.
MetadataFileListSort byNameDescending()
{
    return MetadataFileListSort(ostrak::TagItem::itemFileFileName().tagName(), MetadataFileListSort::SortOrder::descending);
}

QList<MetadataFileListModel::Column> columns()
{
    return {{QStringLiteral("FileThumbnailTableColumn"), QString(), true},
            {QStringLiteral("FileSourceTableColumn"), QStringLiteral("Name")},
            {QStringLiteral("FileSaveTableColumn"), QString()}};
}

// The signals a change of the list gave the model's views.
struct Signals {
    explicit Signals(QAbstractItemModel* model)
        : inserted(model, &QAbstractItemModel::rowsInserted)
        , removed(model, &QAbstractItemModel::rowsRemoved)
        , moved(model, &QAbstractItemModel::rowsMoved)
        , changed(model, &QAbstractItemModel::dataChanged)
        , layout(model, &QAbstractItemModel::layoutChanged)
        , reset(model, &QAbstractItemModel::modelReset)
    {
    }

    QString kinds() const
    {
        QStringList kinds;
        for (const auto& [name, spy] : {std::pair{"inserted", &inserted}, std::pair{"removed", &removed},
                                        std::pair{"moved", &moved}, std::pair{"changed", &changed},
                                        std::pair{"layout", &layout}, std::pair{"reset", &reset}}) {
            if (!spy->isEmpty())
                kinds << QString::fromLatin1(name);
        }
        return kinds.join(QLatin1Char(' '));
    }

    void clear()
    {
        for (QSignalSpy* spy : {&inserted, &removed, &moved, &changed, &layout, &reset})
            spy->clear();
    }

    QSignalSpy inserted, removed, moved, changed, layout, reset;
};

// A list, its model with the file table's columns, and the model tester watching.
struct Fixture {
    Fixture()
        : model(&list)
    {
        model.setColumns(columns());
    }

    MetadataFileList list;
    MetadataFileListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

QList<MetadataFilePointer> modelFiles(const MetadataFileListModel& model)
{
    QList<MetadataFilePointer> files;
    for (int row = 0; row < model.rowCount(); ++row)
        files << MetadataFileListModel::fileOf(model.index(row, 1));
    return files;
}

} // namespace

class MetadataFileListModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The movie decoder's library is loaded as soon as a movie is listed, before a still is asked
    // for: no thread of the program can start while it loads, and a save, or the program's end,
    // would wait for it if it came with the first still.
    void listingAMovieLoadsTheDecoder()
    {
        const auto decoderLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(CORVELLE_VIDEO_FRAME_LIBRARY);
        };
        QVERIFY(!decoderLoaded());
        Fixture fixture;
        fixture.list.appendFiles(makeFiles(QStringLiteral("clip"), 1));
        QTRY_VERIFY_WITH_TIMEOUT(decoderLoaded(), 20000);
    }

    // Each change of the list reaches the views as its own row signals, never as a reset (a
    // view's reset clears the selection model it shares with the others), and
    // the rows end in the list's order; a persistent index follows its file wherever it moves.
    void rowsFollowTheListsEditions()
    {
        Fixture fixture;
        MetadataFileList& list = fixture.list;
        MetadataFileListModel& model = fixture.model;
        MetadataFileListSelectionModel selection(&model);
        Signals spy(&model);

        const QList<MetadataFilePointer> files = makeFiles(QStringLiteral("clip"), 8);
        struct Case {
            const char* name;
            std::function<void()> edit;
            QString signalKinds;
        };
        const QList<Case> cases = {
            {"insert into the empty list", [&] { list.insertFiles(files.mid(0, 5), 0); }, "inserted"},
            {"insert in the middle", [&] { list.insertFiles(files.mid(5, 3), 2); }, "inserted"},
            {"remove apart", [&] { list.removeFiles(IndexSet{0, 3, 4, 7}); }, "removed"},
            {"move apart rows down", [&] { list.moveFiles(IndexSet{0, 2}, 4); }, "moved"},
            {"move the last row up", [&] { list.moveFiles(IndexSet{3}, 0); }, "moved"},
            {"select", [&] { list.setSelection(IndexSet{1, 2}); }, ""},
            {"the same files reordered",
             [&] { list.setFiles(QList<MetadataFilePointer>(list.files().crbegin(), list.files().crend())); }, "layout"},
            {"new files", [&] { list.setFiles(makeFiles(QStringLiteral("other"), 3)); }, "inserted removed"},
            {"remove all", [&] { list.removeAllFiles(); }, "removed"},
        };
        for (const Case& change : cases) {
            const QPersistentModelIndex followed = model.rowCount() > 1 ? model.index(1, 1) : QModelIndex();
            const MetadataFilePointer followedFile = model.fileAt(1);
            spy.clear();
            change.edit();
            QVERIFY2(modelFiles(model) == list.files(), change.name);
            QCOMPARE(spy.kinds(), change.signalKinds);
            if (followed.isValid() && list.files().contains(followedFile))
                QVERIFY2(model.fileAt(followed.row()) == followedFile, change.name);
        }
    }

    // The list's selection and the views' follow each other, without echoing back: a selection
    // made in a view reaches the list once, and the rows keep their selection while others come
    // and go around them.
    void selectionFollowsBothWays()
    {
        Fixture fixture;
        MetadataFileList& list = fixture.list;
        MetadataFileListModel& model = fixture.model;
        MetadataFileListSelectionModel selection(&model);
        list.appendFiles(makeFiles(QStringLiteral("clip"), 6));

        list.setSelection(IndexSet{1, 2, 4});
        QCOMPARE(selection.selectedRowNumbers(), (QList<int>{1, 2, 4}));
        QVERIFY(selection.isRowSelected(4, {}));
        QVERIFY(selection.isSelected(model.index(4, 2)));

        QSignalSpy notes(&list, &MetadataFileList::filesChanged);
        selection.select(QItemSelection(model.index(0, 0), model.index(0, 2)),
                         QItemSelectionModel::ClearAndSelect);
        QCOMPARE(list.selection(), IndexSet{0});
        QCOMPARE(notes.size(), 1);
        selection.select(model.index(5, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(list.selection(), (IndexSet{0, 5}));
        QCOMPARE(notes.size(), 2);

        // Rows put in before, taken out around and moved keep the selected files selected.
        const MetadataFilePointer first = list.files()[0], last = list.files()[5];
        list.prependFiles(makeFiles(QStringLiteral("early"), 2));
        QCOMPARE(list.selection(), (IndexSet{2, 7}));
        QCOMPARE(selection.selectedRowNumbers(), (QList<int>{2, 7}));
        list.removeFiles(IndexSet{0, 3});
        QCOMPARE(selection.selectedRowNumbers(), list.selection().toList());
        list.moveFiles(IndexSet{list.selection().last()}, 0);
        QCOMPARE(selection.selectedRowNumbers(), list.selection().toList());
        QCOMPARE(list.selectedFiles(), (QList<MetadataFilePointer>{last, first}));
        list.sort(byNameDescending());
        QCOMPARE(selection.selectedRowNumbers(), list.selection().toList());
        QCOMPARE(list.selectedFiles().size(), 2);

        list.selectAllFiles();
        QCOMPARE(selection.selectedRowNumbers().size(), list.files().size());
        selection.clearSelection();
        QVERIFY(list.selection().isEmpty());
    }

    // A new set of columns takes out and puts in only the columns that differ: views that share
    // one selection model keep the selected rows highlighted across all the columns.
    void columnsChangeWithoutAReset()
    {
        Fixture fixture;
        MetadataFileList& list = fixture.list;
        MetadataFileListModel& model = fixture.model;
        MetadataFileListSelectionModel selection(&model);
        list.appendFiles(makeFiles(QStringLiteral("clip"), 6));
        list.setSelection(IndexSet{1, 3});
        // Two tables over the one model and selection, as the window's sections have them.
        QTableView first, second;
        for (QTableView* table : {&first, &second}) {
            table->setModel(&model);
            table->setSelectionModel(&selection);
        }
        const auto wider = columns() + QList<MetadataFileListModel::Column>{{QStringLiteral("FileGPSTableColumn"), QStringLiteral("GPS")}};
        QList<MetadataFileListModel::Column> middle = columns();
        middle.insert(2, {QStringLiteral("FileOriginalTagsTableColumn"), QStringLiteral("Tags")});
        for (const auto& set : {wider, columns(), middle, QList<MetadataFileListModel::Column>{columns().first()}, columns()}) {
            QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
            model.setColumns(set);
            QCOMPARE(model.columns(), set);
            QCOMPARE(first.model()->columnCount(), set.size());
            QVERIFY(reset.isEmpty());
            QCOMPARE(selection.selectedRowNumbers(), (QList<int>{1, 3}));
            for (int column = 0; column < set.size(); ++column) {
                QVERIFY(selection.isSelected(model.index(1, column)));
                QVERIFY(selection.isSelected(model.index(3, column)));
                QVERIFY(!selection.isSelected(model.index(2, column)));
            }
            QCOMPARE(list.selection(), (IndexSet{1, 3}));
        }
        // The same set again changes nothing.
        QSignalSpy removed(&model, &QAbstractItemModel::columnsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
        model.setColumns(columns());
        QVERIFY(removed.isEmpty() && inserted.isEmpty());
    }

    // An edition reaches the rows of the files it changed, one note per run of neighbours.
    void editionsChangeTheirRows()
    {
        Fixture fixture;
        fixture.list.appendFiles(makeFiles(QStringLiteral("clip"), 5));
        QSignalSpy changed(&fixture.model, &QAbstractItemModel::dataChanged);
        {
            halvex::EditionManager::Scope edition;
            for (int row : {0, 1, 3})
                fixture.list.files().at(row)->editor()->setValue(QStringLiteral("Edited"),
                                                                 ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title")));
        }
        QStringList runs;
        for (const QList<QVariant>& note : changed)
            runs << QStringLiteral("%1-%2").arg(note.at(0).toModelIndex().row()).arg(note.at(1).toModelIndex().row());
        QCOMPARE(runs, (QStringList{"0-1", "3-3"}));
    }

    // A thumbnail is made once it is asked for and announced for its one index.
    void thumbnailsArriveForTheirIndexOnly()
    {
        Fixture fixture;
        MetadataFileList& list = fixture.list;
        MetadataFileListModel& model = fixture.model;
        list.appendFiles(test::openedFixtures({QStringLiteral("photo.jpg"), QStringLiteral("movie.mov")}));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex photo = model.index(0, 0);
        QVERIFY(model.data(photo, Qt::DecorationRole).isNull());
        QVERIFY(model.data(model.index(0, 1), Qt::DecorationRole).isNull());
        QTRY_VERIFY(!model.data(photo, Qt::DecorationRole).value<QPixmap>().isNull());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), photo);
        QCOMPARE(changed.first().at(1).toModelIndex(), photo);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{Qt::DecorationRole});
        const QPixmap picture = model.data(photo, Qt::DecorationRole).value<QPixmap>();
        QVERIFY(picture.deviceIndependentSize().width() <= MetadataFileListModel::thumbnailSide);
        QVERIFY(picture.deviceIndependentSize().height() <= MetadataFileListModel::thumbnailSide);
    }

    // A movie's thumbnail stands as its track's rotation shows it; an orientation edit turns the
    // thumbnail made, at once and without making it again.
    void thumbnailsFollowTheFilesOrientation()
    {
        Fixture fixture;
        MetadataFileList& list = fixture.list;
        MetadataFileListModel& model = fixture.model;
        // movie.mov: 160 x 90 frames in a track turned 90 degrees; movie.mp4 is not turned.
        list.appendFiles(test::openedFixtures({QStringLiteral("movie.mov"), QStringLiteral("movie.mp4")}));
        const auto thumbnail = [&model](int row) { return model.data(model.index(row, 0), Qt::DecorationRole).value<QPixmap>(); };
        QTRY_VERIFY_WITH_TIMEOUT(!thumbnail(0).isNull() && !thumbnail(1).isNull(), 20000);
        QVERIFY2(thumbnail(0).height() > thumbnail(0).width(), "the turned movie stands upright");
        QVERIFY(thumbnail(1).width() > thumbnail(1).height());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        {
            halvex::EditionManager::Scope edition;
            QCOMPARE(halvex::rotateRightOrientation(*list.files()[0]->editor()), halvex::OrientationEditResult::changed);
        }
        QTRY_VERIFY(!changed.isEmpty());
        const QPixmap turned = thumbnail(0);
        QVERIFY(turned.width() > turned.height());
        QCOMPARE(FileThumbnailer::operationQueue().pendingCount() + FileThumbnailer::operationQueue().runningCount(), 0);
        QVERIFY(model.data(model.index(0, 0), MetadataFileListModel::ThumbnailMadeRole).toBool());
    }

    // The files of a cancelled save get no still made, their icon standing in, until the user
    // takes them up again: their disk is likely one that answers late. Other files get theirs.
    void aCancelledSavesFilesWaitForTheUserToBeShownAgain()
    {
        Fixture fixture;
        MetadataFileList& list = fixture.list;
        MetadataFileListModel& model = fixture.model;
        // movie.mov: 160 x 90 frames in a track turned 90 degrees, its still upright.
        list.appendFiles(test::openedFixtures({QStringLiteral("movie.mov"), QStringLiteral("photo.jpg")}));
        QVERIFY(list.files()[0]->editor()->setValue(QStringLiteral("Far away"), ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"))));
        QVERIFY(test::cancelSaveBeforeItStarts({list.files()[0]->editor()}, test::waitDeadline));
        const auto cleanUp = qScopeGuard([] { FilesLeftAlone::shared().takeUpAll(); });

        const auto thumbnail = [&model](int row) { return model.data(model.index(row, 0), Qt::DecorationRole).value<QPixmap>(); };
        const QPixmap standIn = thumbnail(0);
        QVERIFY(!standIn.isNull());
        QVERIFY(model.data(model.index(0, 0), MetadataFileListModel::ThumbnailMadeRole).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!thumbnail(1).isNull(), 20000);
        // Asked again and again, as the views paint, the movie's still is not made.
        for (int paint = 0; paint < 5; ++paint) {
            QCOMPARE(thumbnail(0).cacheKey(), standIn.cacheKey());
            QTest::qWait(MetadataFileListModel::thumbnailRequestDelayMilliseconds * 2);
        }
        QCOMPARE(FileThumbnailer::operationQueue().pendingCount() + FileThumbnailer::operationQueue().runningCount(), 0);

        // The user scrolls the list: the still is made and announced.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        FilesLeftAlone::shared().takeUpAll();
        QVERIFY(!changed.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(thumbnail(0).cacheKey() != standIn.cacheKey() && !thumbnail(0).isNull(), 20000);
        QVERIFY2(thumbnail(0).height() > thumbnail(0).width(), "the movie's still, not its icon");
    }

    // A sound's thumbnail is its cover: a cover-art edit shows the new cover, and a save of the
    // file makes the thumbnail again (a new picture, not the one of the edit kept) from what the
    // file now holds.
    void aCoverArtChangeOrSaveMakesTheThumbnailAgain()
    {
        QTemporaryDir folder;
        const QString path = halvex::test::copyFixture(QDir(folder.path()), QStringLiteral("audio.m4a"));
        const auto opened = halvex::test::importFiles({path}, nullptr);
        QCOMPARE(opened->editors().size(), 1);
        const std::shared_ptr<halvex::TagEditor> editor = opened->editors().first();
        Fixture fixture;
        fixture.list.appendFiles({std::make_shared<MetadataFile>(editor)});
        MetadataFileListModel& model = fixture.model;
        const QModelIndex cell = model.index(0, 0);
        const auto picture = [&model, &cell] { return model.data(cell, Qt::DecorationRole).value<QPixmap>(); };
        const auto centre = [&picture] {
            const QImage image = picture().toImage();
            return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
        };
        const auto isRed = [](const QColor& colour) { return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60; };
        QTRY_VERIFY_WITH_TIMEOUT(centre().isValid(), 20000);
        const QColor original = centre();
        QVERIFY(!isRed(original));

        // The edit shows at once, before any save.
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        {
            halvex::EditionManager::Scope edition;
            editor->setValue(QStringLiteral("base64:") + QString::fromLatin1(png.toBase64()),
                             ostrak::TagItem::itemQuickTimeCoverArt().tagName());
        }
        QTRY_VERIFY_WITH_TIMEOUT(isRed(centre()), 20000);
        const qint64 edited = picture().cacheKey();
        QCOMPARE(picture().cacheKey(), edited);

        const auto save = std::make_shared<halvex::SaveTagEditorsTask>(EditorSession::saveSettings({editor}));
        halvex::TaskManager::shared().add(save);
        QTRY_VERIFY_WITH_TIMEOUT(save->isDone(), 60000);
        QVERIFY2(save->messages().isEmpty(), qPrintable(save->messages().isEmpty() ? QString() : save->messages().first().reason.key));
        QVERIFY(!editor->hasEdits());
        // Made again once the save is over, from the file: another picture, of the saved cover.
        QTRY_VERIFY_WITH_TIMEOUT(!picture().isNull() && picture().cacheKey() != edited, 20000);
        QVERIFY(isRed(centre()));
    }
};

QTEST_MAIN(MetadataFileListModelTest)
#include "MetadataFileListModelTest.moc"
