/*
 * Checks that a text view's placeholder can be set and taken away again, and that it is painted
 * only while the view has no text. Painting is judged by the pixels of a grabbed image, with a
 * separate palette colour for each kind of text.
 */
#include "widgets/controls/PlaceholderTextView.h"

#include <QtTest>

using corvelle::PlaceholderTextView;

class PlaceholderTextViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholderIsSetAndRemoved()
    {
        PlaceholderTextView view;
        QCOMPARE(view.placeholderText(), QString());
        view.setPlaceholderString(QString("Description"));
        QCOMPARE(view.placeholderText(), QString("Description"));
        // An empty optional removes the placeholder, which then reads back as an empty string.
        view.setPlaceholderString(std::nullopt);
        QCOMPARE(view.placeholderText(), QString());
    }

    void placeholderIsDrawnOnlyWhileEmpty()
    {
        PlaceholderTextView view;
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::PlaceholderText, Qt::red);
        palette.setColor(QPalette::Text, Qt::blue);
        view.setPalette(palette);
        view.resize(200, 80);
        view.setPlaceholderString(QString("WWWW"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Only an exact colour match counts, so blended pixels at the edges of letters are passed
        // over; one fully covered pixel is enough.
        auto hasInk = [&](QColor ink) {
            const QImage image = view.viewport()->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == ink)
                        return true;
            return false;
        };
        QVERIFY(hasInk(Qt::red));
        view.setPlainText("WWWW");
        QVERIFY(!hasInk(Qt::red));
        QVERIFY(hasInk(Qt::blue));
    }
};

QTEST_MAIN(PlaceholderTextViewTest)
#include "PlaceholderTextViewTest.moc"
