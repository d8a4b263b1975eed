// What Corvelle keeps for later, refused by a disk whose quota is used up: the settings changed in
// the preferences window and the tag database's cache. The user is told once, with the file and
// the reason, Corvelle goes on, and the settings reach their file with the first change the disk
// accepts again.
#include "app/AppController.h"
#include "app/StorageFailureAlerts.h"
#include "app/preferences/PreferencesController.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "platform/almira/PreferencePanel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "support/quota/QuotaExceeded.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/WidgetDriver.h"
#include "widgets/ApplicationCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>

using corvelle::AppController;
using corvelle::StorageFailureAlerts;
using corvelle::test::WidgetDriver;

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString informativeEnd =
    QStringLiteral(" The previous file, if any, was left as it was. ");

// Every alert shown while it lives, as it was shown.
class ShownAlerts : public QObject {
public:
    struct Alert {
        QString stem;
        QString text;
        QString informativeText;
        QPointer<QMessageBox> box;
    };

    ShownAlerts() { qApp->installEventFilter(this); }

    QList<Alert> withStem(const QString& stem) const
    {
        QList<Alert> found;
        for (const Alert& alert : alerts_) {
            if (alert.stem == stem)
                found << alert;
        }
        return found;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && !shown_.contains(box)) {
                shown_ << box;
                alerts_ << Alert{box->objectName(), box->text(), box->informativeText(), box};
            }
        }
        return false;
    }

private:
    QList<Alert> alerts_;
    QList<QObject*> shown_;
};

// Closes the alert with its one button, as the user does.
void dismiss(const ShownAlerts::Alert& alert)
{
    QVERIFY(alert.box);
    QCOMPARE(alert.box->buttons().size(), 1);
    QTest::mouseClick(alert.box->buttons().first(), Qt::LeftButton);
    QTRY_VERIFY(!alert.box || !alert.box->isVisible());
}

using QuotaGuard = decltype(corvelle::test::quotaExceededIn(QString()));

} // namespace

class StorageFailureAlertsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ShownAlerts> shown_;
    std::unique_ptr<AppController> controller_;
    std::optional<QuotaGuard> cacheQuota_;
    QString cachePath_;

private Q_SLOTS:
    // Corvelle starts with its cache folder over the quota: ExifTool's list of tags is read
    // afresh and cannot be kept.
    void initTestCase()
    {
        cachePath_ = ostrak::TagDatabase::defaultCacheFilePath();
        const QString cacheFolder = QFileInfo(cachePath_).absolutePath();
        QVERIFY(QDir(cacheFolder).removeRecursively());
        QVERIFY(QDir().mkpath(cacheFolder));
        cachePath_ = QFileInfo(cacheFolder).canonicalFilePath() + QStringLiteral("/tag-database.bin");
        cacheQuota_.emplace(corvelle::test::quotaExceededIn(QFileInfo(cachePath_).absolutePath()));

        shown_ = std::make_unique<ShownAlerts>();
        controller_ = std::make_unique<AppController>();
        QVERIFY(controller_->launch());
    }

    void cleanupTestCase()
    {
        controller_.reset();
        shown_.reset();
    }

    // The tag database works from the list ExifTool gave; the user hears once that it could not
    // be kept, and nothing half-written is left in its place.
    void tagDatabaseCacheThatCannotBeKeptIsToldOnce()
    {
        QTRY_VERIFY(ostrak::TagDatabaseLoader::isDatabaseReady());
        QVERIFY(!ostrak::TagDatabaseLoader::database().allItems().isEmpty());
        QTRY_VERIFY(!shown_->withStem(StorageFailureAlerts::tagDatabaseCacheAlertStem).isEmpty());
        const ShownAlerts::Alert alert = shown_->withStem(StorageFailureAlerts::tagDatabaseCacheAlertStem).first();
        QCOMPARE(alert.text, QStringLiteral("The list of ExifTool’s tags could not be kept for the next start."));
        QCOMPARE(alert.informativeText,
                 QStringLiteral("The file “%1” could not be written: Disk quota exceeded.").arg(cachePath_)
                     + informativeEnd
                     + QStringLiteral("Corvelle works as usual; its next start asks ExifTool again, which may "
                                      "take a few seconds longer."));
        QCOMPARE(alert.box->icon(), QMessageBox::Warning);
        dismiss(alert);
        QVERIFY(!QFile::exists(cachePath_));
        QCOMPARE(QDir(QFileInfo(cachePath_).absolutePath()).entryList({QStringLiteral("tag-database*")},
                                                                      QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(controller_->existingEditorWindowController());
        QCOMPARE(shown_->withStem(StorageFailureAlerts::tagDatabaseCacheAlertStem).size(), 1);
        cacheQuota_.reset();
    }

    // Preferences chosen while the settings folder refuses writes: told once for the three
    // changes, each in force at once; the file keeps what it held. Once the folder accepts
    // writes, the next change brings them all to the file; a later refusal is told again.
    void settingsThatCannotBeStoredAreToldOnceAndStoredLater()
    {
        QVERIFY(shown_->withStem(StorageFailureAlerts::settingsAlertStem).isEmpty());
        corvelle::test::commandAction(controller_->commandActions(), corvelle::ApplicationCommands::preferences)->trigger();
        corvelle::PreferencesController& preferences = corvelle::PreferencesController::shared();
        preferences.selectPanel(QStringLiteral("GeneralPreferencesPanelID"));
        QWidget* window = preferences.selectedPanel()->view()->window();
        QTRY_VERIFY(window->isVisible());
        const auto choose = [window](const QString& popUp, const QString& title) {
            auto* box = WidgetDriver::child<QComboBox>(window, popUp);
            const int index = box->findText(title);
            QVERIFY2(index >= 0, qPrintable(title));
            QVERIFY(WidgetDriver::choose(box, index));
            QCOMPARE(box->currentText(), title);
        };
        const auto stored = [] {
            defaults().flush();
            return QJsonDocument::fromJson(readAll(defaults().filePath())).object();
        };

        choose(QStringLiteral("dateStylePopUpButton"), QStringLiteral("Medium"));
        choose(QStringLiteral("timeStylePopUpButton"), QStringLiteral("Medium"));
        choose(QStringLiteral("presetGroupsPopUpButton"), QStringLiteral("Show groups"));
        QCOMPARE(stored().value(QStringLiteral("GeneralUserChoiceDateStyle")).toString(), QStringLiteral("medium"));
        const QByteArray before = readAll(defaults().filePath());
        const QString path = defaults().filePath();
        const QString folder = QFileInfo(path).absolutePath();
        QCOMPARE(QFileInfo(folder).canonicalFilePath(), folder);

        std::optional<QuotaGuard> quota(corvelle::test::quotaExceededIn(folder));
        choose(QStringLiteral("dateStylePopUpButton"), QStringLiteral("Short"));
        defaults().flush();
        QTRY_VERIFY(!shown_->withStem(StorageFailureAlerts::settingsAlertStem).isEmpty());
        const ShownAlerts::Alert alert = shown_->withStem(StorageFailureAlerts::settingsAlertStem).first();
        QCOMPARE(alert.text, QStringLiteral("Your settings could not be saved."));
        QCOMPARE(alert.informativeText,
                 QStringLiteral("The file “%1” could not be written: Disk quota exceeded.").arg(path) + informativeEnd
                     + QStringLiteral("Your changes stay in force while Corvelle runs, and are saved with your next "
                                      "change once the disk accepts it; until then, they are lost when Corvelle ends."));
        dismiss(alert);

        choose(QStringLiteral("timeStylePopUpButton"), QStringLiteral("Long"));
        choose(QStringLiteral("presetGroupsPopUpButton"), QStringLiteral("Hide groups"));
        QCOMPARE(stored(), QJsonDocument::fromJson(before).object());
        QTest::qWait(200);
        QCOMPARE(shown_->withStem(StorageFailureAlerts::settingsAlertStem).size(), 1);
        QCOMPARE(defaults().object(QStringLiteral("GeneralUserChoiceDateStyle")).toString(), QStringLiteral("short"));
        QCOMPARE(defaults().object(QStringLiteral("GeneralUserChoiceTimeStyle")).toString(), QStringLiteral("long"));
        QCOMPARE(readAll(path), before);

        // The folder takes writes again: the next change stores every change of the session.
        quota.reset();
        choose(QStringLiteral("gpsFormatPopUpButton"), QStringLiteral("Pre DD\u00B0MM.mmm\u2019"));
        const QJsonObject file = stored();
        QCOMPARE(file.value(QStringLiteral("GeneralUserChoiceDateStyle")).toString(), QStringLiteral("short"));
        QCOMPARE(file.value(QStringLiteral("GeneralUserChoiceTimeStyle")).toString(), QStringLiteral("long"));
        QCOMPARE(file.value(QStringLiteral("GeneralUserChoicePresetGroups")).toString(), QStringLiteral("hide_groups"));
        QCOMPARE(file.value(QStringLiteral("GeneralUserChoiceGPSFormat")).toString(), QStringLiteral("Pre DD\u00B0MM.mmm\u2019"));
        QCOMPARE(shown_->withStem(StorageFailureAlerts::settingsAlertStem).size(), 1);

        // Refused once more, later: told again.
        quota.emplace(corvelle::test::quotaExceededIn(folder));
        choose(QStringLiteral("dateStylePopUpButton"), QStringLiteral("Long"));
        defaults().flush();
        QTRY_VERIFY(shown_->withStem(StorageFailureAlerts::settingsAlertStem).size() >= 2);
        QCOMPARE(shown_->withStem(StorageFailureAlerts::settingsAlertStem).size(), 2);
        dismiss(shown_->withStem(StorageFailureAlerts::settingsAlertStem).last());
        quota.reset();
        choose(QStringLiteral("dateStylePopUpButton"), QStringLiteral("Medium"));
        QCOMPARE(stored().value(QStringLiteral("GeneralUserChoiceDateStyle")).toString(), QStringLiteral("medium"));
    }
};

QTEST_MAIN(StorageFailureAlertsTest)
#include "StorageFailureAlertsTest.moc"
