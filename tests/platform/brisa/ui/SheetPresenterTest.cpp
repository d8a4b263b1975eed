/*
 * Checks dialogs, plain widgets and message boxes shown as window-modal sheets over a host window.
 * Each test presents a sheet, ends it by a click, a key or a result code, and then waits for the
 * completion, which comes later from the event loop rather than inside the ending call. Much of
 * the checking is about ownership: kept sheets and content go back to the caller, while other
 * sheets and alerts are deleted by the helper. QPointers that turn null show those deletions. A
 * fresh host window is made for each test row.
 */
#include "platform/brisa/ui/SheetPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using brisa::SheetPresenter;

namespace {

// Lets every queued call run.
void settle()
{
    // Handling one event may post others, so several passes are made rather than one.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// Hands each event of the application to `record`, and lets it go on.
class EventRecorder : public QObject {
public:
    explicit EventRecorder(std::function<void(QObject*, QEvent*)> record)
        : record_(std::move(record))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the watched object handles the event, so the recorder sees the
        // object as it is at that moment. The base class returns false, which lets the event
        // through.
        record_(watched, event);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*, QEvent*)> record_;
};

} // namespace

class SheetPresenterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row. The wait matters because sheets are refused over a window that is
    // not shown.
    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Also deletes whatever is still a child of the window, such as a sheet left up by a failed
    // check.
    void cleanup() { window_.reset(); }

    void completionRunsQueuedOnceTheSheetIsGone_data()
    {
        QTest::addColumn<int>("code");
        // Tells whether the sheet has a parent before it is presented; that parent, or none, must
        // be back afterwards.
        QTest::addColumn<bool>("ownedElsewhere");
        QTest::newRow("apply, parentless sheet") << 1 << false;
        QTest::newRow("cancel, sheet owned by another widget") << 0 << true;
    }

    // A sheet the caller keeps (the window's open panel) goes back to it, and may be shown again.
    void completionRunsQueuedOnceTheSheetIsGone()
    {
        QFETCH(int, code);
        QFETCH(bool, ownedElsewhere);
        QWidget owner;
        // Only the parentless sheet needs the smart pointer below; the other one is deleted with
        // `owner`.
        QDialog* sheet = ownedElsewhere ? new QDialog(&owner) : new QDialog;
        std::unique_ptr<QDialog> parentless(ownedElsewhere ? nullptr : sheet);
        // A button inside the sheet's own window (not the sheet's toplevel) ends it.
        auto* layout = new QVBoxLayout(sheet);
        auto* button = new QPushButton(QStringLiteral("Done"), sheet);
        layout->addWidget(button);
        // The button passes itself, not the sheet: endSheet() has to find the sheet that the
        // widget is in.
        connect(button, &QPushButton::clicked, sheet, [button, code] { SheetPresenter::endSheet(button, code); });

        QList<int> codes;
        bool sheetVisibleInCompletion = true;
        bool modalInCompletion = true;
        QVERIFY(SheetPresenter::presentKeptSheet(window_.get(), sheet, [&](int returnCode) {
            codes << returnCode;
            // Both flags start as true and are overwritten here, so the checks below fail if the
            // completion sees a sheet that is still up or still modal.
            sheetVisibleInCompletion = sheet->isVisible();
            modalInCompletion = QApplication::activeModalWidget() == sheet;
        }));
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        // Presenting moves the sheet under the host window, which is why its former parent has to
        // be put back later.
        QCOMPARE(sheet->parentWidget(), window_.get());

        button->click();
        QVERIFY(codes.isEmpty()); // never inside the ending itself
        QTRY_COMPARE(codes, QList<int>({code}));
        QVERIFY(!sheetVisibleInCompletion);
        QVERIFY(!modalInCompletion);
        QCOMPARE(sheet->parentWidget(), ownedElsewhere ? &owner : nullptr);
        // Changing a widget's parent can turn a window into an embedded child, so being a window
        // is checked apart from the parent.
        QVERIFY(sheet->isWindow());

        // Gives a repeated completion the time to arrive before the count is checked again.
        settle();
        QCOMPARE(codes.size(), 1);
        // Presented again, the sheet runs only its new completion.
        int again = -1;
        QVERIFY(SheetPresenter::presentKeptSheet(window_.get(), sheet, [&](int returnCode) { again = returnCode; }));
        // reject() closes the dialog without endSheet(), and must still reach the completion, with
        // code 0.
        sheet->reject();
        QTRY_COMPARE(again, 0);
        // The first completion stays at one run, so it was not left connected to the sheet that is
        // used again.
        QCOMPARE(codes.size(), 1);
    }

    void nothingIsShownWithoutAShownHostWindow_data()
    {
        QTest::addColumn<int>("host");
        QTest::newRow("no host") << 0;
        QTest::newRow("host never shown") << 1;
        QTest::newRow("host hidden") << 2;
    }

    void nothingIsShownWithoutAShownHostWindow()
    {
        QFETCH(int, host);
        QWidget neverShown;
        if (host == 2)
            window_->hide();
        // 0 gives a null host, 1 a window that was never shown, and 2 the window that init()
        // showed and that was hidden just above.
        QWidget* hostWidget = host == 0 ? nullptr : host == 1 ? &neverShown : window_.get();

        QPointer<QDialog> sheet = new QDialog;
        // This dialog and the content below stay the caller's even when refused. They live on the
        // stack and in a smart pointer, so a deletion by the helper would free them twice.
        QDialog keptSheet;
        auto content = std::make_unique<QWidget>();
        int completions = 0;
        // A refusal is told by the return value alone: the completions must not run, neither now
        // nor later, which the count after settle() checks.
        QVERIFY(!SheetPresenter::presentSheet(hostWidget, sheet, [&](int) { ++completions; }));
        QVERIFY(!SheetPresenter::presentKeptSheet(hostWidget, &keptSheet, [&](int) { ++completions; }));
        QVERIFY(!SheetPresenter::presentContentSheet(hostWidget, content.get(), [&](int) { ++completions; }));
        QPointer<QMessageBox> alert = new QMessageBox;
        QVERIFY(!SheetPresenter::safeBeginSheetModal(alert, hostWidget, [&](QAbstractButton*) { ++completions; }));
        QVERIFY(!keptSheet.isVisible());
        QVERIFY(!content->isVisible());
        settle();
        QCOMPARE(completions, 0);
        QTRY_VERIFY(!alert); // the alert and the sheet were given to us: they are deleted
        QTRY_VERIFY(!sheet);
    }

    // The helper owns a presented sheet: the completion still reads it, then it is deleted. Given
    // again while on screen, it is left to its first presentation.
    void aSheetOnScreenIsNotPresentedTwice()
    {
        QPointer<QDialog> sheet = new QDialog;
        sheet->setObjectName(QStringLiteral("answer"));
        int completions = 0;
        QString readInCompletion;
        QVERIFY(SheetPresenter::presentSheet(window_.get(), sheet, [&](int) {
            ++completions;
            // The QPointer would be null if the sheet were deleted before its completion, and the
            // name would then read as empty.
            readInCompletion = sheet ? sheet->objectName() : QString();
        }));
        // Adds 10 rather than 1, so a completion wrongly kept from this second call would show in
        // the count: 11 instead of 1 if both ran.
        QVERIFY(!SheetPresenter::presentSheet(window_.get(), sheet, [&](int) { completions += 10; }));
        settle();
        // The refused call must not delete the sheet, although presentSheet() does delete one it
        // refuses for want of a shown host.
        QVERIFY(sheet && sheet->isVisible());
        sheet->accept();
        QTRY_COMPARE(completions, 1);
        QCOMPARE(readInCompletion, QStringLiteral("answer"));
        QTRY_VERIFY(!sheet);
        settle();
        QCOMPARE(completions, 1);
    }

    void applyingRunsOnlyWhenTheSheetIsApplied_data()
    {
        QTest::addColumn<bool>("hostShown");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("applied") << true << 1 << QStringList{"answer"};
        QTest::newRow("cancelled") << true << 0 << QStringList{};
        // The code is not used in this row, since nothing is presented that could be ended with
        // it.
        QTest::newRow("no window to show it on") << false << 1 << QStringList{};
    }

    // The opener gets the sheet back, or null when it could not be shown; the closure reads the
    // sheet once it is applied, never when it is cancelled, and the sheet is deleted either way.
    void applyingRunsOnlyWhenTheSheetIsApplied()
    {
        QFETCH(bool, hostShown);
        QFETCH(int, code);
        QFETCH(QStringList, read);
        if (!hostShown)
            window_->hide();
        QPointer<QDialog> sheet = new QDialog;
        sheet->setObjectName(QStringLiteral("answer"));
        QStringList names;
        // The closure takes the dialog by its own type, given as the template argument, so it can
        // read the sheet without a cast.
        QDialog* presented = SheetPresenter::presentForApply<QDialog>(window_.get(), sheet,
                                                                      [&](QDialog& applied) { names << applied.objectName(); });
        QCOMPARE(presented, hostShown ? sheet.data() : nullptr);
        // done(1) is what accepting does and done(0) what cancelling does.
        if (presented)
            presented->done(code);
        // In the row with the hidden host nobody ends the sheet, so this waits for the deletion
        // that follows the refusal.
        QTRY_VERIFY(!sheet);
        settle();
        QCOMPARE(names, read);
    }

    void aCompletionMayPresentTheNextSheet()
    {
        QPointer<QDialog> first = new QDialog;
        QPointer<QDialog> second = new QDialog;
        int secondCode = -1;
        bool secondShown = false;
        QVERIFY(SheetPresenter::presentSheet(window_.get(), first, [&](int) {
            // The second sheet is asked for while the first one's completion is still running. The
            // host must be free for another sheet by then, even though the first is deleted only
            // after its completion.
            secondShown = SheetPresenter::presentSheet(window_.get(), second, [&](int code) { secondCode = code; });
        }));
        first->accept();
        QTRY_VERIFY(secondShown);
        QVERIFY(second->isVisible());
        QCOMPARE(second->windowModality(), Qt::WindowModal);
        // The second sheet has to end like any other, with its own completion and deletion, and
        // not be caught up in the end of the first.
        second->accept();
        QTRY_COMPARE(secondCode, 1);
        QTRY_VERIFY(!first);
        QTRY_VERIFY(!second);
    }

    void contentSheetGivesItsContentBack()
    {
        auto content = std::make_unique<QWidget>();
        content->setWindowTitle(QStringLiteral("Edit"));
        auto* apply = new QPushButton(QStringLiteral("Apply"), content.get());
        // The content knows nothing of the dialog around it: ending from a button inside it goes
        // through endSheet() as well.
        connect(apply, &QPushButton::clicked, content.get(), [apply] { SheetPresenter::endSheet(apply, 1); });
        int code = -1;
        QVERIFY(SheetPresenter::presentContentSheet(window_.get(), content.get(), [&](int c) { code = c; }));
        // The content was placed inside a dialog made for it, so its window is now that dialog,
        // which also took over its title.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(content->window());
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(content->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit"));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);

        apply->click();
        QTRY_COMPARE(code, 1);
        QTRY_VERIFY(!dialog);
        // Qt deletes children with their parent, so the content must be taken out before the
        // dialog goes. Here it is still alive, parentless and hidden, and the smart pointer can
        // delete it.
        QVERIFY(!content->parentWidget());
        QVERIFY(!content->isVisible());
    }

    void aSheetIsMadeAtItsOwnSize_data()
    {
        QTest::addColumn<bool>("content");
        QTest::newRow("a sheet of a window's content") << true;
        QTest::newRow("a dialog") << false;
    }

    // The window system is told a sheet's size when its native window is made: a sheet made at
    // Qt's first size of a widget and resized after could be shrunk back to that size on screen.
    void aSheetIsMadeAtItsOwnSize()
    {
        QFETCH(bool, content);
        // Wrapping text gives the sheet a height that depends on its width.
        auto view = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(view.get());
        auto* label = new QLabel(QStringLiteral("Folders among the files to open are opened as folders, or the files "
                                                "in each are opened in their place, with those of their subfolders."));
        label->setWordWrap(true);
        layout->addWidget(label);
        layout->addWidget(new QLineEdit);
        layout->addWidget(new QPushButton(QStringLiteral("Continue")));

        // The size each dialog had as its native window was made.
        QHash<QObject*, QSize> madeAt;
        // Qt sends WinIdChange when a widget gets its native window, so the size read here is the
        // one the window was made with. A later one for the same dialog would replace the entry.
        EventRecorder recorder([&madeAt](QObject* object, QEvent* event) {
            if (event->type() == QEvent::WinIdChange)
                if (auto* dialog = qobject_cast<QDialog*>(object))
                    madeAt.insert(dialog, dialog->size());
        });
        // The filter sits on the application because the dialog around a content sheet does not
        // exist until it is presented, too late to install a filter on it.
        qApp->installEventFilter(&recorder);
        QPointer<QDialog> sheet;
        if (content) {
            // An empty completion is accepted: the sheet is shown and closed with nobody told.
            QVERIFY(SheetPresenter::presentContentSheet(window_.get(), view.get(), {}));
            sheet = qobject_cast<QDialog*>(view->window());
        } else {
            // The layout makes the view a child of the dialog, which then deletes it, so the smart
            // pointer has to let go of it.
            sheet = new QDialog;
            (new QVBoxLayout(sheet))->addWidget(view.release());
            QVERIFY(SheetPresenter::presentSheet(window_.get(), sheet, {}));
        }
        // Only the presentation is recorded. The sizes are compared after it, once the sheet is on
        // screen.
        qApp->removeEventFilter(&recorder);
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(madeAt.contains(sheet));
        // Equal sizes mean that the sheet was not resized between the making of its native window
        // and now.
        QCOMPARE(madeAt.value(sheet), sheet->size());
        QVERIFY2(sheet->width() >= sheet->minimumSizeHint().width(), qPrintable(QString::number(sheet->width())));
        sheet->reject();
        QTRY_VERIFY(!sheet);
    }

    void alertSheetAnswersTheClickedButton()
    {
        QPointer<QMessageBox> alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Remove?"), QString());
        QAbstractButton* remove = alert->addButton(QStringLiteral("Remove"), QMessageBox::AcceptRole);
        QAbstractButton* cancel = alert->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        QAbstractButton* clicked = nullptr;
        int completions = 0;
        // An alert answers with the button itself instead of a code, so buttons added by the
        // caller can be told apart.
        QVERIFY(SheetPresenter::safeBeginSheetModal(alert, window_.get(), [&](QAbstractButton* button) {
            ++completions;
            clicked = button;
            QVERIFY(alert); // still there for the completion to read
            QVERIFY(!alert->isVisible());
        }));
        QVERIFY(alert->isVisible());
        QCOMPARE(alert->windowModality(), Qt::WindowModal);
        cancel->click();
        QTRY_COMPARE(completions, 1);
        // Only the pointers are compared, never followed, as the alert and its buttons may already
        // be deleted here.
        QCOMPARE(clicked, cancel);
        QVERIFY(clicked != remove);
        QTRY_VERIFY(!alert);
    }

    // Escape ends every kind of sheet as its cancel does, wherever the focus is inside it: a
    // dialog, a content sheet, the open panel, and alerts of one, two and three buttons (the
    // last with two rejecting buttons, where Qt finds no escape button by itself).
    void escapeEndsEverySheet_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("buttons");
        QTest::newRow("dialog") << "dialog" << 0;
        QTest::newRow("content sheet") << "content" << 0;
        QTest::newRow("open panel") << "panel" << 0;
        QTest::newRow("alert, OK") << "alert" << 1;
        QTest::newRow("alert, Remove and Cancel") << "alert" << 2;
        QTest::newRow("alert, Save, Don't Save and Cancel") << "alert" << 3;
    }

    void escapeEndsEverySheet()
    {
        QFETCH(QString, kind);
        QFETCH(int, buttons);
        QList<int> codes;
        QList<QAbstractButton*> answers;
        QAbstractButton* cancel = nullptr;
        QPointer<QWidget> sheet;
        std::unique_ptr<QWidget> content;
        // Shared by the dialog, panel and content kinds. Alerts collect buttons in `answers`
        // instead.
        const auto ended = [&codes](int code) { codes << code; };
        if (kind == QLatin1String("alert")) {
            auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Alert"), QString());
            const QMessageBox::ButtonRole roles[] = {QMessageBox::AcceptRole, QMessageBox::RejectRole, QMessageBox::RejectRole};
            // The last button added stays in `cancel` as the expected answer. With one button that
            // is the accepting one, so Escape answers OK; with three it is the second of the two
            // rejecting ones.
            for (int index = 0; index < buttons; ++index)
                cancel = alert->addButton(QStringLiteral("Button %1").arg(index), roles[index]);
            sheet = alert;
            QVERIFY(SheetPresenter::safeBeginSheetModal(alert, window_.get(), [&answers](QAbstractButton* button) { answers << button; }));
        } else if (kind == QLatin1String("content")) {
            content = std::make_unique<QWidget>();
            auto* field = new QLineEdit(content.get());
            QVERIFY(SheetPresenter::presentContentSheet(window_.get(), content.get(), ended));
            sheet = content->window();
            // Puts the focus in a field, so the key has to travel from there up to the dialog
            // around the content.
            field->setFocus();
        } else {
            QDialog* given = nullptr;
            if (kind == QLatin1String("panel")) {
                auto* panel = new QFileDialog;
                // Qt's own panel is made of widgets, so it can be shown as a sheet and sent key
                // events; a native one could not be driven this way.
                panel->setOption(QFileDialog::DontUseNativeDialog);
                given = panel;
            } else {
                given = new QDialog;
                new QLineEdit(given);
            }
            sheet = given;
            QVERIFY(SheetPresenter::presentSheet(window_.get(), given, ended));
        }
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        // Waits until the host reports a sheet, so that the wait for none further down cannot pass
        // too early.
        QTRY_VERIFY(SheetPresenter::attachedSheet(window_.get()));
        QWidget* focus = QApplication::focusWidget();
        // The key goes to the focused widget if that is inside the sheet, and otherwise to the
        // sheet itself, as when the test windows were never activated.
        QTest::keyClick(focus && focus->window() == sheet ? focus : sheet.data(), Qt::Key_Escape);

        QTRY_VERIFY(!SheetPresenter::attachedSheet(window_.get()));
        if (kind == QLatin1String("alert")) {
            QTRY_COMPARE(answers.size(), 1);
            QCOMPARE(answers.first(), cancel);
            QTRY_VERIFY(!sheet);
        } else {
            // The whole list is compared, so a second completion or a code other than 0 fails as
            // well.
            QTRY_COMPARE(codes, QList<int>{0});
        }
        // Every sheet but its content is the helper's: deleted once closed.
        QTRY_VERIFY(!sheet);
    }

private:
    // The host window, made by init() and dropped by cleanup(), so no sheet of one row is carried
    // to the next.
    std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(SheetPresenterTest)
#include "SheetPresenterTest.moc"
