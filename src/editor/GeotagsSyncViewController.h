#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace corvelle {

// The fields of the geotag import panel: the time zone the camera clock was set to, as hours,
// minutes and seconds east of UTC, preset to this computer's zone now. The label says it is a
// zone, not a correction of a wrong clock; the note under it says which files it applies to
// (dates that state no zone), and that movies are placed at the instant their dates state.
//
// A field that is not a whole number in its range ("5h", "O", 25 hours) is kept as typed and
// said to be unreadable under the fields; the panel then imports nothing. An empty field is 0;
// the zone is west of UTC when any field is negative ("-0" hours and 30 minutes is UTC-00:30).
class GeotagsSyncViewController : public QWidget {
    Q_OBJECT

public:
    explicit GeotagsSyncViewController(QWidget* parent = nullptr);

    QLineEdit* hhTextField() const { return hh_; }
    QLineEdit* mmTextField() const { return mm_; }
    QLineEdit* ssTextField() const { return ss_; }
    QLabel* zoneNote() const { return note_; }
    QLabel* problemLabel() const { return problem_; }

    // Fills the fields from the zone's offset now: -3:30 gives -3, -30 and 0.
    void setUpOffsetFields(int offsetSeconds);
    // The offset typed, in seconds east of UTC; none while a field cannot be read.
    std::optional<int> offsetSeconds() const;
    // Why the fields give no offset; none when they do.
    std::optional<QString> offsetProblem() const;
    // The offset with one sign: "-03:30:00", "07:00:00". Only for an offset that reads.
    QString timeOffsetText() const;

private:
    void showProblem();

    QLineEdit* hh_;
    QLineEdit* mm_;
    QLineEdit* ss_;
    QLabel* note_;
    QLabel* problem_;
};

} // namespace corvelle
