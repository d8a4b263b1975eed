#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

struct UCollator;

namespace corvelle {

// The order of newly opened files by name: runs of digits by their value; case, accents and
// width ignored; otherwise the collation rules of the locale (the root rules in the C locale,
// so that a name sorts alike wherever it is opened). Names equal in this order compare equal, and
// a stable sort keeps them as they came.
class FileNameOrder {
public:
    // The default locale's rules.
    FileNameOrder();
    explicit FileNameOrder(const QLocale& locale);
    ~FileNameOrder();
    FileNameOrder(const FileNameOrder&) = delete;
    FileNameOrder& operator=(const FileNameOrder&) = delete;

    // Keys compare (as byte strings) as their names do in this order.
    QByteArray sortKey(const QString& name) const;

private:
    UCollator* collator_ = nullptr;
};

} // namespace corvelle
