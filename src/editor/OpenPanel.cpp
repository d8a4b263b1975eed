#include "editor/OpenPanel.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>

namespace corvelle {

OpenPanel::OpenPanel(QWidget* parent)
    : QFileDialog(parent)
{
    setFileMode(QFileDialog::ExistingFiles);
    setOption(QFileDialog::ReadOnly);
    // Only the widget-based dialog lets folders and files be chosen at once.
    setOption(QFileDialog::DontUseNativeDialog);
}

void OpenPanel::setAcceptCheck(std::function<bool()> check)
{
    acceptCheck_ = std::move(check);
    if (!acceptButton_) {
        if (auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    acceptButton_ = qobject_cast<QPushButton*>(button);
            }
        }
        if (!acceptButton_)
            return;
        // The dialog turns the button on and off as names are typed and chosen.
        acceptButton_->installEventFilter(this);
        dialogEnablesAccept_ = acceptButton_->isEnabled();
    }
    updateAcceptButton();
}

void OpenPanel::updateAcceptButton()
{
    if (!acceptButton_)
        return;
    holdingAccept_ = true;
    acceptButton_->setEnabled(dialogEnablesAccept_ && (!acceptCheck_ || acceptCheck_()));
    holdingAccept_ = false;
}

bool OpenPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == acceptButton_ && event->type() == QEvent::EnabledChange && !holdingAccept_) {
        dialogEnablesAccept_ = acceptButton_->isEnabled();
        if (dialogEnablesAccept_ && acceptCheck_ && !acceptCheck_())
            updateAcceptButton();
    }
    return QFileDialog::eventFilter(watched, event);
}

void OpenPanel::accept()
{
    if (acceptCheck_ && !acceptCheck_())
        return;
    const QStringList chosen = selectedFiles();
    const bool folderChosen = std::any_of(chosen.begin(), chosen.end(), [](const QString& path) { return QFileInfo(path).isDir(); });
    const bool allExist = std::all_of(chosen.begin(), chosen.end(), [](const QString& path) { return QFileInfo::exists(path); });
    if (folderChosen && allExist)
        QDialog::accept();
    else
        QFileDialog::accept();
}

// A name typed or pasted with Return at once closes the panel before the file name's completion
// has read the folder; once read, the completion list would come up over the window with the
// panel gone, and take the user's next click. The list goes with the panel, and comes back with it.
void OpenPanel::done(int result)
{
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); field && field->completer()) {
        hiddenCompleter_ = field->completer();
        field->setCompleter(nullptr);
    }
    QFileDialog::done(result);
}

void OpenPanel::showEvent(QShowEvent* event)
{
    if (hiddenCompleter_) {
        if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            field->setCompleter(hiddenCompleter_);
        hiddenCompleter_ = nullptr;
    }
    QFileDialog::showEvent(event);
}

} // namespace corvelle
