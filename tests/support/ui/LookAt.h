#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QWidget>

namespace corvelle::test {

// With CORVELLE_LOOK_DIR set (a run on a display of its own, to look at the windows), the
// window of `widget` as it shows now, saved there under `name`.
inline void lookAt(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("CORVELLE_LOOK_DIR");
    if (folder.isEmpty() || !widget)
        return;
    QTest::qWait(300);
    widget->window()->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace corvelle::test
