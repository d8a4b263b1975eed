// The first start of the application on an account without a tag database, with an ExifTool
// that fails once: the window shows at once and says why the tag list is late, the list is read
// again, a file opened meanwhile waits for it and opens editable; ExifTool's readers start only
// with that open and end after the idle time of the settings.
#include "app/AppController.h"
#include "app/settings/AdvancedSettings.h"
#include "editor/EditorWelcomeViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using corvelle::AppController;
using ostrak::TagDatabaseLoader;

namespace {

// The command lines of this program's running children.
QStringList childCommandLines()
{
    QStringList lines;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // Fields after the name: state, then the parent's id. A child ended and not yet reaped
        // runs nothing.
        if (fields.size() < 2 || fields[1] != self || fields[0] == "Z")
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (commandLine.open(QIODevice::ReadOnly))
            lines << QString::fromLocal8Bit(commandLine.readAll().replace('\0', ' '));
    }
    return lines;
}

// ExifTool's tag readers (Perl running the reader's script) and -stay_open processes among them;
// not the runs that list ExifTool's tags or tell their formats.
QStringList readerProcesses()
{
    QStringList readers;
    for (const QString& line : childCommandLines()) {
        const QString program = line.section(QLatin1Char(' '), 0, 0);
        // The reader's run that tells the formats ExifTool writes belongs to the tag list.
        if (line.contains(QLatin1String(" -- -formats")))
            continue;
        if ((program.endsWith(QLatin1String("perl")) && line.section(QLatin1Char(' '), 1, 1) == QLatin1String("-e"))
            || line.contains(QLatin1String("-stay_open")))
            readers << line.left(200);
    }
    return readers;
}

} // namespace

class FirstStartTest : public QObject {
    Q_OBJECT

    QTemporaryDir standInFolder_;
    QTemporaryDir files_;

    QString flag(const char* name) const { return QDir(standInFolder_.path()).filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        // A stand-in for ExifTool earlier on PATH: its first run fails as a killed or broken
        // ExifTool would, and later runs are the real one's, the tag list held back until the
        // test lets it go.
        const QString exifTool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        QVERIFY(!exifTool.isEmpty());
        QFile script(flag("exiftool"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "dir=$(dirname \"$0\")\n"
                                    "if [ ! -e \"$dir/failed-once\" ]; then\n"
                                    "  touch \"$dir/failed-once\"; echo 'simulated breakdown' >&2; exit 3\n"
                                    "fi\n"
                                    "if [ \"$1\" = -listx ]; then\n"
                                    "  while [ ! -e \"$dir/go\" ]; do sleep 0.05; done\n"
                                    "fi\n"
                                    "exec '%1' \"$@\"\n")
                         .arg(exifTool)
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        qputenv("PATH", standInFolder_.path().toLocal8Bit() + ':' + qgetenv("PATH"));
        // A first start: no tag database kept from before, the readers' idle time as it comes.
        QFile::remove(ostrak::TagDatabase::defaultCacheFilePath());
        brisa::UserDefaults::standard().removeObject(corvelle::Settings::tagReaderIdleSeconds().name());
    }

    void windowShowsWhileTheTagListIsReadAgain()
    {
        AppController controller;
        QVERIFY(controller.launch());
        auto* editor = dynamic_cast<corvelle::EditorWindowController*>(controller.editorWindowController());
        QVERIFY(editor);
        QVERIFY(editor->window()->isVisible());
        auto* welcome = qobject_cast<corvelle::EditorWelcomeViewController*>(editor->editorViewController());
        QVERIFY(welcome);
        QLabel* status = welcome->tagDatabaseStatusLabel();

        // No reader runs before a file is opened.
        QCOMPARE(ostrak::ExifToolPool::shared().processCount(), 0);
        QVERIFY2(readerProcesses().isEmpty(), qPrintable(readerProcesses().join(QLatin1Char('\n'))));

        // The failure is told, with the program and what it said, while the list is read again.
        QTRY_VERIFY(QFile::exists(flag("failed-once")));
        QTRY_COMPARE(TagDatabaseLoader::shared().state(), TagDatabaseLoader::State::Retrying);
        QVERIFY(status->isVisible());
        QVERIFY2(status->text().contains(flag("exiftool")), qPrintable(status->text()));
        QVERIFY2(status->text().contains(QLatin1String("Trying once more")), qPrintable(status->text()));
        QVERIFY2(status->toolTip().contains(QLatin1String("simulated breakdown")), qPrintable(status->toolTip()));
        QVERIFY(!TagDatabaseLoader::isDatabaseReady());

        // A file opened now waits for the list, and no reader starts for it meanwhile.
        const QString movie = corvelle::test::copyFixture(files_.path(), QStringLiteral("movie.mp4"));
        controller.takeHandOver({movie});
        QCoreApplication::processEvents();
        QVERIFY(editor->metadataFileList()->files().isEmpty());
        QCOMPARE(editor->editorViewController(), welcome);
        QVERIFY(readerProcesses().isEmpty());

        QFile go(flag("go"));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QTRY_COMPARE(TagDatabaseLoader::shared().state(), TagDatabaseLoader::State::Ready);
        const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
        QCOMPARE(database.origin(), ostrak::TagDatabase::Origin::ExifTool);
        QVERIFY(QFile::exists(ostrak::TagDatabase::defaultCacheFilePath()));

        // The file opens with its tags editable, as on any later start.
        QTRY_COMPARE(editor->metadataFileList()->files().size(), 1);
        const auto file = editor->metadataFileList()->files().first();
        QCOMPARE(file->url(), QUrl::fromLocalFile(movie));
        const ostrak::TagItem title = halvex::TagEditor::tagItem(ostrak::TagName(QStringLiteral("ItemList"), QStringLiteral("Title")));
        QVERIFY(!title.isFallback());
        QVERIFY(title.isWritable());
        QVERIFY(!editor->tagValueTable()->content().entries().isEmpty());

        // The open started the readers it needed; with nothing more to do they end after the
        // idle time of the settings, and the next open starts them again.
        QVERIFY(ostrak::ExifToolPool::shared().processCount() >= 1);
        QVERIFY(!readerProcesses().isEmpty());
        brisa::UserDefaults::standard().set(corvelle::Settings::tagReaderIdleSeconds(), 1);
        QTRY_COMPARE(ostrak::ExifToolPool::shared().processCount(), 0);
        QTRY_VERIFY2(readerProcesses().isEmpty(), qPrintable(readerProcesses().join(QLatin1Char('\n'))));

        const QString audio = corvelle::test::copyFixture(files_.path(), QStringLiteral("audio.m4a"));
        controller.takeHandOver({audio});
        QTRY_COMPARE(editor->metadataFileList()->files().size(), 2);
        QTRY_COMPARE(ostrak::ExifToolPool::shared().processCount(), 0);
    }
};

QTEST_MAIN(FirstStartTest)
#include "FirstStartTest.moc"
