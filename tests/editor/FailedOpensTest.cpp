#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "filebrowser/FileImportOptionsViewController.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "filemodel/TaskListModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/veilcast/MessageOverlay.h"
#include "platform/veilcast/OverlayPanel.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/LocalizedTaskText.h"
#include "sectionkit/TaskItemTableCellView.h"
#include "sectionkit/TasksPopoverController.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "widgets/DetailsAlert.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

// How a file the user names is made.
enum class Damage { none, corrupt, truncated, empty, textAsMovie, textAsPicture, picture, unreadable, absent };

struct NamedFile {
    Damage damage;
    QString name;
    // The key of the reason its message gives,
    QString reasonKey;
    // and the words the list shows for it, as the user reads them.
    QString shownWords;
    // The cause that message names, where it matters.
    QString causeKey = {};
};

} // namespace

Q_DECLARE_METATYPE(NamedFile)
Q_DECLARE_METATYPE(QList<NamedFile>)
Q_DECLARE_METATYPE(corvelle::ErrorAlertEditionUserChoice)

// Files the user names on purpose that cannot be opened are never passed over in silence: the
// window says how many did not open, and the import's entry in the task list names each one with
// its reason, whatever the alert setting.
class FailedOpensTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    QString make(const NamedFile& file)
    {
        const QString path = folder_.filePath(file.name);
        QFile::remove(path);
        switch (file.damage) {
        case Damage::none:
            return test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"), file.name);
        case Damage::corrupt:
            return test::copyFixture(folder_.path(), QStringLiteral("corrupt.mp4"), file.name);
        case Damage::truncated: {
            // The movie's media data cut short: its header is whole, its last samples are not.
            QFile whole(test::fixturePath(QStringLiteral("movie.mp4")));
            whole.open(QIODevice::ReadOnly);
            const QByteArray bytes = whole.readAll();
            QFile cut(path);
            cut.open(QIODevice::WriteOnly);
            cut.write(bytes.left(bytes.size() * 2 / 3));
            return path;
        }
        case Damage::empty: {
            QFile empty(path);
            empty.open(QIODevice::WriteOnly);
            return path;
        }
        case Damage::textAsMovie:
        case Damage::textAsPicture:
            return test::copyFixture(folder_.path(), QStringLiteral("notmedia.jpg"), file.name);
        case Damage::picture:
            return test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), file.name);
        case Damage::unreadable: {
            const QString copy = test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"), file.name);
            QFile::setPermissions(copy, QFileDevice::Permissions());
            return copy;
        }
        case Damage::absent:
            // A name typed or handed over that no file ever had.
            return path;
        }
        return path;
    }

    std::shared_ptr<halvex::AbstractTask> lastImport() const
    {
        const auto tasks = halvex::TaskManager::shared().tasks();
        for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
            if (std::dynamic_pointer_cast<halvex::ImportTagEditorsTask>(*it))
                return *it;
        }
        return nullptr;
    }

    // The alerts shown: a plain one, or one listing many files.
    QList<QDialog*> alerts() const
    {
        QList<QDialog*> shown;
        for (QDialog* box : window_->controller().window()->findChildren<QDialog*>()) {
            if (box->isVisible() && (qobject_cast<QMessageBox*>(box) || qobject_cast<DetailsAlert*>(box)))
                shown << box;
        }
        return shown;
    }

    // Whether this process reads a file its permissions forbid it to (the superuser does).
    bool permissionsAreOverridden()
    {
        const QString path = folder_.filePath(QStringLiteral("permission-probe"));
        {
            QFile probe(path);
            probe.open(QIODevice::WriteOnly);
        }
        QFile::setPermissions(path, QFileDevice::Permissions());
        QFile probe(path);
        const bool read = probe.open(QIODevice::ReadOnly);
        probe.close();
        QFile::remove(path);
        return read;
    }

    // Runs the current row of this test in a child process without the capabilities that
    // override file permissions (its ExifTool workers inherit their loss), and fails with the
    // child's output when the row fails there.
    void runWithoutPermissionOverride(const QString& function)
    {
        static const char* const childMark = "CORVELLE_TEST_WITHOUT_PERMISSION_OVERRIDE";
        if (qEnvironmentVariableIsSet(childMark))
            QFAIL("the capabilities that override file permissions were not given up");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv (util-linux) is needed to read as the superuser without its override");
        const QStringList dropped{QStringLiteral("--inh-caps=-dac_override,-dac_read_search"),
                                  QStringLiteral("--bounding-set=-dac_override,-dac_read_search")};
        QProcess probe;
        probe.start(setpriv, dropped + QStringList{QStringLiteral("true")});
        if (!probe.waitForFinished() || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            QSKIP("this superuser cannot give up the capabilities that override file permissions");
        const QString row = function + QLatin1Char(':') + QString::fromUtf8(QTest::currentDataTag());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(setpriv, dropped + QStringList{QCoreApplication::applicationFilePath(), row});
        QVERIFY(child.waitForFinished(4 * taskTimeout));
        const QString output = QString::fromUtf8(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // The row ran there and passed; it was not skipped or left out.
        QVERIFY2(output.contains(QStringLiteral("PASS   : FailedOpensTest::%1(%2)").arg(function, QString::fromUtf8(QTest::currentDataTag()))),
                 qPrintable(output));
    }

    // Drops the files onto the middle of the window, as a file manager does.
    void dropOntoWindow(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QWidget* window = window_->controller().window();
        const QPoint centre = window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        QVERIFY(drop.isAccepted());
    }

private Q_SLOTS:
    void initTestCase()
    {
        test::EditorWindowDriver::openAsTheApplication();
    }

    void init()
    {
        window_ = test::EditorWindowDriver::showNew(QSize(1000, 650));
        QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
    }

    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        for (QDialog* box : alerts())
            box->close();
        TasksPopoverController::shared().close();
        window_.reset();
        brisa::UserDefaults::standard().setObject(Settings::editionUserChoiceErrorAlert().name(), {});
    }

    void filesThatDoNotOpenAreNamedAndCounted_data()
    {
        QTest::addColumn<ErrorAlertEditionUserChoice>("alertSetting");
        QTest::addColumn<QList<NamedFile>>("files");
        QTest::addColumn<bool>("dropped");
        const QList<NamedFile> cases{
            {Damage::corrupt, QStringLiteral("corrupt.mp4"), QStringLiteral("ImportTruncatedFileError"),
             QStringLiteral("corrupt.mp4: “%1” is damaged: Truncated")},
            {Damage::truncated, QStringLiteral("truncated.mp4"), QStringLiteral("ImportTruncatedFileError"),
             QStringLiteral("truncated.mp4: “%1” is damaged: Truncated")},
            {Damage::empty, QStringLiteral("empty.mov"), QStringLiteral("ExifToolFileReadError"),
             QStringLiteral("empty.mov: “%1” could not be read: ")},
            // The type the content has comes first, then the one its name gives.
            {Damage::textAsMovie, QStringLiteral("notes.mp4"), QStringLiteral("ImportFileTypeMismatchError"),
             QStringLiteral("notes.mp4: “%1” holds a file of type TXT, not MP4 as its name says.")},
            {Damage::textAsPicture, QStringLiteral("notes.jpg"), QStringLiteral("ImportUnsupportedFileTypeError"),
             QStringLiteral("notes.jpg: “%1” is not of a file type Corvelle opens.")},
            {Damage::picture, QStringLiteral("holiday.jpg"), QStringLiteral("ImportUnsupportedFileTypeError"),
             QStringLiteral("holiday.jpg: “%1” is not of a file type Corvelle opens.")},
            {Damage::unreadable, QStringLiteral("locked.mp4"), QStringLiteral("ExifToolFileReadError"),
             QStringLiteral("locked.mp4: “%1” could not be read: ")},
            {Damage::absent, QStringLiteral("never-there.mp4"), QStringLiteral("ExifToolFileReadError"),
             QStringLiteral("never-there.mp4: “%1” could not be read: "), QStringLiteral("FileReasonNoSuchFile")},
        };
        const NamedFile good{Damage::none, QStringLiteral("good.mp4"), {}, {}};
        for (const auto& [setting, settingName] :
             {std::pair{ErrorAlertEditionUserChoice::ignore, "ignore"}, std::pair{ErrorAlertEditionUserChoice::display, "display"}}) {
            for (const NamedFile& file : cases)
                QTest::addRow("%s: %s", settingName, qPrintable(file.name)) << setting << QList<NamedFile>{good, file} << false;
            QTest::addRow("%s: all at once", settingName) << setting << (QList<NamedFile>{good} + cases) << false;
            // Nothing opens: the window stays empty and still tells.
            QTest::addRow("%s: a picture alone", settingName) << setting << QList<NamedFile>{cases[5]} << false;
            // Dropped onto the window, a picture is taken and reported as any file named is.
            QTest::addRow("%s: a picture alone, dropped", settingName) << setting << QList<NamedFile>{cases[5]} << true;
            QTest::addRow("%s: a picture and a movie, dropped", settingName)
                << setting << QList<NamedFile>{good, cases[5]} << true;
        }
    }

    void filesThatDoNotOpenAreNamedAndCounted()
    {
        QFETCH(ErrorAlertEditionUserChoice, alertSetting);
        QFETCH(QList<NamedFile>, files);
        QFETCH(bool, dropped);
        // The superuser reads any file: an unreadable one is tried again in a child of this test
        // that has given up the power to override file permissions.
        const bool overridden = permissionsAreOverridden();
        if (overridden && files.size() == 2 && files.last().damage == Damage::unreadable) {
            runWithoutPermissionOverride(QStringLiteral("filesThatDoNotOpenAreNamedAndCounted"));
            return;
        }
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), alertSetting);
        QList<QUrl> urls;
        QList<NamedFile> failing;
        for (const NamedFile& file : files) {
            urls << QUrl::fromLocalFile(make(file));
            if (file.damage != Damage::none && !(overridden && file.damage == Damage::unreadable))
                failing << file;
        }
        if (dropped) {
            dropOntoWindow(urls);
        } else {
            // As the open dialog or the command line hands them over.
            window_->controller().addFiles(urls);
        }
        QTRY_VERIFY_WITH_TIMEOUT(lastImport() && lastImport()->isDone(), taskTimeout);
        QTRY_VERIFY(!halvex::TaskManager::shared().isBusy());
        QCoreApplication::processEvents();

        // The good file opened; no other did.
        QTRY_COMPARE(window_->list().files().size(), qsizetype(files.size() - failing.size()));

        // The window says how many did not open.
        QTRY_COMPARE(window_->controller().messageOverlay().text(),
                     localizedString(QStringLiteral("MessageOverlayFilesNotOpened"), {int(failing.size())}));

        // An alert lists them only when the setting asks for it.
        if (alertSetting == ErrorAlertEditionUserChoice::display)
            QTRY_COMPARE(alerts().size(), 1);
        else
            QVERIFY(alerts().isEmpty());
        for (QDialog* box : alerts())
            box->close();

        // The count stays over the window, past any display time, until the user acts there.
        veilcast::OverlayPanel* notice = nullptr;
        for (auto* panel : window_->controller().window()->findChildren<veilcast::OverlayPanel*>()) {
            if (panel->isVisible())
                notice = panel;
        }
        QVERIFY(notice);
        QVERIFY(window_->controller().messageOverlay().isStanding());

        // The Tasks button stays, and the list it opens shows the import's messages: each file
        // with its reason.
        QAbstractButton* tasksButton = window_->controller().editorViewController()->taskButton();
        QVERIFY(tasksButton);
        QTRY_VERIFY(tasksButton->isVisible());
        QTest::mouseClick(tasksButton, Qt::LeftButton);
        TasksPopoverController& popover = TasksPopoverController::shared();
        QTRY_VERIFY(popover.isShown());
        // The click was the user acting: the count goes.
        QTRY_VERIFY(notice->isHidden());
        QVERIFY(!window_->controller().messageOverlay().isStanding());
        TaskListModel* model = popover.taskListModel();
        int row = -1;
        for (int at = 0; at < model->rowCount(); ++at) {
            if (model->taskAt(at) == lastImport())
                row = at;
        }
        QVERIFY(row >= 0);
        const QModelIndex index = model->index(row, 0);
        QVERIFY(index.data(TaskListModel::MessagesShownRole).toBool());
        TaskItemTableCellView* cell = popover.taskCellView();
        QCOMPARE(TaskItemTableCellView::statusSymbolName(index), QStringLiteral("exclamationmark.circle"));
        const QRect rowRect = popover.taskTableView()->visualRect(index);
        QVERIFY(rowRect.height() > popover.taskTableView()->verticalHeader()->defaultSectionSize());
        cell->cellFor(index, rowRect);
        QVERIFY(cell->messagesTextField()->isVisibleTo(cell->messagesTextField()->window()));
        const QString shown = cell->messagesTextField()->text();
        const QList<halvex::TaskMessage> messages = lastImport()->messages();
        for (const NamedFile& file : failing) {
            QVERIFY2(shown.contains(file.name), qPrintable(shown));
            const auto message = std::find_if(messages.begin(), messages.end(), [&file](const halvex::TaskMessage& m) {
                return QFileInfo(m.filePath).fileName() == file.name;
            });
            QVERIFY2(message != messages.end(), qPrintable(file.name));
            QCOMPARE(message->reason.key, file.reasonKey);
            QVERIFY(shown.contains(localizedDescription(*message)));
            const QString words = file.shownWords.arg(message->filePath);
            QVERIFY2(shown.contains(words), qPrintable(shown + QLatin1String("\n lacks: ") + words));
            if (!file.causeKey.isEmpty())
                QVERIFY2(localizedDescription(*message).contains(localizedString(file.causeKey)),
                         qPrintable(localizedDescription(*message)));
        }
        popover.close();
        QTRY_VERIFY(!popover.isShown());
    }

    // The folders opened hold files of other types: the window names what it left, by kind and
    // count, once for the open, the first files in its text and every one behind Show Details.
    void filesOfOtherTypesInFoldersAreNamedOnce_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("told");
        QTest::newRow("pictures and text in two folders")
            << QStringList{QStringLiteral("a/clip.mp4"), QStringLiteral("a/beach 10.jpg"), QStringLiteral("a/beach 9.jpg"),
                           QStringLiteral("a/notes.txt"), QStringLiteral("b/song.m4a"), QStringLiteral("b/scan.jpg")}
            << QStringLiteral("3 pictures and 1 text file were not opened: Corvelle opens movies, audio files and sidecars.");
        QTest::newRow("one text file") << QStringList{QStringLiteral("a/clip.mp4"), QStringLiteral("a/notes.txt")}
                                       << QStringLiteral("1 text file was not opened: Corvelle opens movies, audio files and sidecars.");
        QTest::newRow("nothing left") << QStringList{QStringLiteral("a/clip.mp4"), QStringLiteral("b/song.m4a")} << QString();
    }

    void filesOfOtherTypesInFoldersAreNamedOnce()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, told);
        QTemporaryDir root;
        QStringList leftOut;
        QSet<QString> folders;
        for (const QString& file : files) {
            const QFileInfo info(root.filePath(file));
            QDir().mkpath(info.absolutePath());
            folders.insert(info.absolutePath());
            const QString suffix = info.suffix();
            const QString fixture = suffix == QLatin1String("mp4") ? QStringLiteral("movie.mp4")
                                  : suffix == QLatin1String("m4a") ? QStringLiteral("audio.m4a")
                                  : suffix == QLatin1String("jpg") ? QStringLiteral("photo.jpg")
                                                                    : QStringLiteral("keywords.txt");
            QVERIFY(QFile::copy(test::fixturePath(fixture), info.absoluteFilePath()));
            if (suffix == QLatin1String("jpg") || suffix == QLatin1String("txt"))
                leftOut << info.absoluteFilePath();
        }
        QList<QUrl> urls;
        for (const QString& folder : std::as_const(folders))
            urls << QUrl::fromLocalFile(folder);
        window_->controller().addFiles(urls);
        FileImportOptionsViewController* options = nullptr;
        QTRY_VERIFY((options = window_->controller().findChild<FileImportOptionsViewController*>()) && options->continueButton()->isVisible());
        if (!options->unfoldFoldersRadioButton()->isChecked())
            QTest::mouseClick(options->unfoldFoldersRadioButton(), Qt::LeftButton);
        QTest::mouseClick(options->continueButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), files.size() - leftOut.size(), taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QCoreApplication::processEvents();

        const auto shown = [this] {
            QList<DetailsAlert*> named;
            for (QDialog* box : alerts()) {
                if (auto* alert = qobject_cast<DetailsAlert*>(box))
                    named << alert;
            }
            return named;
        };
        if (told.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(alerts().isEmpty());
            return;
        }
        QTRY_COMPARE(shown().size(), 1);
        // Once for the open: the folders' reads do not tell it again.
        QTest::qWait(200);
        QCOMPARE(alerts().size(), 1);
        DetailsAlert* alert = shown().first();
        QCOMPARE(alert->text(), told);
        // In the order of their names, digits by their value, as the list orders files.
        QStringList ordered = leftOut;
        std::sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
            const auto rank = [](const QString& path) {
                static const QStringList order{QStringLiteral("beach 9.jpg"), QStringLiteral("beach 10.jpg"),
                                               QStringLiteral("notes.txt"), QStringLiteral("scan.jpg")};
                return order.indexOf(QFileInfo(path).fileName());
            };
            return rank(a) < rank(b);
        });
        QCOMPARE(alert->detailLines(), ordered);
        // The first three in the text, and how many more the details hold.
        const QStringList lines = alert->informativeText().split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(0, std::min<qsizetype>(3, ordered.size())), ordered.mid(0, 3));
        if (ordered.size() > 3)
            QCOMPARE(lines.last(), QStringLiteral("… and %1 more file: Show Details names it.").arg(ordered.size() - 3));
        else
            QCOMPARE(lines.size(), ordered.size());
        // The list waits behind Show Details.
        QVERIFY(!alert->detailsView()->isVisible());
        QTest::mouseClick(alert->detailsButton(), Qt::LeftButton);
        QTRY_VERIFY(alert->detailsView()->isVisible());
        QCOMPARE(alert->detailsButton()->text(), QStringLiteral("Hide Details"));
        QTest::mouseClick(alert->button(), Qt::LeftButton);
        QTRY_VERIFY(alerts().isEmpty());
    }

    // Folders opened as their files that hold none say so, and how to open their subfolders'
    // files where they were left closed.
    void foldersWithNoFileToOpenSaySo_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("withSubfolders");
        QTest::addColumn<QString>("told");
        const QString closed = QStringLiteral("The folders opened hold no file of their own. To open the files of their "
                                              "subfolders, open the folders again with “Include the files in subfolders” ticked.");
        QTest::newRow("an empty folder") << QStringList{} << false << closed;
        QTest::newRow("a clip in a subfolder left closed") << QStringList{QStringLiteral("sub/clip.mp4")} << false << closed;
        QTest::newRow("empty subfolders gone through")
            << QStringList{QStringLiteral("sub/deeper/")} << true << QStringLiteral("The folders opened and their subfolders hold no file.");
    }

    void foldersWithNoFileToOpenSaySo()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, withSubfolders);
        QFETCH(QString, told);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Clips"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString& file : files) {
            const QFileInfo info(folder + QLatin1Char('/') + file);
            QVERIFY(QDir().mkpath(info.absolutePath()));
            if (!file.endsWith(QLatin1Char('/')))
                QVERIFY(QFile::copy(test::fixturePath(QStringLiteral("movie.mp4")), info.absoluteFilePath()));
        }
        window_->controller().addFiles({QUrl::fromLocalFile(folder)});
        FileImportOptionsViewController* options = nullptr;
        QTRY_VERIFY((options = window_->controller().findChild<FileImportOptionsViewController*>()) && options->continueButton()->isVisible());
        if (!options->unfoldFoldersRadioButton()->isChecked())
            QTest::mouseClick(options->unfoldFoldersRadioButton(), Qt::LeftButton);
        if (options->useRecursiveRadioButton()->isChecked() != withSubfolders)
            QTest::mouseClick(options->useRecursiveRadioButton(), Qt::LeftButton);
        QTest::mouseClick(options->continueButton(), Qt::LeftButton);
        QMessageBox* alert = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((alert = window_->controller().window()->findChild<QMessageBox*>(QStringLiteral("NothingOpenedAlert")))
                                     && alert->isVisible(),
                                 taskTimeout);
        QCOMPARE(alert->text(), QStringLiteral("No file was opened."));
        QCOMPARE(alert->informativeText(), told);
        QVERIFY(window_->list().files().isEmpty());
        QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
        QTRY_VERIFY(alerts().isEmpty());
    }

    // A drop that holds no local file has nothing to open or to report: the window refuses it.
    void aDropWithoutLocalFilesIsRefused()
    {
        QMimeData data;
        data.setUrls({QUrl(QStringLiteral("https://example.com/movie.mp4"))});
        QWidget* window = window_->controller().window();
        const QPoint centre = window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QVERIFY(!enter.isAccepted());
    }
};

QTEST_MAIN(FailedOpensTest)
#include "FailedOpensTest.moc"
