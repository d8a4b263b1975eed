#include "app/GraphicsCaches.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filebrowser/FileBrowserSettings.h"
#include "filebrowser/QuickLookPlayerControls.h"
#include "filebrowser/QuickLookPlayerView.h"
#include "filebrowser/QuickLookWindow.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/FileModelTestSupport.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "support/FullDisk.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QAbstractButton>
#include <QAudioOutput>
#include <QDirIterator>
#include <QLabel>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QSlider>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using corvelle::test::memoryFile;

Q_DECLARE_METATYPE(corvelle::FilePreviewer::Content::Kind)

namespace {

constexpr int taskTimeout = 60000;
// Set in the child processes that show one fixture each.
constexpr char childVariable[] = "CORVELLE_QUICKLOOK_CHILD";
// Set in such a child to a folder in which showing the file must write nothing.
constexpr char watchedVariable[] = "CORVELLE_QUICKLOOK_WATCHED_FOLDER";

using Kind = FilePreviewer::Content::Kind;

// Every kind of file the panel shows: movies (one turned by its track), sounds with cover art in
// MP4 and ID3 tags and without, pictures and a sidecar.
void addFixtureRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("movie.mp4") << "movie.mp4" << Kind::player;
    QTest::newRow("movie.mov") << "movie.mov" << Kind::player;
    QTest::newRow("audio.m4a") << "audio.m4a" << Kind::sound;
    QTest::newRow("audio-noart.m4a") << "audio-noart.m4a" << Kind::sound;
    QTest::newRow("audio.mp3") << "audio.mp3" << Kind::sound;
    QTest::newRow("photo.jpg") << "photo.jpg" << Kind::image;
    QTest::newRow("raw.dng") << "raw.dng" << Kind::image;
    QTest::newRow("sidecar.xmp") << "sidecar.xmp" << Kind::icon;
}

// Each entry below `folder`, hidden ones too, with its size.
QStringList folderContents(const QString& folder)
{
    QStringList entries;
    QDirIterator entry(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (entry.hasNext()) {
        const QString path = entry.next();
        entries << path + QLatin1Char(' ') + QString::number(QFileInfo(path).size());
    }
    entries.sort();
    return entries;
}

} // namespace

class QuickLookWindowControllerTest : public QObject {
    Q_OBJECT

private:
    MetadataFileList list_;
    std::unique_ptr<QuickLookWindowController> controller_;

    void fill(const QList<MetadataFilePointer>& files)
    {
        list_.postDidChangeFiles(list_.insertWithoutNotifying(files, 0));
    }

    void pressKey(Qt::Key key) { QTest::keyClick(controller_->window(), key); }

    // Where the panel's player stands, for a wait that runs out to say why.
    QString playerState() const
    {
        const FilePreviewer::Player player = controller_->activePlayer();
        QString state = player ? QStringLiteral("status %1, state %2, at %3 of %4 ms, error %5 \"%6\"")
                                     .arg(int(player->mediaStatus()))
                                     .arg(int(player->playbackState()))
                                     .arg(player->position())
                                     .arg(player->duration())
                                     .arg(int(player->error()))
                                     .arg(player->errorString())
                               : QStringLiteral("no player");
        state += QStringLiteral("; restarts %1").arg(controller_->loopCount());
        if (controller_->noPreviewTextField()->isVisible())
            state += QStringLiteral("; panel says \"%1\"").arg(controller_->noPreviewTextField()->text());
        return state;
    }

    // Shows the fixture `name` in a process of its own, by the test function showsFixture, in
    // `environment`: a media backend that falls over takes the child down, not this test program.
    void showInAChild(const QString& name, QProcessEnvironment environment)
    {
        QProcess child;
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("showsFixture:") + name});
        QVERIFY(child.waitForStarted());
        // Longer than a failing wait of the child takes to report itself (three times its deadline).
        if (!child.waitForFinished(4 * taskTimeout)) {
            // A child that hangs says where it was: what it printed until then is the failure.
            child.kill();
            child.waitForFinished(taskTimeout);
            QFAIL(qPrintable(QStringLiteral("the child showing %1 did not end:\n%2")
                                 .arg(name, QString::fromUtf8(child.readAll()))));
        }
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
        QVERIFY2(child.exitCode() == 0, output.constData());
        const QByteArray passed = QByteArrayLiteral("PASS   : QuickLookWindowControllerTest::showsFixture(") + name.toUtf8() + ')';
        QVERIFY2(output.contains(passed), output.constData());
    }

private Q_SLOTS:
    // As the program does.
    void initTestCase() { qputenv("QT_MEDIA_BACKEND", "ffmpeg"); }

    void init()
    {
        brisa::UserDefaults::standard().setObject(Settings::quickLookIsPinned().name(), {});
        brisa::UserDefaults::standard().setObject(Settings::quickLookWindowGeometry().name(), {});
        list_.removeAllFiles();
        controller_ = std::make_unique<QuickLookWindowController>(&list_);
    }

    void cleanup()
    {
        controller_.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
    }

    void nothingSelected()
    {
        fill({memoryFile("/nowhere/a.jpg"), memoryFile("/nowhere/b.jpg")});
        controller_->showWindow();
        QVERIFY(controller_->isShown());
        QCOMPARE(controller_->filenameTextField()->text(), localizedString(QStringLiteral("QuickLookWindowNoFileTitle")));
        QVERIFY(!controller_->previousButton()->isEnabled());
        QVERIFY(!controller_->nextButton()->isEnabled());
        QVERIFY(controller_->noPreviewTextField()->isVisible());
        QVERIFY(!controller_->loadedFile());
    }

    // The panel follows the selection: buttons at the ends, the arrow keys, and no second load
    // of the file already loaded.
    void followsSelection()
    {
        fill({memoryFile("/nowhere/a.jpg"), memoryFile("/nowhere/b.jpg"), memoryFile("/nowhere/c.jpg")});
        list_.setSelection(brisa::IndexSet{0});
        controller_->toggleWindow();
        QCOMPARE(controller_->loadedFile(), list_.files().at(0));
        QCOMPARE(controller_->filenameTextField()->text(), QStringLiteral("a.jpg"));
        QVERIFY(!controller_->previousButton()->isEnabled());
        QVERIFY(controller_->nextButton()->isEnabled());

        controller_->nextButton()->click();
        QCOMPARE(list_.selection(), brisa::IndexSet{1});
        QCOMPARE(controller_->loadedFile(), list_.files().at(1));
        pressKey(Qt::Key_Down);
        QCOMPARE(list_.selection(), brisa::IndexSet{2});
        QVERIFY(!controller_->nextButton()->isEnabled());
        QCOMPARE(controller_->filenameTextField()->text(), QStringLiteral("c.jpg"));
        pressKey(Qt::Key_Left);
        QCOMPARE(list_.selection(), brisa::IndexSet{1});
        QTRY_COMPARE(controller_->processingCount(), 0);

        // The same file again: nothing starts.
        list_.setSelection(brisa::IndexSet{1, 2});
        QCOMPARE(controller_->processingCount(), 0);
        QCOMPARE(controller_->loadedFile(), list_.files().at(1));
    }

    // A, B, then A again before B's preview is made: A's preview ends on screen, never B's.
    void showsTheFileSelectedNow()
    {
        fill({memoryFile(test::fixturePath("photo.jpg")), memoryFile(test::fixturePath("sidecar.xmp"))});
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        list_.setSelection(brisa::IndexSet{1});
        list_.setSelection(brisa::IndexSet{0});
        QTRY_COMPARE_WITH_TIMEOUT(controller_->processingCount(), 0, taskTimeout);
        QCOMPARE(controller_->loadedFile(), list_.files().at(0));
        QVERIFY(controller_->orientedContent());
        QCOMPARE(controller_->orientedContent()->kind(), Kind::image);
        QCOMPARE(controller_->filenameTextField()->text(), QStringLiteral("photo.jpg"));
        // Nothing late replaces it.
        QTest::qWait(300);
        QCOMPARE(controller_->orientedContent()->kind(), Kind::image);
    }

    // The panel leaves with the application, pinned or not.
    void hidesWhenTheApplicationGoesInactive()
    {
        fill({memoryFile("/nowhere/a.jpg")});
        controller_->showWindow();
        QVERIFY(controller_->isShown());
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!controller_->isShown());
    }

    // Escape and space close; a closed panel forgets its file and loads afresh when shown.
    void keysCloseAndReopenLoadsAfresh()
    {
        fill({memoryFile("/nowhere/a.jpg")});
        list_.setSelection(brisa::IndexSet{0});
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Space}) {
            controller_->showWindow();
            QCOMPARE(controller_->loadedFile(), list_.files().at(0));
            pressKey(key);
            QVERIFY(!controller_->isShown());
            QVERIFY(!controller_->loadedFile());
        }
        // Hidden, it does not follow the list.
        list_.setSelection(brisa::IndexSet{});
        list_.setSelection(brisa::IndexSet{0});
        QVERIFY(!controller_->loadedFile());
    }

    void pinning()
    {
        controller_->showWindow();
        QVERIFY(controller_->unpinButton()->isVisible());
        QVERIFY(!controller_->pinButton()->isVisible());
        QVERIFY(!controller_->canPinWindow());
        controller_->unpinButton()->click();
        QVERIFY(!brisa::UserDefaults::standard().value(Settings::quickLookIsPinned()));
        QVERIFY(controller_->pinButton()->isVisible());
        QVERIFY(!controller_->unpinButton()->isVisible());
        QVERIFY(controller_->canPinWindow());
    }

    // Unpinned, another window taking the focus closes the panel; pinned, it stays.
    void closesOnResignKeyUnlessPinned_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::newRow("pinned") << true;
        QTest::newRow("unpinned") << false;
    }

    void closesOnResignKeyUnlessPinned()
    {
        QFETCH(bool, pinned);
        brisa::UserDefaults::standard().set(Settings::quickLookIsPinned(), pinned);
        QWidget other;
        other.show();
        controller_->showWindow();
        QVERIFY(QTest::qWaitForWindowActive(controller_->window()));
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(controller_->isShown(), pinned);
    }

    // The picture is turned by the file's EXIF orientation, and turned again once an
    // orientation edit is applied, without a new load.
    void turnsPictureByOrientation()
    {
        const QList<MetadataFilePointer> files = test::openedFixtures({QStringLiteral("photo.jpg")});
        fill(files);
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        QCOMPARE(controller_->orientedContent()->kind(), FilePreviewer::Content::Kind::image);
        // Orientation 6 of a 160x120 picture: upright it is taller than wide.
        const QSize upright = controller_->orientedContent()->picture().size();
        QVERIFY2(upright.height() > upright.width(), qPrintable(QStringLiteral("%1x%2").arg(upright.width()).arg(upright.height())));
        QVERIFY(!controller_->imageView()->pixmap().isNull());

        controller_->exifRotateRight();
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QTRY_COMPARE(controller_->orientedContent()->picture().size(), upright.transposed());
        QCOMPARE(controller_->processingCount(), 0);
        QCOMPARE(controller_->loadedFile(), files.first());
    }

    // The turning items over a selection some of which holds no EXIF block: an alert over the
    // panel names each such file with the reason, the photo is turned, the panel stays. Over a
    // selection none of which holds one, the items are off and say why.
    void turningNamesTheFilesItLeaves()
    {
        const QList<MetadataFilePointer> files
            = test::openedFixtures({QStringLiteral("photo.jpg"), QStringLiteral("movie.mov"), QStringLiteral("audio.mp3"),
                                    QStringLiteral("sidecar.xmp")});
        fill(files);
        list_.setSelection(brisa::IndexSet::range(0, int(files.size())));
        controller_->showWindow();
        QAction* rotate = nullptr;
        for (QAction* action : controller_->window()->actions()) {
            if (action->objectName() == u"exifRotateRight:")
                rotate = action;
        }
        QVERIFY(rotate);
        QVERIFY(rotate->isEnabled());
        rotate->trigger();
        QMessageBox* alert = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((alert = controller_->window()->findChild<QMessageBox*>(QStringLiteral("QuickLookFilesLeftAlert")))
                                     && alert->isVisible(),
                                 taskTimeout);
        const QString text = alert->informativeText();
        for (const QString& name : {QStringLiteral("movie.mov"), QStringLiteral("sidecar.xmp")})
            QVERIFY2(text.contains(localizedString(QStringLiteral("OrientationNoExifWarning"), {name})), qPrintable(text));
        // ExifTool writes no MP3 at all: that is its reason.
        QVERIFY2(text.contains(localizedString(QStringLiteral("FileNotWritableLeftWarning"),
                                               {QStringLiteral("audio.mp3"), QStringLiteral("MP3")})),
                 qPrintable(text));
        QVERIFY2(!text.contains(u"photo.jpg"), qPrintable(text));
        QVERIFY(controller_->isShown());
        alert->accept();
        QVERIFY(files.at(0)->editor()->hasEdits());
        for (qsizetype i = 1; i < files.size(); ++i)
            QVERIFY2(!files.at(i)->editor()->hasEdits(), qPrintable(files.at(i)->url().fileName()));

        list_.setSelection(brisa::IndexSet::range(1, int(files.size()) - 1));
        QTRY_VERIFY(!rotate->isEnabled());
        QCOMPARE(rotate->toolTip(), localizedString(QStringLiteral("CommandOffNoExifFile")));
        QCOMPARE(rotate->statusTip(), localizedString(QStringLiteral("CommandOffNoExifFile")));
    }

    void revealsLoadedFile()
    {
        fill({memoryFile("/nowhere/a.jpg")});
        QList<QUrl> revealed;
        controller_->setFileViewer([&revealed](const QList<QUrl>& urls) { revealed = urls; });
        controller_->revealFileInFinder();
        QVERIFY(revealed.isEmpty());
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        controller_->revealFileInFinder();
        QCOMPARE(revealed, QList<QUrl>{QUrl::fromLocalFile("/nowhere/a.jpg")});
    }

    // A movie plays in the player view, and starts over when it reaches its end.
    void moviePlaysAndLoops()
    {
        const QList<MetadataFilePointer> files = test::openedFixtures({QStringLiteral("movie.mp4")});
        fill(files);
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        if (controller_->orientedContent()->kind() != FilePreviewer::Content::Kind::player)
            QSKIP("no media player on this platform");
        const FilePreviewer::Player player = controller_->playerView()->player();
        QVERIFY(player);
        QCOMPARE(controller_->activePlayer(), player);
        QVERIFY(controller_->playerView()->isVisible());
        QVERIFY(!controller_->noPreviewTextField()->isVisible());
        // The one-second movie ends on its own: it is playing again afterwards. The count of
        // restarts is kept by the panel, so an end reached before this line is not missed.
        QTRY_VERIFY2_WITH_TIMEOUT(controller_->loopCount() >= 1, qPrintable(playerState()), taskTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, taskTimeout);
        controller_->hideWindow();
        QVERIFY(!controller_->playerView()->player());
        QVERIFY(!controller_->activePlayer());
        QCOMPARE(player->playbackState() == QMediaPlayer::PlayingState, false);
    }

    // The same bytes play under any name a user gives them: letters beyond ASCII and the signs
    // a URL escapes reach the player as the file's own path.
    void moviePlaysWhateverItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ascii") << QStringLiteral("zeta.mov");
        QTest::newRow("accent") << QStringLiteral("élan.mov");
        QTest::newRow("signs") << QStringLiteral("50% #1 ?.mov");
        QTest::newRow("cjk") << QStringLiteral("動画.mov");
    }

    void moviePlaysWhateverItsName()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = halvex::test::copyFixture(QDir(dir.path()), QStringLiteral("movie.mov"), name);
        const auto task = halvex::test::importFiles({path}, nullptr);
        QCOMPARE(task->editors().size(), 1);
        fill({std::make_shared<MetadataFile>(task->editors().first())});
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        const FilePreviewer::Player player = controller_->activePlayer();
        if (!player)
            QSKIP("no media player on this platform");
        QCOMPARE(controller_->filenameTextField()->text(), name);
        QCOMPARE(player->source().toLocalFile(), path);
        // Its frames show and its length is known: "0:00 / 0:01", not "0:00 / 0:00".
        QTRY_VERIFY2_WITH_TIMEOUT(!controller_->playerView()->frame().isNull(), qPrintable(playerState()), taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, taskTimeout);
        QCOMPARE(player->error(), QMediaPlayer::NoError);
        QCOMPARE(controller_->playerControls()->timeTextField()->text(),
                 QuickLookPlayerControls::timeText(player->position(), player->duration()));
        QVERIFY(!controller_->noPreviewTextField()->isVisible());
    }

    // A file the player cannot play says so, by its name, where the movie would be; the next
    // file that plays takes the panel back.
    void unplayableFileSaysSo_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::newRow("cut movie") << "corrupt.mp4" << QStringLiteral("coupé.mp4");
        QTest::newRow("text as a movie") << "notmedia.jpg" << QStringLiteral("notes.mov");
        QTest::newRow("text as a sound") << "notmedia.jpg" << QStringLiteral("notes.mp3");
    }

    void unplayableFileSaysSo()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = halvex::test::copyFixture(QDir(dir.path()), fixture, name);
        fill({memoryFile(path), test::openedFixtures({QStringLiteral("movie.mp4")}).first()});
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        const FilePreviewer::Player player = controller_->activePlayer();
        if (!player)
            QSKIP("no media player on this platform");
        QLabel* message = controller_->noPreviewTextField();
        QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), taskTimeout);
        QVERIFY2(message->text().contains(name), qPrintable(message->text()));
        QVERIFY2(message->text() != localizedString(QStringLiteral("QuickLookWindowNoPreviewTitle")), qPrintable(message->text()));
        QVERIFY(!controller_->playerView()->isVisible());
        QVERIFY(!controller_->playerControls()->isVisible());
        QVERIFY(!controller_->imageView()->isVisible());

        list_.setSelection(brisa::IndexSet{1});
        QTRY_VERIFY_WITH_TIMEOUT(controller_->activePlayer() && controller_->activePlayer() != player, taskTimeout);
        QTRY_VERIFY2_WITH_TIMEOUT(!controller_->playerView()->frame().isNull(), qPrintable(playerState()), taskTimeout);
        QVERIFY(!message->isVisible());
        QVERIFY(controller_->playerControls()->isVisible());
        // Nothing to show at all: the plain words again.
        list_.setSelection(brisa::IndexSet{});
        QTRY_VERIFY(message->isVisible());
        QCOMPARE(message->text(), localizedString(QStringLiteral("QuickLookWindowNoPreviewTitle")));
    }

    // A movie or sound deleted or moved away after it was opened is not called damaged: the panel
    // says the file is gone.
    void vanishedFileSaysItIsGone_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("movie") << "movie.mp4";
        QTest::newRow("sound") << "audio.m4a";
    }

    void vanishedFileSaysItIsGone()
    {
        QFETCH(QString, fixture);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = halvex::test::copyFixture(QDir(dir.path()), fixture, QStringLiteral("gone-") + fixture);
        fill({memoryFile(path)});
        QVERIFY(QFile::remove(path));
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        if (!controller_->activePlayer())
            QSKIP("no media player on this platform");
        QLabel* message = controller_->noPreviewTextField();
        QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), taskTimeout);
        QCOMPARE(message->text(), localizedString(QStringLiteral("QuickLookWindowCannotPlayTitle"),
                                                  {QString(QStringLiteral("gone-") + fixture),
                                                   localizedString(QStringLiteral("QuickLookPlayerFileMissingError"))}));
        QVERIFY(!controller_->playerControls()->isVisible());
    }

    // A file deleted while the panel shows it: the panel says at once that it is gone, and a
    // movie or sound stops, instead of playing on from the deleted data until another file is
    // shown. Another file selected then shows as usual.
    void fileDeletedWhileShownIsToldAtOnce_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("titleKey");
        QTest::newRow("movie") << "movie.mp4" << "QuickLookWindowCannotPlayTitle";
        QTest::newRow("sound") << "audio.m4a" << "QuickLookWindowCannotPlayTitle";
        QTest::newRow("picture") << "photo.jpg" << "QuickLookWindowCannotShowTitle";
    }

    void fileDeletedWhileShownIsToldAtOnce()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, titleKey);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = QStringLiteral("deleted-") + fixture;
        const QString path = halvex::test::copyFixture(QDir(dir.path()), fixture, name);
        const QString other = halvex::test::copyFixture(QDir(dir.path()), QStringLiteral("photo.jpg"), QStringLiteral("other.jpg"));
        fill({memoryFile(path), memoryFile(other)});
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        const bool played = controller_->orientedContent()->kind() != Kind::image;
        if (played && !controller_->activePlayer())
            QSKIP("no media player on this platform");
        if (played)
            QTRY_COMPARE_WITH_TIMEOUT(controller_->activePlayer()->playbackState(), QMediaPlayer::PlayingState, taskTimeout);
        QLabel* message = controller_->noPreviewTextField();
        QVERIFY(!message->isVisible());

        QVERIFY(QFile::remove(path));
        QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), taskTimeout);
        QCOMPARE(message->text(), localizedString(titleKey, {name, localizedString(QStringLiteral("QuickLookPlayerFileMissingError"))}));
        QVERIFY(!controller_->imageView()->isVisible());
        if (played) {
            QCOMPARE(controller_->activePlayer()->playbackState(), QMediaPlayer::PausedState);
            QVERIFY(!controller_->playerControls()->isVisible());
            QVERIFY(!controller_->playerView()->isVisible());
        }

        list_.setSelection(brisa::IndexSet{1});
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent() && controller_->orientedContent()->kind() == Kind::image
                                     && controller_->imageView()->isVisible(), taskTimeout);
        QVERIFY(!message->isVisible());
    }

    // A sound after a movie: the movie's last frame goes, the sound's picture shows (its cover,
    // or the type's icon), and the movie's player stops.
    void soundAfterMovieShowsItsOwnPicture()
    {
        const QList<MetadataFilePointer> files =
            test::openedFixtures({QStringLiteral("movie.mp4"), QStringLiteral("audio-noart.m4a")});
        fill(files);
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        if (controller_->orientedContent()->kind() != Kind::player)
            QSKIP("no media player on this platform");
        const FilePreviewer::Player movie = controller_->activePlayer();
        QTRY_VERIFY2_WITH_TIMEOUT(!controller_->playerView()->frame().isNull(), qPrintable(playerState()), taskTimeout);

        list_.setSelection(brisa::IndexSet{1});
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent() && controller_->orientedContent()->kind() == Kind::sound,
                                 taskTimeout);
        QVERIFY(controller_->playerView()->frame().isNull());
        QVERIFY(!controller_->playerView()->player());
        QVERIFY(!controller_->playerView()->isVisible());
        QVERIFY(controller_->imageView()->isVisible());
        QVERIFY(!controller_->imageView()->pixmap().isNull());
        QVERIFY(controller_->activePlayer() && controller_->activePlayer() != movie);
        QVERIFY(movie->playbackState() != QMediaPlayer::PlayingState);
    }

    // Movies and sounds play under the same floating controls: play and pause, a position bar
    // that seeks, the time and the volume. A sound's small cover fills the panel to be seen.
    void playerControlsPlayPauseAndSeek_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("movie") << "movie.mp4";
        QTest::newRow("sound") << "audio.m4a";
    }

    void playerControlsPlayPauseAndSeek()
    {
        QFETCH(QString, name);
        fill(test::openedFixtures({name}));
        list_.setSelection(brisa::IndexSet{0});
        controller_->window()->resize(520, 440);
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        const FilePreviewer::Player player = controller_->activePlayer();
        if (!player)
            QSKIP("no media player on this platform");
        QuickLookPlayerControls* controls = controller_->playerControls();
        QVERIFY(controls->isVisible());
        QCOMPARE(controls->player(), player);
        QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, taskTimeout);
        QCOMPARE(controls->playPauseButton()->toolTip(), localizedString(QStringLiteral("QuickLookPlayerPauseButton")));
        QVERIFY(controls->positionSlider()->isEnabled());
        QCOMPARE(controls->positionSlider()->maximum(), int(player->duration()));

        // Pause and play again with the button.
        QTest::mouseClick(controls->playPauseButton(), Qt::LeftButton);
        QTRY_COMPARE(player->playbackState(), QMediaPlayer::PausedState);
        QCOMPARE(controls->playPauseButton()->toolTip(), localizedString(QStringLiteral("QuickLookPlayerPlayButton")));
        // Seek, paused, to the middle: the player goes there and the time says so.
        const int middle = int(player->duration() / 2);
        controls->positionSlider()->setValue(middle);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(player->position() - middle) < 100, taskTimeout);
        QCOMPARE(controls->timeTextField()->text(), QuickLookPlayerControls::timeText(player->position(), player->duration()));
        QCOMPARE(player->playbackState(), QMediaPlayer::PausedState);
        // A click on the bar goes to the point clicked, not a step from where the knob is.
        QSlider* bar = controls->positionSlider();
        for (const double share : {0.2, 0.85}) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(int(bar->width() * share), bar->height() / 2));
            const qint64 wanted = qint64(player->duration() * share);
            QTRY_VERIFY2_WITH_TIMEOUT(std::abs(player->position() - wanted) < player->duration() / 8,
                                      qPrintable(QStringLiteral("at %1 of %2, %3 wanted")
                                                     .arg(player->position()).arg(player->duration()).arg(wanted)),
                                      taskTimeout);
        }
        QCOMPARE(bar->value(), int(player->position()));
        QCOMPARE(player->playbackState(), QMediaPlayer::PausedState);
        QTest::mouseClick(controls->playPauseButton(), Qt::LeftButton);
        QTRY_COMPARE(player->playbackState(), QMediaPlayer::PlayingState);

        // The volume follows its slider when there is a sound device to play on.
        if (player->audioOutput()) {
            controls->volumeSlider()->setValue(30);
            QCOMPARE(qRound(player->audioOutput()->volume() * 100), 30);
        } else {
            QVERIFY(!controls->volumeSlider()->isEnabled());
        }

        if (name == QLatin1String("audio.m4a")) {
            // The 64 x 64 cover is shown many times larger.
            QVERIFY(controller_->imageView()->isVisible());
            QTRY_VERIFY(controller_->imageView()->pixmap().width() >= 200);
        }
    }

    void timeTexts_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start") << qint64(0) << qint64(1000) << "0:00 / 0:01";
        QTest::newRow("minutes") << qint64(65000) << qint64(200000) << "1:05 / 3:20";
        QTest::newRow("hours") << qint64(3723000) << qint64(7200000) << "1:02:03 / 2:00:00";
    }

    void timeTexts()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, expected);
        QCOMPARE(QuickLookPlayerControls::timeText(position, duration), expected);
    }

    // The panel opens over the window it was asked from, not in a corner of the screen.
    void opensOverItsAnchorWindow()
    {
        QWidget editor;
        editor.setGeometry(400, 300, 900, 600);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        controller_->setAnchorWindow(&editor);
        controller_->showWindow();
        QVERIFY(editor.frameGeometry().contains(controller_->window()->frameGeometry().center()));
        // Where the user leaves it, it stays.
        controller_->window()->move(10, 10);
        controller_->hideWindow();
        controller_->showWindow();
        QCOMPARE(controller_->window()->pos(), QPoint(10, 10));
        // And there it opens at the next launch, whatever window asks.
        controller_->window()->move(60, 80);
        const QRect left = controller_->window()->geometry();
        controller_->hideWindow();
        controller_ = std::make_unique<QuickLookWindowController>(&list_);
        controller_->setAnchorWindow(&editor);
        controller_->showWindow();
        QCOMPARE(controller_->window()->geometry(), left);
    }

    // Each kind of file is shown, and played where it plays, in a process of its own: a media
    // backend that falls over takes the child down, not this test program.
    void everyFixtureKindShowsWithoutCrashing_data() { addFixtureRows(); }

    void everyFixtureKindShowsWithoutCrashing()
    {
        QFETCH(QString, name);
        showInAChild(name, QProcessEnvironment::systemEnvironment());
    }

    // With the home folder on a full disk, its cache folder has no room: a movie still shows
    // its frames and plays, the program stays up, and nothing is written on that disk while it
    // shows (a graphics driver's cache file mapped into memory on a full disk ends the program at
    // its first write). The child starts as the program does, from an environment that asks
    // nothing of the caches.
    void movieShowsWithAFullCacheFolder()
    {
        test::FullDisk disk;
        QString why;
        if (!disk.mount({QStringLiteral("home/.cache")}, &why))
            QSKIP(qPrintable(why));
        const QString home = QDir(disk.path()).filePath(QStringLiteral("home"));
        const QString cache = QDir(home).filePath(QStringLiteral(".cache"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        for (const char* variable : {"QT_DISABLE_SHADER_DISK_CACHE", "MESA_SHADER_CACHE_DISABLE", "MESA_SHADER_CACHE_DIR"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert(QString::fromLatin1(watchedVariable), disk.path());
        showInAChild(QStringLiteral("movie.mp4"), environment);
    }

    // Run by the tests above, in the child.
    void showsFixture_data() { addFixtureRows(); }

    void showsFixture()
    {
        if (!qEnvironmentVariableIsSet(childVariable))
            QSKIP("run in a child process by everyFixtureKindShowsWithoutCrashing");
        QFETCH(QString, name);
        QFETCH(Kind, kind);
        fill(test::openedFixtures({name}));
        const QString watched = qEnvironmentVariable(watchedVariable);
        const QStringList before = watched.isEmpty() ? QStringList() : folderContents(watched);
        const auto verifyNothingWritten = qScopeGuard([&] {
            if (watched.isEmpty())
                return;
            const QStringList after = folderContents(watched);
            if (after != before)
                QFAIL(qPrintable(QStringLiteral("written while shown, before:\n%1\nafter:\n%2")
                                         .arg(before.join(QLatin1Char('\n')), after.join(QLatin1Char('\n')))));
        });
        list_.setSelection(brisa::IndexSet{0});
        controller_->showWindow();
        QTRY_VERIFY_WITH_TIMEOUT(controller_->orientedContent().has_value(), taskTimeout);
        const bool playable = kind == Kind::player || kind == Kind::sound;
        if (playable && !controller_->orientedContent()->player())
            QSKIP("no media player on this platform");
        QCOMPARE(controller_->orientedContent()->kind(), kind);
        QCOMPARE(controller_->playerView()->isVisible(), kind == Kind::player);
        QCOMPARE(controller_->imageView()->isVisible(), kind != Kind::player);
        if (kind != Kind::player)
            QVERIFY(!controller_->imageView()->pixmap().isNull());
        if (!playable)
            return;
        const FilePreviewer::Player player = controller_->activePlayer();
        QVERIFY(player);
        QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, taskTimeout);
        if (kind == Kind::sound) {
            // No video output: the backend never decodes the cover art as a video stream. Without
            // a sound device a sound does not advance, so its end is not waited for.
            QVERIFY(!player->videoOutput());
            QVERIFY(!player->videoSink());
            QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::BufferedMedia
                                         || player->mediaStatus() == QMediaPlayer::EndOfMedia,
                                     taskTimeout);
        } else {
            // Played to its end and started over: every frame of it went through the backend.
            QTRY_VERIFY2_WITH_TIMEOUT(controller_->loopCount() >= 1, qPrintable(playerState()), taskTimeout);
            QVERIFY(player->videoSink());
        }
        if (kind == Kind::player) {
            QTRY_VERIFY2_WITH_TIMEOUT(!controller_->playerView()->frame().isNull(), qPrintable(playerState()), taskTimeout);
            // movie.mov's track is turned 90 degrees: its 160x90 frames show upright, taller than wide.
            const QSize shown = controller_->playerView()->frame().size();
            QCOMPARE(shown.height() > shown.width(), name == QLatin1String("movie.mov"));
        }
    }
};

int main(int argc, char** argv)
{
    // As the program starts.
    GraphicsCaches::keepOffDisk();
    QApplication app(argc, argv);
    QuickLookWindowControllerTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "QuickLookWindowControllerTest.moc"
