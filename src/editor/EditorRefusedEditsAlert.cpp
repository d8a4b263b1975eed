/*
 * Collects the edits that the shared edition manager reports as refused, keeps those of one
 * window's files, and shows them in a single message box over that window. editsRefused() either
 * opens a box or merges into shown_, the record behind the box on screen, and updateTexts() then
 * rewrites both text areas from that record. alert_ must be set before updateTexts(), which does
 * nothing without a box. The static helpers turn a record into sentences and counts and touch no
 * state of the object.
 */
#include "editor/EditorRefusedEditsAlert.h"

#include "editionmodel/ValueProblemText.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorWindowHost.h"
#include "widgets/TextLocalizer.h"

#include <QMessageBox>
#include <QSet>

namespace corvelle {

namespace {

// A `maximum` of zero or less names the whole list. With 8 names and a maximum of 6, six are
// joined by commas and the localized text receives that list and the number 2; with 6 names or
// fewer the bare list is returned.
QString tagList(const QList<ostrak::TagName>& names, int maximum)
{
    QStringList shown;
    for (qsizetype i = 0; i < names.size() && (maximum <= 0 || i < maximum); ++i)
        shown.append(names.at(i).rawValue());
    const QString list = shown.join(QStringLiteral(", "));
    if (shown.size() == names.size())
        return list;
    return localizedString(QStringLiteral("EditsRefusedMoreTags"), {list, qlonglong(names.size() - shown.size())});
}

// notHeld shares the final return with a value outside the enumerators, so a text key comes back
// in either case.
QString reasonKey(halvex::StagingRule::Refusal reason)
{
    switch (reason) {
    case halvex::StagingRule::Refusal::fileNotWritable:
        return QStringLiteral("EditsRefusedFileNotWritable");
    case halvex::StagingRule::Refusal::tagNotWritable:
        return QStringLiteral("EditsRefusedTagNotWritable");
    case halvex::StagingRule::Refusal::notHeld:
        break;
    }
    return QStringLiteral("EditsRefusedNotHeld");
}

} // namespace

EditorRefusedEditsAlert::EditorRefusedEditsAlert(EditorWindowHost* editorWindowController, QObject* parent)
    : QObject(parent), editorWindowController_(editorWindowController)
{
    // Edits made on task threads arrive here queued, on the main thread.
    connect(&halvex::EditionManager::shared(), &halvex::EditionManager::editsRefused, this,
            &EditorRefusedEditsAlert::editsRefused);
}

EditorRefusedEditsAlert::~EditorRefusedEditsAlert() = default;

// Entries come first, then values, then transfers, so a file refused in two of these groups gets
// separate lines. A transfer with an empty source is worded as a paste, one with a source as an
// import.
QStringList EditorRefusedEditsAlert::lines(const halvex::RefusedEdits& refused, int maximumTagsPerLine)
{
    QStringList lines;
    for (const halvex::RefusedEdits::Entry& entry : refused.entries())
        lines.append(localizedString(reasonKey(entry.reason), {entry.path, tagList(entry.tagNames, maximumTagsPerLine)}));
    for (const halvex::RefusedEdits::Value& value : refused.values())
        lines.append(localizedString(QStringLiteral("EditsRefusedValue"), {value.path, ValueProblemText::text(value.problem)}));
    for (const halvex::RefusedEdits::Transfer& transfer : refused.transfers()) {
        lines.append(transfer.source.isEmpty()
                         ? localizedString(QStringLiteral("PasteTagsNotHeldError"), {transfer.path})
                         : localizedString(QStringLiteral("ImportTagsNotHeldError"), {transfer.path, transfer.source}));
    }
    return lines;
}

void EditorRefusedEditsAlert::editsRefused(const halvex::RefusedEdits& refused)
{
    if (!editorWindowController_ || !editorWindowController_->metadataFileList())
        return;
    QList<std::shared_ptr<halvex::TagEditor>> editors;
    for (const MetadataFilePointer& file : editorWindowController_->metadataFileList()->files())
        editors.append(file->editor());
    // The manager is shared, so refusals for files of other windows arrive here too; of() narrows
    // them to this window's editors.
    const halvex::RefusedEdits ours = refused.of(editors);
    if (ours.isEmpty())
        return;
    if (alert_) {
        shown_.merge(ours);
        updateTexts();
        return;
    }
    QWidget* window = editorWindowController_->window();
    if (!window)
        return;
    // Assigned, not merged: with no box up, the new one starts from this refusal alone.
    shown_ = ours;
    auto* alert = new QMessageBox;
    alert->setObjectName(QStringLiteral("EditsRefusedAlert"));
    alert->setIcon(QMessageBox::Warning);
    alert->setText(localizedString(QStringLiteral("EditsRefusedAlertMessageText")));
    alert->addButton(localizedString(QStringLiteral("EditsRefusedAlertOKButton")), QMessageBox::AcceptRole);
    alert_ = alert;
    updateTexts();
    // The sheet can end after this object is gone, hence the QPointer.
    brisa::SheetPresenter::safeBeginSheetModal(alert, window, [self = QPointer<EditorRefusedEditsAlert>(this)](QAbstractButton*) {
        if (self)
            self->shown_ = {};
    });
}

int EditorRefusedEditsAlert::fileCount(const halvex::RefusedEdits& refused)
{
    // Paths go into a set, so a file met in several groups counts once: two tags and one value
    // refused for the same path give a fileCount() of 1 and an editCount() of 3.
    QSet<QString> paths;
    for (const halvex::RefusedEdits::Entry& entry : refused.entries())
        paths.insert(entry.path);
    for (const halvex::RefusedEdits::Value& value : refused.values())
        paths.insert(value.path);
    for (const halvex::RefusedEdits::Transfer& transfer : refused.transfers())
        paths.insert(transfer.path);
    return int(paths.size());
}

int EditorRefusedEditsAlert::editCount(const halvex::RefusedEdits& refused)
{
    // Each tag refused is one edit, each value refused one, and a transfer a file took nothing
    // of one.
    qsizetype count = refused.values().size() + refused.transfers().size();
    for (const halvex::RefusedEdits::Entry& entry : refused.entries())
        count += entry.tagNames.size();
    return int(count);
}

QString EditorRefusedEditsAlert::countText(const halvex::RefusedEdits& refused)
{
    const int files = fileCount(refused);
    const int edits = editCount(refused);
    if (files == 1)
        return edits == 1 ? localizedString(QStringLiteral("EditsRefusedAlertOneFileOneEditText"))
                          : localizedString(QStringLiteral("EditsRefusedAlertOneFileText"), {qlonglong(edits)});
    return localizedString(QStringLiteral("EditsRefusedAlertFilesText"), {qlonglong(files), qlonglong(edits)});
}

// The limit applies to sentences, not files: one file refused for two reasons uses two of the
// three. From four sentences on, the box gives the count and the details hold the sentences with
// uncut tag lists. Up to three stand in the box itself, and the details are filled when a tag list
// was cut at six names, else emptied, which also removes what an earlier call put there.
void EditorRefusedEditsAlert::updateTexts()
{
    if (!alert_)
        return;
    const QStringList brief = lines(shown_, maximumTagsInAlertText);
    const QStringList whole = lines(shown_, 0);
    const QString count = countText(shown_);
    if (brief.size() > maximumLinesInAlertText) {
        // A paragraph naming them all would run past the alert's edge: the details scroll.
        alert_->setInformativeText(count + u' ' + localizedString(QStringLiteral("EditsRefusedAlertDetailsText")));
        alert_->setDetailedText(whole.join(QLatin1Char('\n')));
        return;
    }
    alert_->setInformativeText(count + u'\n' + brief.join(QLatin1Char('\n')));
    alert_->setDetailedText(whole == brief ? QString() : whole.join(QLatin1Char('\n')));
}

} // namespace corvelle
