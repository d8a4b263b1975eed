/*
 * Checks the mapping from symbol names to theme icons, and the icon engine that redraws grey
 * symbols in the palette's colours. Names from a fixed list and from the map itself are looked up
 * and drawn, to show that each gives visible pixels. The colour test draws its own small symbols
 * under a temporary application palette. Unknown names must give a null icon, and setting the
 * theme again must change nothing.
 */
#include "platform/brisa/ui/PaletteIconEngine.h"
#include "platform/brisa/ui/SymbolIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <QtTest>

using brisa::SymbolIcons;

class SymbolIconsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySymbolGivesAnIcon_data()
    {
        QTest::addColumn<QString>("name");
        // The symbol names the interface asks for, plus whatever else the map knows.
        QStringList names = {
            "arrow.down", "arrow.down.doc", "arrow.left", "arrow.right",
            "arrow.triangle.2.circlepath.circle", "arrow.uturn.left.circle", "arrowshape.turn.up.right", "bolt",
            "camera.aperture", "checkmark", "checkmark.circle", "chevron.backward", "chevron.left", "circle",
            "clock", "clock.badge.checkmark", "delete.left", "doc.badge.ellipsis", "doc.on.doc", "doc.text.magnifyingglass",
            "doc.viewfinder", "ellipsis", "ellipsis.circle", "eraser.line.dashed", "exclamationmark.circle", "eye",
            "folder", "folder.badge.plus", "heart.fill", "info.circle", "line.3.horizontal.decrease.circle",
            "line.3.horizontal.decrease.circle.fill", "list.bullet.clipboard", "magnifyingglass",
            "mappin.and.ellipse", "minus", "paperclip", "photo.artframe", "photo.stack", "plus",
            "questionmark.circle", "rectangle.stack", "scissors", "square.and.arrow.down", "square.and.pencil", "tag",
            "xmark.circle"};
        // The two sources catch different gaps: a name in the list above that the map lacks, and a
        // mapped name whose icon cannot be drawn. Duplicates go, since each name is also the tag
        // of its row.
        names += SymbolIcons::symbolNames();
        names.removeDuplicates();
        for (const QString& name : std::as_const(names))
            QTest::newRow(qPrintable(name)) << name;
    }

    void everySymbolGivesAnIcon()
    {
        QFETCH(QString, name);
        QVERIFY2(SymbolIcons::symbolNames().contains(name), "no icon is mapped for this symbol");
        const QIcon icon = SymbolIcons::icon(name);
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(QSize(32, 32)).toImage();
        QVERIFY(!image.isNull());
        // Something is drawn: not every pixel is transparent.
        bool drawn = false;
        // Both loops stop at the first pixel that is not fully transparent.
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY(drawn);
    }

    // A grey symbol takes the palette's colours (its ink the text, its white the window, a
    // disabled one the disabled text); a picture in colour is drawn as it is.
    void symbolsTakeThePaletteColours()
    {
        QImage symbol(16, 16, QImage::Format_ARGB32);
        symbol.fill(Qt::transparent);
        {
            // The braces end the painter before the image is copied below. The top half is dark
            // ink and the bottom half white, so one symbol shows both replacements.
            QPainter painter(&symbol);
            painter.fillRect(0, 0, 16, 8, QColor(0x2e, 0x34, 0x36));
            painter.fillRect(0, 8, 16, 8, Qt::white);
        }
        QImage coloured = symbol;
        // One coloured pixel is enough to make the whole picture count as coloured, so its grey
        // parts must keep their colours too.
        coloured.setPixelColor(3, 3, QColor(0xe0, 0x1b, 0x24));
        QPalette dark(QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::Active, QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x70));
        // The palette belongs to the whole application. It is put back before the first
        // comparison, because a failing one returns at once and would leave the dark palette to
        // later tests.
        const QPalette kept = QGuiApplication::palette();
        QGuiApplication::setPalette(dark);
        // The pixmaps are drawn while the dark palette is set, as the engine takes its colours
        // from it.
        const QIcon icon = brisa::PaletteIconEngine::icon(QIcon(QPixmap::fromImage(symbol)));
        const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        const QImage picture = brisa::PaletteIconEngine::icon(QIcon(QPixmap::fromImage(coloured))).pixmap(QSize(16, 16)).toImage();
        QGuiApplication::setPalette(kept);
        // Row 2 lies in the ink half and row 12 in the white half.
        QCOMPARE(normal.pixelColor(4, 2), QColor(0xee, 0xee, 0xee));
        QCOMPARE(normal.pixelColor(4, 12), dark.color(QPalette::Active, QPalette::Window));
        QCOMPARE(disabled.pixelColor(4, 2), QColor(0x70, 0x70, 0x70));
        QCOMPARE(picture.pixelColor(4, 2), QColor(0x2e, 0x34, 0x36));
        QCOMPARE(picture.pixelColor(3, 3), QColor(0xe0, 0x1b, 0x24));
    }

    void unknownNamesGiveNoIcon()
    {
        QVERIFY(SymbolIcons::icon(QStringLiteral("no.such.symbol")).isNull());
        QVERIFY(SymbolIcons::icon(QString()).isNull());
        QVERIFY(SymbolIcons::themeIconName(QStringLiteral("no.such.symbol")).isEmpty());
    }

    void theThemeIsSetOnce()
    {
        SymbolIcons::ensureTheme();
        const QString theme = QIcon::themeName();
        QVERIFY(!theme.isEmpty());
        // The theme may be the user's own, with the bundled one behind it, or the bundled one
        // itself where there was no other.
        QVERIFY(theme == SymbolIcons::fallbackThemeName || QIcon::fallbackThemeName() == SymbolIcons::fallbackThemeName);
        SymbolIcons::ensureTheme();
        QCOMPARE(QIcon::themeName(), theme);
    }
};

QTEST_MAIN(SymbolIconsTest)
#include "SymbolIconsTest.moc"
