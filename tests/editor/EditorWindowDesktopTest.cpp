#include "editor/EditorPreviewViewController.h"
#include "editor/EditorWelcomeViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/ScreenFit.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "support/TestEnvironment.h"
#include "widgets/cells/FileTextTableCellView.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QVBoxLayout>
#include <QtEndian>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QMainWindow>
#include <QPalette>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

// The mean lightness (0 to 1) of the drawn pixels of a picture; -1 when nothing is drawn.
double meanLightness(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 128)
                continue;
            sum += qGray(pixel) / 255.0;
            weight += 1;
        }
    }
    return weight > 0 ? sum / weight : -1;
}

QPalette darkPalette()
{
    QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Active, role, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return palette;
}

} // namespace

class EditorWindowDesktopTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::unique_ptr<EditorWindowController> controller_;

    void openMovie()
    {
        const QString path = test::copyFixture(folder_.path(), QStringLiteral("movie.mov"), QStringLiteral("Harbour at dawn.mov"));
        controller_->addFiles({QUrl::fromLocalFile(path)});
        QTRY_COMPARE_WITH_TIMEOUT(controller_->metadataFileList()->files().size(), 1, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        // The window leaves its welcome for the files' section on the next turn of its event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<EditorWelcomeViewController*>(controller_->editorViewController()), taskTimeout);
    }

private Q_SLOTS:
    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        controller_.reset();
        QApplication::setPalette(QPalette());
        QApplication::setFont(QFont());
        brisa::UserDefaults::standard().setObject(Settings::editorWindowGeometry().name(), {});
    }

    // The toolbar's symbols take the palette's text colour: light on a dark theme, dark on a
    // light one, also when the palette changes while the window is open.
    void toolbarSymbolsFollowThePalette()
    {
        controller_ = std::make_unique<EditorWindowController>();
        controller_->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(controller_->window()));
        openMovie();
        QToolBar* toolbar = controller_->window()->findChild<QToolBar*>();
        QVERIFY(toolbar);
        const auto lightness = [toolbar] {
            QList<double> values;
            for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
                if (button->isVisible() && !button->icon().isNull())
                    values << meanLightness(button->icon().pixmap(toolbar->iconSize(), QIcon::Normal).toImage());
            }
            return values;
        };
        struct Case {
            const char* name;
            QPalette palette;
            bool light;
        };
        const Case cases[] = {{"dark", darkPalette(), true},
                              {"light", QPalette(QColor(0xf0, 0xf0, 0xf0)), false},
                              {"dark again", darkPalette(), true}};
        for (const Case& palette : cases) {
            QApplication::setPalette(palette.palette);
            const QList<double> values = lightness();
            QVERIFY2(values.size() >= 4, palette.name);
            for (const double value : values) {
                QVERIFY2(value >= 0, palette.name);
                QVERIFY2(palette.light ? value > 0.7 : value < 0.35,
                         qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(palette.name)).arg(value)));
            }
        }
        // What the button draws on the screen is that light symbol, not the theme's dark one.
        QApplication::setPalette(darkPalette());
        QToolButton* shown = nullptr;
        for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
            if (!shown && button->isVisible() && button->isEnabled() && !button->icon().isNull()
                && button->toolButtonStyle() == Qt::ToolButtonIconOnly)
                shown = button;
        }
        if (shown) {
            const QImage drawn = shown->grab().toImage();
            int light = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x)
                    light += qGray(drawn.pixel(x, y)) > 0xc0;
            }
            QVERIFY2(light > 10, qPrintable(shown->objectName()));
        }
    }

    // In a larger font the fixed columns of the file list grow with it: their titles and the
    // texts of their cells (a count of tags, a date, a position) are not cut.
    void fileListColumnsFollowTheFont()
    {
        controller_ = std::make_unique<EditorWindowController>();
        controller_->window()->resize(1600, 700);
        controller_->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(controller_->window()));
        openMovie();
        auto* preview = qobject_cast<EditorPreviewViewController*>(controller_->editorViewController());
        QVERIFY(preview);
        EditorFileListBarController* bar = preview->fileBarController();
        QTableView* table = bar->fileTableView();
        QHeaderView* header = table->horizontalHeader();
        // Every shown column of texts, by its title.
        const auto cutTexts = [&] {
            QStringList cut;
            for (int column = 0; column < header->count(); ++column) {
                auto* cell = qobject_cast<FileTextTableCellView*>(table->itemDelegateForColumn(column));
                if (table->isColumnHidden(column) || !cell || header->sectionResizeMode(column) != QHeaderView::Fixed)
                    continue;
                const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
                const int width = header->sectionSize(column);
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                if (header->fontMetrics().horizontalAdvance(title) + 2 * margin > width)
                    cut << title;
                QStyleOptionViewItem option;
                option.initFrom(table);
                option.rect = QRect(0, 0, width, EditorFileListBarController::rowHeight);
                const QModelIndex index = table->model()->index(0, column);
                if (cell->displayedText(option, index) != cell->text(index))
                    cut << cell->text(index);
            }
            return cut;
        };
        // The values are read off the main thread: the position and the date come first.
        const int gps = bar->fileListModel()->columnOf(QStringLiteral("FileGPSTableColumn"));
        QVERIFY(gps >= 0);
        auto* position = qobject_cast<FileTextTableCellView*>(table->itemDelegateForColumn(gps));
        QTRY_VERIFY_WITH_TIMEOUT(position->text(table->model()->index(0, gps)).contains(u'.'), taskTimeout);
        QCOMPARE(cutTexts(), QStringList());
        const QList<int> before = [&] {
            QList<int> widths;
            for (int column = 0; column < header->count(); ++column)
                widths << header->sectionSize(column);
            return widths;
        }();

        QFont larger = QApplication::font();
        larger.setPointSizeF(larger.pointSizeF() * 1.8);
        QApplication::setFont(larger);
        QTRY_VERIFY(header->sectionSize(gps) > before[gps]);
        QTRY_COMPARE(cutTexts(), QStringList());
    }

    // A window stored larger than the screen it opens on comes back within the screen's free
    // area; so does one stored at another scale (on a screen of another width), which Qt does
    // not put back, leaving the window at its own size.
    void restoredWindowFitsTheScreen_data()
    {
        QTest::addColumn<int>("storedScreenWidthFactor");
        QTest::newRow("larger than the screen") << 1;
        QTest::newRow("stored at half the scale") << 2;
    }

    void restoredWindowFitsTheScreen()
    {
        QFETCH(int, storedScreenWidthFactor);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QWidget large;
            large.setGeometry(available.x() + 40, available.y() + 30, available.width() * 2, available.height() * 2);
            large.show();
            QVERIFY(QTest::qWaitForWindowExposed(&large));
            QByteArray stored = large.saveGeometry();
            // The width of the screen it was stored on follows the magic number, the version, two
            // rectangles, the screen's number and the two flags.
            constexpr int screenWidthAt = 4 + 2 + 2 + 16 + 16 + 4 + 1 + 1;
            QVERIFY(stored.size() >= screenWidthAt + 4);
            qToBigEndian<qint32>(qFromBigEndian<qint32>(stored.constData() + screenWidthAt) * storedScreenWidthFactor,
                                 stored.data() + screenWidthAt);
            brisa::UserDefaults::standard().set(Settings::editorWindowGeometry(), QString::fromLatin1(stored.toBase64()));
        }
        controller_ = std::make_unique<EditorWindowController>();
        QMainWindow* window = controller_->window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
    }

    // On a fresh account nothing is stored: the window's first size is its form's, at any scale
    // factor. It opens within the screen all the same, frame included, and so does a sheet on it
    // whose layout asks for more than the screen has.
    void firstWindowsFitTheScreen_data()
    {
        QTest::addColumn<QByteArray>("scale");
        QTest::newRow("scale 1") << QByteArray("1");
        QTest::newRow("scale 2") << QByteArray("2");
    }

    void firstWindowsFitTheScreen()
    {
        QFETCH(QByteArray, scale);
        if (qgetenv("QT_SCALE_FACTOR") != scale && !(scale == "1" && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))) {
            // The scale is the process's: the case runs in a child of this test at that scale.
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("firstWindowsFitTheScreen:") + QString::fromLatin1(QTest::currentDataTag())});
            QVERIFY(child.waitForFinished(taskTimeout));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
            return;
        }
        brisa::ScreenFit::watchWindows();
        brisa::UserDefaults::standard().setObject(Settings::editorWindowGeometry().name(), {});
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const auto describe = [&available](const QWidget* window) {
            const QRect frame = window->frameGeometry();
            return QStringLiteral("%1,%2 %3x%4 on %5x%6")
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(available.width()).arg(available.height());
        };
        controller_ = std::make_unique<EditorWindowController>();
        QMainWindow* window = controller_->window();
        // The form is larger than the screens of these tests: the case shows the fit.
        QVERIFY(window->width() > available.width() || window->height() > available.height());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(available.contains(window->frameGeometry()), qPrintable(describe(window)));
        // The frame the window manager adds is not there offscreen: room is left for it.
        QVERIFY(window->height() < available.height());

        auto* sheet = new QDialog;
        auto* layout = new QVBoxLayout(sheet);
        auto* content = new QWidget;
        content->setMinimumSize(available.width() + 200, available.height() + 200);
        layout->addWidget(content);
        QVERIFY(brisa::SheetPresenter::presentSheet(window, sheet, {}));
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QVERIFY2(available.contains(sheet->frameGeometry()), qPrintable(describe(sheet)));
        sheet->reject();
    }
};

QTEST_MAIN(EditorWindowDesktopTest)
#include "EditorWindowDesktopTest.moc"
