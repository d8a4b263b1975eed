/*
 * Turns a key and its arguments into display text, and finds the detail attached to a message or
 * to one nested in it. Nested messages travel as QVariant arguments, and both lookups recurse
 * through them.
 */
#include "engine/ostrak/ExifToolMessage.h"

#include <QStringList>

namespace ostrak {

ExifToolMessage::ExifToolMessage(QString key, QVariantList arguments)
    : key_(std::move(key))
    , arguments_(std::move(arguments))
{
}

QVariant ExifToolMessage::toVariant() const
{
    // Registered once, on the first call; without it, toString() on such a variant would give an
    // empty string.
    static const bool converts = QMetaType::registerConverter<ExifToolMessage, QString>(&ExifToolMessage::text);
    Q_UNUSED(converts);
    return QVariant::fromValue(*this);
}

QString ExifToolMessage::detail() const
{
    if (!detail_.isEmpty())
        return detail_;
    // Depth first: the first argument with a detail anywhere inside it wins.
    for (const QVariant& argument : arguments_) {
        if (argument.metaType() == QMetaType::fromType<ExifToolMessage>()) {
            if (QString inner = argument.value<ExifToolMessage>().detail(); !inner.isEmpty())
                return inner;
        }
    }
    return {};
}

ExifToolMessage ExifToolMessage::withDetail(QString detail) const
{
    ExifToolMessage message = *this;
    message.detail_ = std::move(detail);
    return message;
}

QString ExifToolMessage::text() const
{
    if (key_.isEmpty())
        return {};
    QStringList values;
    for (const QVariant& argument : arguments_) {
        if (argument.metaType() == QMetaType::fromType<ExifToolMessage>())
            values.append(argument.value<ExifToolMessage>().text());
        else
            values.append(argument.toString());
    }

    const QByteArray id = key_.toUtf8();
    QString pattern = qtTrId(id.constData());
    // qtTrId returns the id itself when it finds no translation.
    if (pattern.isEmpty() || pattern == key_)
        return values.isEmpty() ? key_ : key_ + QStringLiteral(": ") + values.join(QStringLiteral("; "));

    // Replaced in one pass so that a "%2" inside a file name is left alone.
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            // Only one digit is read, so "%12" is the first value followed by "2". "%0", or a
            // number beyond the values, stays as written.
            const int index = pattern.at(i + 1).digitValue() - 1;
            if (index >= 0 && index < values.size()) {
                text += values.at(index);
                // Skips the digit; the loop's own step has only passed the "%".
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace ostrak
