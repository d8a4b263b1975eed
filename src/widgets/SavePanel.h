#pragma once

#include <QFileDialog>

namespace corvelle {

// A save dialog whose file always carries the dialog's default suffix: a name typed with
// another suffix ("track.gpx" where a KML file is saved) gets the suffix added before the
// dialog asks whether to replace an existing file, so that what is written is what its name
// says and the file replaced is the one the user was asked about. Set the default suffix as
// for any file dialog.
class SavePanel : public QFileDialog {
    Q_OBJECT

public:
    explicit SavePanel(QWidget* parent = nullptr);

protected:
    void accept() override;
};

} // namespace corvelle
