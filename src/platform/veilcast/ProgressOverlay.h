#pragma once

#include "platform/veilcast/Overlay.h"

#include <QString>


class QLabel;
class QProgressBar;

namespace veilcast {

// A progress panel over a window while work runs: a title, a subtitle and a bar, all
// updated by the caller while the panel is up, until the caller hides it.
class ProgressOverlay : public Overlay {
    Q_OBJECT

public:
    explicit ProgressOverlay(QObject* parent = nullptr);

    void setTitle(const QString& title);

    void setSubtitle(const QString& subtitle);

    // Shows the panel centred over `window` (nothing without a window).
    void show(QWidget* window);
    void hide();

protected:
    void fillPanel(OverlayPanel& panel) override;
    void updateContent() override;

private:

    QString title_;
    QString subtitle_;
    QLabel* titleLabel_ = nullptr;
    QLabel* subtitleLabel_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

} // namespace veilcast
