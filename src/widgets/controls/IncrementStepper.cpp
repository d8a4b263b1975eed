/*
 * Two arrow buttons turn clicks into one step, up or down, on a line edit or a double spin box.
 * The step reads the number, rounds it, adds the signed increment, clamps the sum and writes it
 * back; both kinds of control share this path. For a line edit, the validator supplies the bounds,
 * the locale and the allowed decimals, and the text is formatted anew from the stepped number.
 */
#include "widgets/controls/IncrementStepper.h"

#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvelle {

namespace {

struct Bounds {
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();
};

Bounds validatorBounds(const QValidator* validator)
{
    if (const auto* real = qobject_cast<const QDoubleValidator*>(validator))
        return {real->bottom(), real->top()};
    if (const auto* whole = qobject_cast<const QIntValidator*>(validator))
        return {double(whole->bottom()), double(whole->top())};
    return {};
}

// The fraction digits the field's validator allows, and no more than a double holds
// meaningfully, so that 0.1 + 0.2 shows as 0.3.
int fractionDigits(const QValidator* validator, double value)
{
    int allowed = 15;
    if (const auto* real = qobject_cast<const QDoubleValidator*>(validator); real && real->decimals() >= 0)
        allowed = real->decimals();   // below 0: no limit
    else if (qobject_cast<const QIntValidator*>(validator))
        allowed = 0;
    // Digits before the point: 123.4 has a log10 of about 2.09, so 3 digits, which leaves 12 of
    // the 15 for the fraction. Zero has no logarithm and counts as one digit, as do values below
    // 1.
    const int integerDigits = value == 0.0 ? 1 : std::max(1, int(std::floor(std::log10(std::fabs(value)))) + 1);
    return std::clamp(std::min(allowed, 15 - integerDigits), 0, 15);
}

QString numberText(double value, const QValidator* validator, QLocale locale)
{
    const int digits = fractionDigits(validator, value);
    const double scale = std::pow(10.0, digits);
    // 0.1 + 0.2 is 0.30000000000000004; at 14 digits it rounds to 0.3, prints as 0.30000000000000
    // and is cut to 0.3 below.
    double shown = std::round(value * scale) / scale;
    if (shown == 0.0)
        shown = 0.0;   // no "-0"
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = locale.toString(shown, 'f', digits);
    // Zeros are cut only from a fraction: without this check 100 would shrink to 1.
    if (digits > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(locale.decimalPoint()))
            text.chop(locale.decimalPoint().size());
    }
    return text;
}

QToolButton* arrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // A held arrow keeps emitting clicked(), so each repeat is a whole step with its own
    // editingFinished().
    button->setAutoRepeat(true);
    button->setAutoRaise(true);
    // A click leaves the focus in the field; taking it would end the user's edit there before the
    // step.
    button->setFocusPolicy(Qt::NoFocus);
    // The two arrows share the height of the row they stand in, the field's, as a spin box's do.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    return button;
}

} // namespace

IncrementStepper::IncrementStepper(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* up = arrowButton(Qt::UpArrow, QStringLiteral("up"), this);
    QToolButton* down = arrowButton(Qt::DownArrow, QStringLiteral("down"), this);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, &IncrementStepper::stepUp);
    connect(down, &QToolButton::clicked, this, &IncrementStepper::stepDown);
    // Never taller than its row: a stepper that grew would part its arrows from the field.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
}

QWidget* IncrementStepper::control() const
{
    return control_;
}

void IncrementStepper::setControl(QWidget* control)
{
    control_ = control;
}

int IncrementStepper::places() const
{
    return places_;
}

void IncrementStepper::setPlaces(int places)
{
    places_ = places;
}

double IncrementStepper::incrementValue() const
{
    return incrementValue_;
}

void IncrementStepper::setIncrementValue(double value)
{
    incrementValue_ = value;
}

void IncrementStepper::stepUp()
{
    performIncrement(1.0);
}

void IncrementStepper::stepDown()
{
    performIncrement(-1.0);
}

void IncrementStepper::performIncrement(double direction)
{
    if (!control_ || !control_->isEnabled())
        return;
    auto* field = qobject_cast<QLineEdit*>(control_);
    auto* spinBox = qobject_cast<QDoubleSpinBox*>(control_);
    if (!field && !spinBox)
        return;

    const QValidator* validator = field ? field->validator() : nullptr;
    // The text is read and written in the validator's locale, the one it is checked against, which
    // may differ from the widget's.
    const QLocale locale = validator ? validator->locale() : control_->locale();
    // Text that is no number counts as 0, so stepping starts from there.
    const double value = field ? locale.toDouble(field->text()) : spinBox->value();
    const double scale = std::pow(10.0, places_);
    // Rounding comes before the step, not after it: with 2 places and an increment of 0.1, 1.234
    // becomes 1.23 and then 1.33.
    const double rounded = std::round(value * scale) / scale;
    double next = rounded + direction * incrementValue_;

    const Bounds bounds = field ? validatorBounds(validator) : Bounds{spinBox->minimum(), spinBox->maximum()};
    if (std::isfinite(bounds.maximum) && bounds.maximum < next)
        next = bounds.maximum;
    // The lower bound is applied last, so it wins should the two cross.
    if (std::isfinite(bounds.minimum) && next <= bounds.minimum)
        next = bounds.minimum;

    if (field) {
        field->setText(numberText(next, validator, locale));
        Q_EMIT field->editingFinished();
    } else {
        // The spin box rounds to its own decimals too: with one decimal, 1.0 stepped by 0.01 stays
        // 1.0.
        spinBox->setValue(next);
        Q_EMIT spinBox->editingFinished();
    }
}

} // namespace corvelle

