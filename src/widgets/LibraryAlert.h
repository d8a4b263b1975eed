#pragma once

#include <QString>
#include <QVariantList>

class QWidget;

namespace corvelle {

// The alert of a library window (presets, keywords, remote profiles): stem + "MessageText",
// stem + "InformativeText" with its arguments (a failure's file and reason), stem + "OKButton",
// the alert's object name the stem. An outcome ("...DidFinish") informs; anything else warns. A
// sheet on the window when it can carry one, else a window of its own.
class LibraryAlert {
public:
    static void show(QWidget* window, const QString& stem, const QVariantList& informativeArguments,
                     const QString& details = {});
};

} // namespace corvelle
