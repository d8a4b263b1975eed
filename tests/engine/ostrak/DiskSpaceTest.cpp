#include "engine/ostrak/DiskSpace.h"

#include <QtTest>

namespace {

// The mount point that holds `path`, as df tells it.
QString dfMountPoint(const QString& path)
{
    QProcess df;
    df.start(QStringLiteral("df"), {QStringLiteral("--output=target"), path});
    if (!df.waitForFinished(60000))
        return {};
    return QString::fromLocal8Bit(df.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1).trimmed();
}

} // namespace

class DiskSpaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Paths on the disk, on file systems of the kernel and paths that do not exist yet (which
    // stand for the nearest folder above them that does): the mount point df names.
    void mountPointIsDfs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dfPath");
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("temporary folder") << QDir::tempPath() << QDir::tempPath();
        QTest::newRow("fixture") << QStringLiteral(CORVELLE_FIXTURES_DIR "/photo.jpg") << QStringLiteral(CORVELLE_FIXTURES_DIR "/photo.jpg");
        QTest::newRow("missing file") << QStringLiteral(CORVELLE_FIXTURES_DIR "/no such folder/new name.jpg")
                                      << QStringLiteral(CORVELLE_FIXTURES_DIR);
        QTest::newRow("process table") << "/proc/self/status" << "/proc/self/status";
        QTest::newRow("devices") << "/dev/null" << "/dev/null";
    }

    void mountPointIsDfs()
    {
        QFETCH(QString, path);
        QFETCH(QString, dfPath);
        const QString expected = dfMountPoint(dfPath);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ostrak::DiskSpace::mountPoint(path), expected);
    }

    // A link stands for the file it names, on whatever disk that lies.
    void linksAreFollowed()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString link = folder.filePath(QStringLiteral("proc link"));
        QVERIFY(QFile::link(QStringLiteral("/proc/self"), link));
        QCOMPARE(ostrak::DiskSpace::mountPoint(link + QStringLiteral("/status")), QStringLiteral("/proc"));
        QCOMPARE(ostrak::DiskSpace::mountPoint(folder.filePath(QStringLiteral("new.jpg"))), dfMountPoint(folder.path()));
    }
};

QTEST_GUILESS_MAIN(DiskSpaceTest)
#include "DiskSpaceTest.moc"
