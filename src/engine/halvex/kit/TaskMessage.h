#pragma once

#include "engine/halvex/kit/LocalizedText.h"
#include "engine/ostrak/ExifToolMessage.h"

#include <QString>

namespace halvex {

// One problem a task reports: which file (empty when it concerns no single file) and why.
struct TaskMessage {
    enum class Severity { error, warning };

    Severity severity = Severity::error;
    QString filePath;
    LocalizedText reason;
    // ExifTool's own words behind the reason, shown apart from it; taken from a reason given
    // as an argument (an ostrak::ExifToolMessage, which the interface shows in its own text).
    QString detail;

    static TaskMessage error(const QString& filePath, const QString& reasonKey,
                             const QVariantList& arguments = {})
    {
        return {Severity::error, filePath, {reasonKey, arguments}, detailOf(arguments)};
    }
    static TaskMessage warning(const QString& filePath, const QString& reasonKey,
                               const QVariantList& arguments = {})
    {
        return {Severity::warning, filePath, {reasonKey, arguments}, detailOf(arguments)};
    }

    static QString detailOf(const QVariantList& arguments)
    {
        return ostrak::ExifToolMessage(QStringLiteral("-"), arguments).detail();
    }

    friend bool operator==(const TaskMessage&, const TaskMessage&) = default;
};

} // namespace halvex
