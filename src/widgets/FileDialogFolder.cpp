/*
 * Ties a file dialog to a stored folder, read once when the two are joined and written back when
 * the dialog is accepted.
 */
#include "widgets/FileDialogFolder.h"

#include "platform/brisa/core/UserDefaults.h"

#include <QFileDialog>
#include <QFileInfo>

namespace corvelle {

void FileDialogFolder::follow(QFileDialog* dialog, const Settings::StringKey& key)
{
    if (!dialog)
        return;
    const QString folder = brisa::UserDefaults::standard().value(key);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog->setDirectory(folder);
    // `key` is captured by reference and must outlive the dialog; the dialog, as context, ends the
    // connection with itself.
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &key] {
        const QStringList chosen = dialog->selectedFiles();
        QString used = dialog->directory().absolutePath();
        if (!chosen.isEmpty()) {
            const QFileInfo first(chosen.first());
            // Choosing /a/b.csv keeps /a; choosing the folder /a/b in Directory mode keeps /a/b.
            used = dialog->fileMode() == QFileDialog::Directory && first.isDir() ? first.absoluteFilePath()
                                                                                 : first.absolutePath();
        }
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        if (QFileInfo(used).isDir() && defaults.value(key) != used)
            defaults.set(key, used);
    });
}

} // namespace corvelle
