#pragma once

#include "engine/halvex/tags/TagItemSearchEngine.h"
#include "widgets/lists/PickerListModel.h"

#include <QObject>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTableView;

namespace corvelle {

// The searchable list of every known tag that the tag pages of the preset sheet share: what is
// typed in the search field searches the tag database, the table shows the tags found with the
// chosen one checked and selected, the progress indicator shows while a search runs (with the
// status line while the tag database is read), and what is typed in the table goes to the search
// field. The search engine lives and dies with the list,
// so its callbacks never outlive it.
class PresetTagSearchList : public QObject {
    Q_OBJECT

public:
    // `page` holds the controls and gets the arrow keys typed in its search field.
    PresetTagSearchList(QTableView* tableView, QLineEdit* searchField, QWidget* progressIndicator,
                        QLabel* tagDatabaseStatusLabel, QWidget* page);
    ~PresetTagSearchList() override;

    halvex::TagItemSearchEngine& searchEngine() { return searchEngine_; }
    // Searches the text of the search field.
    void search();
    // Keeps only the tags that pass `filter` (none: every tag) from the next search on. It runs
    // on the search thread: it holds copies of what it needs, never a window.
    void setFilter(std::function<bool(const ostrak::TagItem&)> filter) { filter_ = std::move(filter); }
    // Whether the tags found hold that one.
    bool contains(const ostrak::TagName& tagName) const;
    // Checks and selects that tag's row (none: no row); this is not taken as the user's choice.
    void showChosen(const std::optional<ostrak::TagName>& tagName);

Q_SIGNALS:
    // A search found other tags, which the table now shows.
    void tagItemsChanged();
    // The user selected a row; none when the selection was emptied.
    void userSelected(const std::optional<ostrak::TagItem>& item);

private:
    void updateProgress();

    QTableView* tableView_;
    QLineEdit* searchField_;
    QWidget* progressIndicator_;
    PickerListModel<ostrak::TagItem>* model_;
    halvex::TagItemSearchEngine searchEngine_;
    std::function<bool(const ostrak::TagItem&)> filter_;
    bool isReloading_ = false;
};

} // namespace corvelle
