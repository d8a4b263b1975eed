#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "widgets/TextLocalizer.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

// Image commands given over a selection some files of which cannot take them (a movie, a song,
// an MP3, a sidecar: none holds an EXIF block): the alert over the window names each such file
// with the reason, and those files stay as they were, while the photo takes the command.
class CommandsNameLeftFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        window_ = test::EditorWindowDriver::showNew();
    }

    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    void eachFileLeftIsNamed_data()
    {
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("photoEdited");
        QTest::newRow("EXIF turn right") << CommandHandle(EditorImageCommand::exifRotateRight)
                                         << QStringLiteral("OrientationNoExifWarning") << true;
        QTest::newRow("EXIF flip horizontally") << CommandHandle(EditorImageCommand::exifHorizontalFlip)
                                                << QStringLiteral("OrientationNoExifWarning") << true;
        QTest::newRow("clear EXIF thumbnail") << CommandHandle(EditorImageCommand::clearEXIFThumbnail)
                                              << QStringLiteral("ExifThumbnailNoExifWarning") << true;
        QTest::newRow("restore EXIF thumbnail") << CommandHandle(EditorImageCommand::restoreEXIFThumbnail)
                                                << QStringLiteral("ExifThumbnailNoExifWarning") << false;
    }

    void eachFileLeftIsNamed()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QString, reason);
        QFETCH(bool, photoEdited);
        const QString photo = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("a-photo.jpg"));
        QStringList left;
        for (const QString& fixture : {QStringLiteral("movie.mov"), QStringLiteral("audio.m4a"), QStringLiteral("audio.mp3"),
                                       QStringLiteral("sidecar.xmp")})
            left << test::copyFixture(folder_->path(), fixture, QStringLiteral("b-") + fixture);
        const QMap<QString, test::FileTags> pristine = test::readFilesTags(left);
        window_->addFiles(QStringList{photo} + left);
        QCOMPARE(window_->list().files().size(), 5);
        QVERIFY(window_->perform(EditorFileCommand::selectAllFiles));

        QVERIFY(window_->perform(command));
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        const QString text = alert->informativeText() + u'\n' + alert->detailedText();
        for (const QString& path : std::as_const(left)) {
            const QString name = QFileInfo(path).fileName();
            QVERIFY2(text.contains(localizedString(reason, {name})), qPrintable(name + u'\n' + text));
        }
        QVERIFY2(!text.contains(QStringLiteral("a-photo.jpg")), qPrintable(text));
        alert->accept();
        test::waitForTasks();
        QCOMPARE(window_->editor(photo)->hasEdits(), photoEdited);
        for (const QString& path : std::as_const(left))
            QVERIFY2(!window_->editor(path)->hasEdits(), qPrintable(path));
        if (photoEdited)
            window_->saveAll();
        const QMap<QString, test::FileTags> after = test::readFilesTags(left);
        for (const QString& path : std::as_const(left))
            QCOMPARE(test::tagDifferences(pristine.value(path), after.value(path), {}), QStringList());
    }
};

QTEST_MAIN(CommandsNameLeftFilesTest)
#include "CommandsNameLeftFilesTest.moc"
