/*
 * Puts a fresh editor window over three copied fixtures before each test and offers short ways to
 * select files and table entries and to ask whether a command is enabled. The tag set is chosen
 * once for the program, while the stored choices, the pasteboard and the presenter are reset
 * before each test, because they are shared by the whole process and outlive a window. The helpers
 * read the current window, so they work only between init() and cleanup().
 */
#include "support/ui/TagActionsBench.h"

#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "support/ChosenTagSet.h"
#include "support/TestEnvironment.h"
#include "tags/TagsSettings.h"

#include <QAction>
#include <QtTest>

namespace corvelle::test {

using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

TagActionsBench::TagActionsBench() = default;
TagActionsBench::~TagActionsBench() = default;

TagName TagActionsBench::name(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

void TagActionsBench::initTestCase()
{
    QVERIFY(folder_.isValid());
    chooseTagSet({QStringLiteral("#Camera"), make, dateTaken, QStringLiteral("#Words"), iptcObjectName, dcTitle,
                  QStringLiteral("#Movie"), itemTitle});
}

void TagActionsBench::init()
{
    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    // These choices persist in the user defaults, so one test's choice would otherwise steer the
    // next; they are emptied before the window is built.
    for (const QString& key : {Settings::lastContentSection().name(), Settings::restoreTagsChosenStreams().name(),
                               Settings::eraseTagsChosenStreams().name(), Settings::copyTagsChosenStreams().name()})
        defaults.setObject(key, {});
    halvex::TagPasteboard::shared().setCopiedTags({});
    EditorWindowController::setTagEditingPresenter(nullptr);
    presenter_ = std::make_shared<RecordingTagEditingPresenter>();
    window_ = std::make_unique<EditorWindowDriver>();
    // Rows: two photos, a movie.
    window_->open({copyFixture(folder_.path(), "photo.jpg", "a-photo.jpg"),
                   copyFixture(folder_.path(), "photo.jpg", "b-photo.jpg"),
                   copyFixture(folder_.path(), "movie.mp4", "c-movie.mp4")},
                  QSize(1100, 700));
}

void TagActionsBench::cleanup()
{
    window_.reset();
    // The presenter is set on the class, not on the window, so destroying the window does not
    // clear it.
    EditorWindowController::setTagEditingPresenter(nullptr);
}

std::shared_ptr<halvex::TagEditor> TagActionsBench::editor(int row) const
{
    return window_->list().files().at(row)->editor();
}

void TagActionsBench::selectFiles(std::initializer_list<int> rows)
{
    window_->list().setSelection(brisa::IndexSet(rows));
    // Checks that the selection reached the table, one editor for each row asked for. A failure
    // returns from this helper only, and the calling test goes on.
    QCOMPARE(window_->table().content().editors().size(), qsizetype(rows.size()));
}

int TagActionsBench::entryOf(const QString& raw) const
{
    const auto entries = window_->table().content().entries();
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index).tagName() == std::optional(name(raw)))
            return index;
    }
    return -1;
}

void TagActionsBench::selectEntries(const QList<int>& indexes)
{
    // Starts from the table's latest request so that only the selection changes; a request built
    // afresh would drop whatever else the table was asked to show.
    halvex::TagValueTable::Request request = window_->table().latestRequest();
    request.selectedEntryIndexes = brisa::IndexSet(indexes);
    window_->table().reload(request);
}

bool TagActionsBench::isEnabled(CommandHandle action)
{
    // The enabled state of an action is as old as its last refresh, so it is brought up to date
    // before it is read.
    window_->controller().refreshCommandActions();
    if (QAction* item = window_->controller().commandAction(action))
        return item->isEnabled();
    return window_->controller().validateAction(window_->controller().commandAction(action));
}

} // namespace corvelle::test
