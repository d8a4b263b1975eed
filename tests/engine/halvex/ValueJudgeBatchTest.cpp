#include "EndToEndTestSupport.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/ValueTrial.h"

#include <QTest>

using namespace halvex;
using ostrak::TagName;

namespace {

struct Case {
    const char* name;
    const char* extension;
    const char* tag;
    QString value;
    bool refused;
    // The kind of refusal, where it is one alone.
    std::optional<ValueProblem::Kind> kind = std::nullopt;
};

QString withNul()
{
    return QStringLiteral("nul") + QChar(0) + QStringLiteral("inside");
}

// Values of every kind of verdict, in kinds of files with a sample of their own and without.
const QList<Case>& cases()
{
    using Kind = ValueProblem::Kind;
    static const QList<Case> all{
        {"movie title", "mp4", "ItemList:Title", QStringLiteral("Alps"), false},
        {"movie XMP date", "mp4", "XMP-xmp:CreateDate", QStringLiteral("2024:05:17 14:30:00"), false},
        {"play list id of one number", "mp4", "ItemList:PlayListID", QStringLiteral("7"), true, Kind::refusedByExifTool},
        {"largest beats per minute", "mp4", "ItemList:BeatsPerMinute", QStringLiteral("65535"), false},
        {"large episode", "mp4", "ItemList:TVEpisode", QStringLiteral("3000000000"), false},
        {"episode below zero", "mp4", "ItemList:TVEpisode", QStringLiteral("-1"), true, Kind::refusedByExifTool},
        {"M4V title", "m4v", "ItemList:Title", QStringLiteral("Lake"), false},
        {"photo date", "jpg", "ExifIFD:DateTimeOriginal", QStringLiteral("2024:05:17 14:30:00"), false},
        {"photo date of letters", "jpg", "ExifIFD:DateTimeOriginal", QStringLiteral("abc"), true, Kind::refusedByExifTool},
        {"lens numbers as a word in a DNG", "dng", "ExifIFD:LensInfo", QStringLiteral("sideways"), true, Kind::refusedByExifTool},
        {"photo ISO", "jpg", "ExifIFD:ISO", QStringLiteral("400"), false},
        {"choice by description", "jpg", "IFD0:Orientation", QStringLiteral("Rotate 90 CW"), false},
        {"bell in XMP", "xmp", "XMP-dc:Title", QStringLiteral("bell") + QChar(7) + QStringLiteral("here"), true},
        {"EXV description", "exv", "IFD0:ImageDescription", QStringLiteral("Lake"), false},
        {"long EXV caption", "exv", "IPTC:Caption-Abstract", QString(2100, QLatin1Char('c')), true},
        {"EXV caption", "exv", "IPTC:Caption-Abstract", QStringLiteral("Lake"), false},
        {"bell in EXV XMP", "exv", "XMP-dc:Title", QStringLiteral("bell") + QChar(7), true},
        {"control character in a PDF title", "pdf", "PDF:Title", QStringLiteral("a") + QChar(1), true, Kind::notJudged},
        {"PDF title", "pdf", "PDF:Title", QStringLiteral("Report"), false},
        {"movie header date", "mp4", "QuickTime:CreateDate", QStringLiteral("2021:09:03 06:12:09+05:00"), false},
        {"track date with a fraction", "mp4", "Track1:TrackCreateDate", QStringLiteral("2021:09:03 06:12:09.25+05:00"),
         true, Kind::fractionNotHeld},
    };
    return all;
}

MediaType typeOf(const char* extension)
{
    return *MediaType::type(QString::fromLatin1(extension));
}

// The cases, asked at once; with `grouped`, the values of one kind of file as the edit of one
// file (ValueJudge::Ask::group).
QList<ValueJudge::Ask> asksOf(bool grouped)
{
    QList<ValueJudge::Ask> asks;
    QStringList kinds;
    for (const Case& c : cases()) {
        const QString kind = QString::fromLatin1(c.extension);
        if (!kinds.contains(kind))
            kinds.append(kind);
        asks.append({typeOf(c.extension), TagName::fromRawValue(QString::fromLatin1(c.tag)), {c.value},
                     grouped ? int(kinds.indexOf(kind)) : -1});
    }
    return asks;
}

// Each case's verdict from `judged`, prepared before, is the one `single` gives the value alone,
// and asks `judged` for no trial.
void compareWithOneAtATime(ValueJudge& single, ValueJudge& judged)
{
    const int trials = judged.trialCount();
    for (const Case& c : cases()) {
        const TagName tag = TagName::fromRawValue(QString::fromLatin1(c.tag));
        QVERIFY2(StagingRule::isWritableTag(tag), c.tag);
        const std::optional<ValueProblem> one = single.judge(typeOf(c.extension), tag, {c.value});
        const std::optional<ValueProblem> many = judged.judge(typeOf(c.extension), tag, {c.value});
        QVERIFY2(one.has_value() == c.refused, qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ")
                                                         + (one ? one->detail : QStringLiteral("staged"))));
        if (one) {
            if (c.kind)
                QVERIFY2(one->kind == *c.kind, qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + one->detail));
            QVERIFY2(many.has_value(), c.name);
            QCOMPARE(int(many->kind), int(one->kind));
            QCOMPARE(many->detail, one->detail);
            QCOMPARE(many->item.tagName(), tag);
        } else {
            QVERIFY2(!many.has_value(),
                     qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + (many ? many->detail : QString())));
        }
    }
    // Every verdict was in before it was asked for.
    QCOMPARE(judged.trialCount(), trials);
}

} // namespace

// ExifTool's verdicts on many values asked at once are those it gives one value at a time, and
// a value judged at once needs no trial of its own afterwards.
class ValueJudgeBatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void batchVerdictsAreThoseOfOneAtATime()
    {
        ostrak::ExifToolPool pool(2);
        ValueJudge single(&pool);
        ValueJudge batch(&pool);
        const QList<ValueJudge::Ask> asks = asksOf(false);
        batch.prepare(asks);
        const int batchTrials = batch.trialCount();
        QVERIFY(batchTrials > 0);
        compareWithOneAtATime(single, batch);
        if (QTest::currentTestFailed())
            return;
        // Asked again, none is tried again.
        batch.prepare(asks);
        QCOMPARE(batch.trialCount(), batchTrials);
        pool.shutdown(std::chrono::seconds(5));
    }

    // The values of one file's edit are tried in one write, as the save writes them: each keeps
    // the verdict it gets alone (ExifTool's refusal of one of them, a fraction another cannot
    // hold, two values of one tag).
    void groupVerdictsAreThoseOfOneAtATime()
    {
        ostrak::ExifToolPool pool(2);
        ValueJudge single(&pool);
        ValueJudge grouped(&pool);
        grouped.prepare(asksOf(true));
        compareWithOneAtATime(single, grouped);
        pool.shutdown(std::chrono::seconds(5));
    }

    // The values of one file that each need a trial are tried in one write, the save's, and
    // each is staged from it when ExifTool takes them all as they are; apart, each is a write. A
    // value ExifTool does not keep is tried again alone, and refused by its own write.
    void oneFilesValuesAreOneWrite_data()
    {
        QTest::addColumn<bool>("together");
        QTest::addColumn<bool>("withRefused");
        QTest::addColumn<int>("trials");
        QTest::addRow("together") << true << false << 1;
        QTest::addRow("apart") << false << false << 3;
        QTest::addRow("together, one refused") << true << true << 2;
        QTest::addRow("apart, one refused") << false << true << 4;
    }

    void oneFilesValuesAreOneWrite()
    {
        QFETCH(bool, together);
        QFETCH(bool, withRefused);
        QFETCH(int, trials);
        const MediaType movie = typeOf("mp4");
        QList<std::pair<const char*, QString>> edits{
            {"Keys:GPSCoordinates", QStringLiteral("48 deg 51' 30\" N, 2 deg 17' 40\" W, 5")},
            {"ItemList:TrackNumber", QStringLiteral("3 of 12")},
            {"ItemList:DiskNumber", QStringLiteral("1 of 2")},
        };
        // Before the seconds of a movie's header begin.
        const char* refused = "QuickTime:CreateDate";
        if (withRefused)
            edits.append({refused, QStringLiteral("1903:12:31 00:00:00")});
        ostrak::ExifToolPool pool(1);
        ValueJudge judge(&pool);
        QList<ValueJudge::Ask> asks;
        for (const auto& [tag, value] : edits)
            asks.append({movie, TagName::fromRawValue(QString::fromLatin1(tag)), {value}, together ? 0 : -1});
        judge.prepare(asks);
        QCOMPARE(judge.trialCount(), trials);
        for (const auto& [tag, value] : edits) {
            const std::optional<ValueProblem> problem = judge.judge(movie, TagName::fromRawValue(QString::fromLatin1(tag)), {value});
            QVERIFY2(problem.has_value() == (qstrcmp(tag, refused) == 0),
                     qPrintable(QString::fromLatin1(tag) + QStringLiteral(": ") + (problem ? problem->detail : QString())));
        }
        QCOMPARE(judge.trialCount(), trials);
        pool.shutdown(std::chrono::seconds(5));
    }

    // A whole number within its format's range and a plain XMP text need no trial; a date does.
    void valuesTakenAsTheyAreAreNotTried()
    {
        ostrak::ExifToolPool pool(1);
        ValueJudge judge(&pool);
        QVERIFY(!judge.judge(typeOf("jpg"), TagName::fromRawValue(QStringLiteral("ExifIFD:ISO")), {QStringLiteral("800")}));
        QVERIFY(!judge.judge(typeOf("mp4"), TagName::fromRawValue(QStringLiteral("ItemList:BeatsPerMinute")),
                             {QStringLiteral("40000")}));
        QVERIFY(!judge.judge(typeOf("xmp"), TagName::fromRawValue(QStringLiteral("XMP-dc:Title")), {QStringLiteral("Lake")}));
        QCOMPARE(judge.trialCount(), 0);
        QVERIFY(!judge.judge(typeOf("jpg"), TagName::fromRawValue(QStringLiteral("ExifIFD:DateTimeOriginal")),
                             {QStringLiteral("2024:05:17 14:30:00")}));
        QCOMPARE(judge.trialCount(), 1);
        pool.shutdown(std::chrono::seconds(5));
    }

    // The plain text tags of a movie's atoms take any printable text as it is, untried: saved into
    // one movie, ExifTool reads each back exactly.
    void plainMovieTextsAreHeldUntried()
    {
        const QStringList itemList{"Title", "Artist", "Album", "AlbumArtist", "Comment", "Composer", "Description",
                                   "LongDescription", "Grouping", "Lyrics", "Copyright", "Encoder", "EncodedBy",
                                   "TVShow", "TVNetworkName", "TVEpisodeID", "SortName", "SortArtist", "SortAlbum",
                                   "SortAlbumArtist", "SortComposer", "SortShow", "Director", "Producer", "Publisher",
                                   "Author", "Subtitle", "Conductor", "Performer", "Narrator", "Arranger", "Soloist",
                                   "SoundEngineer", "ArtDirector", "ExecutiveProducer", "OriginalArtist", "Work",
                                   "MovementName", "StoreDescription", "Category", "ShortTitle", "ParentTitle"};
        const QStringList keys{"Title",     "Artist",       "Album",        "Author",    "Comment", "Copyright",
                               "Description", "Director",   "DisplayName",  "Information", "Publisher",
                               "LocationName", "LocationNote", "Producer", "Genre", "Make", "Model", "Software"};
        const QStringList userData{"Title",    "Artist",   "Album",       "AlbumArtist", "Author",   "Comment",
                                   "Composer", "Copyright", "Description", "Director",    "Producer", "Performers",
                                   "Information", "Subtitle", "Arranger", "Genre", "Grouping", "Lyrics",
                                   "SongWriter", "Encoder"};
        // Texts ExifTool could change if it converted anything: letters of other scripts, spaces at
        // either end, punctuation its list and number conversions read, a long text.
        const QStringList texts{QStringLiteral("Été à Zürich – 日本"), QStringLiteral("  spaced  out"),
                                QStringLiteral("a, b; c \"quoted\" 'single' & <x> 1/2"), QStringLiteral("007"),
                                QString(4000, QLatin1Char('w'))};
        QList<std::pair<TagName, QString>> staged;
        for (const auto& [group, names] : {std::pair{QStringLiteral("ItemList"), itemList},
                                           std::pair{QStringLiteral("Keys"), keys},
                                           std::pair{QStringLiteral("UserData"), userData}}) {
            for (const QString& name : names)
                staged.append({TagName(group, name), texts.at(staged.size() % texts.size())});
        }
        test::EndToEnd end;
        const QString path = end.copy(QStringLiteral("movie.mp4"));
        const std::shared_ptr<TagEditor> editor = end.open(path);
        QVERIFY(editor);
        const int trialsBefore = ValueJudge::shared().trialCount();
        for (const auto& [tag, text] : staged) {
            editor->setValue(text, tag);
            QVERIFY2(editor->isEdited(tag), qPrintable(tag.rawValue()));
        }
        QCOMPARE(ValueJudge::shared().trialCount(), trialsBefore);
        QCOMPARE(end.save({editor}), QString());
        QStringList tags;
        QStringList expected;
        for (const auto& [tag, text] : staged) {
            tags.append(tag.rawValue());
            expected.append(text);
        }
        const QStringList read = test::EndToEnd::read(path, tags).split(QLatin1Char('\n'));
        QCOMPARE(read.size(), expected.size());
        for (qsizetype i = 0; i < read.size(); ++i)
            QVERIFY2(read.at(i) == expected.at(i), qPrintable(tags.at(i) + QStringLiteral(": ") + read.at(i).left(80)));
    }

    // The kinds without a sample of their own are tried in the sample that holds their blocks.
    void kindsShareTheSampleOfTheirBlocks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sample");
        QTest::addRow("EXV sidecar") << "EXV" << "JPEG";
        QTest::addRow("MPO") << "MPO" << "JPEG";
        QTest::addRow("THM") << "THM" << "JPEG";
        QTest::addRow("Photoshop") << "PSD" << "JPEG";
        QTest::addRow("raw EXIF") << "EXIF" << "TIFF";
        QTest::addRow("XMP sidecar") << "XMP" << "XMP";
        QTest::addRow("M4V") << "M4V" << "MP4";
        QTest::addRow("PDF") << "PDF" << "";
    }

    void kindsShareTheSampleOfTheirBlocks()
    {
        QFETCH(QString, type);
        QFETCH(QString, sample);
        QCOMPARE(ostrak::ValueTrial::sampleTypeFor(type), sample);
        QCOMPARE(ostrak::ValueTrial::hasSample(type), !sample.isEmpty());
    }

    // Many trials in one request each answer for themselves, also beside a write that cannot be
    // passed to ExifTool at all (it would end the request).
    void manyTrialsAnswerEachForItself()
    {
        ostrak::ExifToolPool pool(1);
        const ostrak::ValueTrial trial(&pool);
        const QList<QStringList> writes{
            {QStringLiteral("-ItemList:Title=one")},
            {QStringLiteral("-ItemList:PlayListID=7")},
            {QStringLiteral("-execute")},
            {QStringLiteral("-ItemList:Title=two"), QStringLiteral("-ItemList:Comment=three")},
        };
        const QList<ostrak::ValueTrial::Outcome> outcomes = trial.runMany(QStringLiteral("MP4"), writes);
        QCOMPARE(outcomes.size(), writes.size());
        for (const auto& outcome : outcomes)
            QVERIFY(outcome.tried);
        QVERIFY(outcomes.at(0).errors.isEmpty() && outcomes.at(0).warnings.isEmpty());
        QVERIFY(outcomes.at(0).readBack);
        QVERIFY(outcomes.at(1).warnings.join(QLatin1Char('\n')).contains(QStringLiteral("8 required")));
        QVERIFY(!outcomes.at(2).errors.isEmpty());
        QVERIFY(outcomes.at(3).readBack);
        QVERIFY(outcomes.at(3).readBack->find(QStringLiteral("ItemList"), QStringLiteral("Title")));
        QVERIFY(outcomes.at(3).readBack->find(QStringLiteral("ItemList"), QStringLiteral("Comment")));
        pool.shutdown(std::chrono::seconds(5));
    }

    // A NUL inside a text is refused by name at staging, whatever the kind of file.
    void aNulIsRefusedAtStaging()
    {
        test::EndToEnd end;
        const std::shared_ptr<TagEditor> editor = end.open(end.copy(QStringLiteral("movie.mp4"), QStringLiteral("clip.m4v")));
        QVERIFY(editor);
        const TagName title = TagName::fromRawValue(QStringLiteral("ItemList:Title"));
        const std::optional<ValueProblem> problem = StagingRule::judge(*editor, title, QStringList{withNul()});
        QVERIFY(problem);
        QCOMPARE(problem->kind, ValueProblem::Kind::holdsNul);
        editor->setValue(withNul(), title);
        QVERIFY(!editor->isEdited(title));
    }

    // A whole number takes the range of the format ExifTool writes it in, which may be wider
    // than its tag list says: what is staged is saved, what is refused would be refused by ExifTool.
    void wholeNumbersTakeTheRangeExifToolWrites_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("staged");
        QTest::addRow("largest beats per minute") << "ItemList:BeatsPerMinute" << "65535" << true;
        QTest::addRow("beats per minute past its format") << "ItemList:BeatsPerMinute" << "65536" << false;
        QTest::addRow("beats per minute below zero") << "ItemList:BeatsPerMinute" << "-1" << false;
        QTest::addRow("largest episode") << "ItemList:TVEpisode" << "4294967295" << true;
        QTest::addRow("episode below zero") << "ItemList:TVEpisode" << "-1" << false;
    }

    void wholeNumbersTakeTheRangeExifToolWrites()
    {
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(bool, staged);
        const TagName name = TagName::fromRawValue(tag);
        const ostrak::TagType type = ostrak::TagDatabase::shared().itemOrFallback(name).type();
        QCOMPARE(type.minimumNumberValue(), std::optional<double>(0.0));
        test::EndToEnd end;
        const QString path = end.copy(QStringLiteral("movie.mp4"));
        const std::shared_ptr<TagEditor> editor = end.open(path);
        QVERIFY(editor);
        editor->setValue(value, name);
        QCOMPARE(editor->isEdited(name), staged);
        if (!staged)
            return;
        QCOMPARE(end.save({editor}), QString());
        QCOMPARE(test::EndToEnd::read(path, {tag}), value);
    }

    // A file of a photo's blocks without a sample of its own (an EXV sidecar, which the judge
    // tries in the photo's sample; a MIE sidecar and a raw image, whose blocks it tries in the
    // samples of those blocks) refuses at staging what its save would cut or change, and saves
    // what it takes exactly.
    void photoBlocksAreJudgedAtStaging_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("EXV") << "side.exv";
        QTest::addRow("MIE") << "side.mie";
        QTest::addRow("DNG") << "raw.dng";
    }

    void photoBlocksAreJudgedAtStaging()
    {
        QFETCH(QString, name);
        test::EndToEnd end;
        QVERIFY(end.isValid());
        QString path = end.copy(QStringLiteral("raw.dng"));
        if (name != u"raw.dng") {
            // A sidecar made from nothing but the blocks.
            path = QFileInfo(path).dir().filePath(name);
            test::EndToEnd::exifTool({QStringLiteral("-IFD0:Artist=Someone"), QStringLiteral("-IPTC:ObjectName=Old"),
                                      QStringLiteral("-o"), path});
        }
        QVERIFY(QFile::exists(path));
        const std::shared_ptr<TagEditor> editor = end.open(path);
        QVERIFY(editor);
        const TagName description = TagName::fromRawValue(QStringLiteral("IFD0:ImageDescription"));
        const TagName caption = TagName::fromRawValue(QStringLiteral("IPTC:Caption-Abstract"));
        const TagName title = TagName::fromRawValue(QStringLiteral("XMP-dc:Title"));
        editor->setValue(withNul(), description);
        editor->setValue(QString(2100, QLatin1Char('c')), caption);
        editor->setValue(QStringLiteral("bell") + QChar(7) + QStringLiteral("here"), title);
        // Each keyword has a length of its own: one over it refuses the list.
        const TagName keywords = TagName::fromRawValue(QStringLiteral("IPTC:Keywords"));
        editor->setValues({QStringLiteral("short"), QString(70, QLatin1Char('k'))}, keywords);
        QVERIFY(!editor->isEdited(description));
        QVERIFY(!editor->isEdited(caption));
        QVERIFY(!editor->isEdited(title));
        QVERIFY(!editor->isEdited(keywords));
        editor->setValue(QStringLiteral("Lake"), caption);
        QVERIFY(editor->isEdited(caption));
        QCOMPARE(end.save({editor}), QString());
        QCOMPARE(test::EndToEnd::read(path, {QStringLiteral("IPTC:Caption-Abstract"), QStringLiteral("IFD0:ImageDescription")}),
                 QStringLiteral("Lake\n-"));
    }
};

QTEST_GUILESS_MAIN(ValueJudgeBatchTest)
#include "ValueJudgeBatchTest.moc"
