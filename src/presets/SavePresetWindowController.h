#pragma once

#include "platform/brisa/ui/DynamicTouchBar.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class SavePresetWindow;
}

namespace corvelle {

// The sheet that asks the name and the description of a new preset made of the selected tags.
// It ends with 1 on save and 0 on cancel; the caller keeps the entries meanwhile. A name that
// the library holds already is not taken silently: the sheet asks whether the new preset
// replaces that one, and stays open when the user declines.
class SavePresetWindowController : public QDialog {
    Q_OBJECT

public:
    explicit SavePresetWindowController(QWidget* parent = nullptr);
    ~SavePresetWindowController() override;

    QString name() const;
    QString detail() const;
    // The library's preset of the name typed, when there is one: the sheet asks before it saves.
    void setPresetNamed(std::function<bool(const QString& name)> isTaken) { isTaken_ = std::move(isTaken); }
    // Whether the user chose to replace the preset of the same name.
    bool replacesExisting() const { return replacesExisting_; }

    brisa::DynamicTouchBar& dynamicTouchBar() { return touchBar_; }

public Q_SLOTS:
    void cancelSheet();
    void saveSheet();

private:
    std::unique_ptr<Ui::SavePresetWindow> ui_;
    brisa::DynamicTouchBar touchBar_;
    std::function<bool(const QString& name)> isTaken_;
    bool replacesExisting_ = false;
};

} // namespace corvelle
