/*
 * The field's height is derived from its width: the size hints ask for the height that the content
 * needs at the width it has, and the layout follows them.
 */
#include "widgets/controls/ResizingTokenField.h"

#include "platform/brisa/ui/WindowHeightFitter.h"

#include <QDialog>

namespace corvelle {

ResizingTokenField::ResizingTokenField(QWidget* parent)
    : TokenField(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool ResizingTokenField::hasHeightForWidth() const
{
    return true;
}

int ResizingTokenField::heightForWidth(int width) const
{
    return contentHeightForWidth(width);
}

QSize ResizingTokenField::sizeHint() const
{
    const QSize base = TokenField::sizeHint();
    return QSize(base.width(), heightForWidth(width() > 0 ? width() : base.width()));
}

QSize ResizingTokenField::minimumSizeHint() const
{
    // The minimum height equals the preferred one, so a tight layout is not told that it may
    // squeeze rows out of sight.
    return QSize(TokenField::minimumSizeHint().width(), sizeHint().height());
}

int ResizingTokenField::verticalMargin() const
{
    return cellVerticalMargin;
}

void ResizingTokenField::showEvent(QShowEvent* event)
{
    TokenField::showEvent(event);
    // Looked up on showing, because the field may be placed in its dialog only after construction.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        brisa::WindowHeightFitter::install(dialog);
}

} // namespace corvelle
