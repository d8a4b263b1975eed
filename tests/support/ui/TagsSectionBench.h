#pragma once

#include "support/ui/EditorWindowBench.h"
#include "widgets/content/ContentValue.h"

#include <QPoint>
#include <QString>

namespace brisa {
class UserDefaults;
} // namespace brisa

namespace corvelle::test {

// The Tags section of an editor window on a photo, a movie and an audio file (rows 0, 1 and 2 of
// the file list), its tag table in three sections, which the tests of the section share. A test
// class derives from it: each test starts on a new window, the section's settings as they come.
class TagsSectionBench : public EditorWindowBench {
    Q_OBJECT

protected:
    TagsSectionBench();
    ~TagsSectionBench() override;

    static brisa::UserDefaults& defaults();

    // A new editor window on the three files, showing the tags section.
    void openWindow();

    ContentValue valueOf(const QString& tagName) const;
    // The middle of the value's box in its row.
    QPoint valuePoint(int row) const;

private Q_SLOTS:
    // The folder is there, and the chosen tags show as the sections Camera, Movie and Other.
    void initTestCase();
    // The section's settings as they come, and a window open on them.
    void init();
};

} // namespace corvelle::test
