#include "widgets/DetailsAlert.h"

#include "ui_DetailsAlert.h"

#include "widgets/TextLocalizer.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace corvelle {

DetailsAlert::DetailsAlert(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::DetailsAlert>())
{
    ui_->setupUi(this);
    QFont bold = ui_->textLabel->font();
    bold.setBold(true);
    ui_->textLabel->setFont(bold);
    // Room for a dozen lines, and the list takes what the alert gains when it is made larger.
    const QFontMetrics metrics(ui_->detailsView->font());
    const int frame = 2 * ui_->detailsView->frameWidth() + int(2 * ui_->detailsView->document()->documentMargin());
    ui_->detailsView->setMinimumSize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * visibleLines + frame);
    ui_->alertLayout->setRowStretch(2, 1);
    ui_->alertLayout->setColumnStretch(1, 1);
    // Its text is read in lines of a sentence's width, not wrapped a few words a line.
    ui_->alertLayout->setColumnMinimumWidth(1, metrics.averageCharWidth() * 60);
    setIcon(QMessageBox::NoIcon);
    // The list waits behind its button; the text says what it holds.
    detailsButton_ = ui_->buttonBox->addButton(localizedString(QStringLiteral("DetailsAlertShowDetailsButton")),
                                               QDialogButtonBox::ActionRole);
    detailsButton_->setAutoDefault(false);
    connect(detailsButton_, &QPushButton::clicked, this, [this] { setDetailsShown(!areDetailsShown()); });
    ui_->detailsView->hide();
    // Sized here, it is not held at the height of its content: the height the user gives it
    // stays, and goes to the list.
    resize(sizeHint());
}

void DetailsAlert::setDetailsShown(bool shown)
{
    if (shown == areDetailsShown())
        return;
    ui_->detailsView->setVisible(shown);
    detailsButton_->setText(localizedString(shown ? QStringLiteral("DetailsAlertHideDetailsButton")
                                                  : QStringLiteral("DetailsAlertShowDetailsButton")));
    ui_->detailsView->setAccessibleName(detailsButton_->text());
    // The alert grows by the list's room, and gives it back when the list goes.
    layout()->activate();
    resize(width(), shown ? std::max(height(), sizeHint().height()) : minimumSizeHint().height());
    if (shown)
        ui_->detailsView->setFocus();
}

bool DetailsAlert::areDetailsShown() const
{
    return !ui_->detailsView->isHidden();
}

DetailsAlert::~DetailsAlert() = default;

void DetailsAlert::setIcon(QMessageBox::Icon icon)
{
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    switch (icon) {
    case QMessageBox::NoIcon:
        ui_->iconLabel->clear();
        ui_->iconLabel->hide();
        return;
    case QMessageBox::Information:
        break;
    case QMessageBox::Warning:
        pixmap = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Critical:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case QMessageBox::Question:
        pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    }
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui_->iconLabel->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(side, side));
    ui_->iconLabel->show();
}

void DetailsAlert::setText(const QString& text)
{
    ui_->textLabel->setText(text);
    fitToText();
}

void DetailsAlert::setInformativeText(const QString& text)
{
    ui_->informativeLabel->setText(text);
    ui_->informativeLabel->setHidden(text.isEmpty());
    fitToText();
}

void DetailsAlert::fitToText()
{
    // Until it is shown, the alert takes the height its texts need at its width; once shown, the
    // size the user gave it stays.
    if (!isVisible()) {
        layout()->activate();
        resize(width(), std::max(minimumSizeHint().height(), heightForWidth(width())));
    }
}

void DetailsAlert::setDetailLines(const QStringList& lines)
{
    ui_->detailsView->setPlainText(lines.join(QLatin1Char('\n')));
}

QPushButton* DetailsAlert::setButton(const QString& title)
{
    if (!button_) {
        button_ = ui_->buttonBox->addButton(title, QDialogButtonBox::AcceptRole);
        button_->setDefault(true);
        connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    }
    button_->setText(title);
    return button_;
}

QString DetailsAlert::text() const
{
    return ui_->textLabel->text();
}

QString DetailsAlert::informativeText() const
{
    return ui_->informativeLabel->text();
}

QStringList DetailsAlert::detailLines() const
{
    return ui_->detailsView->toPlainText().split(QLatin1Char('\n'));
}

QPlainTextEdit* DetailsAlert::detailsView() const
{
    return ui_->detailsView;
}

} // namespace corvelle
