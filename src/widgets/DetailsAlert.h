#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace Ui {
class DetailsAlert;
}

namespace corvelle {

// An alert with a list below its text: one line per item (a file and what became of it), as many
// as there are. Its text tells the first of them; the list comes with Show Details (and goes with
// Hide Details). Shown, it holds a dozen lines at first and scrolls by mouse and by keyboard (it
// takes the focus, and its text can be selected and copied); the alert can be made larger to see
// more of it. Shown as a sheet like every alert; its one accepting button accepts it.
class DetailsAlert : public QDialog {
    Q_OBJECT

public:
    explicit DetailsAlert(QWidget* parent = nullptr);
    ~DetailsAlert() override;

    void setIcon(QMessageBox::Icon icon);
    void setText(const QString& text);
    void setInformativeText(const QString& text);
    void setDetailLines(const QStringList& lines);
    // The accepting button; the alert has one.
    QPushButton* setButton(const QString& title);

    QString text() const;
    QString informativeText() const;
    QStringList detailLines() const;
    QPlainTextEdit* detailsView() const;
    QPushButton* button() const { return button_; }
    // Show Details / Hide Details.
    QPushButton* detailsButton() const { return detailsButton_; }
    void setDetailsShown(bool shown);
    bool areDetailsShown() const;

    // Lines of the list seen at first.
    static constexpr int visibleLines = 12;

private:
    void fitToText();

    std::unique_ptr<Ui::DetailsAlert> ui_;
    QPushButton* button_ = nullptr;
    QPushButton* detailsButton_ = nullptr;
};

} // namespace corvelle
