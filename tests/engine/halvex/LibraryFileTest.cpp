/*
 * The tests cover how a library file is read, replaced and set aside on disk. A missing file
 * counts as an empty start, while an unreadable one makes loading throw and stays untouched until
 * the next save, which moves it aside before writing. Saving creates the folder if needed and
 * either replaces the file completely or leaves the old one as it was. Results are read back
 * through a new object or as raw bytes, so they come from the disk and not from state kept by the
 * object that saved them.
 */
#include "engine/halvex/kit/LibraryFile.h"

#include "LibraryTestSupport.h"

#include <QtTest>

using namespace halvex;
using librarytest::contents;
using librarytest::errorOf;
using librarytest::FileSizeLimit;
using librarytest::folderEntries;
using librarytest::put;

class LibraryFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so the counts of folder entries start
    // from a known state.
    void init() { path_ = librarytest::renewFolder(folder_, QStringLiteral("Library.json")); }

    void dataPathIsInTheApplicationDataFolder()
    {
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                 + QStringLiteral("/Corvelle/Corvelle/Keywords.json");
        QCOMPARE(LibraryFile::dataPath(QStringLiteral("Keywords.json")), expected);
    }

    void missingFileStartsEmpty()
    {
        // Neither the file nor its folder exists. Both ways of loading report this by an empty
        // result instead of an exception.
        LibraryFile file(folder_->filePath(QStringLiteral("not yet/Library.json")));
        QVERIFY(!file.loadJson());
        QVERIFY(!file.load<QStringList>());
    }

    void savedValueLoadsBackUnchanged()
    {
        const QStringList value{QStringLiteral("Été, à Paris"), QStringLiteral("東京"), QString(),
                                QStringLiteral("tab\tand \"quotes\"")};
        LibraryFile file(folder_->filePath(QStringLiteral("new folder/Library.json")));
        file.save(value);
        QCOMPARE(LibraryFile(file.path()).load<QStringList>(), value);
        // Indented, so a person can read it.
        QVERIFY(contents(file.path()).count('\n') > value.size());

        file.save(QStringList{QStringLiteral("second")});
        QCOMPARE(LibraryFile(file.path()).load<QStringList>(), QStringList{QStringLiteral("second")});
        // A readable file is replaced without being kept aside, and no temporary file remains
        // after the save.
        QCOMPARE(folderEntries(QFileInfo(file.path()).absolutePath()), QStringList{QStringLiteral("Library.json")});
    }

    void unreadableFileThrowsThenIsKeptAsideBySave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // %1: the file
        // The last two numbers are line and column, counted from 1: "oops" starts on the third
        // line after two spaces, hence 3, 3.
        QTest::newRow("broken JSON") << QByteArray("[\n  \"a\",\n  oops\n]\n")
                                     << QStringLiteral("LibraryFileJSONError(%1, illegal number, 3, 3)");
        QTest::newRow("cut short") << QByteArray("[\"é\", \"b")
                                   << QStringLiteral("LibraryFileJSONError(%1, unterminated string, 1, 9)");
        // A file of blanks only has its own error and isn't reported as broken JSON.
        QTest::newRow("empty") << QByteArray(" \n") << QStringLiteral("LibraryFileEmptyError(%1)");
        // Valid JSON, but an object where the list was expected, so the error concerns the top
        // level and has no index. The next row has the right shape and a wrong element, which is
        // named by its index from 0.
        QTest::newRow("wrong shape")
            << QByteArray("{\"a\": 1}")
            << QStringLiteral("LibraryFileTopContentError(%1)");
        QTest::newRow("wrong element")
            << QByteArray("[\"a\", 3]")
            << QStringLiteral("LibraryFileWrongValueError(%1, Index 1)");
        // The length must be given: the first byte is zero, and without it QByteArray would stop
        // there and hold nothing.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe", 4) << QStringLiteral("LibraryFileJSONError(%1, illegal value, 1, 2)");
    }

    void unreadableFileThrowsThenIsKeptAsideBySave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        put(path_, bytes);

        LibraryFile file(path_);
        QCOMPARE(errorOf([&file] { file.load<QStringList>(); }), error.arg(path_));
        // Loading only reports the problem; the bytes stay in place until something is saved.
        QCOMPARE(contents(path_), bytes);

        // Reset: the library starts empty and is saved; the unreadable bytes stay on disk.
        file.save(QStringList());
        QCOMPARE(LibraryFile(path_).load<QStringList>(), QStringList());
        const QStringList entries = folderEntries(folder_->path());
        QCOMPARE(entries.size(), 2);
        // The folder holds two entries, and whichever isn't the library itself is the file kept
        // aside.
        const QString aside = entries.at(0) == QStringLiteral("Library.json") ? entries.at(1) : entries.at(0);
        QVERIFY2(QRegularExpression(QStringLiteral("^Library\\.unreadable-\\d{8}-\\d{6}\\.json$")).match(aside).hasMatch(),
                 qPrintable(aside));
        QCOMPARE(contents(folder_->filePath(aside)), bytes);
    }

    void folderInPlaceOfTheFileIsUnreadableAndKeptAside()
    {
        // Creating a folder inside path_ turns Library.json itself into a folder that isn't empty.
        // Saving must move it away as a whole, which leaves two entries: the new file and the old
        // folder.
        QVERIFY(QDir().mkpath(path_ + QStringLiteral("/inside")));
        LibraryFile file(path_);
        QCOMPARE(errorOf([&file] { file.loadJson(); }), QStringLiteral("FileFolderError(%1)").arg(path_));
        file.save(QStringList{QStringLiteral("a")});
        QCOMPARE(LibraryFile(path_).load<QStringList>(), QStringList{QStringLiteral("a")});
        QCOMPARE(folderEntries(folder_->path()).size(), 2);
    }

    void resetKeepsEveryEarlierFile()
    {
        LibraryFile file(path_);
        // With nothing to keep, the reset returns an empty path and doesn't fail.
        QCOMPARE(file.resetKeepingAside(), QString());

        put(path_, "first");
        const QString first = file.resetKeepingAside();
        put(path_, "second");
        const QString second = file.resetKeepingAside();
        // Two resets in quick succession must get different names, or the second would overwrite
        // the file kept by the first. The returned paths are where the contents went, and nothing
        // stays at path_.
        QVERIFY(first != second);
        QVERIFY(!QFile::exists(path_));
        QCOMPARE(contents(first), QByteArray("first"));
        QCOMPARE(contents(second), QByteArray("second"));
    }

    void saveIntoAFileInPlaceOfTheFolderFails()
    {
        const QString notAFolder = folder_->filePath(QStringLiteral("Corvelle"));
        put(notAFolder, "not a folder");
        LibraryFile file(notAFolder + QStringLiteral("/Library.json"));
        // The error names both the file to be saved and the path that blocks its folder. The
        // blocking file isn't moved aside, since only the library's own path is handled that way.
        QCOMPARE(errorOf([&file] { file.save(QStringList{QStringLiteral("a")}); }),
                 QStringLiteral("FileFolderCreationError(%1, %2)").arg(file.path(), notAFolder));
        QCOMPARE(contents(notAFolder), QByteArray("not a folder"));
    }

    void failedWriteLeavesTheOldFileIntact()
    {
        LibraryFile file(path_);
        file.save(QStringList{QStringLiteral("old")});
        const QByteArray old = contents(path_);
        QString error;
        {
            // The limit applies inside this block only. The list holds 1000 strings of 31
            // characters, far more than 4096 bytes, so the write stops partway. The error is kept
            // outside the block and checked once the limit has ended.
            const FileSizeLimit limit(4096);
            error = errorOf([&file] { file.save(QStringList(1000, QStringLiteral("a longer library than the limit"))); });
        }
        QVERIFY2(error.startsWith(QStringLiteral("FileShortWriteError(%1, 4096, ").arg(path_)), qPrintable(error));
        // The new content must not go straight into the old file, or that would now be cut at 4096
        // bytes. The partly written data is also gone from the folder.
        QCOMPARE(contents(path_), old);
        QCOMPARE(folderEntries(folder_->path()), QStringList{QStringLiteral("Library.json")});
    }

    void exportReplacesAndImportReads()
    {
        const QString exported = folder_->filePath(QStringLiteral("export.txt"));
        LibraryFile::writeFile(exported, "old");
        // A second export to the same path replaces the content and doesn't append to it.
        LibraryFile::writeFile(exported, "new");
        QCOMPARE(LibraryFile::readFile(exported), QByteArray("new"));

        const QString missing = folder_->filePath(QStringLiteral("missing.txt"));
        // Reading an import file that doesn't exist throws, unlike loading a missing library,
        // which counts as empty.
        QCOMPARE(errorOf([&missing] { LibraryFile::readFile(missing); }),
                 QStringLiteral("FileReadError(%1, No such file or directory)").arg(missing));
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(LibraryFileTest)
#include "LibraryFileTest.moc"
