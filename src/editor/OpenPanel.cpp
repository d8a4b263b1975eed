#include "editor/OpenPanel.h"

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
