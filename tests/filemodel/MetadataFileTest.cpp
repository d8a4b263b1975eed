#include "engine/halvex/tags/ETTagEditor.h"
#include "filemodel/FileModelTestSupport.h"
#include "filemodel/MetadataFile.h"

#include <QtTest>

using namespace corvelle;
using corvelle::test::memoryFile;

class MetadataFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoFilesOfOnePathAreTwoFiles()
    {
        const MetadataFilePointer first = memoryFile("/media/clip.mov");
        const MetadataFilePointer second = memoryFile("/media/clip.mov");
        QCOMPARE(first->url(), second->url());
        QVERIFY(first != second);
    }

    // A file's name and address follow its editor's source.
    void nameFollowsTheSource()
    {
        const MetadataFilePointer file = memoryFile("/media/clip.mov");
        file->editor()->setSource(halvex::TagStorageSource(QUrl::fromLocalFile("/media/renamed.mp4")));
        QCOMPARE(file->filename(), QString("renamed.mp4"));
        QCOMPARE(file->url(), QUrl::fromLocalFile("/media/renamed.mp4"));
    }

    void namesAndFolders()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("Holiday 2024"));
        QVERIFY(QDir(dir.path()).mkpath("photos.d"));
        QFile readme(dir.filePath("README"));
        QVERIFY(readme.open(QIODevice::WriteOnly));
        readme.close();

        const MetadataFilePointer withoutExtension = memoryFile(dir.filePath("README"));
        QVERIFY(!withoutExtension->isFolder());
        QCOMPARE(withoutExtension->filename(), QString("README"));
        QVERIFY(!memoryFile(corvelle::test::fixturePath("movie.mov"))->isFolder());
        // A folder is what its editor says, whatever its name: the file system is asked by the
        // import, never by the file list, whose disk may not answer. A folder editor is a folder
        // even when its folder has gone.
        const auto folderAt = [](const QString& path) {
            return std::make_shared<MetadataFile>(std::make_shared<halvex::ETTagEditor>(
                halvex::TagStorage(halvex::TagStorageSource(QUrl::fromLocalFile(path)))));
        };
        const MetadataFilePointer folder = folderAt(dir.filePath("Holiday 2024"));
        QVERIFY(folder->isFolder());
        QCOMPARE(folder->filename(), QString("Holiday 2024"));
        QVERIFY(folderAt(dir.filePath("photos.d"))->isFolder());
        const MetadataFilePointer gone = folderAt(dir.filePath("gone"));
        QVERIFY(gone->isFolder());
        QCOMPARE(gone->filename(), QString("gone"));
    }

    void keychainName()
    {
        QCOMPARE(decodingPasswordKeychainName(), QString("Corvelle decoding password"));
    }
};

QTEST_GUILESS_MAIN(MetadataFileTest)

#include "MetadataFileTest.moc"
