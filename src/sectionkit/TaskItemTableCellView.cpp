#include "sectionkit/TaskItemTableCellView.h"

#include "ui_TaskItemTableCellView.h"

#include "engine/halvex/kit/AbstractTask.h"
#include "filemodel/TaskListModel.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/LocalizedTaskText.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvelle {

const QString TaskItemTableCellView::columnIdentifier = QStringLiteral("TaskItemTableColumn");
const QString TaskItemTableCellView::cellIdentifier = QStringLiteral("TaskItemTableCellView");

namespace {

constexpr int statusImageSize = 16;

} // namespace

TaskItemTableCellView::TaskItemTableCellView(QObject* parent)
    : QStyledItemDelegate(parent)
    , cell_(std::make_unique<QWidget>())
    , form_(std::make_unique<Ui::TaskItemTableCellView>())
{
    form_->setupUi(cell_.get());
    FormTexts::localize(cell_.get());
    cell_->setObjectName(cellIdentifier);
    // The form never comes on screen: its parts are marked shown so that its layout places them.
    for (QWidget* child : cell_->findChildren<QWidget*>())
        child->show();
    form_->progressIndicator->setRange(0, progressSteps);
    countMinimumWidth_ = form_->progressTextField->minimumWidth();
    // Rows of running and waiting tasks keep the same columns: their bars line up.
    for (QWidget* widget : {static_cast<QWidget*>(form_->imageView), static_cast<QWidget*>(form_->progressTextField),
                            static_cast<QWidget*>(form_->cancelButton)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    form_->messagesTextField->hide();
    // The texts wrap at the width the row gives them: a long word may not claim more, or the
    // layout would measure their lines at one width and place them at another.
    for (QLabel* label : {form_->titleTextField, form_->descriptionTextField, form_->messagesTextField})
        label->setMinimumWidth(1);
    // The form takes the rectangle of its row as it is: as a window of its own, its layout would
    // otherwise make it as large as its content's minimum and draw past the row into the next.
    cell_->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // A done task shows no bar; its row keeps the bar's room, so that rows do not jump when
    // their tasks end.
    QSizePolicy barPolicy = form_->progressIndicator->sizePolicy();
    barPolicy.setRetainSizeWhenHidden(true);
    form_->progressIndicator->setSizePolicy(barPolicy);
}

TaskItemTableCellView::~TaskItemTableCellView() = default;

QLabel* TaskItemTableCellView::imageView() const { return form_->imageView; }
QLabel* TaskItemTableCellView::titleTextField() const { return form_->titleTextField; }
QLabel* TaskItemTableCellView::descriptionTextField() const { return form_->descriptionTextField; }
QLabel* TaskItemTableCellView::messagesTextField() const { return form_->messagesTextField; }
QAbstractButton* TaskItemTableCellView::cancelButton() const { return form_->cancelButton; }
QLabel* TaskItemTableCellView::progressTextField() const { return form_->progressTextField; }
QProgressBar* TaskItemTableCellView::progressIndicator() const { return form_->progressIndicator; }

std::shared_ptr<halvex::AbstractTask> TaskItemTableCellView::task(const QModelIndex& index)
{
    return index.data(TaskListModel::TaskRole).value<std::shared_ptr<halvex::AbstractTask>>();
}

bool TaskItemTableCellView::canCancelTask(const QModelIndex& index)
{
    const std::shared_ptr<halvex::AbstractTask> shown = task(index);
    return shown && !shown->isDone();
}

void TaskItemTableCellView::cancelTask(const QModelIndex& index)
{
    if (canCancelTask(index))
        task(index)->cancel();
}

QString TaskItemTableCellView::statusSymbolName(const QModelIndex& index)
{
    const std::shared_ptr<halvex::AbstractTask> shown = task(index);
    if (!shown)
        return {};
    switch (shown->status()) {
    case halvex::AbstractTask::Status::cancelled:
        return QStringLiteral("xmark.circle");
    case halvex::AbstractTask::Status::finished:
        return shown->messages().isEmpty() ? QStringLiteral("checkmark.circle") : QStringLiteral("exclamationmark.circle");
    case halvex::AbstractTask::Status::waiting:
    case halvex::AbstractTask::Status::running:
        break;
    }
    return {};
}

QString TaskItemTableCellView::messagesText(const QModelIndex& index)
{
    const std::shared_ptr<halvex::AbstractTask> shown = task(index);
    if (!shown)
        return {};
    QStringList lines;
    for (const halvex::TaskMessage& message : shown->messages()) {
        const QString name = QFileInfo(message.filePath).fileName();
        const QString file = name.isEmpty() ? message.filePath : name;
        const QString description = localizedDescription(message);
        // A reason that names its file itself ("Some dates of “a.mov” were left …") is not
        // preceded by the name again.
        const bool namesFile = !file.isEmpty() && description.contains(QStringLiteral("“%1”").arg(file));
        lines << (file.isEmpty() || namesFile ? description
                                              : localizedString(QStringLiteral("TaskItemMessageLine"), {file, description}));
        if (!message.detail.isEmpty())
            lines << localizedString(QStringLiteral("TaskItemMessageDetailLine"), {message.detail});
    }
    return lines.join(QLatin1Char('\n'));
}

void TaskItemTableCellView::fill(const QModelIndex& index) const
{
    const std::shared_ptr<halvex::AbstractTask> shown = task(index);
    const halvex::AbstractTask* current = shown.get();
    using Status = halvex::AbstractTask::Status;
    const Status status = current ? current->status() : Status::waiting;
    const bool indeterminate = !current || current->isIndeterminate();
    const double progress = current ? current->progress() : 0.0;

    const QString symbol = statusSymbolName(index);
    const bool hasImage = !symbol.isEmpty();
    if (hasImage)
        form_->imageView->setPixmap(brisa::SymbolIcons::icon(symbol).pixmap(statusImageSize, statusImageSize));
    else
        form_->imageView->clear();
    form_->imageView->setVisible(hasImage);

    // A done task's texts take the room of the percentage and the cancel button too.
    const bool done = current && current->isDone();
    for (QWidget* widget : {static_cast<QWidget*>(form_->progressTextField), static_cast<QWidget*>(form_->cancelButton)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(!done);
        widget->setSizePolicy(policy);
    }
    const QString count = current ? progressCountText(*current) : QString();
    form_->progressTextField->setText(count);
    // The count keeps the room of its widest text, the count at its end: beside a description
    // that wraps, the row would otherwise cut it from its start ("1,720 of 2,000 files" drawn as
    // "20 of 2,000 files"), and it does not widen as the files are done.
    const int total = current ? current->totalCount() : 0;
    int countWidth = countMinimumWidth_;
    if (total > 0) {
        const QFontMetrics metrics = form_->progressTextField->fontMetrics();
        const QString widest = localizedString(QStringLiteral("TaskProgressCount"), {total, total});
        const QMargins margins = form_->progressTextField->contentsMargins();
        countWidth = std::max({countWidth, metrics.horizontalAdvance(count), metrics.horizontalAdvance(widest)}) +
                     margins.left() + margins.right() + 2 * form_->progressTextField->margin();
    }
    form_->progressTextField->setMinimumWidth(countWidth);
    form_->progressTextField->setHidden(hasImage || status != Status::running);
    // A running task can be cancelled too: the engine stops it before its next file.
    form_->cancelButton->setHidden(hasImage || !canCancelTask(index));

    form_->titleTextField->setText(current ? localizedText(current->title()) : QStringLiteral("-"));
    form_->descriptionTextField->setText(current ? localizedText(current->description()) : QStringLiteral("-"));

    const QString messages = index.data(TaskListModel::MessagesShownRole).toBool() ? messagesText(index) : QString();
    form_->messagesTextField->setText(messages);
    form_->messagesTextField->setVisible(!messages.isEmpty());

    form_->progressIndicator->setHidden(done);
    // Qt's busy bar always moves: it stands for indeterminate progress only while the task runs.
    if (indeterminate && status == Status::running) {
        form_->progressIndicator->setRange(0, 0);
    } else {
        form_->progressIndicator->setRange(0, progressSteps);
        form_->progressIndicator->setValue(int(std::lround(progress * progressSteps)));
    }
    // The form is never shown, so nothing tells its layout that its parts changed.
    cell_->layout()->invalidate();
}

QWidget* TaskItemTableCellView::cellFor(const QModelIndex& index, const QRect& cellRect) const
{
    fill(index);
    cell_->setGeometry(QRect(QPoint(), cellRect.size()));
    cell_->layout()->activate();
    return cell_.get();
}

QRect TaskItemTableCellView::childRect(const QWidget* child, const QModelIndex& index, const QRect& cellRect) const
{
    cellFor(index, cellRect);
    if (!child->isVisibleTo(cell_.get()))
        return {};
    return QRect(child->mapTo(cell_.get(), QPoint()), child->size()).translated(cellRect.topLeft());
}

QRect TaskItemTableCellView::cancelButtonRect(const QModelIndex& index, const QRect& cellRect) const
{
    return childRect(form_->cancelButton, index, cellRect);
}

QRect TaskItemTableCellView::statusImageRect(const QModelIndex& index, const QRect& cellRect) const
{
    return childRect(form_->imageView, index, cellRect);
}

QRect TaskItemTableCellView::progressBarRect(const QModelIndex& index, const QRect& cellRect) const
{
    return childRect(form_->progressIndicator, index, cellRect);
}

QList<QRect> TaskItemTableCellView::textRects(const QModelIndex& index, const QRect& cellRect) const
{
    cellFor(index, cellRect);
    QList<QRect> rects;
    for (const QLabel* label : {static_cast<QLabel*>(form_->titleTextField), static_cast<QLabel*>(form_->descriptionTextField),
                                static_cast<QLabel*>(form_->messagesTextField), form_->progressTextField}) {
        if (!label->isVisibleTo(cell_.get()) || label->text().isEmpty())
            continue;
        const QRect place(label->mapTo(cell_.get(), QPoint()), label->size());
        // A label draws its lines as one block, placed in its rectangle by its alignment.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        int top = place.top() + (place.height() - needed) / 2;
        if (label->alignment() & Qt::AlignTop)
            top = place.top();
        else if (label->alignment() & Qt::AlignBottom)
            top = place.bottom() + 1 - needed;
        rects << QRect(place.left(), top, place.width(), needed).translated(cellRect.topLeft());
    }
    return rects;
}

void TaskItemTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* cell = cellFor(index, option.rect);
    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->translate(option.rect.topLeft());
    cell->render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->restore();
}

QSize TaskItemTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The height the form needs at the row's width, every text wrapped at that width.
    const int width = option.rect.width() > 0 ? option.rect.width() : defaultWidth;
    cellFor(index, QRect(0, 0, width, std::max(1, cell_->height())));
    QLayout* layout = cell_->layout();
    return {width, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height()};
}

bool TaskItemTableCellView::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (cancelButtonRect(index, option.rect).contains(position)) {
        cancelTask(index);
        return true;
    }
    if (statusImageRect(index, option.rect).contains(position) && !messagesText(index).isEmpty()) {
        model->setData(index, !index.data(TaskListModel::MessagesShownRole).toBool(), TaskListModel::MessagesShownRole);
        Q_EMIT sizeHintChanged(index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace corvelle
