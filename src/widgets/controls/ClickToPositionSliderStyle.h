#pragma once

#include <QProxyStyle>

namespace corvelle {

// The application's style, except that a click on a slider's groove takes the knob to the point
// clicked, and a drag goes on from there, as the position bar of a player does; the style's
// own click moves the knob by a page step only.
class ClickToPositionSliderStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit ClickToPositionSliderStyle(QObject* parent = nullptr);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace corvelle
