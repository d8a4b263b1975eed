#include "editor/EditorImportExportActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/TaskManager.h"
#include "filemodel/MetadataFileList.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImportExportCommand.h"

#include <QAction>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

enum class Road { xmpSidecarBeside, csvTable };

} // namespace

Q_DECLARE_METATYPE(Road)

// Values brought in from another file (an XMP sidecar beside the file, a CSV table) through the
// editor window's commands on movies, songs and sidecars, saved through the window and read back
// whole by ExifTool: the imported tags hold exactly the imported values, whether the file held
// the tag before or not, and nothing else of the file changed.
class ImportRoadsWritingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorWindowController> controller_;

    MetadataFileList& list() const { return *controller_->metadataFileList(); }

    void waitForTasks()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QTest::qWait(0);
    }

    bool perform(CommandHandle action)
    {
        QAction* item = controller_->commandAction(action);
        controller_->refreshCommandActions();
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        return true;
    }

    bool choose(const QString& path)
    {
        QFileDialog* panel = nullptr;
        const auto shown = [&] {
            for (QFileDialog* dialog :
                 controller_->window()->findChildren<QFileDialog*>(EditorImportExportActions::panelObjectName)) {
                if (dialog->isVisible())
                    panel = dialog;
            }
            return panel != nullptr;
        };
        if (!QTest::qWaitFor(shown, taskTimeout))
            return false;
        panel->selectFile(path);
        QMetaObject::invokeMethod(panel, "accept");
        QTest::qWait(0);
        return true;
    }

    QStringList shownAlerts() const
    {
        QStringList texts;
        for (QMessageBox* box : controller_->window()->findChildren<QMessageBox*>()) {
            if (box->isVisible())
                texts << box->text() + QLatin1Char(' ') + box->informativeText();
        }
        return texts;
    }

private Q_SLOTS:
    void cleanup()
    {
        waitForTasks();
        controller_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    void importedValuesLandExactly_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("fixture");
        const QList<std::pair<const char*, Road>> roads{{"XMP sidecar beside", Road::xmpSidecarBeside},
                                                        {"CSV table", Road::csvTable}};
        // A movie and a song without XMP of their own, a movie and a sidecar that hold a title.
        for (const auto& [roadName, road] : roads) {
            for (const char* fixture : {"movie.mp4", "movie.mov", "audio.m4a", "sidecar.xmp"}) {
                if (road == Road::xmpSidecarBeside && qstrcmp(fixture, "sidecar.xmp") == 0)
                    continue;
                QTest::addRow("%s into %s", roadName, fixture) << road << QString::fromLatin1(fixture);
            }
        }
    }

    void importedValuesLandExactly()
    {
        QFETCH(Road, road);
        QFETCH(QString, fixture);
        QTemporaryDir folder;
        const QString path = test::copyFixture(folder.path(), fixture, QStringLiteral("clip.") + QFileInfo(fixture).suffix());
        const QString imported = QStringLiteral("Quai de Seine, été");
        const QStringList keywords{"river", "dusk, late"};

        QString source;
        if (road == Road::xmpSidecarBeside) {
            // The sidecar is the file's name with .xmp, written by ExifTool itself.
            source = QDir(folder.path()).filePath(QStringLiteral("clip.xmp"));
            QStringList arguments{QStringLiteral("-q"), QStringLiteral("-o"), source,
                                  QStringLiteral("-XMP-dc:Title=") + imported};
            for (const QString& keyword : keywords)
                arguments << QStringLiteral("-XMP-dc:Subject=") + keyword;
            arguments << test::fixturePath(QStringLiteral("sidecar.xmp"));
            QProcess::execute(QStringLiteral("exiftool"), arguments);
            QVERIFY(QFileInfo::exists(source));
        } else {
            source = QDir(folder.path()).filePath(QStringLiteral("table.csv"));
            QFile table(source);
            QVERIFY(table.open(QIODevice::WriteOnly));
            table.write(QStringLiteral("SourceFile,XMP-dc:Title\n%1,\"%2\"\n").arg(path, imported).toUtf8());
        }
        const test::FileTags before = test::readFileTags(path);

        controller_ = std::make_unique<EditorWindowController>();
        controller_->window()->resize(1200, 800);
        controller_->window()->show();
        controller_->addFiles({QUrl::fromLocalFile(path)});
        QTRY_COMPARE_WITH_TIMEOUT(list().files().size(), 1, taskTimeout);
        waitForTasks();
        list().setSelection(brisa::IndexSet{0});
        controller_->setContentSection(EditorContentSection::tags);

        QHash<QString, QJsonValue> expected{{QStringLiteral("XMP-dc:Title"), imported}};
        if (road == Road::xmpSidecarBeside) {
            QVERIFY(perform(EditorImportExportCommand::importXMPSidecar));
            // The sidecar's XMP comes in whole.
            const QJsonObject sidecar = QJsonDocument::fromJson(test::runExifTool({QStringLiteral("-j"), QStringLiteral("-G1"),
                                                                             QStringLiteral("-XMP:all"), source}))
                                            .array().at(0).toObject();
            for (auto it = sidecar.begin(); it != sidecar.end(); ++it) {
                if (it.key().startsWith(QLatin1String("XMP-")) && it.key() != QLatin1String("XMP-x:XMPToolkit"))
                    expected.insert(it.key(), it.value());
            }
            expected.insert(QStringLiteral("XMP-dc:Subject"), QJsonArray{keywords.at(0), keywords.at(1)});
        } else {
            QVERIFY(perform(EditorImportExportCommand::importCSVTable));
            QVERIFY(choose(source));
        }
        waitForTasks();
        QCOMPARE(shownAlerts(), QStringList());
        if (controller_->hasUnsavedChanges()) {
            controller_->performAction(controller_->commandAction(EditorFileCommand::saveAllEditedFiles));
            waitForTasks();
            QTRY_VERIFY_WITH_TIMEOUT(!controller_->hasUnsavedChanges(), taskTimeout);
        }
        QCOMPARE(shownAlerts(), QStringList());
        const QStringList differences = test::tagDifferences(before, test::readFileTags(path), expected);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ImportRoadsWritingTest)
#include "ImportRoadsWritingTest.moc"
