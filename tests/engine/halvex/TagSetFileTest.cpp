/*
 * Checks that a tag set survives the trip to a file and back, that the JSON form stays readable,
 * and that bad files and failed exports are reported with the path and leave the existing file as
 * it was. Qt Test calls init before each test, and again for each data row, so they all start with
 * a new folder and a path in it. Errors are compared as text, which errorOf returns for the
 * closure it is given.
 */
#include "engine/halvex/libraries/TagSetFile.h"

#include "LibraryTestSupport.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace halvex;
using librarytest::contents;
using librarytest::errorOf;
using librarytest::put;
using ostrak::TagName;

namespace {

// Mixes what a file form could lose: a built-in section beside user ones, a title with a comma,
// quotes and a non-ASCII character, an empty title, and group names holding a colon or a number
// sign.
TagSet sample()
{
    return TagSet({
        TagSection::builtIn(QStringLiteral("TagSetSectionMovie")),
        TagName(QStringLiteral("ItemList"), QStringLiteral("Title")),
        TagName(QStringLiteral("Track1:Copy1"), QStringLiteral("Title-fr")),
        TagSection(QStringLiteral("Mes tags ⭐, \"quoted\"")),
        TagName(QStringLiteral("XMP-dc"), QStringLiteral("Subject")),
        TagSection(QString()),
        TagName(QStringLiteral("Track#"), QStringLiteral("HandlerType")),
    });
}

} // namespace

class TagSetFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { path_ = librarytest::renewFolder(folder_, QStringLiteral("Tags.cvtagset")); }

    void exportedSetImportsBackUnchanged()
    {
        sample().exportTo(path_);
        QCOMPARE(TagSetFile::from(path_).tagSet(), sample());

        // Export over an existing file replaces it.
        const TagSet other({TagSection(QStringLiteral("Other"))});
        other.exportTo(path_);
        QCOMPARE(TagSetFile::from(path_).tagSet(), other);
        // The set's own file must be the only one left, so an export may leave no temporary file
        // beside it.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{QStringLiteral("Tags.cvtagset")});
    }

    // The form other programs and older files rely on.
    void fileFormIsStable()
    {
        // Written by hand rather than exported, so a change made to reader and writer alike still
        // shows. Each entry is an object whose one key names its case, with the content under
        // "_0".
        put(path_, R"({"entries": [
            {"section": {"_0": {"title": "Movie", "localizationKey": "TagSetSectionMovie"}}},
            {"tag": {"_0": {"group": "ItemList", "name": "Title"}}},
            {"section": {"_0": {"title": "Mine"}}}
        ]})");
        const TagSet read = TagSetFile::from(path_).tagSet();
        // The localisation key makes the first section a built-in one; the section without a key
        // is the user's.
        QCOMPARE(read, TagSet({TagSection::builtIn(QStringLiteral("TagSetSectionMovie")),
                               TagName(QStringLiteral("ItemList"), QStringLiteral("Title")),
                               TagSection(QStringLiteral("Mine"))}));
        TagSetFile(read).write(path_);
        QCOMPARE(TagSetFile::from(path_).tagSet(), read);
    }

    // A file cannot make the interface show an arbitrary localisation key.
    void unknownLocalizationKeyMakesAUserSection()
    {
        // The key is not that of a built-in section, so only the title is kept.
        put(path_, R"({"entries": [{"section": {"_0": {"title": "Odd", "localizationKey": "QuitGenericMainMenuItem"}}}]})");
        const TagSet read = TagSetFile::from(path_).tagSet();
        QCOMPARE(read, TagSet({TagSection(QStringLiteral("Odd"))}));
    }

    // Each row gives the bytes of a file and the start of the expected error, where %1 stands for
    // the file's path.
    void malformedFilesAreRefusedNamingTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString notJSON = QStringLiteral("TagSetFileJSONError(%1)");
        QTest::newRow("empty") << QByteArray() << notJSON;
        QTest::newRow("not JSON") << QByteArray("entries: none") << notJSON;
        QTest::newRow("cut short") << QByteArray(R"({"entries": [)") << notJSON;
        // Valid JSON with an object at the top, so the error is the missing "entries" and not a
        // parse error.
        QTest::newRow("a preset file") << QByteArray(R"({"groups": []})")
                                       << QStringLiteral("TagSetFileMissingValueError(%1, entries)");
        QTest::newRow("a list") << QByteArray("[]")
                                << QStringLiteral("TagSetFileTopContentError(%1)");
        // An entry must be one case. With both keys present neither can be preferred, so the error
        // names the entry itself.
        QTest::newRow("two cases") << QByteArray(R"({"entries": [{"section": {"_0": {"title": "A"}}, "tag": {"_0": {"group": "IFD0", "name": "Make"}}}]})")
                                   << QStringLiteral("TagSetFileWrongValueError(%1, entries / Index 0)");
        QTest::newRow("title not text") << QByteArray(R"({"entries": [{"section": {"_0": {"title": 7}}}]})")
                                        << QStringLiteral("TagSetFileWrongValueError(%1, entries / Index 0 / section / _0 / title)");
        // Group and name are joined with a colon and judged as one tag name, so the error quotes
        // the joined form.
        QTest::newRow("option as group") << QByteArray(R"({"entries": [{"tag": {"_0": {"group": "-overwrite_original", "name": "Title"}}}]})")
                                         << QStringLiteral("TagSetFileInvalidValueError(%1, entries / Index 0 / tag / _0, \"-overwrite_original:Title\" is not a tag name.)");
        // In the raw string \n stays two characters, a JSON escape. In the expected error it is a
        // real line break, as the parser has decoded it by then.
        QTest::newRow("line break in name") << QByteArray(R"({"entries": [{"tag": {"_0": {"group": "IFD0", "name": "Make\n-all="}}}]})")
                                            << QStringLiteral("TagSetFileInvalidValueError(%1, entries / Index 0 / tag / _0, \"IFD0:Make\n-all=\" is not a tag name.)");
        // With an empty group the joined form has no colon, so the error quotes just "Make".
        QTest::newRow("no group") << QByteArray(R"({"entries": [{"tag": {"_0": {"group": "", "name": "Make"}}}]})")
                                  << QStringLiteral("TagSetFileInvalidValueError(%1, entries / Index 0 / tag / _0, \"Make\" is not a tag name.)");
    }

    void malformedFilesAreRefusedNamingTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        put(path_, bytes);
        const QString thrown = errorOf([this] { TagSetFile::from(path_); });
        // Only the start is compared; any detail after it may vary.
        QVERIFY2(thrown.startsWith(error.arg(path_)), qPrintable(thrown));
        QCOMPARE(contents(path_), bytes);
    }

    void unreadablePlacesAreRefusedNamingThem()
    {
        // Nothing has been put at the path in this test, so reading it meets a missing file.
        QCOMPARE(errorOf([this] { TagSetFile::from(path_); }),
                 QStringLiteral("FileReadError(%1, No such file or directory)").arg(path_));
        QCOMPARE(errorOf([this] { TagSetFile::from(folder_->path()); }),
                 QStringLiteral("FileFolderError(%1)").arg(folder_->path()));
    }

    void failedExportIsReportedAndKeepsTheOldFile()
    {
        TagSet({TagSection(QStringLiteral("Old"))}).exportTo(path_);
        const QByteArray old = contents(path_);

        // The names alone take 40 + 450 + 2400 = 2890 bytes, well past the limit of 1024 set
        // below.
        QList<TagSet::FlatEntry> many;
        for (int i = 0; i < 500; ++i)
            many.append(TagName(QStringLiteral("XMP-dc"), QStringLiteral("Tag%1").arg(i)));
        // Writes beyond 1 KiB fail for this process, even as root.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write fails
        // with an error that the export can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard limit stays as saved, so the process may raise
        // the soft one again.
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        const QString error = errorOf([this, &many] { TagSet(many).exportTo(path_); });
        // Limit and handler are put back before the checks, since a failing check returns at once
        // and would leave them in force for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        // A write that crosses the limit may store part of its bytes, while one that starts at the
        // limit fails outright, so either error is right.
        QVERIFY2(error.startsWith(QStringLiteral("FileShortWriteError(%1, ").arg(path_))
                     || error.startsWith(QStringLiteral("FileWriteError(%1, ").arg(path_)),
                 qPrintable(error));
        QCOMPARE(contents(path_), old);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{QStringLiteral("Tags.cvtagset")});

        // A plain file stands where the parent folder should be, so the folder cannot be created.
        // The error names the target first, then the folder.
        const QString notAFolder = folder_->filePath(QStringLiteral("file"));
        put(notAFolder, "a file");
        const QString inside = notAFolder + QStringLiteral("/Tags.cvtagset");
        QCOMPARE(errorOf([&inside] { sample().exportTo(inside); }),
                 QStringLiteral("FileFolderCreationError(%1, %2)").arg(inside, notAFolder));
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

QTEST_GUILESS_MAIN(TagSetFileTest)
#include "TagSetFileTest.moc"
