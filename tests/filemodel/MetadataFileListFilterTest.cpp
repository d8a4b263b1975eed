/*
 * Checks MetadataFileListFilter from its single text rule up to whole filters applied to a list of
 * opened files. The data-driven tests feed filters a ScriptedCandidate, which returns preset
 * answers and logs each question, so both the verdict and the order of questions can be compared.
 * Two later tests pass real MetadataFile objects instead, and drive a MetadataFileList's selection
 * through the filter. The remaining tests cover neutrality, equality, hashing and the JSON form,
 * where valid filters must survive a round trip and malformed ones must fail with an exact error.
 */
#include "engine/halvex/tags/ETTagEditor.h"
#include "filemodel/FileModelTestSupport.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListFilter.h"

#include <QtTest>

using namespace corvelle;
using Filter = MetadataFileListFilter;
using String = Filter::StringConstraint;
using corvelle::test::memoryFile;

namespace {

// Scripted values list make before title, and the expected question lists rely on that order.
const ostrak::TagName title("XMP-dc", "Title");
const ostrak::TagName make("IFD0", "Make");

// A file whose answers are given here, and which notes every question asked of it.
class ScriptedCandidate : public Filter::Candidate {
public:
    // These defaults describe an unedited file without GPS. The question-order test sets only the
    // values and counts on the rest, so changing a default here changes which of its rows pass.
    QString name = QStringLiteral("clip.mov");
    bool edited = false;
    bool folder = false;
    // A list keeps the tags in a fixed order, which is the order tagNames() reports them in. An
    // entry holding nullopt is a tag that is present without a value, which differs from a tag
    // holding an empty string.
    QList<std::pair<ostrak::TagName, std::optional<QString>>> values;
    bool gpsEdited = false;
    bool gpsValues = false;

    // Mutable because the questions are const methods and still have to be logged.
    mutable QStringList asked;

    // The comma operator logs the question first and then yields the answer; the one-line answers
    // below work the same way.
    QString filename() const override { return note("filename"), name; }
    bool hasEdits() const override { return note("hasEdits"), edited; }
    bool isFolder() const override { return note("isFolder"), folder; }
    QList<ostrak::TagName> tagNames() const override
    {
        note("tagNames");
        QList<ostrak::TagName> names;
        for (const auto& entry : values)
            names.append(entry.first);
        return names;
    }
    std::optional<QString> currentValue(const ostrak::TagName& tagName) const override
    {
        // Only the tag's name is logged, not its group, so IFD0 Make appears as "value Make". Two
        // tags of the same name in different groups would look alike in the log.
        note("value " + tagName.name());
        for (const auto& entry : values) {
            if (entry.first == tagName)
                return entry.second;
        }
        // A tag that was never listed gets the same answer as one listed without a value.
        return std::nullopt;
    }
    bool oneOrMoreExifLocationTagsAreEdited() const override { return note("gpsEdited"), gpsEdited; }
    bool hasOneOrMoreExifLocationValues() const override { return note("gpsValues"), gpsValues; }

private:
    void note(const QString& question) const { asked.append(question); }
};

// Leaves the other five constraints neutral, so the verdict depends on the file name alone.
Filter byName(const String& constraint)
{
    Filter filter;
    filter.filenameConstraint = constraint;
    return filter;
}

// Counterpart of byName() for tag values: the file name is then not asked for at all.
Filter byTagValue(const String& constraint)
{
    Filter filter;
    filter.tagValueConstraint = constraint;
    return filter;
}

// Every combination of the payload-free cases with three string constraints.
QList<Filter> everyCombination()
{
    // The strings are chosen to strain the stored form: a double space and a line break must come
    // back unchanged, and the regex has backslashes that JSON has to escape.
    const QList<String> strings{String::none(), String::contains(QStringLiteral("beach  sunset\n")),
                                String::matches(QStringLiteral("IMG_[0-9]+\\.(mov|MOV)"))};
    // The name and the tag value each run through the three strings, giving nine pairs for every
    // combination of the other four constraints.
    QList<Filter> filters;
    for (const String& name : strings)
        for (auto edition : brisa::allCases<Filter::FileEditionConstraint>())
            for (auto media : brisa::allCases<Filter::FileMediaConstraint>())
                for (const String& values : strings)
                    for (auto gpsEdition : brisa::allCases<Filter::GpsEditionConstraint>())
                        for (auto gpsValue : brisa::allCases<Filter::GpsValueConstraint>()) {
                            Filter filter;
                            filter.filenameConstraint = name;
                            filter.fileEditionConstraint = edition;
                            filter.fileMediaConstraint = media;
                            filter.tagValueConstraint = values;
                            filter.gpsEditionConstraint = gpsEdition;
                            filter.gpsValueConstraint = gpsValue;
                            filters.append(filter);
                        }
    return filters;
}

} // namespace

// Lets test columns and QFETCH carry these types. The macro specialises a Qt template, so it has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(String)
Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(brisa::DecodingError::Kind)

class MetadataFileListFilterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a constraint, a text and whether the text passes. The contains rows pin down
    // the word search, the matches rows the regex search.
    void textTests_data()
    {
        QTest::addColumn<String>("constraint");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");

        QTest::newRow("none") << String::none() << "anything" << true;
        QTest::newRow("words in order") << String::contains("beach sunset") << "beach at sunset.mov" << true;
        // Each word is looked for after the end of the one before. Here "beach" is found at
        // position 14, and only ".mov" is left to search for "sunset".
        QTest::newRow("words out of order") << String::contains("beach sunset") << "sunset at the beach.mov" << false;
        // The first "aa" uses up two of the three letters, leaving "a.mov", which has no second
        // "aa". The next row has a fourth letter, so "aa.mov" is left and the word is found again.
        QTest::newRow("words do not overlap") << String::contains("aa aa") << "aaa.mov" << false;
        QTest::newRow("a word twice") << String::contains("aa aa") << "aaaa.mov" << true;
        QTest::newRow("case and accents ignored") << String::contains("cafe") << "CAFÉ.mov" << true;
        // Folding applies to the constraint as well as to the text: here the capitals and the
        // umlaut are on the constraint's side.
        QTest::newRow("accents in the words ignored") << String::contains("ZÜRICH") << "zurich.jpg" << true;
        // The text is A, B and C in their full-width forms, so character width has to be folded
        // along with case.
        QTest::newRow("full-width letters") << String::contains("abc") << QStringLiteral("\uFF21\uFF22\uFF23.mov") << true;
        // White space in the constraint only separates words; its kind and amount need not occur
        // in the text.
        QTest::newRow("tabs, line breaks and runs of spaces") << String::contains("\tbeach \n\n  sunset ") << "beach sunset" << true;
        // With no words to look for, nothing can be missing, so the text passes. The row of spaces
        // below comes down to the same empty set of words.
        QTest::newRow("empty words pass") << String::contains("") << "clip.mov" << true;
        QTest::newRow("only spaces pass") << String::contains("   ") << "clip.mov" << true;
        QTest::newRow("missing word") << String::contains("beach dawn") << "beach at sunset.mov" << false;
        QTest::newRow("regex finds") << String::matches("IMG_[0-9]+") << "IMG_0042.MOV" << true;
        // Unlike the word search, a regex gets no case folding.
        QTest::newRow("regex is case-sensitive") << String::matches("IMG_[0-9]+") << "img_0042.mov" << false;
        QTest::newRow("regex is unanchored") << String::matches("0042") << "IMG_0042.MOV" << true;
        // Both ends are anchored, so the name can match only if ü counts as a word character.
        QTest::newRow("regex word letters beyond ASCII") << String::matches("^\\w+\\.mov$") << "Zürich.mov" << true;
        // The text equals the broken pattern on purpose: falling back to a literal search would
        // pass here, and the row demands a failure.
        QTest::newRow("invalid regex finds nothing") << String::matches("IMG_[0-9") << "IMG_[0-9" << false;
        QTest::newRow("invalid regex, empty text") << String::matches("(") << "" << false;
    }

    void textTests()
    {
        QFETCH(String, constraint);
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QCOMPARE(constraint.test(text), passes);
        // The same rule on file names and on tag values.
        ScriptedCandidate candidate;
        candidate.name = text;
        // The title carries the text under test. The maker's name comes first and contains none of
        // the words or patterns that should fail, so it cannot pass a row in the title's place.
        candidate.values = {{make, "Corvelle"}, {title, text}};
        QCOMPARE(byName(constraint).matches(candidate), passes);
        // A constraint of kind none reads no tag value, so the filter passes whatever the title
        // holds.
        QCOMPARE(byTagValue(constraint).matches(candidate), passes || constraint.kind() == String::Case::none);
    }

    // Constraints are asked in field order, each only when the ones before it passed; tag values
    // are read until the first that passes.
    void questionsStopAtTheFirstFailure_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QStringList>("asked");

        // Every constraint is set to something other than neutral that the scripted candidate
        // satisfies. The rows below copy this filter and change one constraint, so the point where
        // the questions stop is due to that constraint alone.
        Filter everything;
        everything.filenameConstraint = String::contains("clip");
        everything.fileEditionConstraint = Filter::FileEditionConstraint::unedited;
        everything.fileMediaConstraint = Filter::FileMediaConstraint::files;
        // Only the title holds "second", so both values have to be read before this constraint
        // passes.
        everything.tagValueConstraint = String::contains("second");
        everything.gpsEditionConstraint = Filter::GpsEditionConstraint::unedited;
        everything.gpsValueConstraint = Filter::GpsValueConstraint::without;
        // The full run of eight questions in order. A row that fails early expects a prefix ending
        // with the question that failed, so all.mid(0, 2) is "filename" and "hasEdits".
        const QStringList all{"filename", "hasEdits", "isFolder", "tagNames", "value Make", "value Title",
                              "gpsEdited", "gpsValues"};
        QTest::newRow("all pass") << everything << true << all;

        Filter failsName = everything;
        // Fails on "clip.mov" because the regex is case-sensitive.
        failsName.filenameConstraint = String::matches("^CLIP");
        QTest::newRow("name fails: nothing else asked") << failsName << false << QStringList{"filename"};

        Filter failsEdition = everything;
        failsEdition.fileEditionConstraint = Filter::FileEditionConstraint::edited;
        QTest::newRow("edition fails") << failsEdition << false << all.mid(0, 2);

        Filter failsMedia = everything;
        failsMedia.fileMediaConstraint = Filter::FileMediaConstraint::folders;
        QTest::newRow("media fails") << failsMedia << false << all.mid(0, 3);

        Filter firstValue = everything;
        // Make already holds "first", so Title is not read, yet both GPS questions still follow:
        // seven questions instead of eight.
        firstValue.tagValueConstraint = String::contains("first");
        QStringList untilFirst = all;
        untilFirst.removeAll("value Title");
        QTest::newRow("first value passes: no further value read") << firstValue << true << untilFirst;

        Filter noValue = everything;
        // No value holds "third", so both are read before the constraint fails, and the GPS
        // questions are not reached.
        noValue.tagValueConstraint = String::contains("third");
        QTest::newRow("values fail") << noValue << false << all.mid(0, 6);

        Filter failsGpsEdition = everything;
        failsGpsEdition.gpsEditionConstraint = Filter::GpsEditionConstraint::edited;
        QTest::newRow("GPS edition fails") << failsGpsEdition << false << all.mid(0, 7);

        Filter failsGpsValue = everything;
        failsGpsValue.gpsValueConstraint = Filter::GpsValueConstraint::with;
        // The last constraint is the one that fails, so the questions are the same as when all
        // pass and only the verdict differs.
        QTest::newRow("GPS value fails") << failsGpsValue << false << all;

        // A default filter does not even ask for the file name.
        QTest::newRow("neutral asks nothing") << Filter() << true << QStringList();
    }

    void questionsStopAtTheFirstFailure()
    {
        QFETCH(Filter, filter);
        QFETCH(bool, passes);
        QFETCH(QStringList, asked);
        ScriptedCandidate candidate;
        candidate.values = {{make, "first"}, {title, "second"}};
        QCOMPARE(filter.matches(candidate), passes);
        // Comparing the whole list also catches a question asked twice or out of order, which the
        // verdict alone would not show.
        QCOMPARE(candidate.asked, asked);
    }

    void constraintsOnAnswers_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("gpsEdited");
        QTest::addColumn<bool>("gpsValues");
        QTest::addColumn<bool>("passes");

        // Starts from a neutral filter and lets the caller set one field. The parameter is auto
        // because each row passes a lambda of its own type.
        const auto with = [](auto set) {
            Filter filter;
            set(filter);
            return filter;
        };
        using FE = Filter::FileEditionConstraint;
        using FM = Filter::FileMediaConstraint;
        using GE = Filter::GpsEditionConstraint;
        using GV = Filter::GpsValueConstraint;
        // After the filter, the booleans are edited, folder, gpsEdited, gpsValues and the expected
        // verdict. This row reads: an edited file, no folder, no GPS edit, no GPS value, passes.
        QTest::newRow("edited, edited file") << with([](Filter& f) { f.fileEditionConstraint = FE::edited; }) << true << false << false << false << true;
        QTest::newRow("edited, unedited file") << with([](Filter& f) { f.fileEditionConstraint = FE::edited; }) << false << false << false << false << false;
        QTest::newRow("unedited, edited file") << with([](Filter& f) { f.fileEditionConstraint = FE::unedited; }) << true << false << false << false << false;
        QTest::newRow("files, a folder") << with([](Filter& f) { f.fileMediaConstraint = FM::files; }) << false << true << false << false << false;
        QTest::newRow("folders, a folder") << with([](Filter& f) { f.fileMediaConstraint = FM::folders; }) << false << true << false << false << true;
        QTest::newRow("folders, a file") << with([](Filter& f) { f.fileMediaConstraint = FM::folders; }) << false << false << false << false << false;
        QTest::newRow("GPS edited") << with([](Filter& f) { f.gpsEditionConstraint = GE::edited; }) << false << false << true << false << true;
        QTest::newRow("GPS unedited, edited") << with([](Filter& f) { f.gpsEditionConstraint = GE::unedited; }) << false << false << true << false << false;
        QTest::newRow("with GPS") << with([](Filter& f) { f.gpsValueConstraint = GV::with; }) << false << false << false << true << true;
        QTest::newRow("with GPS, none") << with([](Filter& f) { f.gpsValueConstraint = GV::with; }) << false << false << false << false << false;
        QTest::newRow("without GPS, some") << with([](Filter& f) { f.gpsValueConstraint = GV::without; }) << false << false << false << true << false;
        // All four answers are true, so any constraint that was not neutral by default could show
        // up here.
        QTest::newRow("neutral, an edited folder") << Filter() << true << true << true << true << true;
    }

    void constraintsOnAnswers()
    {
        QFETCH(Filter, filter);
        QFETCH(bool, edited);
        QFETCH(bool, folder);
        QFETCH(bool, gpsEdited);
        QFETCH(bool, gpsValues);
        QFETCH(bool, passes);
        ScriptedCandidate candidate;
        candidate.edited = edited;
        candidate.folder = folder;
        candidate.gpsEdited = gpsEdited;
        candidate.gpsValues = gpsValues;
        QCOMPARE(filter.matches(candidate), passes);
    }

    // A tag value constraint needs at least one value to test, even when it would accept any text.
    void tagValuesNeedAValue()
    {
        ScriptedCandidate noTags;
        QVERIFY(!byTagValue(String::contains("")).matches(noTags));
        ScriptedCandidate noValues;
        // Tags without a value are skipped rather than treated as empty text; otherwise both
        // constraints below would pass.
        noValues.values = {{make, std::nullopt}, {title, std::nullopt}};
        QVERIFY(!byTagValue(String::contains("")).matches(noValues));
        QVERIFY(!byTagValue(String::matches("")).matches(noValues));
        ScriptedCandidate oneValue = noValues;
        // The optional is set here, though its string is empty. That counts as a value, and a
        // constraint of one space has no words to miss in it.
        oneValue.values.append({ostrak::TagName("XMP-dc", "Creator"), QString()});
        QVERIFY(byTagValue(String::contains(" ")).matches(oneValue));
    }

    // A file is a file or a folder as its editor says (the import asked the file system, off the
    // main thread), whatever its name; the filter itself never asks the disk, which may not
    // answer.
    void filesAndFoldersOnDisk()
    {
        QTemporaryDir dir;
        // The names mislead on purpose: the folder looks as if it had an extension and the README
        // file has none, so a guess from the name would get both wrong.
        QVERIFY(QDir(dir.path()).mkdir("folder.with.dots"));
        QFile readme(dir.filePath("README"));
        QVERIFY(readme.open(QIODevice::WriteOnly));
        readme.close();
        const MetadataFilePointer file = memoryFile(dir.filePath("README"));
        // Builds the tag editor directly on a storage made from the path's URL, without running an
        // import.
        const auto folderAt = [](const QString& path) {
            return std::make_shared<MetadataFile>(std::make_shared<halvex::ETTagEditor>(
                halvex::TagStorage(halvex::TagStorageSource(QUrl::fromLocalFile(path)))));
        };
        const MetadataFilePointer folder = folderAt(dir.filePath("folder.with.dots"));
        // This folder is never created. It must still count as a folder, which a look at the disk
        // could not tell.
        const MetadataFilePointer goneFolder = folderAt(dir.filePath("gone.folder"));

        Filter files;
        files.fileMediaConstraint = Filter::FileMediaConstraint::files;
        Filter folders;
        folders.fileMediaConstraint = Filter::FileMediaConstraint::folders;
        QVERIFY(files.matches(*file));
        QVERIFY(!folders.matches(*file));
        QVERIFY(folders.matches(*folder));
        QVERIFY(!files.matches(*folder));
        QVERIFY(folders.matches(*goneFolder));
        QVERIFY(!files.matches(*goneFolder));
    }

    // Opened fixtures: names, tag values and edits through their tag editors.
    void realFiles()
    {
        MetadataFileList list;
        // The order matters further down, where files are picked by position: 2 is the sidecar and
        // 3 the audio file.
        list.setFiles(corvelle::test::openedFixtures({"movie.mp4", "photo.jpg", "sidecar.xmp", "audio.m4a"}));
        // Reads the list's current selection at each call, so it has to be called again after each
        // selectFiles(), which replaces the earlier selection.
        const auto selectedNames = [&] {
            QStringList names;
            for (const MetadataFilePointer& file : list.selectedFiles())
                names.append(file->filename());
            return names;
        };
        // The word order rule on real values: "zurich cafe" selects nothing, while the same words
        // reversed find the photo.
        list.selectFiles(byTagValue(String::contains("zurich cafe")));
        QCOMPARE(selectedNames(), QStringList{});
        list.selectFiles(byTagValue(String::contains("cafe zurich")));
        QCOMPARE(selectedNames(), QStringList{"photo.jpg"});
        list.selectFiles(byTagValue(String::matches("^Harbour")));
        QCOMPARE(selectedNames(), QStringList{"sidecar.xmp"});
        // The pattern wants a dot, m, then o or p, then 4 at the very end. "movie.mp4" fits;
        // "audio.m4a" has its 4 too early and ends in a.
        list.selectFiles(byName(String::matches("\\.m[op]4$")));
        QCOMPARE(selectedNames(), QStringList{"movie.mp4"});

        // The edit is not saved; it only has to make the sidecar the one file with edits.
        list.files().at(2)->editor()->setValue(QStringLiteral("Harbour at Noon"), title);
        Filter edited;
        edited.fileEditionConstraint = Filter::FileEditionConstraint::edited;
        list.selectFiles(edited);
        QCOMPARE(selectedNames(), QStringList{"sidecar.xmp"});
        list.selectFiles(Filter());
        QCOMPARE(selectedNames(), (QStringList{"movie.mp4", "photo.jpg", "sidecar.xmp", "audio.m4a"}));

        // GPS in QuickTime, EXIF and XMP tags; none in the audio file.
        Filter withGps;
        withGps.gpsValueConstraint = Filter::GpsValueConstraint::with;
        list.selectFiles(withGps);
        QCOMPARE(selectedNames(), (QStringList{"movie.mp4", "photo.jpg", "sidecar.xmp"}));
        Filter withoutGps;
        withoutGps.gpsValueConstraint = Filter::GpsValueConstraint::without;
        list.selectFiles(withoutGps);
        QCOMPARE(selectedNames(), QStringList{"audio.m4a"});
        // Has to come after the check for files without GPS, since it gives the audio file its
        // first location.
        QVERIFY(list.files().at(3)->editor()->setValue(QStringLiteral("45.5, 7.25"), ostrak::TagName("UserData", "GPSCoordinates")));
        Filter gpsEdited;
        gpsEdited.gpsEditionConstraint = Filter::GpsEditionConstraint::edited;
        list.selectFiles(gpsEdited);
        // The sidecar was edited too, but only in its title, so it does not count as having a GPS
        // edit.
        QCOMPARE(selectedNames(), QStringList{"audio.m4a"});
        gpsEdited.gpsEditionConstraint = Filter::GpsEditionConstraint::unedited;
        list.selectFiles(gpsEdited);
        QCOMPARE(selectedNames(), (QStringList{"movie.mp4", "photo.jpg", "sidecar.xmp"}));
    }

    void neutralFilter()
    {
        const Filter filter;
        // Empty means that every constraint is neutral, not merely that every file would pass.
        QVERIFY(filter.isEmpty());
        QVERIFY(filter.filenameConstraint.kind() == String::Case::none);
        QVERIFY(filter.tagValueConstraint.kind() == String::Case::none);
        Filter changed;
        changed.gpsValueConstraint = Filter::GpsValueConstraint::without;
        QVERIFY(!changed.isEmpty());
        QVERIFY(changed != filter);
        // Any name passes an empty contains, yet the filter holds a constraint and is therefore
        // not empty.
        QVERIFY(!byName(String::contains("")).isEmpty());
    }

    void equalityAndHashing()
    {
        QVERIFY(String::contains("a") == String::contains("a"));
        // The kind is part of a constraint's identity: equal text in contains and matches does not
        // make them equal.
        QVERIFY(!(String::contains("a") == String::matches("a")));
        QVERIFY(!(String::contains("a") == String::contains("b")));
        QCOMPARE(qHash(String::contains("a")), qHash(String::contains("a")));
        QVERIFY(qHash(String::contains("a")) != qHash(String::matches("a")));
        // Neither side has any text, so only the kind can keep the hashes apart.
        QVERIFY(qHash(String::none()) != qHash(String::contains("")));
    }

    void constraintCases()
    {
        using FE = Filter::FileEditionConstraint;
        using GV = Filter::GpsValueConstraint;
        // The order of the cases is checked as well as their number, with the neutral case first.
        QVERIFY(brisa::allCases<FE>() == (QList<FE>{FE::ignore, FE::edited, FE::unedited}));
        QVERIFY(brisa::allCases<GV>() == (QList<GV>{GV::ignore, GV::with, GV::without}));
    }

    void storedForm()
    {
        Filter filter;
        filter.filenameConstraint = String::contains("beach sunset");
        filter.gpsValueConstraint = Filter::GpsValueConstraint::with;
        const QJsonObject empty;
        // Each member is stored as an object with one key naming the case. A case without a
        // payload holds an empty object, a text sits under "_0", and neutral members are written
        // out too.
        QCOMPARE(brisa::JsonCoding<Filter>::encode(filter),
                 QJsonValue(QJsonObject{{"filenameConstraint", QJsonObject{{"contains", QJsonObject{{"_0", "beach sunset"}}}}},
                                        {"fileEditionConstraint", QJsonObject{{"ignore", empty}}},
                                        {"fileMediaConstraint", QJsonObject{{"ignore", empty}}},
                                        {"tagValueConstraint", QJsonObject{{"none", empty}}},
                                        {"gpsEditionConstraint", QJsonObject{{"ignore", empty}}},
                                        {"gpsValueConstraint", QJsonObject{{"with", empty}}}}));
        for (const Filter& each : everyCombination()) {
            const Filter decoded = brisa::decodeJson<Filter>(brisa::encodeJson(each));
            QVERIFY(decoded == each);
            // The decoded constraints work, not only compare.
            QCOMPARE(decoded.filenameConstraint.test("IMG_0042.MOV"), each.filenameConstraint.test("IMG_0042.MOV"));
        }
    }

    // Each row replaces one member of a valid stored filter with the JSON text in value, or
    // removes it when value is empty. The path lists the keys leading to the fault.
    void wrongShapesAreRefused_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        QTest::addColumn<brisa::DecodingError::Kind>("kind");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("description");

        using Kind = brisa::DecodingError::Kind;
        // The same message covers no known case, two known cases and a case the constraint does
        // not have.
        const QString invalidKeys = "Invalid number of keys found, expected one.";
        QTest::newRow("two cases") << "fileEditionConstraint" << R"({"ignore": {}, "edited": {}})" << Kind::TypeMismatch
                                   << QStringList{"fileEditionConstraint"} << invalidKeys;
        QTest::newRow("no case") << "gpsValueConstraint" << "{}" << Kind::TypeMismatch << QStringList{"gpsValueConstraint"}
                                 << invalidKeys;
        // "edited" is a case of the edition constraint, so for the media constraint this object
        // holds no case at all.
        QTest::newRow("a case of another type") << "fileMediaConstraint" << R"({"edited": {}})" << Kind::TypeMismatch
                                                << QStringList{"fileMediaConstraint"} << invalidKeys;
        QTest::newRow("two string cases") << "tagValueConstraint" << R"({"none": {}, "matches": {"_0": "x"}})"
                                          << Kind::TypeMismatch << QStringList{"tagValueConstraint"} << invalidKeys;
        // The missing key appears in the description only; the path ends at the object that lacks
        // it.
        QTest::newRow("contains without its text") << "filenameConstraint" << R"({"contains": {}})" << Kind::KeyNotFound
                                                   << QStringList{"filenameConstraint", "contains"}
                                                   << R"(No value associated with key "_0".)";
        // Here the key exists and its value has the wrong type, so the path goes one step further,
        // to "_0".
        QTest::newRow("matches with a number") << "filenameConstraint" << R"({"matches": {"_0": 42}})" << Kind::TypeMismatch
                                               << QStringList{"filenameConstraint", "matches", "_0"}
                                               << "Expected to decode String but found a number instead.";
        // The quotes inside the raw string belong to the JSON, which makes the value a string
        // instead of an object.
        QTest::newRow("constraint as a string") << "gpsEditionConstraint" << R"("ignore")" << Kind::TypeMismatch
                                                << QStringList{"gpsEditionConstraint"}
                                                << "Expected to decode Dictionary<String, Any> but found a string instead.";
        // The missing key belongs to the filter itself, so the path is empty.
        QTest::newRow("member missing") << "gpsEditionConstraint" << QString() << Kind::KeyNotFound << QStringList{}
                                        << R"(No value associated with key "gpsEditionConstraint".)";
    }

    // The neutral filter's stored form with one member replaced (or left out).
    void wrongShapesAreRefused()
    {
        QFETCH(QString, member);
        QFETCH(QString, value);
        QFETCH(brisa::DecodingError::Kind, kind);
        QFETCH(QStringList, path);
        QFETCH(QString, description);
        // Starting from a valid form leaves the replaced member as the only possible cause of the
        // error.
        QJsonObject stored = brisa::JsonCoding<Filter>::encode(Filter()).toObject();
        if (value.isEmpty())
            stored.remove(member);
        else
            stored.insert(member, brisa::parseJson(value.toUtf8()));
        try {
            brisa::JsonCoding<Filter>::decode(stored, {});
            // Reached only if decoding did not throw; a malformed member must not quietly become a
            // neutral one.
            QFAIL("decoded");
        } catch (const brisa::DecodingError& error) {
            QCOMPARE(int(error.kind()), int(kind));
            QCOMPARE(error.codingPath(), path);
            QCOMPARE(error.description(), description);
        }
    }

    void unknownKeysBesideACaseAreIgnored()
    {
        QJsonObject stored = brisa::JsonCoding<Filter>::encode(Filter()).toObject();
        // Only "ignore" is a known case, so one case remains and decoding succeeds. With a second
        // known key, as in the "two cases" row above, it would be refused.
        stored.insert("fileEditionConstraint", QJsonObject{{"ignore", QJsonObject()}, {"sometimes", QJsonObject()}});
        QVERIFY(brisa::JsonCoding<Filter>::decode(stored, {}) == Filter());
    }
};

// Runs with a QCoreApplication only, so a test added here cannot use widgets or pixmaps.
QTEST_GUILESS_MAIN(MetadataFileListFilterTest)

#include "MetadataFileListFilterTest.moc"
