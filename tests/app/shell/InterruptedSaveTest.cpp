#include "app/AppController.h"
#include "app/ApplicationIdentity.h"
#include "app/GraphicsCaches.h"
#include "app/InterruptedSaveAlert.h"
#include "editor/EditorWindowController.h"
#include "support/AppHome.h"
#include "support/FileTagsReadBack.h"
#include "support/FuseMount.h"
#include "support/ShareClips.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/SaveTitleOnShare.h"
#include "widgets/TextLocalizer.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace corvelle;

namespace {

constexpr int deadline = 120000;
// Set in the children that run as the program: what each does, and the folders they use.
constexpr char roleVariable[] = "CORVELLE_INTERRUPTED_SAVE_ROLE";
constexpr char signalVariable[] = "CORVELLE_INTERRUPTED_SAVE_SIGNALS";
constexpr char shareVariable[] = "CORVELLE_INTERRUPTED_SAVE_SHARE";
const QString titled = QStringLiteral("Cut short");

int childFailed(const QString& why)
{
    std::fprintf(stdout, "CHILD FAILED: %s\n", qPrintable(why));
    std::fflush(stdout);
    return 3;
}

// The program as the user runs it: "save" opens the share's files, stages a title on each and
// saves them all, then goes on until it is killed; "next" is the start after, which prints the
// alert it shows over the window and ends.
int runAsTheProgram(int argc, char** argv)
{
    const QString role = qEnvironmentVariable(roleVariable);
    const QDir signalFolder(qEnvironmentVariable(signalVariable));
    const QDir share(qEnvironmentVariable(shareVariable));
    ApplicationIdentity::apply();
    GraphicsCaches::keepOffDisk();
    QApplication app(argc, argv);
    ApplicationIdentity::apply();
    AppController controller;
    if (!controller.launch())
        return childFailed(QStringLiteral("the program did not start"));
    auto* editor = dynamic_cast<EditorWindowController*>(controller.existingEditorWindowController());
    if (!editor)
        return childFailed(QStringLiteral("no editor window"));

    if (role == QLatin1String("next")) {
        QMessageBox* alert = nullptr;
        if (!test::waitUntil([&] {
                for (QWidget* widget : QApplication::allWidgets()) {
                    auto* box = qobject_cast<QMessageBox*>(widget);
                    if (box && box->isVisible() && box->objectName() == InterruptedSaveAlert::stem)
                        alert = box;
                }
                return alert != nullptr;
            }, deadline))
            return childFailed(QStringLiteral("no alert of the interrupted save"));
        const QJsonObject told{{QStringLiteral("window"), alert->parentWidget() && alert->parentWidget()->window() == editor->window()},
                               {QStringLiteral("text"), alert->text()},
                               {QStringLiteral("informative"), alert->informativeText()},
                               {QStringLiteral("details"), alert->detailedText()}};
        // With CORVELLE_LOOK_DIR set (a run on a display of its own), the alert as it shows.
        if (const QString look = qEnvironmentVariable("CORVELLE_LOOK_DIR"); !look.isEmpty()) {
            QTest::qWait(500);
            alert->grab().save(QDir(look).filePath(QStringLiteral("interrupted-save-alert.png")));
            editor->window()->grab().save(QDir(look).filePath(QStringLiteral("interrupted-save-window.png")));
        }
        std::fprintf(stdout, "ALERT: %s\n", QJsonDocument(told).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
        return 0;
    }

    if (const QString failure = test::saveTitleOnShare(controller, share, signalFolder, titled, deadline); !failure.isEmpty())
        return childFailed(failure);
    return app.exec();
}

} // namespace

// A save killed (kill -9) while it writes files on a share that answers slowly: the next start
// says so in one alert over the window, naming each file with what it holds now (its old values,
// or the new ones where its save had ended), which is then read back from the file; the hidden
// copies are gone, and the edits being saved are named in the details.
class InterruptedSaveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aKilledSaveIsToldAtTheNextStart()
    {
        test::FuseMount mount;
        const QStringList names = test::addClips(mount, QStringLiteral("movie.mp4"), 8);
        QVERIFY(!names.isEmpty());
        const QByteArray movie = mount.fileBytes(names.first());
        if (!mount.mountOrSkip(__FILE__, __LINE__))
            return;

        // The program's own home, in which the next start finds what the killed run listed.
        const test::AppHome home;
        QVERIFY(home.isValid());
        const QDir signalFolder = home.signalFolder();
        QProcessEnvironment environment = home.environment(!qEnvironmentVariableIsSet("CORVELLE_LOOK_DIR"));
        environment.insert(QString::fromLatin1(signalVariable), signalFolder.path());
        environment.insert(QString::fromLatin1(shareVariable), mount.path());

        const auto start = [&](QProcess& program, const QString& role) {
            QProcessEnvironment roleEnvironment = environment;
            roleEnvironment.insert(QString::fromLatin1(roleVariable), role);
            program.setProcessEnvironment(roleEnvironment);
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.start(QCoreApplication::applicationFilePath(), {});
            return program.waitForStarted();
        };
        QProcess saving;
        QVERIFY(start(saving, QStringLiteral("save")));
        QString said;
        const auto ended = [&](QProcess& program) {
            said += QString::fromUtf8(program.readAll());
            return program.state() == QProcess::NotRunning;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(signalFolder.exists(QStringLiteral("staged")) || ended(saving), qPrintable(said), deadline);
        QVERIFY2(signalFolder.exists(QStringLiteral("staged")), qPrintable(said));

        // Killed once a first file holds its new title, while the others are still written.
        mount.setDelay(200);
        QVERIFY(QFile(signalFolder.filePath(QStringLiteral("save"))).open(QIODevice::WriteOnly));
        const auto anyWritten = [&] {
            return std::any_of(names.begin(), names.end(), [&](const QString& name) { return mount.fileBytes(name) != movie; });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(anyWritten() || ended(saving), qPrintable(said), deadline);
        saving.kill();
        QVERIFY(saving.waitForFinished(deadline));

        // The share answers at once again; the tag writers of the killed run end, and it goes quiet.
        mount.setDelay(0);
        QVERIFY(test::waitUntilQuiet(mount, 3000, deadline));
        QVERIFY2(mount.fileNames() != names, "the killed save left nothing beside the files: nothing was cut short");

        QProcess next;
        said.clear();
        QVERIFY(start(next, QStringLiteral("next")));
        QTRY_VERIFY2_WITH_TIMEOUT(ended(next), qPrintable(said), deadline);
        const qsizetype at = said.indexOf(QStringLiteral("ALERT: "));
        QVERIFY2(at >= 0 && next.exitCode() == 0, qPrintable(said));
        const QJsonObject told = QJsonDocument::fromJson(said.mid(at + 7).section(QLatin1Char('\n'), 0, 0).toUtf8()).object();
        QVERIFY(told.value(QStringLiteral("window")).toBool());
        QCOMPARE(told.value(QStringLiteral("text")).toString(), localizedString(QStringLiteral("InterruptedSaveAlertMessageText")));
        const QString informative = told.value(QStringLiteral("informative")).toString();
        const QString details = told.value(QStringLiteral("details")).toString();
        QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveCopiesRemoved"))), qPrintable(informative));

        // Nothing of the save left beside the files.
        QCOMPARE(mount.fileNames(), names);
        // Each file named as what it holds, which it holds whole; its edit named in the details.
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        const QString editLine = localizedString(QStringLiteral("InterruptedSaveEditLine"), {QStringLiteral("ItemList:Title"), titled});
        QCOMPARE(details.count(editLine), names.size());
        int written = 0;
        for (const QString& name : std::as_const(names)) {
            const QString path = mount.filePath(name);
            if (mount.fileBytes(name) == movie) {
                QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveFileOldValues"), {path})),
                         qPrintable(name + QLatin1Char('\n') + informative));
                continue;
            }
            ++written;
            QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveFileNewValues"), {path})),
                     qPrintable(name + QLatin1Char('\n') + informative));
            const QStringList differences =
                test::tagDifferences(pristine, test::readFileTags(path), {{QStringLiteral("ItemList:Title"), titled}});
            QVERIFY2(differences.isEmpty(), qPrintable(name + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        QVERIFY(written > 0);
        qInfo("%d of %lld files held their new title when the save was killed.", written, qint64(names.size()));

        // Told once: the list of the saves under way is gone.
        QDirIterator entry(home.path(), {QStringLiteral("SavesUnderWay")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(!entry.hasNext(), qPrintable(entry.hasNext() ? entry.next() : QString()));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(roleVariable))
        return runAsTheProgram(argc, argv);
    QApplication app(argc, argv);
    InterruptedSaveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "InterruptedSaveTest.moc"
