#include "../editor/GateTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/EditorSession.h"
#include "filemodel/FileIdentity.h"
#include "filemodel/FilesLeftAlone.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "support/ui/CancelledSave.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

QUrl url(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

QString exifToolValue(const QString& path, const QString& tag)
{
    return test::exifToolText({QStringLiteral("-s3"), QLatin1Char('-') + tag, path});
}

} // namespace

// Opening driven without a window: what the session queues and what reaches the list.
class EditorSessionTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<MetadataFileList> list_;
    std::unique_ptr<EditorSession> session_;

    QString copy(const QString& fixture, const QString& name = {})
    {
        return corvelle::test::copyFixture(folder_.path(), fixture, name);
    }

    // Every task done and its completion and notes delivered.
    void waitForTasks()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QCoreApplication::processEvents();
    }

    QStringList fileNames() const
    {
        QStringList names;
        for (const MetadataFilePointer& file : list_->files())
            names << file->filename();
        return names;
    }

private Q_SLOTS:
    void init()
    {
        list_ = std::make_unique<MetadataFileList>();
        session_ = std::make_unique<EditorSession>(*list_);
    }

    void cleanup()
    {
        waitForTasks();
        session_.reset();
        list_.reset();
        brisa::UserDefaults::standard().setObject(Settings::useUnfoldFoldersImport().name(), {});
    }

    // Files arriving together are put in order of their names as people read them, in every
    // locale, the C locales included: numbers by value, case and accents ignored. Files whose
    // names are equal in that order (a, a; Elan, élan) keep the order they came in.
    void arrivingFilesInNameOrder_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        const QStringList mixed{"y/a.jpg", "img10.jpg", "zeta.jpg", "élan.jpg", "img9.jpg", "Img2.jpg", "Elan.jpg", "x/a.jpg"};
        const QStringList read{"a.jpg", "a.jpg", "élan.jpg", "Elan.jpg", "Img2.jpg", "img9.jpg", "img10.jpg", "zeta.jpg"};
        const QStringList clips{"b10.mov", "B2.mov", "a.mov"};
        const QStringList clipsRead{"a.mov", "B2.mov", "b10.mov"};
        const QStringList wide{"ｂ.mov", "a.mov", "Ｃ3.mov", "c20.mov"};
        const QStringList wideRead{"a.mov", "ｂ.mov", "Ｃ3.mov", "c20.mov"};
        for (const auto& [name, locale] : {std::pair{"English", QLocale(QLocale::English)},
                                          std::pair{"German", QLocale(QLocale::German, QLocale::Germany)},
                                          std::pair{"C", QLocale::c()},
                                          // As a system with LANG=C.UTF-8 names its locale.
                                          std::pair{"C.UTF-8", QLocale(QStringLiteral("C.UTF-8"))}}) {
            QTest::addRow("%s, mixed", name) << locale << mixed << read;
            QTest::addRow("%s, a B2 b10", name) << locale << clips << clipsRead;
            QTest::addRow("%s, full width", name) << locale << wide << wideRead;
        }
    }

    void arrivingFilesInNameOrder()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        const QLocale before;
        QLocale::setDefault(locale);
        QList<std::shared_ptr<halvex::TagEditor>> editors;
        for (const QString& name : names) {
            const QString path = copy(QStringLiteral("movie.mov"), name);
            editors.append(std::make_shared<halvex::TagEditor>(halvex::TagStorage(halvex::TagStorageSource(url(path)))));
        }
        session_->addTagEditors(editors, std::nullopt);
        QLocale::setDefault(before);
        QCOMPARE(fileNames(), expected);
        if (names.first() == "y/a.jpg")
            QCOMPARE(list_->files().at(0)->url(), url(folder_.filePath("y/a.jpg")));
    }

    // A file is one however it is reached: through a link to it, through a link to its folder,
    // under another spelling of its path; whether it is open already or still on its way in.
    void sameFileUnderEveryPathOpensOnce()
    {
        const QString photo = copy("photo.jpg", "real/photo.jpg");
        QVERIFY(QFile::link(photo, folder_.filePath("link.jpg")));
        QVERIFY(QFile::link(folder_.filePath("real"), folder_.filePath("linked")));
        const QList<QUrl> paths{url(photo), url(folder_.filePath("link.jpg")), url(folder_.filePath("linked/photo.jpg")),
                                url(folder_.filePath("linked/../real/./photo.jpg"))};
        for (const QUrl& path : paths)
            QCOMPARE(FileIdentity::key(path), FileIdentity::key(paths.first()));
        // A copy is another file.
        const QString twin = copy("photo.jpg", "twin.jpg");
        QVERIFY(FileIdentity::key(url(twin)) != FileIdentity::key(paths.first()));

        // Asked for together, and again before the import is done.
        session_->addFiles({paths[0], paths[1]});
        session_->addFiles({paths[2]});
        QVERIFY(session_->isOpenOrOpening(paths[3]));
        waitForTasks();
        QCOMPARE(list_->files().size(), 1);
        // Asked for once it is open.
        const int queued = int(halvex::TaskManager::shared().tasks().size());
        session_->addFiles(paths);
        session_->addFiles({url(twin)});
        waitForTasks();
        QCOMPARE(halvex::TaskManager::shared().tasks().size(), queued + 1);
        QCOMPARE(fileNames(), (QStringList{"photo.jpg", "twin.jpg"}));
    }

    // A file of a cancelled save opened again, open already, is not read again but taken up:
    // its still is asked for once more. The save's other file stays left alone.
    void openingAgainTakesUpACancelledSavesFile()
    {
        const QString a = copy("movie.mp4", "a.mp4");
        const QString b = copy("movie.mp4", "b.mp4");
        session_->addFiles({url(a), url(b)});
        waitForTasks();
        QCOMPARE(list_->files().size(), 2);
        QList<std::shared_ptr<halvex::TagEditor>> editors;
        for (const MetadataFilePointer& file : list_->files())
            editors << file->editor();
        const auto cleanUp = qScopeGuard([] { FilesLeftAlone::shared().takeUpAll(); });
        QVERIFY(test::cancelSaveBeforeItStarts(editors, taskTimeout));
        FilesLeftAlone& leftAlone = FilesLeftAlone::shared();
        QVERIFY(leftAlone.isLeftAlone(a) && leftAlone.isLeftAlone(b));

        const qsizetype queued = halvex::TaskManager::shared().tasks().size();
        QSignalSpy takenUp(&leftAlone, &FilesLeftAlone::takenUp);
        session_->addFiles({url(folder_.filePath("./a.mp4"))});
        QCOMPARE(takenUp.size(), 1);
        QVERIFY(!leftAlone.isLeftAlone(a));
        QVERIFY(leftAlone.isLeftAlone(b));
        waitForTasks();
        QCOMPARE(halvex::TaskManager::shared().tasks().size(), queued);
        QCOMPARE(fileNames(), (QStringList{"a.mp4", "b.mp4"}));
    }

    // Dropped files go to the row they were dropped on, whatever other import ends first: one
    // that opens nothing takes no row of another.
    void dropRowBelongsToItsOwnImport()
    {
        session_->addFiles({url(copy("movie.mp4", "a.mp4")), url(copy("movie.mp4", "c.mp4")), url(copy("movie.mp4", "e.mp4"))});
        waitForTasks();
        QCOMPARE(fileNames(), (QStringList{"a.mp4", "c.mp4", "e.mp4"}));

        const QUrl notMedia = url(copy("notmedia.jpg"));
        const auto nothing = session_->importFiles({halvex::TagStorageSource(notMedia)});
        QVERIFY(nothing);
        // The drop's import waits behind the gate until the other one is done and delivered.
        const auto gate = corvelle::test::addGateTask();
        session_->addFiles({url(copy("movie.mp4", "b.mp4"))}, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!session_->isOpenOrOpening(notMedia), taskTimeout);
        QVERIFY(nothing->editors().isEmpty());
        QCOMPARE(list_->files().size(), 3);
        QVERIFY(corvelle::test::finishAll({gate}));
        waitForTasks();
        QCOMPARE(fileNames(), (QStringList{"a.mp4", "b.mp4", "c.mp4", "e.mp4"}));
        QCOMPARE(list_->selection(), brisa::IndexSet{1});

        // A row past the end (files removed since the drop) is the end.
        session_->addFiles({url(copy("movie.mp4", "d.mp4"))}, 9);
        waitForTasks();
        QCOMPARE(fileNames().last(), QStringLiteral("d.mp4"));
    }

    // A folder unfolding and a file inside it asked for on its own before either is done: the
    // file opens once.
    void twoImportsOfOneFileQueuedTogetherOpenItOnce()
    {
        brisa::UserDefaults::standard().set(Settings::useUnfoldFoldersImport(), true);
        const QString photo = copy("photo.jpg", "album/photo.jpg");
        copy("audio.m4a", "album/audio.m4a");
        const int queued = int(halvex::TaskManager::shared().tasks().size());
        session_->addFiles({url(folder_.filePath("album"))});
        session_->addFiles({url(photo)});
        waitForTasks();
        QCOMPARE(halvex::TaskManager::shared().tasks().size(), queued + 2);
        QCOMPARE(fileNames(), (QStringList{"audio.m4a", "photo.jpg"}));
    }

    // The options come before anything is queued, and a no holds nothing back; the password
    // asked for goes with every file to the engine.
    void questionsComeBeforeTheImport()
    {
        EditorSession::Answer pendingAnswer;
        session_->setImportOptionsQuestion([&](EditorSession::Answer answer) { pendingAnswer = std::move(answer); });
        session_->setDecodingPasswordQuestion([](EditorSession::PasswordAnswer answer) { answer(QStringLiteral("secret")); });
        const QUrl folder = url(QFileInfo(copy("photo.jpg", "album/photo.jpg")).path());
        const QUrl movie = url(copy("movie.mov"));
        const int queued = int(halvex::TaskManager::shared().tasks().size());

        session_->addFiles({folder, movie});
        QVERIFY(pendingAnswer);
        QVERIFY(session_->isOpenOrOpening(movie));
        QCOMPARE(halvex::TaskManager::shared().tasks().size(), queued);
        std::exchange(pendingAnswer, {})(false);
        QVERIFY(!session_->isOpenOrOpening(movie));
        QCOMPARE(halvex::TaskManager::shared().tasks().size(), queued);

        session_->addFiles({folder, movie});
        std::exchange(pendingAnswer, {})(true);
        const auto tasks = halvex::TaskManager::shared().tasks();
        QCOMPARE(tasks.size(), queued + 1);
        const auto* import = dynamic_cast<const halvex::ImportTagEditorsTask*>(tasks.last().get());
        QVERIFY(import);
        QCOMPARE(import->settings().sources.size(), 2);
        for (const halvex::TagStorageSource& source : import->settings().sources)
            QCOMPARE(source.password(), std::optional<QString>(QStringLiteral("secret")));
        waitForTasks();
        QCOMPARE(fileNames(), (QStringList{"album", "movie.mov"}));
    }

    // A folder open beside a file of it: the folder's save writes into the file, and the file's
    // own save then goes through rather than taking that write for another program's. The file
    // holds both edits.
    void folderSavedThenAFileOfIt()
    {
        brisa::UserDefaults::standard().setObject(Settings::useUnfoldFoldersImport().name(), false);
        const QString path = copy("movie.mp4", "clips/a.mp4");
        session_->addFiles({url(QFileInfo(path).path()), url(path)});
        waitForTasks();
        QCOMPARE(fileNames(), (QStringList{"a.mp4", "clips"}));
        const std::shared_ptr<halvex::TagEditor> file = list_->files().at(0)->editor();
        const std::shared_ptr<halvex::TagEditor> folder = list_->files().at(1)->editor();
        QVERIFY(folder->isFolder());
        const auto title = ostrak::TagName::fromRawValue(QStringLiteral("Keys:Title"));
        const auto genre = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Genre"));
        QVERIFY(folder->setValue(QStringLiteral("Folder title"), title));
        QVERIFY(file->setValue(QStringLiteral("Mine"), genre));

        QCOMPARE(session_->saveFiles({folder}), EditorSession::SaveOutcome::queued);
        waitForTasks();
        QVERIFY(!folder->hasEdits());
        QCOMPARE(file->originalValue(title)->text(), QStringLiteral("Folder title"));
        QCOMPARE(session_->saveFiles({file}), EditorSession::SaveOutcome::queued);
        waitForTasks();
        QVERIFY(!file->hasEdits());

        QProcess exifTool;
        exifTool.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-Keys:Title"),
                                                    QStringLiteral("-ItemList:Genre"), path});
        QVERIFY(exifTool.waitForFinished(taskTimeout));
        QCOMPARE(QString::fromUtf8(exifTool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"Folder title", "Mine"}));
    }

    // Each save tells the session that queued it how it ended, before the task manager lets the
    // task go: a save that wrote its file, then one whose file is gone from the disk, named with
    // its error and its edits kept. So does each import, once its files are in the list.
    void savesAndImportsTellTheSessionHowTheyEnded()
    {
        const QString kept = copy("photo.jpg", "kept.jpg");
        const QString gone = copy("photo.jpg", "gone.jpg");
        QStringList order;
        QList<std::shared_ptr<halvex::SaveTagEditorsTask>> saves;
        QList<std::shared_ptr<halvex::ImportTagEditorsTask>> imports;
        QObject receiver;
        connect(session_.get(), &EditorSession::importFinished, &receiver,
                [&](const std::shared_ptr<halvex::ImportTagEditorsTask>& task) {
                    imports << task;
                    order << QStringLiteral("import with %1 files in the list").arg(list_->files().size());
                });
        connect(session_.get(), &EditorSession::saveFinished, &receiver,
                [&](const std::shared_ptr<halvex::SaveTagEditorsTask>& task) {
                    saves << task;
                    order << QStringLiteral("save");
                });
        connect(&halvex::TaskManager::shared(), &halvex::TaskManager::taskRemoved, &receiver,
                [&] { order << QStringLiteral("removed"); });

        const auto import = session_->importFiles({halvex::TagStorageSource(url(kept)), halvex::TagStorageSource(url(gone))});
        waitForTasks();
        QCOMPARE(imports, QList{import});
        QCOMPARE(fileNames(), (QStringList{"gone.jpg", "kept.jpg"}));
        const auto artist = ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Artist"));
        const std::shared_ptr<halvex::TagEditor> goneEditor = list_->files().at(0)->editor();
        const std::shared_ptr<halvex::TagEditor> keptEditor = list_->files().at(1)->editor();
        QVERIFY(goneEditor->setValue(QStringLiteral("Someone"), artist));
        QVERIFY(keptEditor->setValue(QStringLiteral("Someone"), artist));

        QCOMPARE(session_->saveFiles({keptEditor}), EditorSession::SaveOutcome::queued);
        waitForTasks();
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.last()->settings().editors, QList{keptEditor});
        QVERIFY(saves.last()->messages().isEmpty());
        QVERIFY(!keptEditor->hasEdits());
        QCOMPARE(exifToolValue(kept, QStringLiteral("IFD0:Artist")), QStringLiteral("Someone"));

        QVERIFY(QFile::remove(gone));
        QCOMPARE(session_->saveFiles({goneEditor}), EditorSession::SaveOutcome::queued);
        waitForTasks();
        QCOMPARE(saves.size(), 2);
        const QList<halvex::TaskMessage> messages = saves.last()->messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().severity, halvex::TaskMessage::Severity::error);
        QVERIFY(messages.first().filePath.endsWith(QStringLiteral("gone.jpg")));
        QVERIFY(goneEditor->hasEdits());

        QCOMPARE(order, (QStringList{"import with 2 files in the list", "removed", "save", "removed", "save", "removed"}));
    }
};

QTEST_MAIN(EditorSessionTest)
#include "EditorSessionTest.moc"
