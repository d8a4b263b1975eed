#pragma once

#include <QDoubleValidator>

namespace corvelle {

// Gives a number field its bounds and its fraction digits (which a stepper beside it reads)
// without ever refusing a key: a text that is no number the field takes stays as typed, for the
// field's owner to say why it cannot be used. A validator that dropped the keys it refused would
// turn "12.5" into "12" and "1e3" into "13" in silence.
class AdvisoryNumberValidator : public QDoubleValidator {
    Q_OBJECT

public:
    AdvisoryNumberValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
    // The text is never rewritten: it is the owner's to judge.
    void fixup(QString& input) const override;
};

} // namespace corvelle
