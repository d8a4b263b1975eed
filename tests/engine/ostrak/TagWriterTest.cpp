#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace ostrak;

// The tag reader writes a save's edits in place of ExifTool. What it writes must be what ExifTool
// writes, byte for byte, with the same output, error output and status: the values a save writes
// (lists, numeric values, deletions, binary values from a file, IPTC recoded as UTF-8 by copying
// it onto itself, values holding a newline or a dollar sign), the file's dates kept or set, tags
// a file cannot hold, damaged files, missing ones and a sidecar made from nothing. What it does
// not take it refuses before doing anything, and the pool then has ExifTool write it.
class TagWriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(!ExifToolProcess::tagReaderArguments().isEmpty());
        // The reader has read every kind of file first, as in a session: its compiled
        // conversions must write as the library's own.
        const QDir fixtures(QStringLiteral(CORVELLE_FIXTURES_DIR));
        QStringList files;
        for (const QFileInfo& file : fixtures.entryInfoList(QDir::Files, QDir::Name))
            files.append(file.absoluteFilePath());
        ExifToolRequest read;
        read.arguments = ETTagStorageReader::readArguments();
        read.files = files;
        QVERIFY(reader_.execute(read).isFinished());
    }

    void writesAsExifTool_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("setUp");
        QTest::addColumn<QStringList>("arguments");

        const QStringList save = QStringList{"-P", "-F"} + ETSettings::shared().apiArguments();
        const QString cover = QStringLiteral(CORVELLE_FIXTURES_DIR "/photo.jpg");
        QTest::newRow("movie: blocks, dates, a deletion")
            << "movie.mp4" << QStringList()
            << save + QStringList{"-Keys:Title=Mine", "-UserData:Artist=", "-ItemList:Title=Item",
                                  "-Keys:CreationDate=2024:05:01 12:00:00+02:00",
                                  "-QuickTime:CreateDate=2024:05:01 12:00:00+02:00"};
        QTest::newRow("photo: lists, numeric, GPS, digest, toolkit")
            << "photo.jpg" << QStringList()
            << save + QStringList{"-IPTC:Keywords=one", "-IPTC:Keywords=two, three", "-XMP-dc:Subject=a",
                                  "-XMP-dc:Subject=b", "-IFD0:Orientation#=3", "-GPS:GPSLatitude=12.5",
                                  "-GPS:GPSLatitudeRef#=S", "-Photoshop:IPTCDigest=new", "-XMP-x:XMPToolkit=Corvelle"};
        QTest::newRow("photo: Latin IPTC marked UTF-8")
            << "photo.jpg" << QStringList{"-IPTC:CodedCharacterSet=", "-IPTC:City=Zürich", "-IPTC:Keywords=alt"}
            << save + QStringList{"-tagsFromFile", "@", "-IPTC:all", "--IPTC:Keywords", "-IPTC:CodedCharacterSet=UTF8",
                                  "-IPTC:Keywords=neu", "-Photoshop:IPTCDigest=new"};
        QTest::newRow("audio: cover art from a file") << "audio.m4a" << QStringList()
                                                      << save + QStringList{"-ItemList:CoverArt<=" + cover};
        QTest::newRow("values with a newline, a dollar and an at sign")
            << "sidecar.xmp" << QStringList()
            << save + QStringList{"-XMP-dc:Description=line one\nline two", "-XMP-dc:Title=costs $5 @home",
                                  "-XMP-dc:Subject="};
        QTest::newRow("values that name special tags")
            << "sidecar.xmp" << QStringList()
            << save + QStringList{"-XMP-dc:Title=geotag of the filename", "-XMP-dc:Description=a=b <=c"};
        QTest::newRow("a tag the file cannot hold") << "movie.mp4" << QStringList() << save + QStringList{"-IFD0:Make=Nowhere"};
        QTest::newRow("a tag no table has") << "movie.mp4" << QStringList() << save + QStringList{"-XMP-dc:NoSuchTag=x"};
        QTest::newRow("a tag no table has beside one written")
            << "movie.mp4" << QStringList() << save + QStringList{"-XMP-dc:NoSuchTag=x", "-XMP-dc:Title=y"};
        QTest::newRow("nothing to delete") << "movie.mp4" << QStringList() << save + QStringList{"-XMP-dc:Rights="};
        // The write itself warns, as each file of a save may: the reader tells it as the command line.
        QTest::newRow("a caption cut to its limit")
            << "photo.jpg" << QStringList() << save + QStringList{"-IPTC:Caption-Abstract=" + QString(2100, QLatin1Char('c'))};
        QTest::newRow("a damaged movie") << "corrupt.mp4" << QStringList() << save + QStringList{"-Keys:Title=x"};
        QTest::newRow("not what its name says") << "notmedia.jpg" << QStringList() << save + QStringList{"-XMP-dc:Title=x"};
        QTest::newRow("the file's date alone")
            << "movie.mp4" << QStringList() << QStringList{"-System:FileModifyDate=2020:01:02 03:04:05+00:00"};
        QTest::newRow("kept dates beside a written one")
            << "raw.dng" << QStringList()
            << save + QStringList{"-IFD0:Make=Maker", "-System:FileModifyDate=2021:02:03 04:05:06+00:00"};
        QTest::newRow("a missing file") << "" << QStringList() << save + QStringList{"-XMP-dc:Title=x"};
        QTest::newRow("a sidecar made from nothing") << "new.xmp" << QStringList() << save + QStringList{"-XMP-dc:Title=New"};
        // The names of the tags the command line handles apart, in a value, are only text.
        QTest::newRow("values that name special tags")
            << "sidecar.xmp" << QStringList()
            << save + QStringList{"-XMP-dc:Title=the filename, the directory", "-XMP-dc:Description=geotag and geosync"};
    }

    void writesAsExifTool()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, setUp);
        QFETCH(QStringList, arguments);
        const Outcome exifTool = write(exifTool_, fixture, setUp, arguments);
        QVERIFY(exifTool.result.isFinished());
        // Twice, as a save of several files with the same edits writes one file a request: the
        // second write may take the values the first set up, and must write just the same.
        for (int time = 1; time <= 2; ++time) {
            const Outcome reader = write(reader_, fixture, setUp, arguments);
            QVERIFY2(!reader.result.errorOutput.startsWith(ExifToolProcess::tagReaderRefusal()),
                     qPrintable(reader.result.errorOutput));
            QCOMPARE(reader.result.output, exifTool.result.output);
            QCOMPARE(reader.result.errorOutput, exifTool.result.errorOutput);
            QCOMPARE(reader.result.exitStatus, exifTool.result.exitStatus);
            QCOMPARE(reader.bytes, exifTool.bytes);
            QCOMPARE(reader.exists, exifTool.exists);
            QCOMPARE(reader.dateKept, exifTool.dateKept);
            QCOMPARE(reader.modified, exifTool.modified);
            QCOMPARE(reader.mode, exifTool.mode);
            QCOMPARE(reader.folder, exifTool.folder);
        }
    }

    // A write the reader does not take (a file renamed, a folder written) it refuses untouched,
    // and the pool's ExifTool writes it instead.
    void othersGoToExifTool_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("folder");
        QTest::newRow("renaming") << QStringList{"-System:FileName=renamed.mp4"} << false;
        QTest::newRow("a folder") << QStringList{"-XMP-dc:Title=x"} << true;
        QTest::newRow("tags copied from another file") << QStringList{"-tagsFromFile", "/nonexistent.jpg", "-all"} << false;
    }

    void othersGoToExifTool()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, folder);
        const QString path = place(QStringLiteral("movie.mp4"), {});
        ExifToolRequest request;
        request.arguments = arguments << QStringLiteral("-overwrite_original");
        request.files = {folder ? QFileInfo(path).absolutePath() : path};
        request.writesEdits = true;
        const QByteArray before = bytesOf(path);
        const ExifToolResult refused = reader_.execute(request);
        QVERIFY(refused.errorOutput.startsWith(ExifToolProcess::tagReaderRefusal()));
        QCOMPARE(refused.exitStatus, 1);
        QCOMPARE(bytesOf(path), before);

        ExifToolPool pool(1);
        const ExifToolResult pooled = pool.execute(request);
        const QByteArray pooledBytes = bytesOf(path);
        const QStringList pooledFolder = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        place(QStringLiteral("movie.mp4"), {});
        const ExifToolResult exifTool = exifTool_.execute(request);
        QCOMPARE(pooled.output, exifTool.output);
        QCOMPARE(pooled.errorOutput, exifTool.errorOutput);
        QCOMPARE(pooledBytes, bytesOf(path));
        QCOMPARE(pooledFolder, QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden));
    }

    // A trial writes into a sample held in memory as a save writes, says what a save says, and
    // reads the written tags back as a read shows them; only the tag reader tries, and another
    // program in its place is no reader to try with.
    void triesAWriteInMemory_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QString>("warning");
        QTest::newRow("letters into a whole number") << "sample.m4a" << QStringList{"-ItemList:TVSeason=abc"}
                                                     << "\"ItemList:TVSeason\" => Array(\n    \"desc\" => \"TV Season\",\n    \"val\" => 2748" << QString();
        QTest::newRow("a decimal into a track number") << "sample.m4a" << QStringList{"-ItemList:TrackNumber=12.5"}
                                                       << "\"val\" => \"12 of 5\"" << QString();
        QTest::newRow("a long IPTC caption") << "sample.jpg" << QStringList{"-IPTC:Caption-Abstract=" + QString(2100, QLatin1Char('c'))}
                                             << "\"IPTC:Caption-Abstract\"" << "exceeds length limit";
        QTest::newRow("spaces around a season") << "sample.m4a" << QStringList{"-ItemList:TVSeason= 7 "} << QString()
                                                << "Not an integer for ItemList:TVSeason";
        QTest::newRow("a tag the sample lacks is read back as none") << "sample.xmp" << QStringList{"-IFD0:Make=x"}
                                                                     << "\"SourceFile\" => \"sample.xmp\"\n)" << QString();
    }

    void triesAWriteInMemory()
    {
        QFETCH(QString, sample);
        QFETCH(QStringList, arguments);
        QFETCH(QString, readBack);
        QFETCH(QString, warning);
        QFile file(QStringLiteral(":/engine/samples/") + sample);
        QVERIFY(file.open(QIODevice::ReadOnly));
        ExifToolRequest request;
        request.arguments = QStringList{"-trials", sample, QString::fromLatin1(file.readAll().toBase64()),
                                        QString::number(arguments.size())}
                            + arguments + QStringList{"-trialread"} + ETSettings::shared().apiArguments();
        request.triesWrite = true;
        ExifToolPool pool(1);
        const ExifToolResult result = pool.execute(request);
        QVERIFY(result.isFinished());
        // The trial's line, then its error output and its output in base64.
        const QList<QByteArray> lines = result.output.split('\n');
        QVERIFY2(lines.size() >= 3 && lines.at(0).startsWith("{trial 0 "), result.output.constData());
        const QString errorOutput = QString::fromUtf8(QByteArray::fromBase64(lines.at(1)));
        const QString output = QString::fromUtf8(QByteArray::fromBase64(lines.at(2)));
        QVERIFY2(warning.isEmpty() || errorOutput.contains(warning), qPrintable(errorOutput));
        QVERIFY2(readBack.isEmpty() || output.contains(readBack), qPrintable(output));

        ExifToolPool standIn(1);
        standIn.setExecutable(QStringLiteral("/bin/cat"));
        const ExifToolResult refused = standIn.execute(request);
        QCOMPARE(refused.state, ExifToolResult::State::InvalidRequest);
        QCOMPARE(refused.error.key(), QStringLiteral("ExifToolTrialUnavailableError"));
    }

private:
    struct Outcome {
        ExifToolResult result;
        QByteArray bytes;
        bool exists = false;
        bool dateKept = false;
        qint64 modified = 0;
        unsigned mode = 0;
        QStringList folder;
    };

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A fresh copy of the fixture in the same place each time (messages name it), prepared by
    // ExifTool with `setUp`; a fixture name that is no fixture stands for a file that is missing.
    QString place(const QString& fixture, const QStringList& setUp)
    {
        QDir folder(dir_.filePath(QStringLiteral("written")));
        folder.removeRecursively();
        QDir().mkpath(folder.path());
        const QString name = fixture.isEmpty() ? QStringLiteral("missing.jpg") : fixture;
        const QString path = folder.filePath(QStringLiteral("copy of ") + name);
        const QString source = QStringLiteral(CORVELLE_FIXTURES_DIR "/") + fixture;
        if (!fixture.isEmpty() && QFile::exists(source)) {
            QFile::copy(source, path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
            // A date in the past, so that a kept date tells from a new one.
            const struct timespec times[2] = {{1600000000, 123456789}, {1600000000, 123456789}};
            ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        }
        if (!setUp.isEmpty()) {
            ExifToolRequest request;
            request.arguments = setUp + QStringList{QStringLiteral("-P"), QStringLiteral("-overwrite_original")};
            request.files = {path};
            if (!exifTool_.execute(request).succeeded())
                qFatal("could not prepare %s", qPrintable(path));
        }
        return path;
    }

    Outcome write(ExifToolProcess& process, const QString& fixture, const QStringList& setUp, const QStringList& arguments)
    {
        const QString path = place(fixture, setUp);
        ExifToolRequest request;
        request.arguments = arguments + QStringList{QStringLiteral("-overwrite_original")};
        request.files = {path};
        request.writesEdits = true;
        Outcome outcome;
        outcome.result = process.execute(request);
        outcome.bytes = bytesOf(path);
        struct stat status = {};
        outcome.exists = ::stat(QFile::encodeName(path).constData(), &status) == 0;
        outcome.dateKept = outcome.exists && status.st_mtim.tv_sec == 1600000000 && status.st_mtim.tv_nsec == 123456789;
        // A date that was written is the same in both; one that is now is not.
        outcome.modified = status.st_mtim.tv_sec < 1650000000 ? status.st_mtim.tv_sec : -1;
        outcome.mode = status.st_mode;
        outcome.folder = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        return outcome;
    }

    QTemporaryDir dir_;
    ExifToolProcess exifTool_;
    ExifToolProcess reader_{ExifToolProcess::tagReaderProgram(), ExifToolProcess::tagReaderArguments()};
};

QTEST_GUILESS_MAIN(TagWriterTest)
#include "TagWriterTest.moc"
