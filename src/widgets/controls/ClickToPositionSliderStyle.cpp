/*
 * Answers two slider style hints itself and passes the rest to the base style.
 */
#include "widgets/controls/ClickToPositionSliderStyle.h"

#include <QApplication>

namespace corvelle {

// Passing the style's name makes the proxy build its own base instance; passing the object would
// take ownership of the application's style.
ClickToPositionSliderStyle::ClickToPositionSliderStyle(QObject* parent)
    : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

int ClickToPositionSliderStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                          QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
        return int(Qt::LeftButton | Qt::MiddleButton);
    // The page step is then left to the keys.
    if (hint == QStyle::SH_Slider_PageSetButtons)
        return int(Qt::NoButton);
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace corvelle
