#include "widgets/SavePanel.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace corvelle {

SavePanel::SavePanel(QWidget* parent)
    : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptSave);
    // The name field is the widget-based dialog's own.
    setOption(QFileDialog::DontUseNativeDialog);
}

void SavePanel::accept()
{
    auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString suffix = defaultSuffix().isEmpty() ? QString() : QLatin1Char('.') + defaultSuffix();
    const QString typed = nameField ? nameField->text().trimmed() : QString();
    // A folder typed is opened by the dialog, as always.
    if (!suffix.isEmpty() && !typed.isEmpty() && !typed.endsWith(suffix, Qt::CaseInsensitive) && !typed.endsWith(QLatin1Char('/'))
        && !QFileInfo(QDir(directory()).filePath(typed)).isDir())
        nameField->setText(typed + suffix);
    QFileDialog::accept();
}

} // namespace corvelle
