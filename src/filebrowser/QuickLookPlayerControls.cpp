/*
 * Shows a media player's state in a row of widgets and sends the user's clicks and slider moves
 * back to it. The player's signals for position, length and playback state lead to
 * updateControls(), which rebuilds the whole row from what the player reports at that moment. The
 * sliders send their value changes to seek() and changeVolume(), whoever made the change, so the
 * updating_ flag marks the changes that come from updateControls() and must not go back to the
 * player. setPlayer() moves the signal connections from one player to the next.
 */
#include "filebrowser/QuickLookPlayerControls.h"

#include "platform/brisa/ui/SymbolIcons.h"
#include "widgets/controls/ClickToPositionSliderStyle.h"
#include "widgets/TextLocalizer.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvelle {

namespace {

constexpr int cornerRadius = 8;

// Milliseconds are cut to whole seconds, and a negative time counts as 0. With hours, 3723000 ms
// gives 3723 s and "1:02:03"; without them 65000 ms gives "1:05", and the minutes run on past 59
// instead of starting again.
QString clockText(qint64 milliseconds, bool withHours)
{
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2").arg(withHours ? QStringLiteral("%1").arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                                              : QString::number(seconds / 60))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return withHours ? QString::number(seconds / 3600) + QLatin1Char(':') + minutesAndSeconds : minutesAndSeconds;
}

} // namespace

QuickLookPlayerControls::QuickLookPlayerControls(QWidget* parent)
    : QWidget(parent)
    , playPauseButton_(new QToolButton(this))
    , positionSlider_(new QSlider(Qt::Horizontal, this))
    , timeTextField_(new QLabel(this))
    , volumeSlider_(new QSlider(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("playerControls"));
    // The corners outside the plate that paintEvent() draws stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(8);

    auto* button = static_cast<QToolButton*>(playPauseButton_);
    button->setObjectName(QStringLiteral("playPauseButton"));
    button->setAutoRaise(true);
    // The button and the sliders refuse the focus, so a click on them leaves the keyboard where it
    // was and the window's own keys go on working.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(18, 18));
    connect(button, &QToolButton::clicked, this, &QuickLookPlayerControls::togglePlayback);
    layout->addWidget(button);

    // A click on either bar goes to the point clicked, not a step towards it.
    auto* sliderStyle = new ClickToPositionSliderStyle(this);
    positionSlider_->setObjectName(QStringLiteral("positionSlider"));
    // QWidget::setStyle() does not take ownership, so one style object can serve both sliders.
    positionSlider_->setStyle(sliderStyle);
    positionSlider_->setFocusPolicy(Qt::NoFocus);
    positionSlider_->setToolTip(localizedString(QStringLiteral("QuickLookPlayerPositionSlider")));
    // valueChanged also fires when the program sets the value; seek() tells the two apart by
    // updating_.
    connect(positionSlider_, &QSlider::valueChanged, this, &QuickLookPlayerControls::seek);
    layout->addWidget(positionSlider_, 1);

    timeTextField_->setObjectName(QStringLiteral("timeTextField"));
    // Room for two-digit minutes from the start, so the position bar does not change its width
    // when the time goes from 9:59 to 10:00.
    timeTextField_->setMinimumWidth(timeTextField_->fontMetrics().horizontalAdvance(QStringLiteral("00:00 / 00:00")));
    layout->addWidget(timeTextField_);

    auto* speaker = new QLabel(this);
    speaker->setPixmap(brisa::SymbolIcons::icon(QStringLiteral("speaker.wave.2")).pixmap(16, 16));
    layout->addWidget(speaker);
    volumeSlider_->setObjectName(QStringLiteral("volumeSlider"));
    volumeSlider_->setStyle(sliderStyle);
    volumeSlider_->setFocusPolicy(Qt::NoFocus);
    // The slider counts whole percent; the audio output takes 0.0 to 1.0, and changeVolume() and
    // updateControls() convert between the two.
    volumeSlider_->setRange(0, 100);
    volumeSlider_->setFixedWidth(70);
    volumeSlider_->setToolTip(localizedString(QStringLiteral("QuickLookPlayerVolumeSlider")));
    connect(volumeSlider_, &QSlider::valueChanged, this, &QuickLookPlayerControls::changeVolume);
    layout->addWidget(volumeSlider_);

    updateControls();
}

QuickLookPlayerControls::~QuickLookPlayerControls()
{
    // The player is shared and may live on after the controls. QObject would cut the connections
    // too, but after the members of this class are gone.
    for (const QMetaObject::Connection& connection : std::as_const(playerConnections_))
        disconnect(connection);
}

void QuickLookPlayerControls::setPlayer(const FilePreviewer::Player& player)
{
    // The same player may be handed in again at each refresh of the window; its connections must
    // not be made twice.
    if (player == player_)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(playerConnections_))
        disconnect(connection);
    playerConnections_.clear();
    player_ = player;
    if (QMediaPlayer* media = player_.get()) {
        playerConnections_ << connect(media, &QMediaPlayer::positionChanged, this, &QuickLookPlayerControls::updateControls)
                           << connect(media, &QMediaPlayer::durationChanged, this, &QuickLookPlayerControls::updateControls)
                           << connect(media, &QMediaPlayer::playbackStateChanged, this,
                                      &QuickLookPlayerControls::updateControls);
    }
    updateControls();
}

void QuickLookPlayerControls::togglePlayback()
{
    if (!player_)
        return;
    // A stopped player starts like a paused one. The icon is not touched here: it follows from
    // playbackStateChanged.
    if (player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
    else
        player_->play();
}

void QuickLookPlayerControls::seek(int milliseconds)
{
    // Only the user's moves seek; the player's own progress is shown, not sent back.
    if (updating_ || !player_)
        return;
    player_->setPosition(milliseconds);
    updateControls();
}

void QuickLookPlayerControls::changeVolume(int percent)
{
    if (updating_ || !player_ || !player_->audioOutput())
        return;
    // 35 on the slider becomes a volume of 0.35.
    player_->audioOutput()->setVolume(float(percent) / 100.0f);
}

void QuickLookPlayerControls::updateControls()
{
    // Stays set until the last widget has its value: setRange() and setValue() can both emit
    // valueChanged, which would otherwise seek the player or change its volume. A return added in
    // between would leave the sliders dead.
    updating_ = true;
    QMediaPlayer* media = player_.get();
    const bool playing = media && media->playbackState() == QMediaPlayer::PlayingState;
    playPauseButton_->setEnabled(media != nullptr);
    playPauseButton_->setIcon(brisa::SymbolIcons::icon(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill")));
    playPauseButton_->setToolTip(localizedString(playing ? QStringLiteral("QuickLookPlayerPauseButton")
                                                         : QStringLiteral("QuickLookPlayerPlayButton")));
    // A negative length counts as 0, which also keeps the upper bound of the clamp below from
    // falling under its lower one.
    const qint64 duration = media ? std::max<qint64>(0, media->duration()) : 0;
    const qint64 position = media ? std::clamp<qint64>(media->position(), 0, duration) : 0;
    positionSlider_->setEnabled(media && duration > 0);
    // The slider holds an int, so a length over 2147483647 ms (almost 25 days) is cut to that. The
    // range comes before the value, because a slider limits a new value to the range it has.
    positionSlider_->setRange(0, int(std::min<qint64>(duration, std::numeric_limits<int>::max())));
    // A drag in progress is the user's: the player's progress does not pull the knob back.
    if (!positionSlider_->isSliderDown())
        positionSlider_->setValue(int(std::min<qint64>(position, std::numeric_limits<int>::max())));
    timeTextField_->setText(timeText(position, duration));
    QAudioOutput* output = media ? media->audioOutput() : nullptr;
    volumeSlider_->setEnabled(output != nullptr);
    // Rounded, not cut off: a volume of 0.666 shows as 67. Without an audio output the bar stands
    // at 0 and is disabled.
    volumeSlider_->setValue(output ? int(std::lround(output->volume() * 100)) : 0);
    updating_ = false;
}

QString QuickLookPlayerControls::timeText(qint64 positionMilliseconds, qint64 durationMilliseconds)
{
    // The length decides for both times, so they keep one shape throughout: 65 seconds into a
    // two-hour movie is "0:01:05 / 2:00:00". Hours start at a length of exactly 3600000 ms.
    const bool withHours = durationMilliseconds >= 3600 * 1000;
    return localizedString(QStringLiteral("QuickLookPlayerTime"),
                           {clockText(positionMilliseconds, withHours), clockText(durationMilliseconds, withHours)});
}

void QuickLookPlayerControls::paintEvent(QPaintEvent*)
{
    // Floating over the picture: a rounded plate of the window's colour, a little see-through,
    // that keeps the controls readable on any frame.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor plate = palette().color(QPalette::Window);
    plate.setAlpha(215);
    painter.setBrush(plate);
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}

} // namespace corvelle
