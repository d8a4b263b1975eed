#pragma once

#include "editionmodel/FlatActionEdition.h"
#include "editkit/GenericEditionViewController.h"

#include <QDateTime>

#include <memory>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class DateTimeEditionView;
}

namespace corvelle {

class ClockFaceView;
class DateTimeTextPicker;

// Edits one date and time: a calendar (or a clock face for times alone) and a text picker kept
// in step, the date as the tag writes it, the clock it is shown on, a button for now and one that
// asks the host to shift the dates instead. Dates are shown and typed on the computer's clock, as
// every date of the window reads. The value it gives always carries its zone offset: the offset
// the computer's zone has on the day typed, or the zone of the value loaded when that value is
// kept in another zone than the computer's. A text typed that is no date gives no value: the editor
// says so (entryProblem()) until it reads as a date again.
class DateTimeEditionViewController : public GenericEditionViewController {
    Q_OBJECT

public:
    explicit DateTimeEditionViewController(QWidget* parent = nullptr);
    ~DateTimeEditionViewController() override;

    EditionKind editionKind() const override { return EditionKind::dateTime; }

    // The format of the result text for these tags.
    static QString resultFormat(const QList<ostrak::TagItem>& tagItems);

    void updateInterface() override;
    void resetValue() override;
    void focus() override;
    // None while the text typed cannot be read as a date: nothing stands in for it.
    std::optional<QString> editedValue() const override;
    // The text typed that cannot be read as a date, with a date written as it would read.
    std::optional<QString> entryProblem() const override;
    void loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row) override;
    void loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet) override;
    void setVerticalLayout(bool vertical) override;

    void setToday();
    void shiftComponents();

    QCalendarWidget* graphicalDatePicker() const;
    DateTimeTextPicker* textDatePicker() const;
    QLineEdit* resultTextField() const;
    QPushButton* setTodayButton() const;
    QPushButton* shiftButton() const;
    QLabel* zoneLabel() const;

Q_SIGNALS:
    // The user asks to shift the dates of the selected tags; the host shows its date action.
    void shiftDateComponentsRequested();

protected:
    void setupViews() override;

private:
    void configurePickers(const QList<ostrak::TagItem>& tagItems);
    void showDate(const QDateTime& date);
    void showDateQuietly(const QDateTime& date);
    void showLoadedValue(const std::optional<QString>& value);
    // The text picker's text came to be unreadable, or reads again.
    void followUnreadableText();
    // Says which clock the date is shown on, and in which zone it is written.
    void showZone(const QDateTime& written);
    // Puts the date in every picker without reporting it as the user's.
    void setPickers(const QDateTime& date);
    // The moment as it reads on the computer's clock.
    QDateTime inEditorZone(const QDateTime& date) const;
    // The moment that a date and a time shown stand for.
    QDateTime momentOf(QDate date, QTime time) const;

    std::unique_ptr<Ui::DateTimeEditionView> ui_;
    QList<ostrak::TagItem> tagItems_;
    // The zone of a value loaded that is kept in another zone than the computer's, in seconds
    // east of UTC; without one, the computer's.
    std::optional<int> zoneOffset_;
    bool verticalLayout_ = false;
    bool hasDate_ = false;
    bool hasTime_ = false;
    // Tags that cannot be written and hold no one date: no picker shows a date they do not hold.
    bool noDateToShow_ = false;
    // Whether the loaded tags can take a date: Now and the shift are off when they cannot.
    bool writable_ = true;
    bool updating_ = false;
};

} // namespace corvelle
