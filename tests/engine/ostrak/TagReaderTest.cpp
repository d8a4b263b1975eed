#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolProcess.h"
#include "support/LargeMovie.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ostrak;

// The tag reader answers the read of every tag in place of ExifTool. Its answer must be
// ExifTool's, byte for byte, on both channels: every file kind, a damaged movie, a file that
// is not what its name says, names with spaces, accents, quotes, a dollar sign, a newline and
// a leading dash, a movie of 4.5 GB with its metadata after its media, and a file that does not
// exist.
class TagReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // ExifTool gathers some structures (a GPX track read as XMP) in Perl's hash order, which
        // differs from one process to the next unless fixed.
        qputenv("PERL_HASH_SEED", "0");
        qputenv("PERL_PERTURB_KEYS", "0");
        QVERIFY(dir_.isValid());
        QVERIFY(!ExifToolProcess::tagReaderArguments().isEmpty());

        const QDir fixtures(QStringLiteral(CORVELLE_FIXTURES_DIR));
        for (const QFileInfo& file : fixtures.entryInfoList(QDir::Files, QDir::Name))
            files_.append(file.absoluteFilePath());
        const QDir dir(dir_.path());
        for (const QString& name : {QStringLiteral("-dash \"quoted\" $HOME.jpg"), QStringLiteral("two\nlines.mov"),
                                    QStringLiteral("été, 100%.m4a")}) {
            const QString copy = dir.filePath(name);
            const QString source = name.endsWith(QLatin1String(".jpg")) ? QStringLiteral("photo.jpg")
                                 : name.endsWith(QLatin1String(".mov")) ? QStringLiteral("movie.mov")
                                                                         : QStringLiteral("audio.m4a");
            QVERIFY(QFile::copy(fixtures.filePath(source), copy));
            files_.append(copy);
        }
        large_ = dir.filePath(QStringLiteral("camera clip.mp4"));
        const QString made = corvelle::test::makeLargeMovie(fixtures.filePath(QStringLiteral("movie.mp4")), large_,
                                                            largeMovieSize);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        files_.append(large_);
        files_.append(dir.filePath(QStringLiteral("missing.mp4")));
    }

    void answersAsExifTool()
    {
        ExifToolPool pool(1);
        const auto read = [&pool, this](bool byReader) {
            ExifToolRequest request;
            request.arguments = ETTagStorageReader::readArguments();
            request.files = files_;
            request.readsEveryTag = byReader;
            return pool.execute(std::move(request));
        };
        // A first read sets the access dates of the new copies, which later reads leave alone.
        read(false);
        const ExifToolResult exifTool = read(false);
        const ExifToolResult reader = read(true);
        QVERIFY(exifTool.isFinished());
        QVERIFY(reader.isFinished());
        QVERIFY(exifTool.output.size() > 50000);
        QCOMPARE(reader.output, exifTool.output);
        QCOMPARE(reader.errorOutput, exifTool.errorOutput);
        QCOMPARE(reader.exitStatus, exifTool.exitStatus);
        QVERIFY(reader.errorOutput.contains(QStringLiteral("Error: File not found - ") + files_.last()));
    }

    // The reader takes the API options a read is given as ExifTool takes them, whatever the
    // engine's settings: without large-file support the large movie reads as far as its media
    // data, with a warning; without QuickTimeUTC its dates read as local time.
    void apiOptionsAsExifTool_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("whole");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("UTC dates") << QStringList{"-api", "QuickTimeUTC=1"} << false;
        QTest::newRow("large files, as given without a value") << QStringList{"-api", "LargeFileSupport"} << true;
        QTest::newRow("the engine's") << ETSettings::shared().apiArguments() << true;
        QTest::newRow("set, then cleared") << QStringList{"-api", "LargeFileSupport=1", "-api", "LargeFileSupport="}
                                           << false;
    }

    void apiOptionsAsExifTool()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, whole);
        qputenv("TZ", "America/New_York");
        const QStringList saved = ETSettings::shared().apiArguments();
        ETSettings::shared().setApiArguments(options);
        const QStringList arguments = ETTagStorageReader::readArguments();
        ETSettings::shared().setApiArguments(saved);
        const QString movie = QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mp4");

        ExifToolPool pool(1);
        const auto read = [&](bool byReader) {
            ExifToolRequest request;
            request.arguments = arguments;
            request.files = {movie, large_};
            request.readsEveryTag = byReader;
            return pool.execute(std::move(request));
        };
        // Each road twice, the other between: a road must not keep the options of a read before.
        const ExifToolResult exifTool = read(false);
        const ExifToolResult reader = read(true);
        const ExifToolResult exifToolAgain = read(false);
        const ExifToolResult readerAgain = read(true);
        qunsetenv("TZ");
        QVERIFY(exifTool.isFinished());
        QCOMPARE(reader.output, exifTool.output);
        QCOMPARE(reader.errorOutput, exifTool.errorOutput);
        QCOMPARE(readerAgain.output, exifToolAgain.output);
        QCOMPARE(readerAgain.output, reader.output);
        QCOMPARE(exifTool.output.count("\"Keys:Title\""), whole ? 2 : 1);
        QCOMPARE(exifTool.output.contains("LargeFileSupport not enabled"), !whole);
    }

    // Conversions written as Perl text run as the library runs them, whatever they reach for: the
    // value and the library object, the library's own variables and arguments, a value that
    // makes one die, a text that does not compile, each item of a list, a Composite tag's values;
    // raw conversions too, which drop a tag or warn while the file is read.
    void conversionsWrittenAsTextAnswerAsExifTool()
    {
        const QDir dir(dir_.path());
        QVERIFY(dir.mkpath(QStringLiteral("config")));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("config/.ExifTool_config")), R"(
%Image::ExifTool::UserDefined = (
    'Image::ExifTool::XMP::Main' => {
        crvtest => { SubDirectory => { TagTable => 'Image::ExifTool::UserDefined::crvtest' } },
    },
    'Image::ExifTool::Composite' => {
        CrvPair => {
            Require => { 0 => 'XMP-crvtest:Plain', 1 => 'XMP-crvtest:Number' },
            ValueConv => '"$val[0]/$val[1]"',
            PrintConv => '"$prt[1] of $val"',
        },
        CrvFirst => { Require => { 0 => 'XMP-crvtest:Plain' }, ValueConv => '"first $val"' },
        CrvChanged => {
            Require => { 0 => 'XMP-crvtest:Plain', 1 => 'XMP-crvtest:Number' },
            ValueConv => '$val[1] *= 2; $val',
            PrintConv => '"$val, $val[1], $prt[1]"',
        },
        CrvPrinted => { Require => { 0 => 'XMP-crvtest:Number' }, PrintConv => '"printed $val"' },
    },
);
%Image::ExifTool::UserDefined::crvtest = (
    GROUPS => { 0 => 'XMP', 1 => 'XMP-crvtest', 2 => 'Image' },
    NAMESPACE => { crvtest => 'http://example.com/crvtest/1.0/' },
    Plain => { ValueConv => '$val =~ s/^ +//; $val', PrintConv => '"<$val>"' },
    Number => { PrintConv => 'sprintf("%.2f", $val / 3)' },
    Library => { PrintConv => '$self->ConvertDateTime($val)' },
    TagKey => { PrintConv => '"$tag=$val"' },
    TagInfo => { PrintConv => '"$$tagInfo{Name}:$val"' },
    Arguments => { PrintConv => '"$_[1]:$val"' },
    Dies => { PrintConv => 'die "no value\n" if $val eq "x"; uc $val' },
    Lives => { PrintConv => 'die "no value\n" if $val eq "x"; uc $val' },
    Broken => { PrintConv => '$val +' },
    Items => { List => 'Bag', PrintConv => '$val eq "b" ? undef : lc $val' },
    RawKept => { RawConv => '$val eq "drop" ? undef : "raw $val"' },
    RawDropped => { RawConv => '$val eq "drop" ? undef : "raw $val"' },
    RawTagKey => { RawConv => '"$tag/$val"' },
    RawDies => { RawConv => 'die "bad raw value\n"' },
);
1;
)"));
        const QString sidecar = dir.filePath(QStringLiteral("conversions.xmp"));
        QVERIFY(writeFile(sidecar, R"(<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>
<x:xmpmeta xmlns:x='adobe:ns:meta/'>
<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>
 <rdf:Description rdf:about='' xmlns:crvtest='http://example.com/crvtest/1.0/'>
  <crvtest:Plain>  padded</crvtest:Plain>
  <crvtest:Number>10</crvtest:Number>
  <crvtest:Library>2024:05:01 10:05:00</crvtest:Library>
  <crvtest:TagKey>key</crvtest:TagKey>
  <crvtest:TagInfo>info</crvtest:TagInfo>
  <crvtest:Arguments>arguments</crvtest:Arguments>
  <crvtest:Dies>x</crvtest:Dies>
  <crvtest:Lives>y</crvtest:Lives>
  <crvtest:Broken>3</crvtest:Broken>
  <crvtest:Items><rdf:Bag><rdf:li>A</rdf:li><rdf:li>b</rdf:li><rdf:li>C</rdf:li></rdf:Bag></crvtest:Items>
  <crvtest:RawKept>kept</crvtest:RawKept>
  <crvtest:RawDropped>drop</crvtest:RawDropped>
  <crvtest:RawTagKey>key</crvtest:RawTagKey>
  <crvtest:RawDies>value</crvtest:RawDies>
 </rdf:Description>
</rdf:RDF>
</x:xmpmeta>
<?xpacket end='w'?>
)"));
        const auto read = [&sidecar](bool byReader) {
            ExifToolRequest request;
            request.arguments = ETTagStorageReader::readArguments();
            // Twice: the second read finds the texts the first one compiled.
            request.files = {sidecar, sidecar};
            request.readsEveryTag = byReader;
            return request;
        };
        const QByteArray home = QFile::encodeName(dir.filePath(QStringLiteral("config")));
        // A first read sets the new file's access date, which later reads leave alone.
        executeWithEnvironment("EXIFTOOL_HOME", home, read(false));
        const ExifToolResult exifTool = executeWithEnvironment("EXIFTOOL_HOME", home, read(false));
        const ExifToolResult reader = executeWithEnvironment("EXIFTOOL_HOME", home, read(true));
        QVERIFY(exifTool.isFinished());
        // The configuration took: the library's conversions ran.
        QVERIFY(exifTool.output.contains("\"val\" => \"<padded>\""));
        QVERIFY(exifTool.output.contains("\"val\" => \"3.33 of padded/10\""));
        QVERIFY(exifTool.output.contains("\"val\" => \"first padded\""));
        QVERIFY(exifTool.output.contains("\"val\" => \"padded, 20, 3.33\""));
        QVERIFY(exifTool.output.contains("\"val\" => \"printed 10\""));
        QVERIFY(exifTool.output.contains("\"val\" => \"raw kept\""));
        QVERIFY(exifTool.output.contains("RawConv RawDies: bad raw value"));
        QCOMPARE(reader.output, exifTool.output);
        QCOMPARE(reader.errorOutput, exifTool.errorOutput);
        QCOMPARE(reader.exitStatus, exifTool.exitStatus);
    }

    // It serves nothing else: a request it does not know fails rather than being half done.
    void refusesOtherRequests()
    {
        ExifToolPool pool(1);
        ExifToolRequest request;
        request.arguments = {QStringLiteral("-csv"), QStringLiteral("-XMP-dc:Title")};
        request.files = {files_.first()};
        request.readsEveryTag = true;
        const ExifToolResult result = pool.execute(std::move(request));
        QCOMPARE(result.exitStatus, 1);
        QVERIFY(result.errorOutput.startsWith(ExifToolProcess::tagReaderRefusal()));
        QVERIFY(result.output.isEmpty());
    }

    // A copy of ExifTool unpacked with its "lib" folder, first on PATH, runs every other
    // request: the reader must read with that library, not the system's.
    void usesTheLibraryOfTheExifToolOnPath()
    {
        const QDir dir(dir_.path());
        QVERIFY(dir.mkpath(QStringLiteral("unpacked/lib/Image/ExifTool")));
        QVERIFY(dir.mkpath(QStringLiteral("bin")));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("unpacked/lib/Image/ExifTool.pm")),
                          "package Image::ExifTool;\nour $VERSION = '99.99';\n"
                          "sub new { return bless {}, shift }\nsub Options { }\n1;\n"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("unpacked/lib/Image/ExifTool/XMPStruct.pl")), "1;\n"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("unpacked/exiftool")), "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("unpacked/exiftool")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Found through a link, as an unpacked copy usually is.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("unpacked/exiftool")), dir.filePath(QStringLiteral("bin/exiftool"))));

        ExifToolRequest request;
        request.arguments = {QStringLiteral("-ver")};
        request.readsEveryTag = true;
        const ExifToolResult result = executeWithPath(QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + qgetenv("PATH"),
                                                      std::move(request));
        QCOMPARE(result.output.trimmed(), QByteArray("99.99"));
    }

    // Perl without ExifTool: a read fails as ExifTool missing, not as a Perl library missing.
    void readsWithoutExifToolSayItIsMissing()
    {
        const QDir dir(dir_.path());
        QVERIFY(dir.mkpath(QStringLiteral("perl-only")));
        QVERIFY(QFile::link(QStringLiteral("/usr/bin/perl"), dir.filePath(QStringLiteral("perl-only/perl"))));

        ExifToolRequest request;
        request.arguments = ETTagStorageReader::readArguments();
        request.files = {files_.first()};
        request.readsEveryTag = true;
        const ExifToolResult result = executeWithPath(QFile::encodeName(dir.filePath(QStringLiteral("perl-only"))),
                                                      std::move(request));
        QCOMPARE(int(result.state), int(ExifToolResult::State::FailedToStart));
        QCOMPARE(result.error.key(), QStringLiteral("ExifToolNotStartedError"));
        QCOMPARE(result.error.arguments().value(0).toString(), ExifToolProcess::defaultProgram());
    }

private:
    // The request run by a pool whose processes start with the environment variable `name` set
    // to `value`.
    static ExifToolResult executeWithEnvironment(const char* name, const QByteArray& value, ExifToolRequest request)
    {
        const bool wasSet = qEnvironmentVariableIsSet(name);
        const QByteArray saved = qgetenv(name);
        qputenv(name, value);
        ExifToolPool pool(1);
        ExifToolResult result = pool.execute(std::move(request));
        pool.shutdown(std::chrono::seconds(5));
        if (wasSet)
            qputenv(name, saved);
        else
            qunsetenv(name);
        return result;
    }

    static ExifToolResult executeWithPath(const QByteArray& path, ExifToolRequest request)
    {
        return executeWithEnvironment("PATH", path, std::move(request));
    }

    static bool writeFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

    // Above 4 GiB, so that neither 31- nor 32-bit sizes hold it.
    static constexpr qint64 largeMovieSize = qint64(9) << 29;

    QTemporaryDir dir_;
    QString large_;
    QStringList files_;
};

QTEST_GUILESS_MAIN(TagReaderTest)
#include "TagReaderTest.moc"
