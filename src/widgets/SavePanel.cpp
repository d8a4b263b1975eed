#include "widgets/SavePanel.h"

#include <QFileInfo>
#include <QLineEdit>

namespace corvelle {

SavePanel::SavePanel(QWidget* parent)
    : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptSave);
    // The widget-based dialog asks before replacing a file, after accept() has seen the name.
    setOption(QFileDialog::DontUseNativeDialog);
}

void SavePanel::accept()
{
    const QString suffix = defaultSuffix().isEmpty() ? QString() : QLatin1Char('.') + defaultSuffix();
    const QString chosen = selectedFiles().value(0);
    // A folder chosen is opened by the dialog, as always.
    if (!suffix.isEmpty() && !chosen.isEmpty() && !chosen.endsWith(suffix, Qt::CaseInsensitive)
        && !chosen.endsWith(QLatin1Char('/')) && !QFileInfo(chosen).isDir()) {
        // Return in the name field accepts while the field has the focus, and the dialog then
        // leaves the field's text as typed whatever file is selected: the name goes in the field.
        auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (field && field->hasFocus())
            field->setText(chosen + suffix);
        else
            selectFile(chosen + suffix);
    }
    QFileDialog::accept();
}

} // namespace corvelle
