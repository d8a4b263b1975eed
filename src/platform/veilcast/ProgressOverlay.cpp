/*
 * Keeps the title and subtitle apart from the labels, so they can be set before a panel exists and
 * outlive its replacement. Each setter stores its text and refreshes the panel if there is one;
 * show() lets the base make and fill the panel, then copy the texts in.
 */
#include "platform/veilcast/ProgressOverlay.h"

#include "platform/veilcast/OverlayPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace veilcast {

namespace {

constexpr int panelWidth = 360;

QLabel* makeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Characters that look like rich text are shown as they stand.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ProgressOverlay::ProgressOverlay(QObject* parent)
    : Overlay(panelWidth, parent)
{
}

void ProgressOverlay::setTitle(const QString& title)
{
    title_ = title;
    updateContent();
}

void ProgressOverlay::setSubtitle(const QString& subtitle)
{
    subtitle_ = subtitle;
    updateContent();
}

void ProgressOverlay::show(QWidget* window)
{
    presentOver(window);
}

void ProgressOverlay::hide()
{
    if (auto* shown = panel())
        shown->dismiss();
}

void ProgressOverlay::fillPanel(OverlayPanel& panel)
{
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(10);

    titleLabel_ = makeLabel(&panel);
    QFont font = titleLabel_->font();
    font.setBold(true);
    titleLabel_->setFont(font);
    layout->addWidget(titleLabel_);

    subtitleLabel_ = makeLabel(&panel);
    layout->addWidget(subtitleLabel_);

    // The work's length is not known: a busy bar.
    bar_ = new QProgressBar(&panel);
    bar_->setTextVisible(false);
    bar_->setRange(0, 0);
    layout->addWidget(bar_);
}

void ProgressOverlay::updateContent()
{
    OverlayPanel* shown = panel();
    // The labels are children of the panel and die with it, so their pointers must not be used
    // once panel() is null.
    if (!shown)
        return;
    titleLabel_->setText(title_);
    titleLabel_->setVisible(!title_.isEmpty());
    subtitleLabel_->setText(subtitle_);
    subtitleLabel_->setVisible(!subtitle_.isEmpty());
    // Comes last, because the panel's size depends on the new texts and on which labels are
    // hidden.
    shown->updatePlacement();
}

} // namespace veilcast
