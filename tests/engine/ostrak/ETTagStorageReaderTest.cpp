/*
 * Runs the tag reader against real ExifTool processes and real files, checking that values,
 * groups, structures, binary data and errors arrive unaltered. The setup writes one JPEG with
 * awkward values, and many tests read that file back through a shared two-process pool. Tests that
 * depend on how work is spread over processes build their own pool instead. Files are created in
 * one temporary directory, so a new test needs file names that do not clash with those of the
 * others.
 */
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"

#include "ExifToolTestFiles.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace ostrak;

class ETTagStorageReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Dates print in local time; the processes start later and inherit this.
        qputenv("TZ", "UTC");
        const QDir dir(dir_.path());
        // The thumbnail has to exist before the write below, which embeds its bytes. Its path is
        // kept so that later tests can compare size and content with the source.
        thumbnail_ = test::makeJpeg(dir, QStringLiteral("thumbnail.jpg"));
        tagged_ = test::makeJpeg(dir, QStringLiteral("tagged.jpg"));
        // The arguments reach ExifTool without a shell, so quotes, "$HOME" and the backslash are
        // literal. Repeating IPTC:Keywords builds one list in this order, "#" after Orientation
        // writes the raw number instead of its printed text, "<=" loads the value from a file, and
        // "|," inside the braces escapes a comma that belongs to the country name. The expected
        // values further down repeat these texts, so change both together.
        const ExifToolResult result = ExifToolWriter(pool_).write(tagged_, {
            QStringLiteral("-overwrite_original"),
            QStringLiteral("-XMP-dc:Description=1.10"),
            QStringLiteral("-XMP-dc:Title=007"),
            QStringLiteral("-XMP-xmpRights:Marked=True"),
            QStringLiteral("-XMP-photoshop:Headline=TRUE"),
            QStringLiteral("-XMP-photoshop:Instructions=-0"),
            QStringLiteral("-XMP-photoshop:Credit=1e5"),
            QStringLiteral("-XMP-dc:Rights=Say \"hi\" \\ $HOME 100%"),
            QStringLiteral("-XMP-photoshop:City=Zürich – 日本"),
            QStringLiteral("-XMP-photoshop:Source=tab\there"),
            QStringLiteral("-XMP-photoshop:State=ends in \\"),
            QStringLiteral("-IPTC:Keywords=007"),
            QStringLiteral("-IPTC:Keywords=1.10"),
            QStringLiteral("-IPTC:Keywords=false"),
            QStringLiteral("-EXIF:Orientation#=3"),
            QStringLiteral("-XMP-iptcExt:LocationCreated={City=Paris,CountryName=Fr|,ance}"),
            QStringLiteral("-ThumbnailImage<=") + thumbnail_,
        });
        QVERIFY2(result.succeeded(), qPrintable(result.errorText()));
    }

    // Number-like and boolean-like texts come back exactly as written.
    void keepsTextExactly_data()
    {
        // The rows mirror the XMP values written in the setup; a value changed in only one place
        // fails here.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("trailing zero") << "XMP-dc" << "Description" << "1.10";
        QTest::newRow("leading zeros") << "XMP-dc" << "Title" << "007";
        QTest::newRow("boolean") << "XMP-xmpRights" << "Marked" << "True";
        QTest::newRow("upper-case boolean") << "XMP-photoshop" << "Headline" << "TRUE";
        QTest::newRow("negative zero") << "XMP-photoshop" << "Instructions" << "-0";
        QTest::newRow("exponent") << "XMP-photoshop" << "Credit" << "1e5";
        // Texts ExifTool escapes in its output, and texts beyond ASCII.
        QTest::newRow("quotes, backslash, dollar") << "XMP-dc" << "Rights" << "Say \"hi\" \\ $HOME 100%";
        QTest::newRow("beyond ASCII") << "XMP-photoshop" << "City" << "Zürich – 日本";
        QTest::newRow("tab") << "XMP-photoshop" << "Source" << "tab\there";
        QTest::newRow("ends in a backslash") << "XMP-photoshop" << "State" << "ends in \\";
    }

    void keepsTextExactly()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QString, value);
        const TagRecordSet set = ETTagStorageReader(pool_).read({tagged_}).front();
        const TagRecord* record = set.find(group, name);
        // The pointer is null when the tag is absent, so this must come before it is dereferenced.
        QVERIFY(record);
        QCOMPARE(record->value, value);
        // The unformatted form must match as well: "1.10" may not shrink to 1.1, nor "007" to 7,
        // even where no printed form is asked for.
        QCOMPARE(record->numericValue, value);
    }

    void recordFields()
    {
        const TagRecordSet set = ETTagStorageReader(pool_).read({tagged_}).front();
        QVERIFY2(set.isRead(), qPrintable(set.error.text()));
        QCOMPARE(set.path, tagged_);

        // The tag was written under EXIF but is looked up under IFD0, the specific directory that
        // holds it.
        const TagRecord* orientation = set.find(QStringLiteral("IFD0"), QStringLiteral("Orientation"));
        QVERIFY(orientation);
        QCOMPARE(orientation->value, QStringLiteral("Rotate 180"));
        // The raw 3 written in the setup and its printed text "Rotate 180" are both kept in the
        // one record.
        QCOMPARE(orientation->numericValue, QStringLiteral("3"));
        QCOMPARE(orientation->description, QStringLiteral("Orientation"));
        QVERIFY(!orientation->isList() && !orientation->isBinary);

        const TagRecord* keywords = set.find(QStringLiteral("IPTC"), QStringLiteral("Keywords"));
        QVERIFY(keywords);
        // Items keep the order they were written in. The joined text is for display: an item
        // containing ", " could not be split out of it again, so code that needs the items must
        // use the list.
        QCOMPARE(keywords->values, QStringList({"007", "1.10", "false"}));
        QCOMPARE(keywords->value, QStringLiteral("007, 1.10, false"));

        // The same name in two places (JFIF and EXIF): the second is told apart by its copy number.
        const TagRecord* exif = set.find(QStringLiteral("IFD0"), QStringLiteral("ResolutionUnit"));
        // The last argument is the copy number. Left out, as for IFD0, it finds the first copy,
        // whose key carries no copy part either.
        const TagRecord* jfif = set.find(QStringLiteral("JFIF"), QStringLiteral("ResolutionUnit"), 1);
        QVERIFY(exif && jfif);
        QCOMPARE(exif->key(), QStringLiteral("IFD0:ResolutionUnit"));
        QCOMPARE(jfif->key(), QStringLiteral("JFIF:Copy1:ResolutionUnit"));

        const TagRecord* thumbnail = set.find(QStringLiteral("IFD1"), QStringLiteral("ThumbnailImage"));
        QVERIFY(thumbnail);
        QVERIFY(thumbnail->isBinary);
        // The record gives the size of the binary data, which matches the file it was loaded from;
        // the bytes themselves are fetched separately by readBinary.
        QCOMPARE(thumbnail->binarySize, QFileInfo(thumbnail_).size());

        const TagRecord* location = set.find(QStringLiteral("XMP-iptcExt"), QStringLiteral("LocationCreated"));
        QVERIFY(location);
        QVERIFY(location->isStructure);
        // A structure stays one item in ExifTool's own notation, escape included, so the comma
        // inside "Fr|,ance" does not break it into two fields.
        QCOMPARE(location->values, QStringList({"{City=Paris,CountryName=Fr|,ance}"}));
    }

    // A file that cannot be read gets an error naming it and the reason; the other files of
    // the same request are read, and the answer keeps the order asked for.
    void badFilesDoNotSpoilTheBatch()
    {
        const QDir dir(dir_.path());
        const QString good = test::makeJpeg(dir, QStringLiteral("good.jpg"));
        const QString corrupt = dir.filePath(QStringLiteral("corrupt.jpg"));
        QFile out(corrupt);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QByteArray noise(500, '\0');
        // A fixed formula gives the same bytes on each run, starting 7, 138, 18. The remainder
        // stays below 251, so 0xFF, the byte a JPEG must begin with, never occurs and the content
        // cannot pass for one.
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 131 + 7) % 251);
        out.write(noise);
        out.close();
        const QString missing = dir.filePath(QStringLiteral("missing.jpg"));

        // With a single process, good and bad files go through the same ExifTool, so an error that
        // leaked into a neighbour's answer would show.
        ExifToolPool single(1);
        // Bad and good files alternate, so results matched by position among successes only would
        // end up under the wrong path.
        const QList<TagRecordSet> sets = ETTagStorageReader(single).read({corrupt, good, missing, tagged_});
        QCOMPARE(sets.size(), 4);
        QCOMPARE(sets[0].path, corrupt);
        QVERIFY(!sets[0].isRead());
        QVERIFY(sets[0].error.text().contains(corrupt));
        QVERIFY(sets[0].error.text().contains(QStringLiteral("File format error")));
        QVERIFY(sets[1].isRead());
        // Having no error is not enough; a record shows that the file was really read.
        QVERIFY(sets[1].find(QStringLiteral("File"), QStringLiteral("FileType")));
        QVERIFY(!sets[2].isRead());
        QVERIFY(sets[2].error.text().contains(missing));
        // The plain reason, with ExifTool's words as its detail.
        QVERIFY(sets[2].error.text().contains(QStringLiteral("FileReasonNotFound")));
        QCOMPARE(sets[2].error.detail(), QStringLiteral("File not found"));
        QVERIFY(sets[3].isRead());
    }

    // Odd names are read and written as they are; relative ones are made absolute, so "-n.jpg"
    // is a file, not an option.
    void oddFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces") << QStringLiteral("with  spaces .jpg");
        QTest::newRow("non-ASCII") << QStringLiteral("ünïcødé 日本.jpg");
        QTest::newRow("leading dash") << QStringLiteral("-n.jpg");
        QTest::newRow("newline") << QStringLiteral("new\nline.jpg");
        QTest::newRow("tab and quote") << QStringLiteral("tab\t\"quoted\".jpg");
        QTest::newRow("dollar and at") << QStringLiteral("$HOME @at.jpg");
        QTest::newRow("comment-like") << QStringLiteral("#1.jpg");
    }

    void oddFileNames()
    {
        QFETCH(QString, name);
        // The file is created by its full path, while the write and read below receive the bare
        // name.
        test::makeJpeg(QDir(dir_.path()), name);
        const QString previous = QDir::currentPath();
        // The shared pool already started a process during setup, in the earlier directory. A name
        // passed on relative would be looked up there, so it has to be made absolute on this side,
        // against the directory current at the call.
        QDir::setCurrent(dir_.path());
        const ExifToolResult written = ExifToolWriter(pool_).write(
            name, {QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-dc:Title=named")});
        const TagRecordSet set = ETTagStorageReader(pool_).read({name}).front();
        // Restored before the first check, because a failing check returns from the function at
        // once and would leave the following tests in the temporary directory.
        QDir::setCurrent(previous);

        QVERIFY2(written.succeeded(), qPrintable(written.errorText()));
        QCOMPARE(written.updated, 1);
        QVERIFY2(set.isRead(), qPrintable(set.error.text()));
        // The result carries the absolute path, not the name that was passed in.
        QCOMPARE(set.path, QDir(dir_.path()).filePath(name));
        QCOMPARE(set.find(QStringLiteral("System"), QStringLiteral("FileName"))->value, name);
        QCOMPARE(set.find(QStringLiteral("XMP-dc"), QStringLiteral("Title"))->value, QStringLiteral("named"));
    }

    // ExifTool cannot be handed a name with both a line break and "$" or "@": that file fails
    // with a clear error and its neighbours in the same chunk are still read.
    void unpassableNameFailsAlone()
    {
        const QDir dir(dir_.path());
        const QString bad = test::makeJpeg(dir, QStringLiteral("line\nbreak $x.jpg"));
        QStringList files;
        for (int i = 0; i < 9; ++i)
            files.append(test::makeJpeg(dir, QStringLiteral("neighbour-%1.jpg").arg(i)));
        // Index 4 leaves four neighbours before the bad file and five after it, so damage in
        // either direction is noticed.
        files.insert(4, bad);

        ExifToolPool single(1);
        const QList<TagRecordSet> sets = ETTagStorageReader(single).read(files);
        QCOMPARE(sets.size(), files.size());
        for (qsizetype i = 0; i < sets.size(); ++i) {
            QCOMPARE(sets[i].path, files[i]);
            // Success must be equal to "not the bad file", which catches both a neighbour that
            // fails and a bad name that is reported as read.
            QVERIFY2(sets[i].isRead() == (files[i] != bad), qPrintable(sets[i].error.text()));
        }
        QVERIFY(sets[4].error.text().contains(bad));
    }

    void largeBatchUsesEveryProcess()
    {
        const QDir dir(dir_.path());
        QStringList files;
        for (int i = 0; i < 60; ++i)
            files.append(test::makeJpeg(dir, QStringLiteral("batch-%1.jpg").arg(i)));
        ExifToolPool pool(3);
        const QList<TagRecordSet> sets = ETTagStorageReader(pool).read(files);
        QCOMPARE(sets.size(), files.size());
        for (const TagRecordSet& set : sets)
            QVERIFY(set.isRead() && !set.records.isEmpty());
        // A new pool has no process running, so a count of 3 shows that this one call spread its
        // 60 files widely enough to bring up the whole pool.
        QCOMPARE(pool.processCount(), 3);
    }

    // A movie repeats names across tracks and handlers: every one is kept, told apart by
    // group and copy number, and QuickTime dates are read as UTC.
    void movieKeepsEveryTag()
    {
        const QString movie = QDir(dir_.path()).filePath(QStringLiteral("movie.mov"));
        QProcess ffmpeg;
        // Generates one second of test picture and tone, which gives a video and an audio track
        // and thereby repeated tag names. The ffmpeg program must be on the search path.
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=16x16:rate=5",
                                                "-f", "lavfi", "-i", "sine=frequency=440", "-t", "1",
                                                "-c:v", "mpeg4", "-c:a", "aac", movie});
        // The wait also returns false if ffmpeg could not be started, so the exit code is looked
        // at only after a real run.
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        // With QuickTimeUTC, 12:00 at +02:00 is stored as 10:00 UTC. The reader has to interpret
        // it the same way, and the TZ set in the setup makes it print as 10:00:00+00:00.
        const ExifToolResult written = ExifToolWriter(pool_).write(
            movie, {"-overwrite_original", "-api", "QuickTimeUTC", "-QuickTime:CreateDate=2024:05:01 12:00:00+02:00"});
        QVERIFY2(written.succeeded(), qPrintable(written.errorText()));

        const TagRecordSet set = ETTagStorageReader(pool_).read({movie}).front();
        QVERIFY2(set.isRead(), qPrintable(set.error.text()));
        QSet<QString> keys;
        QStringList handlers;
        for (const TagRecord& record : set.records) {
            // Two records with one key could not be told apart by a lookup, so keys must be unique
            // within a file.
            QVERIFY2(!keys.contains(record.key()), qPrintable(record.key()));
            keys.insert(record.key());
            // Collected in a loop because find returns a single copy, and which copy number
            // belongs to which track is not fixed here.
            if (record.name == QLatin1String("HandlerType"))
                handlers.append(record.value);
        }
        QVERIFY(handlers.contains(QStringLiteral("Video Track")));
        QVERIFY(handlers.contains(QStringLiteral("Audio Track")));
        QCOMPARE(set.find(QStringLiteral("QuickTime"), QStringLiteral("CreateDate"))->value,
                 QStringLiteral("2024:05:01 10:00:00+00:00"));
    }

    void binaryOnDemand_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("by name") << QStringLiteral("ThumbnailImage");
        QTest::newRow("with group") << QStringLiteral("IFD1:ThumbnailImage");
    }

    void binaryOnDemand()
    {
        QFETCH(QString, tag);
        QFile thumbnail(thumbnail_);
        QVERIFY(thumbnail.open(QIODevice::ReadOnly));
        ExifToolMessage error;
        // Compares the full bytes with the source file, so truncation or any text conversion on
        // the way would fail.
        QCOMPARE(ETTagStorageReader(pool_).readBinary(tagged_, tag, &error), thumbnail.readAll());
        QVERIFY(error.isEmpty());
    }

    void binaryFailures()
    {
        const ETTagStorageReader reader(pool_);
        ExifToolMessage error;
        // A readable file without the tag is no failure: both the data and the message are empty.
        // Callers must therefore look at the message to tell absence from an error.
        QVERIFY(reader.readBinary(tagged_, QStringLiteral("CoverArt"), &error).isEmpty());
        QVERIFY(error.isEmpty());

        const QString missing = QDir(dir_.path()).filePath(QStringLiteral("missing.mp4"));
        QVERIFY(reader.readBinary(missing, QStringLiteral("CoverArt"), &error).isEmpty());
        QVERIFY(error.text().contains(missing));

        // "-b" is an ExifTool option. Passed through, it would change the command instead of
        // naming a tag, so it is refused with an error key of its own.
        QVERIFY(reader.readBinary(tagged_, QStringLiteral("-b"), &error).isEmpty());
        QCOMPARE(error.key(), QStringLiteral("ExifToolBadTagNameError"));
    }

private:
    QTemporaryDir dir_;
    // Declared after the directory, so it is destroyed first and its processes are gone before the
    // files are removed.
    ExifToolPool pool_ {2};
    QString thumbnail_;
    QString tagged_;
};

QTEST_GUILESS_MAIN(ETTagStorageReaderTest)
#include "ETTagStorageReaderTest.moc"
