#pragma once

#include <QCompleter>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace corvelle {

// The open dialog of the editor window: several files and folders may be chosen together.
// A plain file dialog opens a chosen folder to look inside it; here Open takes the folder,
// while a double click still goes into it.
class OpenPanel : public QFileDialog {
    Q_OBJECT

public:
    explicit OpenPanel(QWidget* parent = nullptr);

    void done(int result) override;
    // Asked before the panel takes what is chosen: while it answers false the panel stays open,
    // as a form beside the files says why, and its accept button is off.
    void setAcceptCheck(std::function<bool()> check);
    // The check asked again, after a change to what it reads.
    void updateAcceptButton();

protected:
    void accept() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The file name's completion, taken off the field while the panel is hidden.
    QPointer<QCompleter> hiddenCompleter_;
    std::function<bool()> acceptCheck_;
    QPointer<QPushButton> acceptButton_;
    // Whether the dialog itself has the accept button on, for what is chosen; the check holds it
    // off over that.
    bool dialogEnablesAccept_ = false;
    bool holdingAccept_ = false;
};

} // namespace corvelle
