#include "app/settings/SupportedFileKinds.h"
#include "editor/EditorPreviewViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/FileTagValueTableCellView.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;
const QString titleColumn = QStringLiteral("FileQuicktimeNameTableColumn");

} // namespace

// The Title column of the window's file list, over files of the kinds the program opens.
class FileListTitleColumnTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        halvex::KitSettings::shared().setSupportedMediaTypes(halvex::MediaType::types(supportedFileKinds()));
    }

    // ExifTool reads an MP3's ID3 title but cannot write it: the column shows it all the same,
    // as it shows an M4A's or an MP4's own title. A movie whose title is only in other tags than
    // the column's (UserData, Keys) shows none.
    void anMp3ShowsItsOwnTitle()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        test::EditorWindowDriver window;
        EditorWindowController& controller = window.controller();
        window.show(QSize(1200, 700));
        const QHash<QString, QString> titles{{QStringLiteral("a-movie.mp4"), QStringLiteral("Eiffel Tower at Dusk")},
                                             {QStringLiteral("b-audio.m4a"), QStringLiteral("Fixture Tone")},
                                             {QStringLiteral("c-audio.mp3"), QStringLiteral("Fixture Tone MP3")},
                                             {QStringLiteral("d-movie.mov"), QStringLiteral("-")}};
        QStringList paths;
        for (const QString& name : titles.keys())
            paths << test::copyFixture(folder.path(), name.mid(2), name);
        window.addFiles(paths);
        controller.setContentSection(EditorContentSection::preview);
        auto* section = qobject_cast<EditorPreviewViewController*>(controller.editorViewController());
        QVERIFY(section);
        EditorFileListBarController* bar = section->fileBarController();
        auto* cell = qobject_cast<FileTagValueTableCellView*>(bar->cellDelegate(titleColumn));
        QVERIFY(cell);
        const QList<MetadataFilePointer> files = controller.metadataFileList()->files();
        QStringList expected;
        for (const MetadataFilePointer& file : files)
            expected << titles.value(QFileInfo(file->url().toLocalFile()).fileName());
        // The cell shows "-" until a row's text arrives, and the texts asked for in one turn
        // arrive together: once the titled rows show their titles, the "-" of the others is theirs.
        const auto shown = [&] {
            QStringList texts;
            for (int row = 0; row < files.size(); ++row)
                texts << cell->text(bar->cellIndex(row, titleColumn));
            return texts;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shown(), expected, taskTimeout);
    }
};

QTEST_MAIN(FileListTitleColumnTest)
#include "FileListTitleColumnTest.moc"
