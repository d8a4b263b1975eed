#include "app/AppController.h"
#include "app/ApplicationIdentity.h"
#include "app/GraphicsCaches.h"
#include "app/InterruptedSaveAlert.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "support/AppHome.h"
#include "support/FileTagsReadBack.h"
#include "support/FolderWatch.h"
#include "support/FuseMount.h"
#include "support/ShareClips.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/InterruptedSaveReport.h"
#include "support/ui/SaveTitleOnShare.h"
#include "widgets/TextLocalizer.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace corvelle;

namespace {

constexpr int deadline = 120000;
// Set in the children that run as the program: what each does, the folders they use, and the
// alerts a start reports, in the order it shows them.
constexpr char roleVariable[] = "CORVELLE_INTERRUPTED_SAVE_ROLE";
constexpr char signalVariable[] = "CORVELLE_INTERRUPTED_SAVE_SIGNALS";
constexpr char shareVariable[] = "CORVELLE_INTERRUPTED_SAVE_SHARE";
constexpr char alertsVariable[] = "CORVELLE_INTERRUPTED_SAVE_ALERTS";
constexpr char saveEndedLine[] = "SAVE ENDED";
const QString titled = QStringLiteral("Cut short");

int childFailed(const QString& why)
{
    std::fprintf(stdout, "CHILD FAILED: %s\n", qPrintable(why));
    std::fflush(stdout);
    return 3;
}

// The program as the user runs it: "save" opens the share's files, stages a title on each and
// saves them all, says when the save ended, and goes on until it is killed; "next" is the start
// after, which reports the alerts it shows over the window and ends.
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
        for (const QString& stem : qEnvironmentVariable(alertsVariable).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (const QString failure = test::reportAlert(stem, editor->window(), deadline); !failure.isEmpty())
                return childFailed(failure);
        }
        return 0;
    }

    if (const QString failure = test::saveTitleOnShare(controller, share, signalFolder, titled, deadline); !failure.isEmpty())
        return childFailed(failure);
    if (!test::waitUntil([] { return !halvex::TaskManager::shared().isBusy(); }, deadline))
        return childFailed(QStringLiteral("the save did not end"));
    std::fprintf(stdout, "%s\n", saveEndedLine);
    std::fflush(stdout);
    return app.exec();
}

// A run of the program as a child of the test, and what it said.
class Child {
public:
    Child(const QProcessEnvironment& environment, const QString& role, const QStringList& alerts = {})
    {
        QProcessEnvironment roleEnvironment = environment;
        roleEnvironment.insert(QString::fromLatin1(roleVariable), role);
        roleEnvironment.insert(QString::fromLatin1(alertsVariable), alerts.join(QLatin1Char(',')));
        process_.setProcessEnvironment(roleEnvironment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QCoreApplication::applicationFilePath(), {});
        process_.waitForStarted();
    }
    ~Child()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(deadline);
        }
    }

    QProcess& process() { return process_; }
    // What it said so far.
    const QString& said()
    {
        said_ += QString::fromUtf8(process_.readAll());
        return said_;
    }
    bool ended()
    {
        said();
        return process_.state() == QProcess::NotRunning;
    }

private:
    QProcess process_;
    QString said_;
};

} // namespace

// A save cut short while it writes files on a share that answers slowly: killed (kill -9), the
// next start says so in one alert over the window, naming each file with what it holds now (its
// old values, or the new ones where its save had ended), which is then read back from the file;
// the hidden copies are gone, and the edits being saved are named in the details. A share slow to
// answer at that start: its files are not looked at yet, none is said undamaged, and a second
// alert tells them once the share answers. A share pulled away during the save: its hidden
// copies stay listed, and the start after it is back removes them and says so once.
class InterruptedSaveTest : public QObject {
    Q_OBJECT

    std::optional<test::FuseMount> mount_;
    QStringList names_;
    QByteArray movie_;
    std::optional<test::AppHome> home_;
    QProcessEnvironment environment_;

    // Eight clips on a share, and a home for the runs of the program.
    bool setUp()
    {
        mount_.emplace();
        names_ = test::addClips(*mount_, QStringLiteral("movie.mp4"), 8);
        if (names_.isEmpty())
            return false;
        movie_ = mount_->fileBytes(names_.first());
        if (!mount_->mountOrSkip(__FILE__, __LINE__))
            return false;
        home_.emplace();
        if (!home_->isValid())
            return false;
        environment_ = home_->environment(!qEnvironmentVariableIsSet("CORVELLE_LOOK_DIR"));
        environment_.insert(QString::fromLatin1(signalVariable), home_->signalFolder().path());
        environment_.insert(QString::fromLatin1(shareVariable), mount_->path());
        return true;
    }

    QJsonObject savesUnderWay() const
    {
        QDirIterator entry(home_->path(), {QStringLiteral("SavesUnderWay")}, QDir::Files, QDirIterator::Subdirectories);
        if (!entry.hasNext())
            return {};
        QFile list(entry.next());
        if (!list.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(list.readAll().split('\n').value(0)).object();
    }

    // Each file holds its old bytes or its new title whole.
    void verifyFilesWhole()
    {
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        for (const QString& name : std::as_const(names_)) {
            if (mount_->fileBytes(name) == movie_)
                continue;
            const QStringList differences =
                test::tagDifferences(pristine, test::readFileTags(mount_->filePath(name)), {{QStringLiteral("ItemList:Title"), titled}});
            QVERIFY2(differences.isEmpty(), qPrintable(name + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
    }

private Q_SLOTS:
    void cleanup()
    {
        home_.reset();
        mount_.reset();
    }

    void aKilledSaveIsToldAtTheNextStart_data()
    {
        QTest::addColumn<bool>("slowAtNextStart");
        QTest::newRow("share answering") << false;
        QTest::newRow("share slow at the next start") << true;
    }

    void aKilledSaveIsToldAtTheNextStart()
    {
        QFETCH(bool, slowAtNextStart);
        if (!setUp())
            return;
        const QDir signalFolder = home_->signalFolder();
        std::optional<Child> saving(std::in_place, environment_, QStringLiteral("save"));
        QTRY_VERIFY2_WITH_TIMEOUT(signalFolder.exists(QStringLiteral("staged")) || saving->ended(), qPrintable(saving->said()), deadline);
        QVERIFY2(signalFolder.exists(QStringLiteral("staged")), qPrintable(saving->said()));

        // Killed once a first file holds its new title, while the others are still written.
        mount_->setDelay(200);
        QVERIFY(QFile(signalFolder.filePath(QStringLiteral("save"))).open(QIODevice::WriteOnly));
        const auto anyWritten = [&] {
            return std::any_of(names_.begin(), names_.end(), [&](const QString& name) { return mount_->fileBytes(name) != movie_; });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(anyWritten() || saving->ended(), qPrintable(saving->said()), deadline);
        saving.reset();

        // The share answers at once again; the tag writers of the killed run end, and it goes quiet.
        mount_->setDelay(0);
        QVERIFY(test::waitUntilQuiet(*mount_, 3000, deadline));
        QVERIFY2(mount_->fileNames() != names_, "the killed save left nothing beside the files: nothing was cut short");

        // A share slow to answer at the next start: it answers nothing until the first alert is up.
        QStringList alerts{InterruptedSaveAlert::stem};
        if (slowAtNextStart) {
            mount_->setBehaviour(test::FuseMount::Behaviour::hang);
            alerts << InterruptedSaveAlert::followUpStem;
        }
        Child next(environment_, QStringLiteral("next"), alerts);
        const QString firstLine = QStringLiteral("ALERT %1: ").arg(InterruptedSaveAlert::stem);
        QTRY_VERIFY2_WITH_TIMEOUT(next.said().contains(firstLine) || next.ended(), qPrintable(next.said()), deadline);
        const QJsonObject told = test::reportedAlert(next.said(), InterruptedSaveAlert::stem);
        if (slowAtNextStart)
            mount_->setBehaviour(test::FuseMount::Behaviour::answer);
        QTRY_VERIFY2_WITH_TIMEOUT(next.ended(), qPrintable(next.said()), deadline);
        QVERIFY2(next.process().exitCode() == 0, qPrintable(next.said()));

        QVERIFY(told.value(QStringLiteral("window")).toBool());
        QCOMPARE(told.value(QStringLiteral("text")).toString(), localizedString(QStringLiteral("InterruptedSaveAlertMessageText")));
        const QString informative = told.value(QStringLiteral("informative")).toString();
        const QString details = told.value(QStringLiteral("details")).toString();
        // Nothing of the save left beside the files.
        QCOMPARE(mount_->fileNames(), names_);
        int written = 0;
        if (!slowAtNextStart) {
            QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveCopiesRemoved"))), qPrintable(informative));
            QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveNoFileDamaged"))), qPrintable(informative));
            const QStringList faults = test::interruptedSaveFaults(told, *mount_, names_, movie_, titled, &written);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            // Few enough to be named in the alert itself, each as its details name it.
            for (const QString& name : std::as_const(names_))
                QVERIFY2(informative.contains(mount_->filePath(name)), qPrintable(name + QLatin1Char('\n') + informative));
        } else {
            // Not looked at: none is said to be whole, each is not looked at yet, and the copies
            // are still to go.
            QVERIFY2(!informative.contains(localizedString(QStringLiteral("InterruptedSaveNoFileDamaged"))), qPrintable(informative));
            for (const QString& name : std::as_const(names_)) {
                const QString line = localizedString(QStringLiteral("InterruptedSaveFileUnknown"), {mount_->filePath(name)});
                QVERIFY2(details.contains(line), qPrintable(line + QLatin1Char('\n') + details));
            }
            QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveCopiesPending"), {mount_->path()})),
                     qPrintable(informative));
            // Once it answers, each file is told as it is, once.
            const QJsonObject followUp = test::reportedAlert(next.said(), InterruptedSaveAlert::followUpStem);
            QCOMPARE(followUp.value(QStringLiteral("text")).toString(),
                     localizedString(QStringLiteral("InterruptedSaveFollowUpAlertMessageText")));
            const QString followed = followUp.value(QStringLiteral("informative")).toString();
            QVERIFY2(followed.contains(localizedString(QStringLiteral("InterruptedSaveNoFileDamaged"))), qPrintable(followed));
            QVERIFY2(followed.contains(localizedString(QStringLiteral("InterruptedSaveCopiesRemoved"))), qPrintable(followed));
            const QStringList faults = test::interruptedSaveFaults(followUp, *mount_, names_, movie_, titled, &written);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
        QVERIFY(written > 0);
        verifyFilesWhole();
        qInfo("%d of %lld files held their new title when the save was killed.", written, qint64(names_.size()));

        // Told once: the list of the saves under way is gone.
        QCOMPARE(savesUnderWay(), QJsonObject());
    }

    // The share goes away during the save (its mount no longer connected): the save cannot
    // remove its hidden copies, and its folder stays listed. The share back, the next start
    // removes them, only the save's, and says so once.
    void copiesLeftOnAPulledShareGoAtTheNextStart()
    {
        if (!setUp())
            return;
        const QDir signalFolder = home_->signalFolder();
        std::optional<Child> saving(std::in_place, environment_, QStringLiteral("save"));
        QTRY_VERIFY2_WITH_TIMEOUT(signalFolder.exists(QStringLiteral("staged")) || saving->ended(), qPrintable(saving->said()), deadline);
        QVERIFY2(signalFolder.exists(QStringLiteral("staged")), qPrintable(saving->said()));
        const test::FolderWatch watch([this] { return mount_->fileNames(); });
        mount_->setDelay(200);
        QVERIFY(QFile(signalFolder.filePath(QStringLiteral("save"))).open(QIODevice::WriteOnly));
        QTRY_VERIFY2_WITH_TIMEOUT(!watch.hiddenNames().isEmpty() || saving->ended(), qPrintable(saving->said()), deadline);
        mount_->pullAway();
        QTRY_VERIFY2_WITH_TIMEOUT(saving->said().contains(QLatin1String(saveEndedLine)) || saving->ended(), qPrintable(saving->said()),
                                  deadline);
        QVERIFY2(saving->said().contains(QLatin1String(saveEndedLine)), qPrintable(saving->said()));
        saving.reset();
        const QStringList left = watch.hiddenNames();
        QVERIFY2(!left.isEmpty(), "the save left nothing beside the files: the share went too late");
        qInfo("Left on the share as it went: %s", qPrintable(left.join(QStringLiteral(", "))));
        QCOMPARE(savesUnderWay().value(QStringLiteral("leftCopies")).toArray(), QJsonArray{mount_->path()});

        QVERIFY(mount_->putBack());
        Child next(environment_, QStringLiteral("next"), {InterruptedSaveAlert::leftCopiesStem});
        QTRY_VERIFY2_WITH_TIMEOUT(next.ended(), qPrintable(next.said()), deadline);
        QVERIFY2(next.process().exitCode() == 0, qPrintable(next.said()));
        const QJsonObject told = test::reportedAlert(next.said(), InterruptedSaveAlert::leftCopiesStem);
        QVERIFY(told.value(QStringLiteral("window")).toBool());
        QVERIFY2(told.value(QStringLiteral("informative")).toString().contains(QDir::toNativeSeparators(mount_->path())),
                 qPrintable(next.said()));
        QCOMPARE(mount_->fileNames(), names_);
        verifyFilesWhole();
        // Said once: nothing is listed for a later start.
        QCOMPARE(savesUnderWay(), QJsonObject());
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
