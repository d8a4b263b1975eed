#pragma once

#include "photos/RCEditPropertyWindowController.h"

#include <memory>

namespace Ui {
class RCEditImageDateTimeWindow;
}

class QCheckBox;
class QLabel;

namespace corvelle {

class DateTimeTextPicker;

// The sheet of the date and time a profile gives each file; any change of the picker turns
// the switch on. A date typed that cannot be read stays as typed, is named under the picker,
// and is not saved.
class RCEditImageDateTimeWindowController final : public RCEditPropertyWindowController {
    Q_OBJECT

public:
    explicit RCEditImageDateTimeWindowController(QWidget* parent = nullptr);
    ~RCEditImageDateTimeWindowController() override;

    QString nibName() const override { return QStringLiteral("RCEditImageDateTimeWindow"); }
    // The date typed when it cannot be read as one.
    std::optional<QString> entryProblem() const override;
    DateTimeTextPicker* datePicker() const;
    QCheckBox* customDateSwitch() const;
    QLabel* entryProblemLabel() const;

protected:
    void setupViews() override;
    void loadValue() override;
    void saveValue() override;

private:
    bool loading_ = false;
    std::unique_ptr<Ui::RCEditImageDateTimeWindow> ui_;
};

} // namespace corvelle
