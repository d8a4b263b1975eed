/*
 * Lets QDoubleValidator judge the typed number but softens its refusal.
 */
#include "widgets/controls/AdvisoryNumberValidator.h"

namespace corvelle {

AdvisoryNumberValidator::AdvisoryNumberValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
}

QValidator::State AdvisoryNumberValidator::validate(QString& input, int& position) const
{
    const State state = QDoubleValidator::validate(input, position);
    // A line edit drops input judged Invalid; Intermediate lets it stand, though still not as
    // acceptable input.
    return state == Invalid ? Intermediate : state;
}

void AdvisoryNumberValidator::fixup(QString& input) const
{
    Q_UNUSED(input);
}

} // namespace corvelle
