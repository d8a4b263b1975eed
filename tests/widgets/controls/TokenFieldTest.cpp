/*
 * Types into a TokenField and checks how the typing turns into tokens, how they are drawn and how
 * they are written back as text. Keys go to the line edit inside the field, reached through the
 * fixture's editor(), and not to the field itself. A comma, Return or loss of focus finishes the
 * token being typed and empties the editor; until then the token stays in the editor, yet tokens()
 * already lists it. Tests that type call show() first, because it gives the editor the focus.
 */
#include "widgets/controls/TokenField.h"

#include "TokenFieldWindow.h"

#include <QtTest>

using corvelle::TokenField;

using Fixture = TokenFieldWindow<TokenField>;

class TokenFieldTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QString>("stillTyped");

        // "beta" has no comma after it, so it is still in the editor, but it counts as a token all
        // the same.
        QTest::newRow("comma ends a token") << "alpha,beta" << QStringList{"alpha", "beta"} << "beta";
        QTest::newRow("spaces around tokens are dropped") << " alpha , beta ," << QStringList{"alpha", "beta"} << "";
        // Each comma ends a piece, and a piece with nothing in it is dropped rather than kept as
        // an empty token.
        QTest::newRow("empty pieces make no token") << ",,alpha,,," << QStringList{"alpha"} << "";
        QTest::newRow("no comma, no token yet") << "alpha" << QStringList{"alpha"} << "alpha";
    }

    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, tokens);
        QFETCH(QString, stillTyped);
        Fixture f(300);
        QVERIFY(f.show());
        QSignalSpy edits(f.field, &TokenField::textEdited);

        QTest::keyClicks(f.editor(), typed);
        QCOMPARE(f.field->tokens(), tokens);
        QCOMPARE(f.editor()->text(), stillTyped);
        // A plain join matches text() only because none of these tokens holds a comma; such a
        // token would be quoted.
        QCOMPARE(f.field->text(), tokens.join(','));
        // Each typed character signals one edit, even one that makes no token: ",,alpha,,," gives
        // 10.
        QCOMPARE(edits.count(), typed.size());
    }

    // A token shows its whole text, whatever its letters and the font; only a token wider than
    // the field is elided.
    void tokensShowTheirWholeText_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("whole");
        QTest::addColumn<QStringList>("elided");
        // "dawn, mist" stays one token here, since setTokens() takes each string as it is and
        // splits nothing.
        const QStringList words{"harbour", "alpha", "Zürich", "dawn, mist", "WWW", "iii", "fog"};
        for (int size : {8, 9, 10, 11, 12, 14})
            QTest::addRow("%d pt", size) << size << 400 << words << QStringList();
        QTest::newRow("wider than the field")
            << 10 << 120 << QStringList{"harbour"} << QStringList{"a keyword far wider than the field itself"};
    }

    void tokensShowTheirWholeText()
    {
        QFETCH(int, pointSize);
        QFETCH(int, width);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, elided);
        Fixture f(width);
        QFont font = f.field->font();
        font.setPointSize(pointSize);
        f.field->setFont(font);
        // The elided tokens follow the whole ones, so their indexes start at whole.size(): in the
        // last row "harbour" is 0 and the long keyword is 1.
        f.field->setTokens(whole + elided);
        QVERIFY(f.show());
        for (qsizetype i = 0; i < whole.size(); ++i)
            QCOMPARE(f.field->shownText(i), whole.at(i));
        for (qsizetype i = 0; i < elided.size(); ++i) {
            const QString shown = f.field->shownText(whole.size() + i);
            // U+2026 is the ellipsis. Requiring a shorter text as well rules out a full text with
            // an ellipsis merely added.
            QVERIFY2(shown.contains(QChar(0x2026)) && shown.size() < elided.at(i).size(), qPrintable(shown));
        }
    }

    void returnAndLeavingEndTheToken()
    {
        Fixture f(300);
        QVERIFY(f.show());
        QSignalSpy finished(f.field, &TokenField::editingFinished);

        QTest::keyClicks(f.editor(), "alpha");
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QCOMPARE(f.editor()->text(), QString());
        QCOMPARE(f.field->tokens(), QStringList{"alpha"});
        // Return finishes the token and signals once, although the focus stays in the editor.
        QCOMPARE(finished.count(), 1);

        QTest::keyClicks(f.editor(), "beta");
        // Moving the focus to the other line edit finishes "beta" without any key, and brings the
        // second signal.
        f.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.editor()->text(), QString());
        QCOMPARE(f.field->tokens(), (QStringList{"alpha", "beta"}));
        QCOMPARE(finished.count(), 2);
    }

    // A keyword that holds a comma is typed in double quotes: it stays one token, without its
    // quotes, whether a comma or Return ends it; a quote inside a word is one of its letters.
    void quotedTokensKeepTheirCommas_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressReturn");
        QTest::addColumn<QStringList>("tokens");

        QTest::newRow("ended by Return") << "\"Biarritz, France\"" << true << QStringList{"Biarritz, France"};
        // The comma inside the quotes is kept, the one after the closing quote ends the token, and
        // Return then ends "fog".
        QTest::newRow("ended by a comma") << "\"Biarritz, France\",fog" << true << QStringList{"Biarritz, France", "fog"};
        QTest::newRow("among plain words") << "sea, \"Biarritz, France\" , fog," << false
                                           << QStringList{"sea", "Biarritz, France", "fog"};
        // With no closing quote the comma still does not split, so Return takes everything after
        // the opening quote.
        QTest::newRow("unclosed quote taken whole") << "\"Biarritz, France" << true << QStringList{"Biarritz, France"};
        // A quote opens a quoted token only at the start of a piece; after "12" it is an ordinary
        // letter, and the next comma splits as usual.
        QTest::newRow("quote inside a word") << "12\" record,fog," << false << QStringList{"12\" record", "fog"};
        // Quotes that hold nothing or only a space make no token, just like empty pieces.
        QTest::newRow("quotes around nothing") << "\"\",\" \",fog," << false << QStringList{"fog"};
    }

    void quotedTokensKeepTheirCommas()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressReturn);
        QFETCH(QStringList, tokens);
        Fixture f(300);
        QVERIFY(f.show());

        QTest::keyClicks(f.editor(), typed);
        if (pressReturn)
            QTest::keyClick(f.editor(), Qt::Key_Return);
        QCOMPARE(f.field->tokens(), tokens);
        QCOMPARE(f.editor()->text(), QString());
        // The text writes a token with a comma in quotes, and reads back into the same tokens.
        TokenField copy;
        // setText() splits at commas, so "Biarritz, France" survives only if text() put it in
        // quotes.
        copy.setText(f.field->text());
        QCOMPARE(copy.tokens(), tokens);
    }

    void backspaceRemovesTheLastToken()
    {
        Fixture f(300);
        QVERIFY(f.show());
        f.field->setTokens({"alpha", "beta"});
        // The spy is made after setTokens(), so that only key presses are counted.
        QSignalSpy edits(f.field, &TokenField::textEdited);

        QTest::keyClicks(f.editor(), "ga");
        QTest::keyClick(f.editor(), Qt::Key_Backspace);
        QTest::keyClick(f.editor(), Qt::Key_Backspace);
        QCOMPARE(f.field->tokens(), (QStringList{"alpha", "beta"}));   // only the typing went
        // The editor is empty by now, so this Backspace takes away "beta" as a whole.
        QTest::keyClick(f.editor(), Qt::Key_Backspace);
        QCOMPARE(f.field->tokens(), QStringList{"alpha"});
        // Two letters, two Backspaces in the typing and one that removes a token make 5 edits.
        QCOMPARE(edits.count(), 5);
        QTest::keyClick(f.editor(), Qt::Key_Backspace);
        // The press before removed "alpha", so this one meets an empty field and must leave it
        // empty.
        QTest::keyClick(f.editor(), Qt::Key_Backspace);
        QCOMPARE(f.field->tokens(), QStringList());
    }

    void countTokensInEditingChangesOnlyWithFinishedTokens()
    {
        Fixture f(300);
        // The count exists only while the field is being edited; before the window is shown there
        // is none, which differs from a count of 0.
        QCOMPARE(f.field->countTokensInEditing(), std::nullopt);
        QVERIFY(f.show());
        f.field->setText("a,b");
        QCOMPARE(f.field->countTokensInEditing(), 2);
        QTest::keyClicks(f.editor(), "cd");
        // "cd" is still being typed and is not counted, though tokens() would list it. The comma
        // below finishes it and raises the count to 3.
        QCOMPARE(f.field->countTokensInEditing(), 2);
        QTest::keyClicks(f.editor(), ",");
        QCOMPARE(f.field->countTokensInEditing(), 3);
        f.other->setFocus();
        QCOMPARE(f.field->countTokensInEditing(), std::nullopt);
        QCOMPARE(f.field->tokens(), (QStringList{"a", "b", "cd"}));
    }

    void setTextSplitsAtCommas()
    {
        TokenField field;
        field.setText(",a, b ,,c,");
        QCOMPARE(field.tokens(), (QStringList{"a", "b", "c"}));
        // The text is written anew from the tokens, so stray commas and spaces do not come back.
        QCOMPARE(field.text(), QString("a,b,c"));
        field.setText(QString());
        QCOMPARE(field.tokens(), QStringList());
    }

    void placeholderShowsOnlyWhileEmpty()
    {
        TokenField field;
        field.setPlaceholderText("Enter words");
        auto* editor = field.findChild<QLineEdit*>();
        QCOMPARE(editor->placeholderText(), QString("Enter words"));
        field.setTokens({"a"});
        // The inner editor is empty even when the field holds tokens and would show the
        // placeholder beside them, so the field has to take it away and put it back later.
        QCOMPARE(editor->placeholderText(), QString());
        field.setTokens({});
        QCOMPARE(editor->placeholderText(), QString("Enter words"));
    }

    void aShortFieldKeepsTheTypingInView()
    {
        Fixture f(120);
        QVERIFY(f.show());
        f.field->setTokens({"alpha", "beta", "gamma", "delta", "epsilon"});
        QTest::keyClicks(f.editor(), "zeta");
        // Five tokens do not leave room in 120 pixels, so this checks that the whole editor, not
        // just a part of it, stays inside the field's contents.
        QVERIFY(f.field->contentsRect().contains(f.editor()->geometry()));
    }
};

QTEST_MAIN(TokenFieldTest)
#include "TokenFieldTest.moc"
