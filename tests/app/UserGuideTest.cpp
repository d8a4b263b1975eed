/*
 * Tests how the user guide reaches the reader: as a page written to a local file, and through the
 * desktop's opener or, failing that, the program's own window. The opener is played by a small
 * script put on a replaced PATH, whose exit status decides which way UserGuide::open() takes.
 */
#include "app/UserGuide.h"
#include "app/UserGuideWindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace corvelle;

class UserGuideTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The guide shipped inside the program lands where a browser can read it, whole.
    void guideIsWrittenForTheBrowser()
    {
        const QUrl url = UserGuide::writeToCache();
        QVERIFY(url.isLocalFile());
        QFile file(url.toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray html = file.readAll();
        // Checking the start and the end of the page shows that it was not cut short.
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        QVERIFY(html.trimmed().endsWith("</html>"));
        QVERIFY(html.contains("Sidecar files"));
    }

    // The desktop's opener takes the page, or says nothing did: then, and when there is no
    // opener at all, the guide shows in the program's own window, which Escape closes.
    void guideFallsBackOnItsOwnWindow_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("a browser took it") << QStringLiteral("#!/bin/sh\nexit 0\n") << false;
        QTest::newRow("no browser") << QStringLiteral("#!/bin/sh\necho 'no method available' >&2\nexit 3\n") << true;
        QTest::newRow("no opener") << QString() << true;
    }

    void guideFallsBackOnItsOwnWindow()
    {
        QFETCH(QString, opener);
        QFETCH(bool, ownWindow);
        QTemporaryDir bin;
        // A null text stands for "no opener": no script is written, so the folder stays empty.
        if (!opener.isNull()) {
            QFile script(bin.filePath(QStringLiteral("xdg-open")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(opener.toUtf8());
            script.close();
            // Without the execute permission the script could not be started as a program.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // PATH holds this folder alone, so a real opener on the machine cannot be found.
        qputenv("PATH", bin.path().toUtf8());
        UserGuide::open();
        const auto shownWindow = [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* guide = qobject_cast<UserGuideWindow*>(window); guide && guide->isVisible())
                    return guide;
            }
            // The cast gives both returns one type, which the lambda's deduced return type needs.
            return static_cast<UserGuideWindow*>(nullptr);
        };
        if (ownWindow) {
            QTRY_VERIFY(shownWindow());
            UserGuideWindow* window = shownWindow();
            QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Sidecar files")));
            // Key input needs an active window.
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_VERIFY(!shownWindow());
        } else {
            // Absence cannot be polled for, so the test allows time for a window to appear.
            QTest::qWait(500);
            QVERIFY(!shownWindow());
        }
        qputenv("PATH", path);
    }
};

QTEST_MAIN(UserGuideTest)
#include "UserGuideTest.moc"
