/*
 * Checks that a token field's height follows the number of rows its tokens and the text being
 * typed take up. The tests type into the field's inner line edit, where a comma or Return
 * completes a token and Backspace in an empty editor removes the last one, then compare the
 * laid-out height before and after. They also check that a dialog around the field grows with it,
 * and that heightForWidth depends on the width asked for.
 */
#include "widgets/controls/ResizingTokenField.h"

#include "TokenFieldWindow.h"

#include <QDialog>
#include <QLabel>
#include <QtTest>

using corvelle::ResizingTokenField;
using corvelle::TokenField;

using Fixture = TokenFieldWindow<ResizingTokenField>;

class ResizingTokenFieldTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyFieldIsOneLinePlusMargins()
    {
        Fixture f(260);
        QVERIFY(f.show());
        // A plain token field in the same font gives the height of one line, so the test needs no
        // pixel numbers that vary with the style.
        TokenField plain;
        plain.setFont(f.field->font());
        const int oneLine = plain.sizeHint().height();
        QCOMPARE(f.laidOutHeight(), oneLine + 2 * ResizingTokenField::cellVerticalMargin);
        // The size hint must agree with heightForWidth at the current width, or layouts that use
        // one or the other would give different heights.
        QCOMPARE(f.field->sizeHint().height(), f.field->heightForWidth(f.field->width()));
    }

    void heightFollowsTypedAndRemovedTokens()
    {
        Fixture f(260);
        QVERIFY(f.show());
        const int empty = f.laidOutHeight();

        QTest::keyClicks(f.editor(), "alpha,beta,");
        QCOMPARE(f.laidOutHeight(), empty);   // still one row

        // Eight more tokens, the last completed by the closing comma, make ten with the two above.
        QTest::keyClicks(f.editor(), "gamma,delta,epsilon,zeta,eta,theta,iota,kappa,");
        const int grown = f.laidOutHeight();
        QVERIFY2(grown > empty, qPrintable(QString("%1 <= %2").arg(grown).arg(empty)));
        QCOMPARE(f.field->tokens().size(), 10);
        // Every token and the typing stay inside the field.
        QVERIFY(f.field->contentsRect().contains(f.editor()->geometry()));

        // After the last comma the editor is empty, so each Backspace removes a whole token; eight
        // of them leave the first two.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(f.editor(), Qt::Key_Backspace);
        QCOMPARE(f.field->tokens(), (QStringList{"alpha", "beta"}));
        QCOMPARE(f.laidOutHeight(), empty);
    }

    void longTypingWrapsOntoARowOfItsOwn()
    {
        Fixture f(260);
        QVERIFY(f.show());
        f.field->setTokens({"alpha", "beta", "gamma"});
        const int oneRow = f.laidOutHeight();
        // This text is not a token yet, but it already needs its room: the height has to grow
        // while typing goes on, before Return makes it the fourth token.
        QTest::keyClicks(f.editor(), "a-rather-long-word-being-typed");
        QVERIFY(f.laidOutHeight() > oneRow);
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QCOMPARE(f.field->tokens().size(), 4);
    }

    // A dialog holding the field, shown as any dialog is, grows as the field takes more rows:
    // the field gets the whole height of its rows, not the dialog's first layout.
    void itsDialogGrowsWithIt()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* field = new ResizingTokenField(&dialog);
        auto* note = new QLabel(QStringLiteral("A note long enough to wrap onto a few lines in a narrow dialog."), &dialog);
        note->setWordWrap(true);
        layout->addWidget(field);
        layout->addWidget(note);
        // Ten pixels is less than the contents need, so the dialog does not open with spare height
        // that could take in the new rows unnoticed.
        dialog.resize(260, 10);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int oneRow = dialog.height();
        field->setFocus();
        QTest::keyClicks(field->findChild<QLineEdit*>(), "alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda");
        QTest::keyClick(field->findChild<QLineEdit*>(), Qt::Key_Return);
        QCOMPARE(field->tokens().size(), 11);
        // The dialog is laid out again through posted events, so the check is retried until the
        // field has reached its full height.
        QTRY_COMPARE(field->height(), field->heightForWidth(field->width()));
        QVERIFY(dialog.height() > oneRow);
        for (int i = 0; i < field->tokens().size(); ++i)
            QVERIFY(field->contentsRect().contains(field->tokenRect(i)));
    }

    void narrowerFieldsNeedMoreHeight()
    {
        ResizingTokenField field;
        field.setTokens({"alpha", "beta", "gamma", "delta", "epsilon", "zeta"});
        const int wide = field.heightForWidth(1000);
        const int narrow = field.heightForWidth(120);
        QVERIFY(narrow > wide);
        // Asking for a narrow width in between must not change the answer for the wide one.
        QCOMPARE(field.heightForWidth(1000), wide);
    }
};

QTEST_MAIN(ResizingTokenFieldTest)
#include "ResizingTokenFieldTest.moc"
