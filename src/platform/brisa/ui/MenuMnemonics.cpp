#include "platform/brisa/ui/MenuMnemonics.h"

#include "platform/brisa/ui/MenuTree.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QSet>

namespace brisa {

namespace {

const char* const userTextProperty = "brisaMenuUserText";

bool isWordStart(const QString& text, int i)
{
    return i == 0 || !text[i - 1].isLetterOrNumber() || (text[i].isUpper() && text[i - 1].isLower());
}

// The positions of a title's characters worth a mnemonic: word starts first, then the rest.
QList<int> candidates(const QString& text)
{
    QList<int> starts;
    QList<int> others;
    for (int i = 0; i < text.size(); ++i) {
        if (!text[i].isLetterOrNumber())
            continue;
        (isWordStart(text, i) ? starts : others) << i;
    }
    return starts + others;
}

} // namespace

QChar MenuMnemonics::mnemonic(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

QString MenuMnemonics::escaped(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return doubled;
}

void MenuMnemonics::setUserText(QAction* item, const QString& text)
{
    if (!item)
        return;
    item->setProperty(userTextProperty, true);
    item->setText(escaped(text));
}

void MenuMnemonics::setUserTitle(QMenu* menu, const QString& text)
{
    if (!menu)
        return;
    menu->menuAction()->setProperty(userTextProperty, true);
    menu->setTitle(escaped(text));
}

bool MenuMnemonics::isUserText(const QAction* item)
{
    return item && item->property(userTextProperty).toBool();
}

namespace {

// Gives `item` a letter of its candidates, taking one from an item that can move to another of
// its own when none is free (a matching by augmenting paths: every item gets a letter whenever
// the letters allow it).
bool place(int item, const QList<QList<QChar>>& letters, QHash<QChar, int>& owner, QSet<QChar>& visited)
{
    for (const QChar letter : letters[item]) {
        if (visited.contains(letter))
            continue;
        visited.insert(letter);
        const auto taken = owner.constFind(letter);
        if (taken == owner.cend() || place(*taken, letters, owner, visited)) {
            owner.insert(letter, item);
            return true;
        }
    }
    return false;
}

// Past this many items without a letter, the letters are shared out without the order.
constexpr int longMenu = 40;

// How many of the items from `first` on can each have a letter of their own, none of `taken`.
int matchingSize(const QList<QList<QChar>>& letters, int first, const QSet<QChar>& taken)
{
    QList<QList<QChar>> free;
    for (int index = first; index < letters.size(); ++index) {
        QList<QChar> own;
        for (const QChar letter : letters[index]) {
            if (!taken.contains(letter))
                own << letter;
        }
        free << own;
    }
    QHash<QChar, int> owner;
    int placed = 0;
    for (int index = 0; index < free.size(); ++index) {
        QSet<QChar> visited;
        if (place(index, free, owner, visited))
            ++placed;
    }
    return placed;
}

} // namespace

void MenuMnemonics::assign(const QList<QAction*>& items)
{
    QSet<QChar> used;
    for (const QAction* item : items) {
        if (const QChar taken = mnemonic(item->text()); !taken.isNull())
            used.insert(taken);
    }
    QList<QAction*> waiting;
    QList<QList<QChar>> letters;
    for (QAction* item : items) {
        const QString text = item->text();
        if (item->isSeparator() || text.isEmpty() || !mnemonic(text).isNull() || isUserText(item))
            continue;
        QList<QChar> own;
        for (int position : candidates(text)) {
            const QChar letter = text[position].toLower();
            if (!used.contains(letter) && !own.contains(letter))
                own << letter;
        }
        waiting << item;
        letters << own;
    }
    // As many items as the letters allow get one; among such choices, the items higher in the
    // menu come first and take the earliest letter of theirs that leaves the others as well
    // off ("Open" takes O before "Open from Photo Library" can). A long menu (a list of
    // presets, say) only gets as many letters as can be had.
    QHash<QChar, int> owner;
    if (waiting.size() > longMenu) {
        for (int index = 0; index < waiting.size(); ++index) {
            QSet<QChar> visited;
            place(index, letters, owner, visited);
        }
    }
    const int most = waiting.size() > longMenu ? 0 : matchingSize(letters, 0, {});
    QSet<QChar> taken;
    for (int index = 0; index < waiting.size() && most > 0; ++index) {
        for (const QChar letter : letters[index]) {
            if (taken.contains(letter))
                continue;
            QSet<QChar> with = taken;
            with.insert(letter);
            if (int(taken.size()) + 1 + matchingSize(letters, index + 1, with) == most) {
                owner.insert(letter, index);
                taken = with;
                break;
            }
        }
    }
    for (auto it = owner.cbegin(); it != owner.cend(); ++it) {
        QAction* item = waiting[it.value()];
        QString text = item->text();
        for (int position : candidates(text)) {
            if (text[position].toLower() == it.key()) {
                text.insert(position, QLatin1Char('&'));
                item->setText(text);
                break;
            }
        }
    }
}

void MenuMnemonics::assignTree(QMenu* menu)
{
    for (QMenu* each : MenuTree::allMenus(menu))
        assign(each->actions());
}

} // namespace brisa
