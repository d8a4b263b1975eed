/*
 * Turns each show event into a viewDidAppear call, after QWidget has handled the event.
 */
#include "widgets/views/ViewController.h"

namespace corvelle {

ViewController::ViewController(QWidget* parent)
    : QWidget(parent)
{
}

ViewController::~ViewController() = default;

void ViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    viewDidAppear();
}

} // namespace corvelle
