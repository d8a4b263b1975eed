#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace halvex {

class TagEditor;

// The editors of the files a window holds open, found by the file they read. A command over a
// folder writes or reads files that may be open on their own too: their editors say what the
// window shows for them (edits not saved included), and take what was written.
class OpenFileEditors {
public:
    OpenFileEditors() = default;
    // Folder editors are passed over.
    explicit OpenFileEditors(const QList<std::shared_ptr<TagEditor>>& editors);

    // The editor open on the file at `path`, if any.
    std::shared_ptr<TagEditor> editorOf(const QString& path) const;

private:
    QHash<QString, std::shared_ptr<TagEditor>> byPath_;
};

} // namespace halvex
