/*
 * Runs the behaviour common to the picker sheets. setupSheet() wires the widgets that a subclass
 * hands over; from then on typing or a new tag set calls the subclass's search(), and
 * updateInterface() brings the buttons, pop-up, instructions and touch bar in line with canApply()
 * and isSearching(). Both ways out end in done(), whose code tells presentOnce() whether to run
 * the caller's function.
 */
#include "tagpickers/TagPickerSheet.h"

#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/ComboBoxCaseList.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "tagpickers/ReducedTagSetTagItems.h"
#include "tagpickers/TagPickerSettings.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/ListSearchTyping.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>

namespace corvelle {

TagPickerSheet::TagPickerSheet(QWidget* parent)
    : QDialog(parent)
{
}

TagPickerSheet::~TagPickerSheet() = default;

bool TagPickerSheet::presentOnce(QWidget* host, TagPickerSheet* picker, std::function<void()> applied)
{
    const bool shown = brisa::SheetPresenter::presentSheet(host, picker, [picker, applied = std::move(applied)](int returnCode) {
        // Cancelling runs nothing, and an empty `applied` is allowed.
        if (returnCode == QDialog::Accepted && applied)
            applied();
    });
    return shown;
}

void TagPickerSheet::setupSheet(const Controls& controls)
{
    controls_ = controls;
    connect(controls_.cancelButton, &QPushButton::clicked, this, &TagPickerSheet::cancelSheet);
    connect(controls_.applyButton, &QPushButton::clicked, this, &TagPickerSheet::applySheet);
    // Return then presses Apply, as long as the button is enabled.
    controls_.applyButton->setDefault(true);
    connect(controls_.searchField, &QLineEdit::textChanged, this, [this] { search(); });
    controls_.searchField->installEventFilter(this);
    ListSearchTyping::install(controls_.resultsView, controls_.searchField);
    // A range with equal ends makes QProgressBar show a busy animation instead of a percentage.
    controls_.progressIndicator->setRange(0, 0);
    controls_.progressIndicator->setVisible(false);
    if (QComboBox* tagSets = controls_.reducedTagSetPopUpButton) {
        const QList<ReducedTagSetUserChoice> sets{ReducedTagSetUserChoice::all, ReducedTagSetUserChoice::choosen,
                                                  ReducedTagSetUserChoice::popular};
        brisa::ComboBoxCaseList::setCaseList(tagSets, sets, [](ReducedTagSetUserChoice choice) { return title(choice); });
        // A set that holds no tag cannot be picked from, and says why.
        if (auto* items = qobject_cast<QStandardItemModel*>(tagSets->model())) {
            for (int index = 0; index < sets.size(); ++index) {
                // The full list is never disabled, even when empty, because reducedTagSetChoice()
                // falls back to it.
                if (sets.at(index) == ReducedTagSetUserChoice::all || !reducedTagSetTagItems(sets.at(index)).isEmpty())
                    continue;
                items->item(index)->setEnabled(false);
                items->item(index)->setToolTip(localizedString(QStringLiteral("ReducedTagSetEmptyToolTip")));
            }
        }
        // activated is emitted only when the user picks a row, so selectCase() in
        // updateInterface() neither stores the setting nor starts a search.
        connect(tagSets, &QComboBox::activated, this, &TagPickerSheet::changeTagSet);
    }

    touchBar_.addItemSet({}).addSheetButtons(
        this, localizedString(QStringLiteral("EditorPanelCancelTouchButton")), [this] { cancelSheet(); },
        localizedString(controls_.applyTouchButtonKey), [this] { applySheet(); },
        [this] { return canApply(); });
}

void TagPickerSheet::setInstructions(const QString& text)
{
    instructions_ = text;
    updateInterface();
}

void TagPickerSheet::cancelSheet()
{
    done(QDialog::Rejected);
}

void TagPickerSheet::applySheet()
{
    // A double click in the list and the touch bar also come here, past the disabled state of the
    // Apply button, so the condition is checked again.
    if (!canApply())
        return;
    done(QDialog::Accepted);
}

void TagPickerSheet::updateInterface()
{
    // Before setupSheet() there are no controls to refresh; instructions set that early are kept
    // and shown by a later call.
    if (!controls_.applyButton)
        return;
    // Shows the set actually in use, which can differ from the stored one.
    if (QComboBox* tagSets = controls_.reducedTagSetPopUpButton)
        brisa::ComboBoxCaseList::selectCase(tagSets, reducedTagSetChoice());
    controls_.progressIndicator->setVisible(isSearching());
    controls_.cancelButton->setEnabled(true);
    controls_.applyButton->setEnabled(canApply());
    if (QLabel* field = controls_.instructionsTitleField) {
        field->setText(instructions_);
        field->setVisible(!instructions_.isEmpty());
    }
    updateControls();
    touchBar_.reloadDisplayedItems();
}

QString TagPickerSheet::searchText() const
{
    return controls_.searchField ? controls_.searchField->text() : QString();
}

// With popular stored but its set empty, this returns all and leaves the setting alone, so popular
// is used again once it has tags.
ReducedTagSetUserChoice TagPickerSheet::reducedTagSetChoice()
{
    const ReducedTagSetUserChoice stored = brisa::UserDefaults::standard().value(Settings::reducedTagSetUserChoice());
    // A set that holds no tag would list nothing to pick: the picker shows all tags instead.
    if (stored != ReducedTagSetUserChoice::all && reducedTagSetTagItems(stored).isEmpty())
        return ReducedTagSetUserChoice::all;
    return stored;
}

void TagPickerSheet::changeTagSet()
{
    const auto choice = controls_.reducedTagSetPopUpButton
                            ? brisa::ComboBoxCaseList::selectedCase<ReducedTagSetUserChoice>(controls_.reducedTagSetPopUpButton)
                            : std::nullopt;
    // Stored before searching, because the tag pickers' search() reads the choice back through
    // reducedTagSetChoice().
    brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), choice.value_or(ReducedTagSetUserChoice::choosen));
    search();
}

bool TagPickerSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == controls_.searchField && event->type() == QEvent::KeyPress && controls_.resultsView) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The list handles the key at once while the focus stays in the search field;
            // returning true keeps the field from handling it too.
            QCoreApplication::sendEvent(controls_.resultsView, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvelle
