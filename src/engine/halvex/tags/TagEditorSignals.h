#pragma once

#include <QObject>

namespace halvex {

class TagEditor;

// The changes of every tag editor that the file list shows, each with the editor, emitted on the
// thread that made the change: a receiver on the main thread (connect with a context object
// there) gets them queued there, and at once when the change was made on the main thread.
// Nothing is emitted without an application, which has no main thread to deliver to.
class TagEditorSignals : public QObject {
    Q_OBJECT

public:
    static TagEditorSignals& shared();

Q_SIGNALS:
    // The editor's storage source changed (a reload found another file, a rename).
    void sourceChanged(const halvex::TagEditor* editor);
    // A folder editor now does or does not look into subfolders.
    void recurseSubfoldersChanged(const halvex::TagEditor* editor);
    // A folder editor's file path filter changed.
    void filePathFilterChanged(const halvex::TagEditor* editor);
};

} // namespace halvex
