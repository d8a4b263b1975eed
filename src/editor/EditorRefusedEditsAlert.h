#pragma once

#include "engine/halvex/tags/RefusedEdits.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace corvelle {

class EditorWindowHost;

// Tells over the editor window, as soon as an edit is made, which of it was not: the edits of the
// window's files that no save could write (halvex::StagingRule), each file named with the tags it
// refused and why, and the files that took nothing of an import or a paste. Nothing is left for a
// save to refuse later. One alert at a time: what is refused while it is up joins it.
class EditorRefusedEditsAlert : public QObject {
    Q_OBJECT

public:
    explicit EditorRefusedEditsAlert(EditorWindowHost* editorWindowController, QObject* parent = nullptr);
    ~EditorRefusedEditsAlert() override;

    // The alert now shown; null when there is none.
    QMessageBox* alert() const { return alert_; }

    // One sentence a file and reason, in the order refused; a file's tags are named up to
    // `maximumTagsPerLine`, then counted.
    static QStringList lines(const halvex::RefusedEdits& refused, int maximumTagsPerLine);
    // How many files refused something, and how many edits they refused in all: each tag, each
    // value, each transfer that took nothing.
    static int fileCount(const halvex::RefusedEdits& refused);
    static int editCount(const halvex::RefusedEdits& refused);
    // The alert's first sentence: "2 files could not take 5 of the edits."
    static QString countText(const halvex::RefusedEdits& refused);
    // More files than this: the alert gives their count, and its details every file and tag.
    static constexpr int maximumLinesInAlertText = 3;
    static constexpr int maximumTagsInAlertText = 6;

private:
    void editsRefused(const halvex::RefusedEdits& refused);
    void updateTexts();

    QPointer<EditorWindowHost> editorWindowController_;
    QPointer<QMessageBox> alert_;
    halvex::RefusedEdits shown_;
};

} // namespace corvelle
