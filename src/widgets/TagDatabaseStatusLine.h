#pragma once

#include <QObject>
#include <QPointer>

class QLabel;

namespace corvelle {

// Keeps a label saying where the tag database stands while a window waits for it: being read
// from ExifTool, read once more after a failure (with the reason), or not there at all (with the
// reason and what to do). Hidden once the database is there. ExifTool's own words are the
// label's tool-tip.
class TagDatabaseStatusLine : public QObject {
    Q_OBJECT

public:
    // What the label's window waits for, which gives the texts' endings.
    enum class Waiting {
        files,    // files to be opened
        tagLists, // lists of tags to be shown
    };

    // Follows the database from now on; the label's child.
    TagDatabaseStatusLine(QLabel* label, Waiting waiting);

private:
    void update();

    QPointer<QLabel> label_;
    Waiting waiting_;
};

} // namespace corvelle
