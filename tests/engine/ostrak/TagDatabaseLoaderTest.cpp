#include "engine/ostrak/TagDatabaseLoader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using ostrak::TagDatabase;
using ostrak::TagDatabaseLoader;

namespace {

const char* const childVariable = "CORVELLE_TAG_DATABASE_LOADER_CHILD";
const char* const folderVariable = "CORVELLE_TAG_DATABASE_LOADER_FOLDER";

// A stand-in for ExifTool that gives a version at once and lists its tags never: it notes
// its process number and sleeps.
QString writeSlowExifTool(const QString& folder)
{
    const QString path = folder + QStringLiteral("/exiftool");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral("#!/bin/sh\nif [ \"$1\" = \"-ver\" ]; then echo 12.57; exit 0; fi\n"
                              "echo $$ > '%1/listing.pid'\nexec sleep 120\n")
                   .arg(folder)
                   .toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

qint64 listingProcess(const QString& folder)
{
    QFile file(folder + QStringLiteral("/listing.pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

bool isRunning(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class TagDatabaseLoaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program ends while ExifTool still lists its tags: the load stops, its ExifTool is
    // killed, and the program ends as it should rather than under a thread still at work.
    void programEndsWhileTheTagsAreListed()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        environment.insert(QString::fromLatin1(folderVariable), folder.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("loadUnderWayAtTheEnd")});
        const bool ended = child.waitForFinished(int(QDeadlineTimer(120'000).remainingTime()));
        const qint64 listing = listingProcess(folder.path());
        const auto cleanUp = qScopeGuard([&child, listing] {
            child.kill();
            child.waitForFinished();
            if (isRunning(listing))
                ::kill(pid_t(listing), SIGKILL);
        });
        const QByteArray output = child.readAll();
        QVERIFY2(ended, output.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TagDatabaseLoaderTest::loadUnderWayAtTheEnd()"), output.constData());
        QVERIFY(listing > 0);
        // Reaped by the program that killed it; one left running would be reaped by nobody soon.
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(listing), 5000);
    }

    // Run by the case above in a program of its own, which ends after it.
    void loadUnderWayAtTheEnd()
    {
        if (!qEnvironmentVariableIsSet(childVariable))
            QSKIP("run by programEndsWhileTheTagsAreListed");
        const QString folder = qEnvironmentVariable(folderVariable);
        TagDatabase::Options options;
        options.exifToolProgram = writeSlowExifTool(folder);
        options.cacheFilePath = folder + QStringLiteral("/tag-database.bin");
        QVERIFY(!options.exifToolProgram.isEmpty());
        TagDatabaseLoader::shared().start(options);
        QTRY_VERIFY_WITH_TIMEOUT(listingProcess(folder) > 0, 60'000);
        QVERIFY(!TagDatabaseLoader::isDatabaseReady());
    }
};

QTEST_GUILESS_MAIN(TagDatabaseLoaderTest)
#include "TagDatabaseLoaderTest.moc"
