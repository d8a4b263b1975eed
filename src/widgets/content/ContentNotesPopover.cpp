/*
 * Builds a frameless read-only text view inside a popup whose size is fixed from the measured
 * notes, then places it near an anchor on the anchor's screen. show() is the way in, as the
 * constructor is private.
 */
#include "widgets/content/ContentNotesPopover.h"

#include "widgets/content/ContentStyle.h"
#include "widgets/content/StyledText.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace corvelle {

ContentNotesPopover::ContentNotesPopover(const QString& notes, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("contentNotesPopover"));
    // Closing destroys the popup, so a caller that keeps the returned pointer needs a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("notesTextView"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(ContentStyle::regularFont());
    text->viewport()->setAutoFillBackground(false);
    text->setPlainText(notes);
    layout->addWidget(text);
    setFixedSize(textWidth + 24, heightFor(notes));
}

int ContentNotesPopover::heightFor(const QString& notes)
{
    const StyledText text(notes, ContentStyle::regularFont(), QColor());
    const qreal height = text.boundingSize(QSizeF(textWidth, 1000000)).height();
    // 24 is the two layout margins, 18 is spare room. Text 100 high gives 142; from 558 on the
    // height stays at 600 and the text scrolls.
    return std::min(int(std::ceil(height)) + 24 + 18, maximumHeight);
}

ContentNotesPopover* ContentNotesPopover::show(const QString& notes, const QRect& anchor, QWidget* parent)
{
    auto* popover = new ContentNotesPopover(notes, parent);
    QPoint origin(anchor.center().x() - popover->width() / 2, anchor.bottom() + 4);
    if (const QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect area = screen->availableGeometry();
        // std::clamp needs its upper bound not below the lower; on a screen narrower than the
        // popup the left edge wins.
        origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() - popover->width())));
        // Without room below, it goes above the anchor, but not past the screen's top.
        if (origin.y() + popover->height() > area.bottom())
            origin.setY(std::max(area.top(), anchor.top() - 4 - popover->height()));
    }
    popover->move(origin);
    // Qualified because the static show() hides the inherited one.
    popover->QFrame::show();
    return popover;
}

} // namespace corvelle
