#pragma once

#include "filemodel/FilePreviewer.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QSlider;

namespace corvelle {

// The floating controls of the Quick Look window's player, over the bottom of the movie or of a
// sound's picture: play and pause, a position bar that seeks, the time played and the length,
// and the volume (disabled when the system has no sound device). They follow the player they
// are given, whoever else starts, stops or seeks it.
class QuickLookPlayerControls : public QWidget {
    Q_OBJECT

public:
    explicit QuickLookPlayerControls(QWidget* parent = nullptr);
    ~QuickLookPlayerControls() override;

    const FilePreviewer::Player& player() const { return player_; }
    // Null leaves the controls without a player, disabled.
    void setPlayer(const FilePreviewer::Player& player);

    QAbstractButton* playPauseButton() const { return playPauseButton_; }
    QSlider* positionSlider() const { return positionSlider_; }
    QLabel* timeTextField() const { return timeTextField_; }
    QSlider* volumeSlider() const { return volumeSlider_; }

    // "1:05 / 3:20"; hours when the length has some ("1:02:03 / 2:00:00").
    static QString timeText(qint64 positionMilliseconds, qint64 durationMilliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void togglePlayback();
    void seek(int milliseconds);
    void changeVolume(int percent);
    void updateControls();

    FilePreviewer::Player player_;
    QList<QMetaObject::Connection> playerConnections_;
    QAbstractButton* playPauseButton_;
    QSlider* positionSlider_;
    QLabel* timeTextField_;
    QSlider* volumeSlider_;
    bool updating_ = false;
};

} // namespace corvelle
