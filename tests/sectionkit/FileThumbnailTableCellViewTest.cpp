/*
 * Checks that the thumbnail cell still has a file's picture after the file has left the list and
 * come back, using a list model without any view on screen.
 */
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "sectionkit/FileThumbnailTableCellView.h"
#include "support/TestEnvironment.h"

#include <QtTest>

using namespace corvelle;

class FileThumbnailTableCellViewTest : public QObject {
    Q_OBJECT

    static MetadataFilePointer fileAt(const QString& path)
    {
        halvex::TagStorage storage(halvex::TagStorageSource(QUrl::fromLocalFile(path)));
        return std::make_shared<MetadataFile>(std::make_shared<halvex::TagEditor>(storage));
    }

private Q_SLOTS:
    // A file taken out and put back has its picture at once, not made again.
    void aFileShownAgainHasItsPictureAtOnce()
    {
        const MetadataFilePointer photo = fileAt(test::fixturePath(QStringLiteral("photo.jpg")));
        MetadataFileList list;
        MetadataFileListModel model(&list);
        model.setColumns({{FileThumbnailTableCellView::cellType().columnIdentifier, QString(), true}});
        list.appendFiles({photo});
        // The picture is not there straight after the file is added; it arrives while the waiting
        // check below runs the event loop.
        QVERIFY(!FileThumbnailTableCellView::hasThumbnail(model.index(0, 0)));
        QTRY_VERIFY(FileThumbnailTableCellView::hasThumbnail(model.index(0, 0)));

        list.removeAllFiles();
        list.appendFiles({fileAt(test::fixturePath(QStringLiteral("movie.mov"))), photo});
        // Checked without waiting, since a waiting check would also pass for a picture made anew.
        // The photo now sits in row 1, so a picture remembered by row would not be found.
        QVERIFY(FileThumbnailTableCellView::hasThumbnail(model.index(1, 0)));
    }
};

QTEST_MAIN(FileThumbnailTableCellViewTest)
#include "FileThumbnailTableCellViewTest.moc"
