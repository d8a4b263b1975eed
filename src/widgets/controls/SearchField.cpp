/*
 * A search confirmed with Return goes to the front of a list of recent ones, kept in the user
 * defaults under the autosave name, or in the field itself when the name is empty. A template menu
 * holds tagged placeholders, and a click on the leading icon builds a new popup from it, filled
 * from the list as it is then. Choosing a recent search emits returnPressed() as typing does, so
 * it moves to the front again. Until setupRecentsMenu() has run, the icon opens nothing.
 */
#include "widgets/controls/SearchField.h"

#include "platform/brisa/ui/MenuMnemonics.h"

#include "platform/brisa/core/UserDefaults.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QStyle>

namespace corvelle {

namespace {

QString recentsKey(const QString& autosaveName)
{
    // Fields given the same autosave name share one stored list.
    return QStringLiteral("RecentSearches ") + autosaveName;
}

QAction* templateItem(QMenu* menu, const QString& key, int tag)
{
    QAction* item = menu->addAction(localizedString(key));
    item->setData(tag);
    return item;
}

} // namespace

SearchField::SearchField(QWidget* parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    QAction* search = addAction(QIcon::fromTheme(QStringLiteral("edit-find"),
                                                 style()->standardIcon(QStyle::SP_FileDialogContentsView)),
                                QLineEdit::LeadingPosition);
    search->setObjectName(QStringLiteral("searchMenuAction"));
    connect(search, &QAction::triggered, this, &SearchField::showSearchMenu);
    // Connected in the constructor, so the list is already updated when a handler that the owner
    // connects later runs.
    connect(this, &QLineEdit::returnPressed, this, &SearchField::rememberSearch);
}

void SearchField::setupRecentsMenu(const QString& autosaveName, const QList<QAction*>& extraItems)
{
    setRecentsAutosaveName(autosaveName);
    delete template_;
    template_ = new QMenu(localizedString(QStringLiteral("SearchTagsMenuRecents")), this);
    templateItem(template_, QStringLiteral("SearchTagsMenuRecentSearches"), RecentsTitleMenuItemTag);
    templateItem(template_, QStringLiteral("SearchTagsMenuItem"), RecentsMenuItemTag);
    template_->addSeparator();
    templateItem(template_, QStringLiteral("SearchTagsMenuClearMenu"), ClearRecentsMenuItemTag);
    templateItem(template_, QStringLiteral("SearchTagsMenuNoRecentSearches"), NoRecentsMenuItemTag);
    if (!extraItems.isEmpty()) {
        template_->addSeparator();
        // addActions() takes no ownership: the extra items stay the caller's and outlive a
        // template replaced by a second call.
        template_->addActions(extraItems);
    }
}

QString SearchField::recentsAutosaveName() const
{
    return autosaveName_;
}

void SearchField::setRecentsAutosaveName(const QString& name)
{
    autosaveName_ = name;
}

QStringList SearchField::recentSearches() const
{
    if (autosaveName_.isEmpty())
        return localRecents_;
    return brisa::UserDefaults::standard().object(recentsKey(autosaveName_)).toStringList();
}

void SearchField::setRecentSearches(const QStringList& searches)
{
    // The newest search comes first, so the cut drops the oldest.
    const QStringList kept = searches.mid(0, maximumRecents);
    if (autosaveName_.isEmpty())
        localRecents_ = kept;
    else if (kept.isEmpty())
        brisa::UserDefaults::standard().removeObject(recentsKey(autosaveName_));
    else
        brisa::UserDefaults::standard().setObject(recentsKey(autosaveName_), kept);
}

QMenu* SearchField::searchMenuTemplate() const
{
    return template_;
}

void SearchField::showSearchMenu()
{
    if (QMenu* menu = makeSearchMenu())
        menu->popup(mapToGlobal(QPoint(0, height())));
}

void SearchField::rememberSearch()
{
    const QString search = text();
    if (search.trimmed().isEmpty())
        return;
    QStringList recents = recentSearches();
    // Searching a again with b, a stored gives a, b. The match is exact and the text is stored
    // untrimmed, so "cat" and "cat " are two entries.
    recents.removeAll(search);
    recents.prepend(search);
    setRecentSearches(recents);
}

QMenu* SearchField::makeSearchMenu()
{
    if (!template_)
        return nullptr;
    const QStringList recents = recentSearches();
    auto* menu = new QMenu(template_->title(), this);
    // A menu serves one showing; without this, closed ones would pile up as children of the field.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* item : template_->actions()) {
        if (item->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        // The data decides what an item is, so an extra item must not carry one of these tags as
        // its own data.
        switch (item->data().toInt()) {
        case RecentsTitleMenuItemTag:
            if (!recents.isEmpty())
                menu->addAction(item->text())->setEnabled(false);
            break;
        case RecentsMenuItemTag:
            for (const QString& search : recents) {
                QAction* recent = menu->addAction(QString());
                // An & in an action's text marks a mnemonic, so a search such as R&D is not passed
                // to addAction() directly.
                brisa::MenuMnemonics::setUserText(recent, search);
                connect(recent, &QAction::triggered, this, [this, search] {
                    setText(search);
                    Q_EMIT returnPressed();
                });
            }
            break;
        case ClearRecentsMenuItemTag:
            if (!recents.isEmpty())
                connect(menu->addAction(item->text()), &QAction::triggered, this,
                        [this] { setRecentSearches({}); });
            break;
        case NoRecentsMenuItemTag:
            if (recents.isEmpty())
                menu->addAction(item->text())->setEnabled(false);
            break;
        default:
            // The extra item itself is added, not a copy, so its connections and state hold in the
            // popup too.
            menu->addAction(item);
        }
    }
    return menu;
}

} // namespace corvelle
