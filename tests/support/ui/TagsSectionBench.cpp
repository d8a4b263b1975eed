/*
 * Opens an editor window on a photo, a movie and an audio file for each test of the tags section,
 * and reads values and click positions from its tag table. The tag set and the media backend are
 * set once for the program, the section's settings before each window. Both lookups go through the
 * window's tag model, so they follow the rows it holds at the time of the call.
 */
#include "support/ui/TagsSectionBench.h"

#include "engine/halvex/libraries/TagSetManager.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "support/ChosenTagSet.h"
#include "support/TestEnvironment.h"
#include "tags/EditorTagBarController.h"
#include "tags/TagValueTableModel.h"
#include "tags/TagsSettings.h"
#include "widgets/content/ContentValueTableCellView.h"

#include <QTableView>
#include <QtTest>

namespace corvelle::test {

using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

TagsSectionBench::TagsSectionBench() = default;
TagsSectionBench::~TagsSectionBench() = default;

brisa::UserDefaults& TagsSectionBench::defaults()
{
    return brisa::UserDefaults::standard();
}

void TagsSectionBench::initTestCase()
{
    QVERIFY(folder_.isValid());
    // Quick Look plays the movie with the media backend the program uses.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // An entry that starts with # heads a section, and the tags after it belong to that section up
    // to the next such entry: Make and ImageSize stand under Camera.
    chooseTagSet({QStringLiteral("#Camera"), QStringLiteral("IFD0:Make"), QStringLiteral("Composite:ImageSize"),
                  QStringLiteral("#Movie"), QStringLiteral("ItemList:Title"), QStringLiteral("ItemList:Album"),
                  QStringLiteral("ItemList:Genre"), QStringLiteral("ItemList:Artist"), QStringLiteral("ItemList:Comment"),
                  QStringLiteral("#Other"), QStringLiteral("XMP-dc:Title"), QStringLiteral("XMP-nosuch:NoSuchTag"),
                  QStringLiteral("ID3v2_3:Title"), QStringLiteral("XML:Cast")});
}

void TagsSectionBench::init()
{
    // Emptied before openWindow(), so that the new window does not start from what an earlier test
    // stored.
    defaults().setObject(Settings::tagsSectionFileViewMode().name(), {});
    defaults().setObject(Settings::tagEditingSidebarState().name(), {});
    defaults().setObject(Settings::tagsSectionShowTagsInFileList().name(), {});
    openWindow();
}

void TagsSectionBench::openWindow()
{
    // When called again within a test, the new driver is built before the assignment destroys the
    // old one, so for a moment both exist.
    window_ = std::make_unique<EditorWindowDriver>();
    // Rows: the photo, the movie, the audio file.
    window_->open({copyFixture(folder_.path(), "photo.jpg", "a-photo.jpg"),
                   copyFixture(folder_.path(), "movie.mp4", "b-movie.mp4"),
                   copyFixture(folder_.path(), "audio.m4a", "c-audio.m4a")},
                  QSize(1100, 700));
}

ContentValue TagsSectionBench::valueOf(const QString& tagName) const
{
    const int row = window_->rowOf(tagName);
    // Content that is no ContentValue comes back as a default one, so a test cannot tell the two
    // apart by this result.
    return ContentValue::fromVariant(window_->tagModel()->rowContent(row)).value_or(ContentValue());
}

QPoint TagsSectionBench::valuePoint(int row) const
{
    // Scrolling comes first because visualRect() answers in viewport coordinates, which scrolling
    // changes. The point returned is therefore one for the viewport.
    window_->tagBar()->valueTableView()->scrollTo(window_->tagModel()->index(row, 0));
    const QRect rect = window_->tagBar()->valueTableView()->visualRect(window_->tagModel()->index(row, 0));
    const std::optional<ContentValue> value = ContentValue::fromVariant(window_->tagModel()->rowContent(row));
    // A row without a content value has no value box to aim at, so the middle of the whole row is
    // used.
    return value ? ContentValueTableCellView::layout(QRectF(rect), *value).value.center().toPoint() : rect.center();
}

} // namespace corvelle::test
