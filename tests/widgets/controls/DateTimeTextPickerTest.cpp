#include "widgets/controls/DateTimeTextPicker.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using corvelle::DateTimeTextPicker;

namespace {

const QDateTime start(QDate(2026, 3, 31), QTime(15, 53, 27));

// A picker showing `start` in a window with a button to move the focus to.
struct Window {
    QWidget window;
    DateTimeTextPicker* picker = new DateTimeTextPicker;
    QPushButton* other = new QPushButton(QStringLiteral("Other"));

    explicit Window(const QString& format)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(picker);
        layout->addWidget(other);
        picker->setDisplayFormat(format);
        picker->setDateTime(start);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        picker->setFocus();
    }

    QLineEdit* field() const { return picker->findChild<QLineEdit*>(); }
};

} // namespace

// The date field takes what is typed or pasted exactly as it reads, whatever section the cursor
// starts in.
class DateTimeTextPickerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Typed from a place in the text (-1: the whole text selected); then the focus leaves.
    void typingGivesTheTypedValue_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // yyyy-MM-dd HH:mm:ss
        const QString full = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        QTest::newRow("whole date from the start") << full << 0 << "2022-01-02 03:04:05" << "2022-01-02 03:04:05";
        QTest::newRow("whole date over a selection") << full << -1 << "2022-02-15 03:04:05" << "2022-02-15 03:04:05";
        QTest::newRow("digits only") << full << 0 << "20220102030405" << "2022-01-02 03:04:05";
        QTest::newRow("short numbers ended by separators") << full << 0 << "2022-1-2 3:4:5" << "2022-01-02 03:04:05";
        QTest::newRow("one section: the minutes") << full << 14 << "04" << "2026-03-31 15:04:27";
        QTest::newRow("from the end of a section: the next one") << full << 4 << "-12" << "2026-12-31 15:53:27";
        // The day of 31 March waits for the day typed after the month.
        QTest::newRow("a month too short for the day, then the day") << full << 0 << "2023-02-28" << "2023-02-28 15:53:27";
        QTest::newRow("day first") << QStringLiteral("dd.MM.yyyy") << 0 << "29.02.2024" << "2024-02-29 15:53:27";
        QTest::newRow("time alone") << QStringLiteral("HH:mm:ss") << 0 << "03:04:05" << "2026-03-31 03:04:05";
        QTest::newRow("date alone") << QStringLiteral("yyyy-MM-dd") << 0 << "1999-12-31" << "1999-12-31 15:53:27";
        QTest::newRow("last section half typed") << full << 0 << "2022-01-02 03:04:7" << "2022-01-02 03:04:07";
    }

    void typingGivesTheTypedValue()
    {
        QFETCH(QString, format);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Window w(format);
        if (cursor < 0)
            w.field()->selectAll();
        else
            w.field()->setCursorPosition(cursor);
        QTest::keyClicks(w.picker, typed);
        w.other->setFocus();
        QTRY_VERIFY(!w.picker->hasFocus());
        QCOMPARE(w.picker->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), expected);
        QCOMPARE(w.picker->text(), w.picker->dateTime().toString(format));
    }

    // A text that is no date when the field is left stays as typed, said to be none, and the
    // value stays the one before: nothing is brought into range or filled from the clock.
    void unreadableTypingIsKeptAsTyped_data()
    {
        QTest::addColumn<int>("cursor"); // -1: the whole text selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a day the month has not") << 5 << "02" << "2026-02-31 15:53:27";
        QTest::newRow("minute out of range") << 14 << "75" << "2026-03-31 15:75:27";
        QTest::newRow("a year of two digits in its section") << 0 << "87" << "87-03-31 15:53:27";
        QTest::newRow("a year of two digits over the text") << -1 << "87" << "87";
        QTest::newRow("a year of three digits in a whole date") << -1 << "198-06-14 10:00:00" << "198-06-14 10:00:00";
        QTest::newRow("month 13 over the text") << -1 << "1987-13-01" << "1987-13-01";
        QTest::newRow("month 13 in a whole date") << -1 << "1987-13-01 10:00:00" << "1987-13-01 10:00:00";
        QTest::newRow("a month by name") << -1 << "June 1987" << "June 1987";
        QTest::newRow("a letter O for a zero") << -1 << "2O05-07-01 12:00:00" << "2O05-07-01 12:00:00";
    }

    void unreadableTypingIsKeptAsTyped()
    {
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window w(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QSignalSpy changes(w.picker, &QDateTimeEdit::dateTimeChanged);
        if (cursor < 0)
            w.field()->selectAll();
        else
            w.field()->setCursorPosition(cursor);
        QTest::keyClicks(w.picker, typed);
        QTest::keyClick(w.picker, Qt::Key_Tab);
        QTRY_VERIFY(!w.picker->hasFocus());
        QVERIFY(w.picker->hasUnreadableText());
        QCOMPARE(w.picker->shownText(), shown);
        QCOMPARE(w.picker->dateTime(), start);
        QVERIFY(changes.isEmpty());
        // A host ending the editing from outside keeps it too.
        w.picker->endTyping();
        QCOMPARE(w.picker->shownText(), shown);
        // Typed again over the whole text as a date, it reads.
        w.picker->setFocus();
        w.field()->selectAll();
        QTest::keyClicks(w.picker, QStringLiteral("1987-06-14 10:00:00"));
        QVERIFY(!w.picker->hasUnreadableText());
        QCOMPARE(w.picker->dateTime(), QDateTime(QDate(1987, 6, 14), QTime(10, 0)));
    }

    // Each full section is taken at once, so that a value read before the field is left is the
    // typed one; the changes come one section at a time.
    void fullSectionsAreTakenAtOnce()
    {
        Window w(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QSignalSpy changes(w.picker, &QDateTimeEdit::dateTimeChanged);
        QTest::keyClick(w.picker, Qt::Key_Home);
        QTest::keyClicks(w.picker, QStringLiteral("2022-01-02 03:04:05"));
        QVERIFY(w.picker->hasFocus());
        QCOMPARE(w.picker->dateTime(), QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(changes.size(), 6);
        // A half-typed section is taken when editing is ended from outside, as the sheets do.
        w.field()->setCursorPosition(11);
        QTest::keyClicks(w.picker, QStringLiteral("7"));
        QCOMPARE(w.picker->dateTime().time().hour(), 3);
        w.picker->interpretText();
        QCOMPARE(w.picker->dateTime().time().hour(), 7);
    }

    // A pasted date with a number per section is that date, whatever its separators; other
    // text changes nothing.
    void pastingGivesThePastedValue_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("as the tags write it") << "2022:01:02 03:04:05" << "2022-01-02 03:04:05";
        QTest::newRow("as shown") << "2022-01-02 03:04:05" << "2022-01-02 03:04:05";
        QTest::newRow("short numbers and a T") << "2022-1-2T3:4:5" << "2022-01-02 03:04:05";
        QTest::newRow("too few numbers") << "2022-01-02" << "2026-03-31 15:53:27";
        QTest::newRow("a month out of range") << "2022-13-02 03:04:05" << "2026-03-31 15:53:27";
        QTest::newRow("words") << "next Tuesday" << "2026-03-31 15:53:27";
    }

    void pastingGivesThePastedValue()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        Window w(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QApplication::clipboard()->setText(pasted);
        w.field()->selectAll();
        QTest::keySequence(w.picker, QKeySequence::Paste);
        w.other->setFocus();
        QTRY_VERIFY(!w.picker->hasFocus());
        QCOMPARE(w.picker->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), expected);
    }

    // The stepping keys still step the section under the cursor, after what was typed.
    void arrowsStepTheSection()
    {
        Window w(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        w.field()->setCursorPosition(11);
        QTest::keyClicks(w.picker, QStringLiteral("0"));
        QTest::keyClick(w.picker, Qt::Key_Up);
        QCOMPARE(w.picker->dateTime().time(), QTime(1, 53, 27));
        // After a full section the next one steps.
        QTest::keyClick(w.picker, Qt::Key_Home);
        QTest::keyClicks(w.picker, QStringLiteral("2020"));
        QTest::keyClick(w.picker, Qt::Key_Down);
        QCOMPARE(w.picker->dateTime().date(), QDate(2020, 2, 29));
    }
};

QTEST_MAIN(DateTimeTextPickerTest)
#include "DateTimeTextPickerTest.moc"
