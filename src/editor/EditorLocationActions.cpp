/*
 * Builds the table of location commands for the editor window and carries them out: copying,
 * pasting, clearing, restoring and importing places and coordinates for the selected files. The
 * constructor pairs each command with a test that turns it on and a run closure, then wraps some
 * of them in further tests that also give the reason for being off. Runs take the selected editors
 * on the main thread and mostly queue a task that does the writing later. The pasteboard is the
 * state shared between copies and pastes, so tasks have to be queued in the order the user asked
 * for them. Files to import from are read on a pool thread, and failures come back to the main
 * thread as a message over the window.
 */
#include "editor/EditorLocationActions.h"
#include "sectionkit/EditorLocationCommand.h"

#include "editor/EditorTaskReports.h"
#include "editor/EditorWindowController.h"
#include "editor/OpenPanel.h"
#include "editor/TagGroupCopy.h"
#include "engine/halvex/dates/TagEditorDates.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/places/CoordinateWriter.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/places/TagEditorLocationList.h"
#include "engine/halvex/tags/CopiedPosition.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/LocationTagNames.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagStorage.h"
#include "engine/halvex/tags/TagValueMarker.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/ReportingEditionTask.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "map/FindLocationWindowController.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/FileDialogSheet.h"
#include "sectionkit/HeldTagsRule.h"
#include "sectionkit/SelectedFileRules.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "tags/TagsSettings.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/settings/CoordinateText.h"
#include "widgets/settings/GeneralSettings.h"
#include "widgets/TextLocalizer.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

namespace corvelle {

namespace {

using halvex::TagEditor;
using halvex::TagEditorList;
using halvex::TagPasteboard;
using halvex::TypedValue;
using Editors = EditorLocationActions::Editors;
using TagNames = QList<ostrak::TagName>;

// From this count on, the tests that would look into each file are skipped and the command counts
// as possible. With 99 files selected the files are asked; with 100 the answer is yes without
// reading them, so a run has to cope with files that hold nothing.
constexpr int largeSelection = 100;

// The edition runs later than this call, so what it needs has to be captured by value. A closure
// that captured a local editor list by reference would read it after the caller had returned.
void queue(std::function<void()> edition)
{
    halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>(std::move(edition)));
}

// Calls `failed`, on the main thread where the texts are, with the message of `key`.
void reportFailure(const std::function<void(const QString& message)>& failed, const QString& key,
                   const QStringList& arguments)
{
    // The callback may be empty, in which case the failure is dropped here before anything is
    // posted to the main thread.
    if (!failed)
        return;
    // The queued connection to the application object makes this work from a pool thread: the
    // lambda runs in the application's event loop after this function has returned, which is why
    // it holds copies of the key and the arguments.
    QMetaObject::invokeMethod(qApp, [failed, key, arguments] {
        QVariantList values;
        for (const QString& argument : arguments)
            values << argument;
        // The arguments fill the text of the key in their order, so a caller that passes path and
        // then reason relies on the text naming them in that order.
        failed(localizedString(key, values));
    }, Qt::QueuedConnection);
}

// The file read as the editor opens it, or the reason it cannot be read.
std::shared_ptr<TagEditor> readFile(const QString& path, QString* reason)
{
    // One path goes in, so just the first record set matters. Two cases count as failure: no set
    // at all, which leaves the reason empty, and a set that was not read, which gives its own
    // error text.
    const QList<ostrak::TagRecordSet> sets = ostrak::ETTagStorageReader().read({path});
    if (sets.isEmpty() || !sets.first().isRead()) {
        if (reason)
            *reason = sets.isEmpty() ? QString() : sets.first().error.text();
        return nullptr;
    }
    // The storage is built from the records already read together with the file's URL, giving an
    // editor of the same type as the selected files have. The same tag functions can then be used
    // on the source and on the targets.
    const halvex::TagStorageSource source(QUrl::fromLocalFile(path));
    return std::make_shared<TagEditor>(halvex::TagStorage(source, sets.first()));
}

} // namespace

namespace {

// How a message names a family of location tags.
QString locationLabel(const TagNames& names)
{
    using halvex::LocationTagNames;
    // The lists are compared by content and order, so a family is recognised only when passed
    // exactly as LocationTagNames gives it. A subset or a reordered copy falls through to the
    // general label at the end, as the full list of location tags does.
    if (names == LocationTagNames::exifLocationTagNames())
        return QStringLiteral("HeldTagsEXIFLocation");
    if (names == LocationTagNames::exifGPSDateStampTagNames())
        return QStringLiteral("HeldTagsGPSStamp");
    if (names == LocationTagNames::iptcLocationTagNames())
        return QStringLiteral("HeldTagsIPTCLocation");
    if (names == LocationTagNames::xmpLocationTagNames())
        return QStringLiteral("HeldTagsXMPLocation");
    if (names == LocationTagNames::quicktimeLocationTagNames())
        return QStringLiteral("HeldTagsQuickTimeLocation");
    return QStringLiteral("HeldTagsLocation");
}

} // namespace

// Works in three stages: small factories that make tests and runs, the list of commands built from
// them, and a loop that wraps chosen commands in more tests. The closures hold this object and
// look at the selection, the section and the pasteboard when called, so nothing about them is
// fixed at construction.
EditorLocationActions::EditorLocationActions(EditorWindowController& controller)
    : controller_(controller), geotags_(controller)
{
    const auto row = [](CommandHandle handle, const char* name, std::function<bool()> isEnabled,
                        std::function<void()> run, const QKeySequence& shortcut = {}) {
        // The name is both the command's identifier and the source of its menu text key, so
        // changing one in the list below also changes which text is looked up. The initialiser
        // goes by position and has to follow the member order of Command.
        const QString command = QString::fromLatin1(name);
        return Command{handle, command,       Command::menuTextKey(command), shortcut, {}, std::move(isEnabled),
                       {},     std::move(run)};
    };
    // Asks for a selection and nothing more, so a copy can stay on in the raw section. The
    // editable test next to it adds the section, which turns the rows using it off there.
    const auto selection = [this] { return hasSelection(); };
    const auto editable = [this] { return canEditLocations(); };
    const auto tagsToPaste = [this] { return canPasteLocationTags(); };
    // Some copied tag is among the names: a paste of a family takes only its own tags.
    const auto pasteable = [this](const TagNames& names) {
        // The pasteboard is read again at each call, so the command follows what was copied last.
        // With just IPTC tags copied, the test for the EXIF names finds no match and gives false
        // while the one for the IPTC names gives true.
        return [this, names] {
            if (!canEditLocations())
                return false;
            const TagPasteboard::CopiedTags copied = TagPasteboard::shared().copiedTags();
            return std::any_of(names.begin(), names.end(), [&copied](const auto& name) { return copied.contains(name); });
        };
    };
    const auto coordinateToPaste = [this] { return canPasteCoordinate(); };
    const auto written = [this] { return canRestoreOrClearLocation(); };
    // Selected files that give the read's value (any, for a large selection).
    const auto value = [this](auto read) {
        // The order of the tests matters: an empty selection is refused first, and the size is
        // tested before the read, so a large selection does not cost a pass over its files each
        // time the menu asks.
        return [this, read] { return hasSelection() && (isLargeSelection() || read(selectedEditors())); };
    };
    // Some selected file gives every value the completion starts from.
    const auto completable = [this](std::function<bool(const TagEditor&)> hasStart) {
        return [this, hasStart] {
            if (!canEditLocations())
                return false;
            if (isLargeSelection())
                return true;
            const Editors editors = selectedEditors();
            // One file that can start the completion is enough to turn the command on. The run
            // still goes over all the selected files, and those that cannot be completed are
            // reported one by one.
            return std::any_of(editors.begin(), editors.end(), [&](const auto& e) { return hasStart(*e); });
        };
    };
    // Copies the family from the selected files, read when the edition runs; the files that gave
    // nothing, while others did, are named over the window (a cut names them once, as its clear
    // leaves them).
    const auto copyTags = [this](const TagNames& names, bool nameLeft = true) {
        // The names are captured by value here although they came in as a reference, because the
        // closure is kept in the command table long after the factory has returned.
        return [this, names, nameLeft] {
            if (!hasSelection())
                return;
            // Left empty for a cut, which passes nameLeft as false. Its clear step reports the
            // files it leaves, and a rule here as well would name the same files twice.
            std::optional<HeldTagsRule> rule;
            if (nameLeft)
                rule = HeldTagsRule::ofNames(names, locationLabel(names), HeldTagsRule::Use::copy);
            TagGroupCopy::queue(controller_, TagEditorList(selectedEditors()), {}, names, false, rule);
        };
    };
    const auto pasteTags = [this](const TagNames& names, bool needsTags) {
        return [this, names, needsTags] {
            // The run repeats the test of its command, so a call that comes when the command
            // should be off does nothing. Families passed without needsTags test only the section
            // and selection here; their check for copied tags is added by the loop over the pastes
            // further down.
            if (needsTags ? !canPasteLocationTags() : !canEditLocations())
                return;
            TagEditorList(selectedEditors()).pasteTags(names);
        };
    };
    // Restores or clears the tags in each selected file that holds something for it; each file
    // left is named over the window.
    const auto mark = [this](const std::optional<QString>& marker, const TagNames& names, bool needsWritten) {
        return [this, marker, names, needsWritten] {
            if (needsWritten ? !canRestoreOrClearLocation() : !canEditLocations())
                return;
            // The one marker decides both what is written and which rule judges the files: the
            // restore marker asks for an edit to undo, and the other marker for a value to clear.
            const HeldTagsRule rule = HeldTagsRule::ofNames(
                names, locationLabel(names),
                marker == halvex::TagValueRestore ? HeldTagsRule::Use::restore : HeldTagsRule::Use::clear);
            auto task = std::make_shared<halvex::ReportingEditionTask>(
                TagEditorList(selectedEditors()),
                [rule, marker, names](TagEditor& editor) -> std::optional<halvex::TaskMessage> {
                    // A message here means the file holds nothing for this command, so the
                    // function returns before writing. The message then serves as the file's entry
                    // in the report.
                    if (std::optional<halvex::TaskMessage> left = rule.leftMessage(editor))
                        return left;
                    // The marker is set through a list holding just this file, because the task
                    // hands over one editor at a time while setValue works on a TagEditorList.
                    TagEditorList({editor.shared_from_this()}).setValue(marker, names);
                    return std::nullopt;
                });
            // Connected before the task is queued; the other way round, a short task could be done
            // before anyone listened for its messages.
            EditorTaskReports::tellMessagesWhenDone(&controller_, task);
            halvex::TaskManager::shared().add(task);
        };
    };
    // The pasteboard's coordinate into one family: read when the edition runs.
    const auto pasteCoordinate = [this](CoordinateWriter write) {
        return [this, write] {
            if (!canPasteCoordinate())
                return;
            // The editors are fixed at the click while the coordinate is read inside the edition.
            // A copy queued just before this paste has therefore filled the pasteboard by then,
            // and a later change of selection does not redirect the write.
            const Editors editors = selectedEditors();
            queue([editors, write] {
                if (const auto coordinate = TagPasteboard::shared().coordinate())
                    write(editors, TypedValue(*coordinate));
            });
        };
    };
    const auto importCoordinateFrom = [this](CoordinateWriter write) {
        return [this, write] {
            // The dialog and the reading of the file can outlast the window. The closures hold
            // this guarded pointer instead of the object itself, and it is tested on the main
            // thread just before the message is shown.
            QPointer<EditorWindowController> weak(&controller_);
            chooseFile([write, weak](const QString& path, const Editors& editors) {
                // Reading a file can take a while and importCoordinate does it on the thread that
                // calls it, so it is started on the pool to keep the window responsive.
                QThreadPool::globalInstance()->start([path, editors, write, weak] {
                    importCoordinate(path, editors, write, [weak](const QString& message) {
                        if (weak)
                            weak->locationActions().showImportFailure(message);
                    });
                });
            });
        };
    };
    const auto autocomplete = [this](halvex::AutocompleteResult (*operation)(TagEditor&, const std::shared_ptr<halvex::Geocoder>&),
                                     std::function<bool(const TagEditor&)> hasStart) {
        // Test and run travel as a pair so that autocompleteRow can put them into one command. The
        // test goes through completable there, which adds the checks for section and large
        // selection, while the run makes its own check.
        return std::make_pair(hasStart, [this, operation, hasStart] {
            if (!canEditLocations())
                return;
            // A file that could not be completed is named in the task's report and over the window.
            auto task = std::make_shared<halvex::ReportingEditionTask>(
                TagEditorList(selectedEditors()), [operation](TagEditor& editor) {
                    // The geocoder is fetched inside the task, for each file, and the operation's
                    // result is turned into a message about that same file.
                    return halvex::autocompleteMessage(editor, operation(editor, halvex::Geocoder::shared()));
                });
            EditorTaskReports::tellMessagesWhenDone(&controller_, task);
            halvex::TaskManager::shared().add(task);
        });
    };
    const auto autocompleteRow = [&](CommandHandle handle, const char* name, auto pair) {
        return row(handle, name, completable(pair.first), pair.second);
    };

    // The families are bound once here and passed to the factories by reference; each closure made
    // from them keeps its own copy. The same bindings feed the table of held tags below, so a
    // command and its off reason are judged by one list of names.
    const TagNames& all = halvex::LocationTagNames::locationTagNames();
    const TagNames& exif = halvex::LocationTagNames::exifLocationTagNames();
    const TagNames& stamp = halvex::LocationTagNames::exifGPSDateStampTagNames();
    const TagNames& iptc = halvex::LocationTagNames::iptcLocationTagNames();
    const TagNames& xmp = halvex::LocationTagNames::xmpLocationTagNames();
    const TagNames& quicktime = halvex::LocationTagNames::quicktimeLocationTagNames();
    // The reads give different optional types, and this turns each into a plain yes or no for the
    // value test. The qOverload in the rows picks the version that takes a list of editors rather
    // than a single one.
    const auto has = [](auto read) { return [read](const Editors& editors) { return bool(read(editors)); }; };
    // The combined position as text in one fixed notation, whatever the settings say.
    const auto copyAsText = [this, &row, value,
                             has](CommandHandle handle, const char* name,
                                  QString (halvex::CoordinateWriter::*notation)(const halvex::Coordinate&) const) {
        // The notation is a pointer to a member function of CoordinateWriter, called on a fresh
        // writer when the command runs. A further fixed notation thus needs just one more
        // copyAsText row.
        return row(handle, name, value(has(qOverload<const Editors&>(&halvex::gpsCoordinate))), [this, notation] {
            copyCoordinateText([notation](const halvex::Coordinate& c) { return (halvex::CoordinateWriter().*notation)(c); });
        });
    };
    using halvex::TagValueClear;
    using halvex::TagValueRestore;

    // The rows hold the basic test and run of each command. Reasons for being off, and the
    // stricter tests that go with them, are laid on top by the loop below, so a row should be read
    // together with the lists that name its handle.
    QList<Command> commands{
        row(EditorLocationCommand::copyLocationTags, "copyLocationTags:", selection, copyTags(all)),
        // The copy, then the clear: each under its own rule.
        row(EditorLocationCommand::cutLocationTags, "cutLocationTags:", selection,
            [copy = copyTags(all, false), clear = mark(TagValueClear, all, true)] {
                // The order is essential: the copy is queued first and the clear after it. Cleared
                // first, the files would have no values left to put on the pasteboard.
                copy();
                clear();
            }),
        row(EditorLocationCommand::pasteLocationTags, "pasteLocationTags:", tagsToPaste,
            [this] {
                if (canPasteLocationTags())
                    pasteLocationTags(selectedEditors());
            }),
        row(
            EditorLocationCommand::searchLocation, "searchLocation:", editable, [this] { searchLocation(); },
            QKeySequence(QStringLiteral("Ctrl+L"))),
        row(EditorLocationCommand::restoreLocation, "restoreLocation:", written, mark(TagValueRestore, all, true)),
        row(EditorLocationCommand::clearLocation, "clearLocation:", written, mark(TagValueClear, all, true)),
        row(EditorLocationCommand::importLocation, "importLocation:", editable,
            [this] {
                QPointer<EditorWindowController> weak(&controller_);
                chooseFile([weak](const QString& path, const Editors& editors) {
                    importLocation(path, editors, [weak](const QString& message) {
                        if (weak)
                            weak->locationActions().showImportFailure(message);
                    });
                });
            }),
        row(EditorLocationCommand::copyEXIFGPSCoordinate,
            "copyEXIFGPSCoordinate:", value(has(qOverload<const Editors&>(&halvex::exifGPSCoordinate))),
            [this] { copyCoordinate(qOverload<const Editors&>(&halvex::exifGPSCoordinate)); }),
        row(EditorLocationCommand::pasteEXIFGPSCoordinate, "pasteEXIFGPSCoordinate:", coordinateToPaste,
            pasteCoordinate(&halvex::setExifGPSCoordinate)),
        row(EditorLocationCommand::importEXIFGPSCoordinate, "importEXIFGPSCoordinate:", editable,
            importCoordinateFrom(&halvex::setExifGPSCoordinate)),
        row(EditorLocationCommand::copyEXIFGPSLocationTags, "copyEXIFGPSLocationTags:", selection, copyTags(exif)),
        row(EditorLocationCommand::pasteEXIFGPSLocationTags, "pasteEXIFGPSLocationTags:", pasteable(exif),
            pasteTags(exif, true)),
        row(EditorLocationCommand::restoreEXIFGPSLocation, "restoreEXIFGPSLocation:", editable,
            mark(TagValueRestore, exif, false)),
        row(EditorLocationCommand::clearEXIFGPSLocation, "clearEXIFGPSLocation:", editable,
            mark(TagValueClear, exif, false)),
        row(EditorLocationCommand::copyEXIFGPSStampTags,
            "copyEXIFGPSStampTags:", value(has(qOverload<const Editors&>(&halvex::exifGPSStamp))),
            [this, copyTags, stamp] {
                // Looks for a stamp again before copying, with the same exception for a large
                // selection as the test of the row. Without a stamp the copy is not queued and the
                // pasteboard stays as it was.
                if (isLargeSelection() || halvex::exifGPSStamp(selectedEditors()))
                    copyTags(stamp)();
            }),
        row(EditorLocationCommand::pasteEXIFGPSStampTags, "pasteEXIFGPSStampTags:", pasteable(stamp), pasteTags(stamp, false)),
        row(EditorLocationCommand::restoreEXIFGPSStamp, "restoreEXIFGPSStamp:", editable,
            mark(TagValueRestore, stamp, false)),
        row(EditorLocationCommand::clearEXIFGPSStamp, "clearEXIFGPSStamp:", editable,
            mark(TagValueClear, stamp, false)),
        row(EditorLocationCommand::syncEXIFGPSStamp, "syncEXIFGPSStamp:", editable, [this] { syncEXIFGPSStamp(); }),
        row(EditorLocationCommand::copyIPTCLocationAddress, "copyIPTCLocationAddress:",
            value(has(qOverload<const Editors&>(&halvex::iptcTextLocation))), [this] { copyIPTCLocationAddress(); }),
        row(EditorLocationCommand::copyIPTCLocationTags, "copyIPTCLocationTags:", selection, copyTags(iptc)),
        row(EditorLocationCommand::pasteIPTCLocationTags, "pasteIPTCLocationTags:", pasteable(iptc), pasteTags(iptc, false)),
        row(EditorLocationCommand::restoreIPTCLocation, "restoreIPTCLocation:", editable,
            mark(TagValueRestore, iptc, false)),
        row(EditorLocationCommand::clearIPTCLocation, "clearIPTCLocation:", editable, mark(TagValueClear, iptc, false)),
        row(EditorLocationCommand::copyXMPCoordinate,
            "copyXMPCoordinate:", value(has(qOverload<const Editors&>(&halvex::xmpGPSCoordinate))),
            [this] { copyCoordinate(qOverload<const Editors&>(&halvex::xmpGPSCoordinate)); }),
        row(EditorLocationCommand::pasteXMPCoordinate, "pasteXMPCoordinate:", coordinateToPaste,
            pasteCoordinate(&halvex::setXmpGPSCoordinate)),
        row(EditorLocationCommand::importXMPCoordinate, "importXMPCoordinate:", editable,
            importCoordinateFrom(&halvex::setXmpGPSCoordinate)),
        row(EditorLocationCommand::copyXMPLocationTags, "copyXMPLocationTags:", selection, copyTags(xmp)),
        row(EditorLocationCommand::pasteXMPLocationTags, "pasteXMPLocationTags:", pasteable(xmp), pasteTags(xmp, true)),
        row(EditorLocationCommand::restoreXMPLocation, "restoreXMPLocation:", editable,
            mark(TagValueRestore, xmp, false)),
        row(EditorLocationCommand::clearXMPLocation, "clearXMPLocation:", editable, mark(TagValueClear, xmp, false)),
        row(EditorLocationCommand::copyQuicktimeCoordinate,
            "copyQuicktimeCoordinate:", value(has(qOverload<const Editors&>(&halvex::quicktimeGPSCoordinate))),
            [this] { copyCoordinate(qOverload<const Editors&>(&halvex::quicktimeGPSCoordinate)); }),
        row(EditorLocationCommand::pasteQuicktimeCoordinate, "pasteQuicktimeCoordinate:", coordinateToPaste,
            pasteCoordinate(&halvex::setQuicktimeGPSCoordinate)),
        row(EditorLocationCommand::importQuicktimeCoordinate, "importQuicktimeCoordinate:", editable,
            importCoordinateFrom(&halvex::setQuicktimeGPSCoordinate)),
        row(EditorLocationCommand::copyQuicktimeLocationTags, "copyQuicktimeLocationTags:", selection,
            copyTags(quicktime)),
        row(EditorLocationCommand::pasteQuicktimeLocationTags, "pasteQuicktimeLocationTags:", pasteable(quicktime),
            pasteTags(quicktime, true)),
        row(EditorLocationCommand::restoreQuicktimeLocation, "restoreQuicktimeLocation:", editable,
            mark(TagValueRestore, quicktime, false)),
        row(EditorLocationCommand::clearQuicktimeLocation, "clearQuicktimeLocation:", editable,
            mark(TagValueClear, quicktime, false)),
        row(EditorLocationCommand::copyCoordinates,
            "copyCoordinates:", value(has(qOverload<const Editors&>(&halvex::gpsCoordinate))),
            [this] {
                // The format is read from the settings at the time of the copy, so a change there
                // takes effect with the next copy without rebuilding the commands.
                const auto format = brisa::UserDefaults::standard().value(Settings::generalUserChoiceGPSFormat());
                copyCoordinateText([format](const halvex::Coordinate& c) { return coordinateText(c, format); });
            }),
        copyAsText(EditorLocationCommand::copyCoordinatesDDddddd,
                   "copyCoordinatesDDddddd:", &halvex::CoordinateWriter::DDddddd),
        copyAsText(EditorLocationCommand::copyCoordinatesPreDDMMmmm,
                   "copyCoordinatesPreDDMMmmm:", &halvex::CoordinateWriter::preDDMMmmm),
        copyAsText(EditorLocationCommand::copyCoordinatesPostDDMMSSs,
                   "copyCoordinatesPostDDMMSSs:", &halvex::CoordinateWriter::postDDMMSSs),
        copyAsText(EditorLocationCommand::copyCoordinatesISO6709,
                   "copyCoordinatesISO6709:", &halvex::CoordinateWriter::iso6709),
        row(
            EditorLocationCommand::pasteCoordinates,
            "pasteCoordinates:", [this] { return hasSelection() && TagPasteboard::shared().coordinate().has_value(); },
            [this] {
                // Here the coordinate is taken at the click and travels with the edition, unlike
                // in the pastes into one family, which read the pasteboard when their edition
                // runs. It is read once, so the value tested is the value written.
                const auto coordinate = TagPasteboard::shared().coordinate();
                if (!hasSelection() || !coordinate)
                    return;
                const Editors editors = selectedEditors();
                queue([editors, coordinate] { halvex::setGPSCoordinate(editors, TypedValue(*coordinate)); });
            }),
        autocompleteRow(
            EditorLocationCommand::autocompleteUsingEXIFCoordinate, "autocompleteUsingEXIFCoordinate:",
            autocomplete(&halvex::autocompleteUsingEXIFCoordinate,
                         [](const TagEditor& e) { return halvex::exifGPSLatitude(e) && halvex::exifGPSLongitude(e); })),
        autocompleteRow(EditorLocationCommand::autocompleteUsingIPTCAddress, "autocompleteUsingIPTCAddress:",
                        autocomplete(&halvex::autocompleteUsingIPTCAddress,
                                     [](const TagEditor& e) { return halvex::iptcTextLocation(e).has_value(); })),
        autocompleteRow(
            EditorLocationCommand::autocompleteUsingXMPCoordinate, "autocompleteUsingXMPCoordinate:",
            autocomplete(&halvex::autocompleteUsingXMPCoordinate,
                         [](const TagEditor& e) { return halvex::xmpGPSLatitude(e) && halvex::xmpGPSLongitude(e); })),
        autocompleteRow(EditorLocationCommand::autocompleteUsingXMPAddress, "autocompleteUsingXMPAddress:",
                        autocomplete(&halvex::autocompleteUsingXMPAddress,
                                     [](const TagEditor& e) { return halvex::xmpTextLocation(e).has_value(); })),
        autocompleteRow(EditorLocationCommand::autocompleteUsingQuickTimeCoordinate,
                        "autocompleteUsingQuickTimeCoordinate:",
                        autocomplete(&halvex::autocompleteUsingQuickTimeCoordinate,
                                     [](const TagEditor& e) { return halvex::quicktimeGPSCoordinate(e).has_value(); })),
        row(
            EditorLocationCommand::importGeotags, "importGeotags:",
            [this] { return controller_.effectiveSection() != EditorContentSection::raw && geotags_.canImportExportGeotags(); },
            [this] { geotags_.importGeotags(); }),
        row(
            EditorLocationCommand::exportKMLGeotags, "exportKMLGeotags:", [this] { return geotags_.canImportExportGeotags(); },
            [this] { geotags_.exportGeotags(true); }),
        row(
            EditorLocationCommand::exportGPXGeotags, "exportGPXGeotags:", [this] { return geotags_.canImportExportGeotags(); },
            [this] { geotags_.exportGeotags(false); }),
    };
    // The commands that take a place into the files, or copy one to take elsewhere: on only
    // when a selected file can hold one (an MP3 cannot be written), and off with the reason.
    const QList<CommandHandle> placing{EditorLocationCommand::copyLocationTags, EditorLocationCommand::cutLocationTags,
                                       EditorLocationCommand::pasteLocationTags, EditorLocationCommand::searchLocation,
                                       EditorLocationCommand::importLocation, EditorLocationCommand::pasteCoordinates};
    // These get a reason for being off and nothing else: their test and run stay as the rows give
    // them, since the geotag object does its own checking.
    const QList<CommandHandle> geotags{EditorLocationCommand::importGeotags, EditorLocationCommand::exportKMLGeotags,
                                       EditorLocationCommand::exportGPXGeotags};
    // The commands on one family of location tags: off when no selected file holds anything
    // for them (a value to copy or clear, an edit to restore) or, for a paste, when nothing is
    // copied, each saying why.
    using Use = HeldTagsRule::Use;
    // Ties a command to the names and the use by which files are judged. A cut is listed under
    // copy, because it needs a value to take first; its clear step carries its own clear rule for
    // the files it leaves.
    const QList<std::tuple<CommandHandle, TagNames, Use>> held{
        {EditorLocationCommand::copyLocationTags, all, Use::copy},
        {EditorLocationCommand::cutLocationTags, all, Use::copy},
        {EditorLocationCommand::restoreLocation, all, Use::restore},
        {EditorLocationCommand::clearLocation, all, Use::clear},
        {EditorLocationCommand::copyEXIFGPSLocationTags, exif, Use::copy},
        {EditorLocationCommand::restoreEXIFGPSLocation, exif, Use::restore},
        {EditorLocationCommand::clearEXIFGPSLocation, exif, Use::clear},
        {EditorLocationCommand::restoreEXIFGPSStamp, stamp, Use::restore},
        {EditorLocationCommand::clearEXIFGPSStamp, stamp, Use::clear},
        {EditorLocationCommand::copyIPTCLocationTags, iptc, Use::copy},
        {EditorLocationCommand::restoreIPTCLocation, iptc, Use::restore},
        {EditorLocationCommand::clearIPTCLocation, iptc, Use::clear},
        {EditorLocationCommand::copyXMPLocationTags, xmp, Use::copy},
        {EditorLocationCommand::restoreXMPLocation, xmp, Use::restore},
        {EditorLocationCommand::clearXMPLocation, xmp, Use::clear},
        {EditorLocationCommand::copyQuicktimeLocationTags, quicktime, Use::copy},
        {EditorLocationCommand::restoreQuicktimeLocation, quicktime, Use::restore},
        {EditorLocationCommand::clearQuicktimeLocation, quicktime, Use::clear},
    };
    // The pastes of one family. The paste of the whole location is not among them: it tests for
    // copied tags in canPasteLocationTags and is wrapped as a placing command instead.
    const QList<CommandHandle> pastes{EditorLocationCommand::pasteEXIFGPSLocationTags,
                                      EditorLocationCommand::pasteEXIFGPSStampTags,
                                      EditorLocationCommand::pasteIPTCLocationTags,
                                      EditorLocationCommand::pasteXMPLocationTags,
                                      EditorLocationCommand::pasteQuicktimeLocationTags};
    // Each layer captures the closures set so far and replaces them with stricter ones, so the
    // order of the blocks counts. For copyLocationTags the held rule is applied first and the
    // placing test goes around it, which makes the placing reason the first one told.
    for (Command& command : commands) {
        for (const auto& [handle, names, use] : held) {
            if (command.handle != handle)
                continue;
            const HeldTagsRule rule = HeldTagsRule::ofNames(names, locationLabel(names), use);
            const auto reason = [this, rule] {
                // In the raw section the reason is empty, which leaves the decision to the row's
                // own test. A copy that asks just for a selection stays on there, while a clear is
                // off through canEditLocations without giving a reason from here.
                return controller_.effectiveSection() != EditorContentSection::raw ? rule.offReason(selectedEditors()) : QString();
            };
            // The old test is copied into the capture before the member is overwritten. Calling
            // command.isEnabled from inside instead would make the test call itself.
            command.isEnabled = [rule = command.isEnabled, reason] { return rule() && reason().isEmpty(); };
            // The run is wrapped as well as the test, so that a command started without asking
            // isEnabled first still does nothing when there is a reason against it.
            command.run = [run = command.run, reason] {
                if (reason().isEmpty())
                    run();
            };
            command.offReason = reason;
        }
        if (pastes.contains(command.handle)) {
            command.isEnabled = [this, rule = command.isEnabled] { return rule() && TagPasteboard::shared().hasCopiedTags(); };
            command.run = [run = command.run] {
                if (TagPasteboard::shared().hasCopiedTags())
                    run();
            };
            command.offReason = [this] {
                // The reason is given just where the empty pasteboard is what stands in the way.
                // With no selection or in the raw section the text would mislead, so it stays
                // empty.
                return canEditLocations() && !TagPasteboard::shared().hasCopiedTags()
                           ? localizedString(QStringLiteral("CommandOffNothingCopiedToPaste"))
                           : QString();
            };
        }
        if (placing.contains(command.handle)) {
            command.isEnabled = [this, rule = command.isEnabled] { return rule() && noLocationReason().isEmpty(); };
            command.run = [this, run = command.run] {
                if (noLocationReason().isEmpty())
                    run();
            };
            // The reason about files that cannot be written comes first; the one set by an earlier
            // block is asked for when there is none. The test of own matters because some
            // commands, such as searchLocation, reach this point without a reason function.
            command.offReason = [this, own = command.offReason] {
                const QString reason = noLocationReason();
                return reason.isEmpty() && own ? own() : reason;
            };
        } else if (geotags.contains(command.handle)) {
            command.offReason = [this] { return geotags_.noGeotagReason(); };
        }
    }
    // Handed over after the loop, when the wrapping is complete. A command changed in the local
    // list after this point would not be sure to reach the table in use.
    setCommands(commands);
}

// --- Rules

Editors EditorLocationActions::selectedEditors() const
{
    // The window may have no file list, and then this gives an empty list rather than failing.
    // Callers therefore test for emptiness and need not know whether a list exists.
    const MetadataFileList* list = controller_.metadataFileList();
    return list ? list->selectedEditors() : Editors();
}

bool EditorLocationActions::hasSelection() const
{
    // Asks the list directly instead of collecting the editors, since this runs whenever a
    // command's state is asked for.
    const MetadataFileList* list = controller_.metadataFileList();
    return list && list->hasSelection();
}

bool EditorLocationActions::isLargeSelection() const
{
    // Counts the selection without building the list of editors, so the test that spares work on
    // large selections is itself cheap.
    const MetadataFileList* list = controller_.metadataFileList();
    return list && list->selection().count() >= largeSelection;
}

QString EditorLocationActions::noLocationReason() const
{
    // A large selection gives no reason, so the commands stay on without the files being tested.
    // An empty text means here that nothing is known to stand in the way, not that a file has been
    // found writable.
    if (isLargeSelection())
        return {};
    return SelectedFileRules::noneWritableReason(selectedEditors());
}

// The common condition for commands that change files. Several runs call it again themselves, so
// the same rule holds at the click as in the menu.
bool EditorLocationActions::canEditLocations() const
{
    return controller_.effectiveSection() != EditorContentSection::raw && hasSelection();
}

bool EditorLocationActions::canPasteLocationTags() const
{
    return canEditLocations() && TagPasteboard::shared().hasCopiedTags();
}

bool EditorLocationActions::canPasteCoordinate() const
{
    return canEditLocations() && TagPasteboard::shared().coordinate().has_value();
}

// Tests from cheap to costly: the section, an empty selection, the size, and finally the written
// values of the files. With 100 editors the last step is skipped and the answer is true; with 99
// it depends on a location tag having a written value.
bool EditorLocationActions::canRestoreOrClearLocation() const
{
    if (controller_.effectiveSection() == EditorContentSection::raw)
        return false;
    const Editors editors = selectedEditors();
    if (editors.isEmpty())
        return false;
    return editors.size() >= largeSelection
           || TagEditorList(editors).haveWrittenValues(halvex::LocationTagNames::locationTagNames());
}

// --- Copies

void EditorLocationActions::copyCoordinate(std::function<std::optional<halvex::Coordinate>(const Editors&)> read)
{
    // Runs at once rather than as a task, so the coordinate is on the pasteboard when this
    // returns. When the files give no coordinate, the earlier content of the pasteboard is kept.
    const Editors editors = selectedEditors();
    if (editors.isEmpty())
        return;
    if (const auto coordinate = read(editors))
        TagPasteboard::shared().setCoordinate(*coordinate);
}

void EditorLocationActions::copyCoordinateText(std::function<QString(const halvex::Coordinate&)> format)
{
    const Editors editors = selectedEditors();
    if (editors.isEmpty())
        return;
    if (const auto coordinate = halvex::gpsCoordinate(editors)) {
        const QString text = format(*coordinate);
        // The text goes to two places: the editor's own pasteboard, which the paste commands here
        // read, and the system clipboard, so that it can be pasted into other programs.
        TagPasteboard::shared().setText(text);
        QGuiApplication::clipboard()->setText(text);
    }
}

void EditorLocationActions::copyIPTCLocationAddress()
{
    const Editors editors = selectedEditors();
    if (editors.isEmpty())
        return;
    // The address is put together from the IPTC fields as one formatted text. Files without such a
    // location leave both the pasteboard and the clipboard unchanged.
    if (const auto address = halvex::iptcTextLocation(editors)) {
        const QString text = address->formattedAddress();
        TagPasteboard::shared().setText(text);
        QGuiApplication::clipboard()->setText(text);
    }
}

// --- Find a place

FindLocationWindowController* EditorLocationActions::searchLocation()
{
    // The sheet needs a window to stand on, so null is returned without one as well as when
    // editing is not possible. A caller that uses the returned controller has to allow for that.
    if (!canEditLocations() || !controller_.window())
        return nullptr;
    // Taken before the sheet opens and captured by the apply function. If the selection changes
    // while the sheet is up, the place still goes into the files it was opened for.
    const Editors editors = selectedEditors();
    auto* sheet = new FindLocationWindowController(controller_.window());
    sheet->setLocation(halvex::location(editors));
    return brisa::SheetPresenter::presentForApply(
        controller_.window(), sheet, [editors](FindLocationWindowController& applied) {
            // Applying with no place chosen queues nothing, so it does not empty the location of
            // the files.
            if (const std::optional<halvex::Location> place = applied.location())
                queue([editors, place] { halvex::setLocation(editors, TypedValue(*place)); });
        });
}

// --- GPS stamp from a date

bool EditorLocationActions::isStampSource(const ostrak::TagItem& item)
{
    // Accepts items of a date or time type, partial ones included, but leaves out the two GPS
    // stamps. They are what the sync writes, and choosing one would copy a stamp onto itself.
    return item.type().isDateTimeOrPartial() && !(item == ostrak::TagItem::itemEXIFGPSDateStamp())
           && !(item == ostrak::TagItem::itemEXIFGPSTimeStamp());
}

void EditorLocationActions::syncEXIFGPSStamp(const Editors& editors, const ostrak::TagName& from)
{
    // The choice is stored before the task is queued, so the picker opens on it next time whatever
    // becomes of the task.
    brisa::UserDefaults::standard().set(Settings::syncDateTimeChosenName(), from);
    const ostrak::TagName date = ostrak::TagItem::itemEXIFGPSDateStamp().tagName();
    const ostrak::TagName time = ostrak::TagItem::itemEXIFGPSTimeStamp().tagName();
    // The stamps of all the files are judged at once before each file takes its own.
    halvex::TaskManager::shared().add(std::make_shared<halvex::ReportingEditionTask>(
        TagEditorList(editors),
        [from, date, time](TagEditor& editor) -> std::optional<halvex::TaskMessage> {
            // One source value fills two tags: the date stamp and the time stamp are written by
            // separate calls from the same source. Both run in the edition, file by file.
            halvex::copyDate(editor, from, date);
            halvex::copyDate(editor, from, time);
            return std::nullopt;
        },
        [from, date, time](const TagEditor& editor) {
            // Works out the values without writing them, for the judgement made over all the files
            // beforehand. A stamp for which the source gives no value is left out of the list, so
            // a file without the source date plans nothing. The tags here must match those written
            // above.
            QList<std::pair<ostrak::TagName, QString>> planned;
            for (const ostrak::TagName& stamp : {date, time}) {
                if (const std::optional<QString> value = halvex::copiedDate(editor, from, stamp))
                    planned.append({stamp, *value});
            }
            return planned;
        }));
}

void EditorLocationActions::syncEXIFGPSStamp()
{
    // Gathers the choice for the other overload: it opens the picker on the date used last, limits
    // it to what isStampSource accepts, and passes the confirmed tag on with the files selected at
    // the start.
    if (!canEditLocations() || !controller_.window())
        return;
    const Editors editors = selectedEditors();
    const ostrak::TagName chosen = brisa::UserDefaults::standard().value(Settings::syncDateTimeChosenName());
    auto* picker = new TagNamePickerWindowController;
    picker->setObjectName(QStringLiteral("syncEXIFGPSStampSheet"));
    picker->setInstructions(localizedString(QStringLiteral("SelectGPSStampTagNamePickerTitle")));
    picker->selectTagItem(chosen.item());
    picker->setAdditionalFiltering(&isStampSource);
    TagPickerSheet::presentOnce(controller_.window(), picker, [picker, editors] {
        // Confirming without a selected tag changes nothing, neither the files nor the remembered
        // choice. The overload called is static, so the closure needs just the picker and the
        // editors.
        if (picker->selectedTagItem())
            syncEXIFGPSStamp(editors, picker->selectedTagItem()->tagName());
    });
}

// --- Location tags from another file, or pasted

void EditorLocationActions::pasteLocationTags(const Editors& editors)
{
    // Read when the paste runs: a copy queued before it has filled the pasteboard by then.
    queue(TagPasteboard::shared().pasteTagsWhenRun([editors](const TagPasteboard::CopiedTags& copied) {
        // As Location from Another File: the copied place whole, a location tag it lacks given as
        // none, so that a new position does not keep the old place's address beside it.
        halvex::LocationTagTexts values;
        // Tells whether the pasteboard holds a location tag at all, since the values below get an
        // entry for each name either way and their number says nothing.
        bool copiedAny = false;
        for (const ostrak::TagName& name : halvex::LocationTagNames::locationTagNames()) {
            copiedAny = copiedAny || copied.contains(name);
            values.insert(name, copied.value(name));
        }
        // Guards against emptying places by accident. If just a title was copied, no location name
        // matches and nothing is written; if just a city was copied, the city is set and the other
        // location tags are given as none.
        if (copiedAny)
            halvex::setLocationTags(editors, values);
    }));
}


// Opens the dialog and returns; the callback runs later with the path and the files selected when
// the dialog opened. It gets no call when the selection cannot be edited or there is no window.
void EditorLocationActions::chooseFile(std::function<void(const QString& path, const Editors& editors)> chosen)
{
    if (!canEditLocations() || !controller_.window())
        return;
    QStringList patterns;
    for (const halvex::MediaType& type : halvex::ImportTagEditorsTask::supportedTypes()) {
        // Adds both spellings of an extension, so that files are offered where matching depends on
        // case: "jpg" gives "*.jpg" and "*.JPG".
        for (const QString& extension : type.extensions())
            patterns << QStringLiteral("*.") + extension.toLower() << QStringLiteral("*.") + extension.toUpper();
    }
    auto* dialog = new OpenPanel(controller_.window());
    FileDialogFolder::follow(dialog, Settings::tagSourceLastFolder());
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Qt expects a name filter as a label followed by the patterns in brackets, separated by
    // spaces. The brackets and spaces are therefore added here and not left to the translated
    // text.
    dialog->setNameFilter(localizedString(QStringLiteral("OpenPanelMediaFilesFilter")) + QStringLiteral(" (")
                          + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    const Editors editors = selectedEditors();
    FileDialogSheet::present(controller_.window(), dialog,
                             [editors, chosen](const QUrl& url) { chosen(url.toLocalFile(), editors); });
}

// Returns at once: the file is read on a pool thread and the writing is queued as an edition after
// that. The failure callback is called on the main thread through reportFailure, so it may touch
// the window.
void EditorLocationActions::importLocation(const QString& path, const Editors& editors,
                                           std::function<void(const QString& message)> failed)
{
    QThreadPool::globalInstance()->start([path, editors, failed] {
        const auto fail = [&failed](const QString& key, const QStringList& arguments) {
            reportFailure(failed, key, arguments);
        };
        QString reason;
        const std::shared_ptr<TagEditor> source = readFile(path, &reason);
        // Nothing is written for a file that cannot be read or holds no location: emptying
        // every location tag of the files would lose their places for nothing.
        if (!source) {
            fail(QStringLiteral("LocationImportFailedInformativeText"), {path, reason});
            return;
        }
        // Holds an entry for each location tag, found or not. A tag the source lacks is thus
        // written as none, and the target files end up with the source's place instead of a
        // mixture of two.
        halvex::LocationTagTexts values;
        bool holdsLocation = false;
        for (const ostrak::TagName& name : halvex::LocationTagNames::locationTagNames()) {
            // A position as stored, to its full precision.
            const std::optional<QString> value = halvex::CopiedPosition::text(*source, name);
            // A value made of blanks does not count as a location. A file whose location tags hold
            // nothing but " " ends in the message below, while one real value among them is enough
            // to go on.
            holdsLocation = holdsLocation || (value && !value->trimmed().isEmpty());
            values.insert(name, value);
        }
        if (!holdsLocation) {
            fail(QStringLiteral("LocationImportNoLocationInformativeText"), {path});
            return;
        }
        // The pool thread only reads; the change to the selected files is passed to the task
        // manager like the other edits, so it takes its turn among them.
        queue([editors, values] { halvex::setLocationTags(editors, values); });
    });
}

// Reads on the calling thread, so the caller has to choose one that may wait. Two failures are
// told apart, a file that cannot be read and one without a position, and in both cases nothing is
// queued.
void EditorLocationActions::importCoordinate(const QString& path, const Editors& editors, CoordinateWriter write,
                                             std::function<void(const QString& message)> failed)
{
    QString reason;
    const std::shared_ptr<TagEditor> source = readFile(path, &reason);
    if (!source) {
        reportFailure(failed, QStringLiteral("LocationImportFailedInformativeText"), {path, reason});
        return;
    }
    // The source's combined position is used, whichever family it comes from, and the write
    // function decides where it goes. A file with just an XMP position can in this way fill the
    // EXIF coordinate of the selected files.
    const auto coordinate = halvex::gpsCoordinate(*source);
    if (!coordinate) {
        reportFailure(failed, QStringLiteral("CoordinateImportNoPositionInformativeText"), {path});
        return;
    }
    queue([editors, write, coordinate] { write(editors, TypedValue(*coordinate)); });
}

// Touches widgets, so it has to run on the main thread. The imports reach it through
// reportFailure, which takes care of that, and they pass a message that is already translated and
// filled in.
void EditorLocationActions::showImportFailure(const QString& message)
{
    QMessageBox* alert = EditorAlert::make(QStringLiteral("LocationImportFailed"), {QStringLiteral("LocationImportFailedOKButton")});
    alert->setInformativeText(message);
    brisa::SheetPresenter::safeBeginSheetModal(alert, controller_.window(), {});
}

} // namespace corvelle
