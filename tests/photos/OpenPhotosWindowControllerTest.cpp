/*
 * Exercises the sheet that lists the movies of a photo library and hands the chosen ones back as
 * sources. One temporary library of dated fixture movies is built before the first test, and
 * several tests open a fresh sheet on it; the tests that delete an original movie or album, or
 * name a folder that does not exist, set up their own library instead. Movies are fetched in the
 * background, so rows are read only after waitForFetch has returned. The grid's zoom lives in user
 * defaults shared by the whole process, so the test that changes it writes a value back at its
 * end.
 */
#include "photos/EnginePhotoLibraryReader.h"
#include "photos/OpenPhotosWindowController.h"
#include "photos/PhotoAlbumListModel.h"
#include "photos/PhotoAssetListModel.h"
#include "photos/PhotoCollectionView.h"
#include "photos/PhotoCollectionViewItem.h"
#include "photos/PhotoImageManager.h"
#include "photos/PhotosSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicTouchBarItem.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "support/TestEnvironment.h"
#include "widgets/views/GridSliderView.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using namespace corvelle::test;
using photolibrary::PhotoLibrary;

namespace {

// Rewrites the movie's QuickTime creation date in place, with exiftool as a child process, so the
// tool must be on the PATH. QVERIFY and QCOMPARE return from this helper only: a failure is
// recorded, but the caller runs on.
void setCreateDate(const QString& path, const QString& date)
{
    QProcess exiftool;
    // The fixtures' own zoned creation date would come first: it goes.
    exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                QStringLiteral("-QuickTime:CreationDate="),
                                                QStringLiteral("-QuickTime:CreateDate=") + date, path});
    // exitCode means something only once the process has finished, so the wait comes first. Thirty
    // seconds is a ceiling, not a delay.
    QVERIFY(exiftool.waitForFinished(30000));
    QCOMPARE(exiftool.exitCode(), 0);
}

// Names in model order, so that a comparison checks the sorting as well as the content.
QStringList shownNames(const PhotoAssetListModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row).data().toString();
    return names;
}

} // namespace

// The sheet that opens movies of the photo library, on a library folder of fixture movies.
class OpenPhotosWindowControllerTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // The folder inside root_ that holds the fixtures. Members are destroyed in reverse order, so
    // the library and the image manager go before root_ deletes the folder from disk.
    QString library_;
    std::unique_ptr<PhotoLibrary> photoLibrary_;
    std::unique_ptr<PhotoImageManager> images_;

    // Gives the caller a shown sheet of its own. Its fetch may still be running, so waitForFetch
    // has to follow before rows are read.
    std::unique_ptr<OpenPhotosWindowController> openSheet()
    {
        auto sheet = std::make_unique<OpenPhotosWindowController>(*photoLibrary_, *images_);
        sheet->show();
        return sheet;
    }

    // Waits until the sheet shows the album's movies.
    static void waitForFetch(OpenPhotosWindowController& sheet)
    {
        // Spins the event loop until the fetch ends. A timeout is recorded as a failure here but
        // returns only from this helper, not from the test that called it.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isFetching(), 30000);
    }

private Q_SLOTS:
    // Runs once, before all tests. The files must exist with their final dates before the library
    // is pointed at the folder, or the first listing could show another order.
    void initTestCase()
    {
        library_ = root_.filePath(QStringLiteral("Library"));
        const QStringList movies{"Holidays/first.mov", "Holidays/second.mp4", "Holidays/third.mov", "Holidays/fourth.mp4",
                                 "Holidays/fifth.mov", "Holidays/sixth.mp4"};
        for (int i = 0; i < movies.size(); ++i) {
            // The fixture is picked by extension, so the container inside each file agrees with
            // its name.
            const QString path = copyFixture(library_, movies[i].endsWith("mov") ? QStringLiteral("movie.mov") : QStringLiteral("movie.mp4"), movies[i]);
            // first is the newest.
            setCreateDate(path, QStringLiteral("2024:01:%1 12:00:00").arg(20 - i, 2, 10, QLatin1Char('0')));
        }
        // A folder with a picture and no movie becomes an album of its own, which gives the tests
        // an album whose movie list is empty.
        copyFixture(library_, QStringLiteral("photo.jpg"), QStringLiteral("Stills/photo.jpg"));
        photoLibrary_ = std::make_unique<PhotoLibrary>(corvelle::EnginePhotoLibraryReader::shared());
        photoLibrary_->setRootPath(library_);
        images_ = std::make_unique<PhotoImageManager>();
    }

    void albumsAndMoviesShowNewestFirst()
    {
        auto sheet = openSheet();
        const PhotoAlbumListModel* albums = sheet->albumModel();
        // Two fixed albums come first, then one for each of the two folders, in alphabetical
        // order. Other tests rely on this when they select row 2 or row 3.
        QCOMPARE(albums->rowCount(), 4);
        QCOMPARE(albums->index(0).data().toString(), QString("All Items"));
        QCOMPARE(albums->index(1).data().toString(), QString("Favourites"));
        QCOMPARE(albums->index(2).data().toString(), QString("Holidays"));
        QCOMPARE(albums->index(3).data().toString(), QString("Stills"));
        QCOMPARE(sheet->albumsTableView()->currentIndex().row(), 0);
        waitForFetch(*sheet);
        QCOMPARE(shownNames(sheet->assetModel()),
                 (QStringList{"first.mov", "second.mp4", "third.mov", "fourth.mp4", "fifth.mov", "sixth.mp4"}));
        QVERIFY(!sheet->emptyLibraryLabel()->isVisible());
        // Nothing is selected yet, so there is nothing to choose.
        QVERIFY(!sheet->chooseButton()->isEnabled());
        // Five whole columns at the default zoom, also while there is nothing to scroll.
        const auto top = [&](int row) { return sheet->collectionView()->visualRect(sheet->assetModel()->index(row)).top(); };
        QVERIFY(!sheet->collectionView()->verticalScrollBar()->isVisible());
        // Equal tops mean the same row of the grid: the fifth movie still fits beside the first,
        // and the sixth wraps to the next row.
        QCOMPARE(top(4), top(0));
        QVERIFY(top(5) > top(0));

        // An album of pictures only: no movie, and the label says so.
        sheet->albumsTableView()->selectRow(3);
        waitForFetch(*sheet);
        QCOMPARE(sheet->assetModel()->rowCount(), 0);
        QVERIFY(sheet->emptyLibraryLabel()->isVisible());
        QVERIFY(sheet->albumsPlaceholderView()->isHidden());
    }

    // Follows a choice from the selection to the finished dialog and the sources it leaves behind.
    void chosenMoviesBecomeSources()
    {
        auto sheet = openSheet();
        waitForFetch(*sheet);
        PhotoCollectionView* grid = sheet->collectionView();
        QItemSelectionModel* selection = grid->selectionModel();
        // Row 2 is selected before row 0 on purpose. The sources are expected as first.mov, then
        // third.mov, so they follow the list and not the order of selection.
        selection->select(sheet->assetModel()->index(2), QItemSelectionModel::Select);
        selection->select(sheet->assetModel()->index(0), QItemSelectionModel::Select);
        QVERIFY(sheet->chooseButton()->isEnabled());
        brisa::DynamicTouchBar& touchBar = sheet->dynamicTouchBar();
        QVERIFY(touchBar.touchBar().at(2)->isEnabled());
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        sheet->chooseButton()->click();
        // Choosing may end later than the click, because the movies are imported first. The
        // sources are read only once finished has been emitted and no import is waiting.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(sheet->waitingImportCount(), 0);
        QCOMPARE(sheet->sources().size(), 2);
        QCOMPARE(sheet->sources()[0].url().toLocalFile(), QDir(library_).filePath("Holidays/first.mov"));
        QCOMPARE(sheet->sources()[1].url().toLocalFile(), QDir(library_).filePath("Holidays/third.mov"));
        // For this library the photo item of a source is simply the local path of its file.
        QCOMPARE(sheet->sources()[0].photosItem(), std::optional<QString>(sheet->sources()[0].url().toLocalFile()));
        QVERIFY(!sheet->sources()[0].password());
    }

    // A movie that was deleted after it was listed is left out of the sources, and the sheet still
    // finishes with the rest.
    void aMovieGoneSinceTheFetchGivesNoSource()
    {
        // Uses a folder of its own, since removing a movie from the shared library would change
        // what later tests see.
        QTemporaryDir root;
        copyFixture(root.path(), QStringLiteral("movie.mp4"), QStringLiteral("a.mp4"));
        const QString gone = copyFixture(root.path(), QStringLiteral("movie.mov"), QStringLiteral("b.mov"));
        PhotoLibrary library(corvelle::EnginePhotoLibraryReader::shared());
        library.setRootPath(root.path());
        OpenPhotosWindowController sheet(library, *images_);
        waitForFetch(sheet);
        QCOMPARE(sheet.assetModel()->rowCount(), 2);
        sheet.collectionView()->selectAll();
        const QSignalBlocker quiet(&library); // the removal is not shown before the choice
        QVERIFY(QFile::remove(gone));
        QSignalSpy finished(&sheet, &QDialog::finished);
        sheet.choose();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(sheet.sources().size(), 1);
        QCOMPARE(QFileInfo(sheet.sources().first().url().toLocalFile()).fileName(), QString("a.mp4"));
    }

    // Both ways out must drop the choice, so everything is selected first: an empty source list
    // then proves the cancel and not merely an empty selection.
    void cancelAndEscapeChooseNothing()
    {
        for (const bool escape : {false, true}) {
            auto sheet = openSheet();
            waitForFetch(*sheet);
            sheet->collectionView()->selectAll();
            QSignalSpy finished(sheet.get(), &QDialog::finished);
            if (escape)
                QTest::keyClick(sheet.get(), Qt::Key_Escape);
            else
                sheet->cancelButton()->click();
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 0);
            QVERIFY(sheet->sources().isEmpty());
        }
    }

    // The expected side is (width - 2 * (columns - 1)) / columns - 0.1, which takes 2 for each gap
    // between columns. The columns fit 10 - 6 * zoom, with zoom held between 0 and 1: 0.8 gives
    // 5.2, which settles to 5, so the side is (600 - 8) / 5 - 0.1 = 118.3.
    void itemSizesFollowTheZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<double>("side");
        QTest::newRow("default zoom, 5 whole columns") << 0.8 << 600.0 << true << (600.0 - 2 * 4) / 5 - 0.1;
        // While the slider moves, the fraction of a column is kept, so the size changes smoothly:
        // 5.2 columns give 591.6 / 5.2 - 0.1, about 113.67.
        QTest::newRow("default zoom while sliding") << 0.8 << 600.0 << false << (600.0 - 2 * 4.2) / 5.2 - 0.1;
        QTest::newRow("largest: 4 columns") << 1.0 << 600.0 << true << (600.0 - 2 * 3) / 4 - 0.1;
        QTest::newRow("above the largest") << 1.5 << 600.0 << true << (600.0 - 2 * 3) / 4 - 0.1;
        QTest::newRow("smallest: 10 columns") << 0.0 << 600.0 << true << (600.0 - 2 * 9) / 10 - 0.1;
        QTest::newRow("below the smallest") << -1.0 << 600.0 << true << (600.0 - 2 * 9) / 10 - 0.1;
        // Without any width the side is exactly 0 and not the negative number the formula would
        // give.
        QTest::newRow("no width") << 0.8 << 0.0 << true << 0.0;
    }

    void itemSizesFollowTheZoom()
    {
        QFETCH(double, zoom);
        QFETCH(double, width);
        QFETCH(bool, settled);
        QFETCH(double, side);
        const auto sizing = settled ? OpenPhotosWindowController::GridSizing::settled : OpenPhotosWindowController::GridSizing::continuous;
        // Sides are computed in floating point, so they are compared within a tolerance and not
        // for equality.
        QVERIFY(qAbs(OpenPhotosWindowController::itemSide(zoom, width, sizing) - side) < 1e-9);
    }

    void zoomButtonsStepAndStoreTheZoom()
    {
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        // Stored before the sheet is opened, because the sheet takes its starting zoom from here.
        defaults.set(Settings::photoCollectionZoom(), 0.9);
        auto sheet = openSheet();
        QCOMPARE(sheet->collectionZoomFactor(), 0.9);
        const QSize before = sheet->collectionViewItem()->itemSize();
        sheet->zoomInButton()->click();
        QCOMPARE(sheet->collectionZoomFactor(), 1.0);
        QCOMPARE(defaults.value(Settings::photoCollectionZoom()), 1.0);
        QVERIFY(sheet->collectionViewItem()->itemSize().width() >= before.width());
        // A marker value: if the next click stored anything, 0.5 would be overwritten.
        defaults.set(Settings::photoCollectionZoom(), 0.5);
        sheet->zoomInButton()->click(); // already the largest: nothing happens, nothing is stored
        QCOMPARE(defaults.value(Settings::photoCollectionZoom()), 0.5);
        for (int step = 0; step < 6; ++step)
            sheet->zoomOutButton()->click();
        // Six clicks are enough to reach the bottom, and the factor stops at exactly 0.0 with the
        // slider following it.
        QCOMPARE(sheet->collectionZoomFactor(), 0.0);
        QCOMPARE(sheet->zoomSlider()->value(), 0.0);
        // The store outlives this test, and the sheets opened by later tests start from whatever
        // it holds.
        defaults.set(Settings::photoCollectionZoom(), 0.8);
    }

    // A plain click sets the anchor, and a shift click selects from there to the clicked item,
    // whether that lies before or after the anchor.
    void shiftClickExtendsBothWays()
    {
        auto sheet = openSheet();
        sheet->resize(900, 600);
        waitForFetch(*sheet);
        PhotoCollectionView* grid = sheet->collectionView();
        const auto centre = [&](int row) { return grid->visualRect(sheet->assetModel()->index(row)).center(); };
        const auto selectedRows = [&] {
            QList<int> rows;
            for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
                rows << index.row();
            // The selection model promises no order for its indexes, so they are sorted before
            // they are compared.
            std::sort(rows.begin(), rows.end());
            return rows;
        };
        // The pictures must be there for clicks to hit them.
        for (int row = 0; row < 6; ++row)
            QTRY_VERIFY_WITH_TIMEOUT(!sheet->collectionViewItem()->image(sheet->assetModel()->index(row)).isNull(), 20000);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(1));
        QCOMPARE(selectedRows(), (QList<int>{1, 2, 3}));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(4));
        QCOMPARE(selectedRows(), (QList<int>{2, 3, 4}));
        QVERIFY(sheet->chooseButton()->isEnabled());
    }

    // Changes on disk must reach the model as single row insertions and removals. A reset would
    // lose the selection and the scroll position.
    void moviesAddedAndRemovedShowInPlace()
    {
        auto sheet = openSheet();
        QAbstractItemModelTester tester(sheet->assetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        sheet->albumsTableView()->selectRow(2);
        waitForFetch(*sheet);
        PhotoAssetListModel* model = sheet->assetModel();
        QCOMPARE(model->rowCount(), 6);
        sheet->collectionView()->selectionModel()->select(model->index(5), QItemSelectionModel::Select);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        const QString added = copyFixture(library_, QStringLiteral("movie.mp4"), QStringLiteral("Holidays/added.mp4"));
        // 18 January at 13:00 falls between second.mp4 (the 19th) and third.mov (the 18th at
        // 12:00), so the new movie belongs at index 2.
        setCreateDate(added, QStringLiteral("2024:01:18 13:00:00"));
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 7, 20000);
        QCOMPARE(shownNames(model).indexOf("added.mp4"), 2);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(resets.size(), 0);
        // The selection follows its movie.
        QCOMPARE(sheet->collectionView()->selectionModel()->selectedIndexes().first().row(), 6);
        QCOMPARE(sheet->albumsTableView()->currentIndex().row(), 2);

        // Also returns the shared library to its six movies.
        QVERIFY(QFile::remove(added));
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 6, 20000);
        QCOMPARE(resets.size(), 0);
        QVERIFY(!shownNames(model).contains("added.mp4"));
    }

    // When the selected album's folder vanishes, the selection falls back to the first album and
    // the movies are fetched again for it.
    void anAlbumThatGoesAwayTakesTheListBackToTheFirst()
    {
        QTemporaryDir root;
        copyFixture(root.path(), QStringLiteral("movie.mp4"), QStringLiteral("Soon gone/a.mp4"));
        PhotoLibrary library(corvelle::EnginePhotoLibraryReader::shared());
        library.setRootPath(root.path());
        OpenPhotosWindowController sheet(library, *images_);
        QAbstractItemModelTester albums(sheet.albumModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester assets(sheet.assetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Row 2 is the only folder album here, after All Items and Favourites.
        sheet.albumsTableView()->selectRow(2);
        waitForFetch(sheet);
        QCOMPARE(sheet.assetModel()->rowCount(), 1);
        QVERIFY(QDir(root.filePath(QStringLiteral("Soon gone"))).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(sheet.albumModel()->rowCount(), 2, 20000);
        QCOMPARE(sheet.albumsTableView()->currentIndex().row(), 0);
        // Going back to the first album starts another fetch, so the empty list can be trusted
        // only after this second wait.
        waitForFetch(sheet);
        QCOMPARE(sheet.assetModel()->rowCount(), 0);
    }

    // A root folder that does not exist replaces the album list with a message holding its path,
    // while the fetch still ends normally with no movies.
    void aMissingLibraryIsNamedInThePlaceholder()
    {
        QTemporaryDir root;
        PhotoLibrary library(corvelle::EnginePhotoLibraryReader::shared());
        library.setRootPath(root.filePath(QStringLiteral("nowhere")));
        OpenPhotosWindowController sheet(library, *images_);
        // isVisible is true only when the window itself is shown, so the sheet must be on screen
        // before the placeholder is checked.
        sheet.show();
        QVERIFY(sheet.albumsPlaceholderView()->isVisible());
        QVERIFY2(sheet.albumsPlaceholderView()->text().contains(root.filePath(QStringLiteral("nowhere"))),
                 qPrintable(sheet.albumsPlaceholderView()->text()));
        QVERIFY(sheet.albumsTableView()->isHidden());
        waitForFetch(sheet);
        QVERIFY(sheet.emptyLibraryLabel()->isVisible());
    }
};

// Supplies main with an application object, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(OpenPhotosWindowControllerTest)
#include "OpenPhotosWindowControllerTest.moc"
