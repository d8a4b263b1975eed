#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace ostrak {

// A message for the user, kept as a localisation key and its arguments so that the interface
// shows it in the user's language; the engine itself never formats visible text. An argument may
// itself be a message (a reason completing the sentence), shown in its own text.
class ExifToolMessage {
public:
    ExifToolMessage() = default;
    ExifToolMessage(QString key, QVariantList arguments = {});

    bool isEmpty() const { return key_.isEmpty(); }
    const QString& key() const { return key_; }
    const QVariantList& arguments() const { return arguments_; }
    // ExifTool's own words behind the message, shown apart from its text; with a message as an
    // argument, that message's detail when this one has none.
    QString detail() const;
    ExifToolMessage withDetail(QString detail) const;

    // The message as an argument of another.
    // Such an argument read as a string is the message's text.
    QVariant toVariant() const;

    // The text through the installed translation table. Without one (the engine used on its
    // own, as in tests) the key followed by its arguments, so nothing of the message is lost.
    QString text() const;

    bool operator==(const ExifToolMessage& other) const = default;

private:
    QString key_;
    QVariantList arguments_;
    QString detail_;
};

} // namespace ostrak

Q_DECLARE_METATYPE(ostrak::ExifToolMessage)
