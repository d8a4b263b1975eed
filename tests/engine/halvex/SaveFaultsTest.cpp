#include "TagEditorTestSupport.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolMessage.h"
#include "engine/ostrak/ExifToolPool.h"
#include "support/FuseMount.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace halvex;
using ostrak::TagName;
using EditorPtr = std::shared_ptr<TagEditor>;

namespace {

const TagName titleTag = TagName::fromRawValue(QStringLiteral("ItemList:Title"));

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString exifToolTitle(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-ItemList:Title"), path});
    if (!process.waitForFinished(60000))
        qFatal("exiftool did not finish");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString describe(const AbstractTask& task)
{
    QStringList lines;
    for (const TaskMessage& message : task.messages()) {
        QStringList arguments;
        for (const QVariant& argument : message.reason.arguments) {
            if (argument.metaType() == QMetaType::fromType<ostrak::ExifToolMessage>())
                arguments << argument.value<ostrak::ExifToolMessage>().key();
            else
                arguments << argument.toString();
        }
        lines << message.reason.key + QStringLiteral(" [") + arguments.join(QStringLiteral("; ")) + QLatin1Char(']');
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Saves that meet a fault of ExifTool or of the disk: the file stays whole, the user learns why
// in plain words, and what the user did to the file outside is kept.
class SaveFaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        dir_.emplace();
        QVERIFY(dir_->isValid());
        pool_ = std::make_unique<ostrak::ExifToolPool>(1);
        ostrak::ETSettings::shared().setBackupFolder(QString());
    }

    void cleanup()
    {
        pool_.reset();
        dir_.reset();
    }

    // ExifTool's answer to the write is garbled (its counts replaced by noise) or cut short (it
    // ends before it says it is done): the file is not saved, the message gives a reason in
    // plain words, the file and its folder are as they were, and the edit stays.
    void garbledOrCutAnswer_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("reasonKey");
        QTest::newRow("garbled") << QStringLiteral("sed -u 's/^ *[0-9][0-9]* image files .*/#~@ 3x!!/'")
                                 << QStringLiteral("FileReasonNoAnswer");
        // The answer stops after the counts, and the program with it.
        QTest::newRow("cut short") << QStringLiteral("(sed -u '/image files/q'; kill $$)") << QStringLiteral("ExifToolCrashedError");
    }

    void garbledOrCutAnswer()
    {
        QFETCH(QString, filter);
        QFETCH(QString, reasonKey);
        const QString folder = dir_->filePath(QStringLiteral("clips"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = corvelle::test::copyFixture(folder, QStringLiteral("movie.mp4"), QStringLiteral("s08.mp4"));
        const QByteArray pristine = bytesOf(path);
        const QString fake = dir_->filePath(QStringLiteral("faulty-exiftool"));
        {
            QFile script(fake);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/bash\nexec exiftool \"$@\" > >(%1)\n").arg(filter).toUtf8());
        }
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const ostrak::TagRecordSet set = ostrak::ETTagStorageReader(*pool_).read({path}).front();
        const auto editor = std::make_shared<TagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(path)), set), pool_.get());
        QVERIFY(editor->setValue(QStringLiteral("Mine"), titleTag));

        pool_->setExecutable(fake);
        SaveTagEditorsTask::Settings settings;
        settings.editors = {editor};
        settings.pool = pool_.get();
        const auto task = std::make_shared<SaveTagEditorsTask>(settings);
        test::runTask(task);
        pool_->setExecutable(QStringLiteral("exiftool"));

        const QList<TaskMessage> messages = task->messages();
        QVERIFY2(messages.size() == 1, qPrintable(describe(*task)));
        const TaskMessage& message = messages.front();
        QCOMPARE(message.filePath, path);
        QCOMPARE(message.reason.key, QStringLiteral("SaveFileError"));
        QCOMPARE(message.reason.arguments.size(), 2);
        const auto reason = message.reason.arguments.at(1).value<ostrak::ExifToolMessage>();
        QVERIFY2(reason.key() == reasonKey, qPrintable(describe(*task)));
        QCOMPARE(bytesOf(path), pristine);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("s08.mp4")});
        QCOMPARE(editor->currentValue(titleTag), std::optional<QString>(QStringLiteral("Mine")));
        QVERIFY(editor->hasEdits());
    }

    // On a disk that does not tell upper from lower case, a file renamed outside in case only
    // between open and save keeps its new name: the save writes the file under the name the
    // folder holds, and the edit is in it.
    void caseOnlyRenameIsKept()
    {
        corvelle::test::FuseMount mount;
        mount.setCaseInsensitive(true);
        mount.addFile(QStringLiteral("Clip.MOV"), bytesOf(corvelle::test::fixturePath(QStringLiteral("movie.mov"))));
        if (!mount.mountOrSkip(__FILE__, __LINE__))
            return;
        const QString opened = mount.filePath(QStringLiteral("Clip.MOV"));
        const ostrak::TagRecordSet set = ostrak::ETTagStorageReader(*pool_).read({opened}).front();
        QVERIFY(set.isRead());
        const auto editor = std::make_shared<TagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(opened)), set), pool_.get());
        QVERIFY(editor->setValue(QStringLiteral("Renamed"), titleTag));

        QVERIFY(QFile::rename(opened, mount.filePath(QStringLiteral("clip.mov"))));
        QCOMPARE(mount.fileNames(), QStringList{QStringLiteral("clip.mov")});

        SaveTagEditorsTask::Settings settings;
        settings.editors = {editor};
        settings.pool = pool_.get();
        const auto task = std::make_shared<SaveTagEditorsTask>(settings);
        test::runTask(task);
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        QCOMPARE(mount.fileNames(), QStringList{QStringLiteral("clip.mov")});
        QCOMPARE(exifToolTitle(mount.filePath(QStringLiteral("clip.mov"))), QStringLiteral("Renamed"));
        QVERIFY(!editor->hasEdits());
    }

private:
    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<ostrak::ExifToolPool> pool_;
};

QTEST_GUILESS_MAIN(SaveFaultsTest)
#include "SaveFaultsTest.moc"
