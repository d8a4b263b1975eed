#pragma once

#include <QCompleter>
#include <QFileDialog>
#include <QPointer>

namespace corvelle {

// The open dialog of the editor window: several files and folders may be chosen together.
// A plain file dialog opens a chosen folder to look inside it; here Open takes the folder,
// while a double click still goes into it.
class OpenPanel : public QFileDialog {
    Q_OBJECT

public:
    explicit OpenPanel(QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void accept() override;
    void showEvent(QShowEvent* event) override;

private:
    // The file name's completion, taken off the field while the panel is hidden.
    QPointer<QCompleter> hiddenCompleter_;
};

} // namespace corvelle
