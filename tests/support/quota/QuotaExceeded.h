// Writes into a folder refused as over the user's quota, for the tests that link the shim
// (QuotaShim.h).
#pragma once

#include "QuotaShim.h"

#include <QByteArray>
#include <QFile>
#include <QScopeGuard>
#include <QString>

namespace corvelle::test {

// Until the guard given goes, writes into the folder (a canonical path) fail as over the user's
// quota, in this program and in the processes it starts meanwhile.
[[nodiscard]] inline auto quotaExceededIn(const QString& folder)
{
    const QByteArray preloaded = qgetenv("LD_PRELOAD");
    qputenv(quota::folderVariable, QFile::encodeName(folder));
    qputenv("LD_PRELOAD", quota::library());
    return qScopeGuard([preloaded] {
        qunsetenv(quota::folderVariable);
        if (preloaded.isEmpty())
            qunsetenv("LD_PRELOAD");
        else
            qputenv("LD_PRELOAD", preloaded);
    });
}

} // namespace corvelle::test
