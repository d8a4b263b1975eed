/*
 * Writes the state of the shared tag database into a label, starting at construction and again at
 * each stateChanged from the loader. update() recomputes text, tool-tip and visibility together
 * from the loader and the database, so no earlier state has to be remembered. The object is the
 * label's child and is deleted with it.
 */
#include "widgets/TagDatabaseStatusLine.h"

#include "engine/ostrak/TagDatabaseLoader.h"
#include "widgets/TextLocalizer.h"

#include <QLabel>

namespace corvelle {

TagDatabaseStatusLine::TagDatabaseStatusLine(QLabel* label, Waiting waiting)
    : QObject(label)
    , label_(label)
    , waiting_(waiting)
{
    label_->setWordWrap(true);
    connect(&ostrak::TagDatabaseLoader::shared(), &ostrak::TagDatabaseLoader::stateChanged, this,
            &TagDatabaseStatusLine::update);
    // The loader may have reached its present state before the connection was made, so the label
    // is filled once without waiting for a signal.
    update();
}

void TagDatabaseStatusLine::update()
{
    using ostrak::TagDatabase;
    using ostrak::TagDatabaseLoader;
    if (!label_)
        return;
    const TagDatabaseLoader& loader = TagDatabaseLoader::shared();
    const bool forFiles = waiting_ == Waiting::files;
    // Filled while retrying or when the database is unavailable; in the other cases it stays as
    // constructed, and so replaces the tool-tip of an earlier failure.
    ostrak::ExifToolMessage reason;
    QString text;
    if (!TagDatabaseLoader::isDatabaseReady()) {
        if (loader.state() == TagDatabaseLoader::State::Retrying) {
            reason = loader.failedAttempt().failureMessage();
            text = localizedString(QStringLiteral("TagDatabaseRetryingStatus"), {reason.text()});
        } else {
            text = localizedString(forFiles ? QStringLiteral("TagDatabaseLoadingStatus")
                                            : QStringLiteral("TagDatabaseLoadingTagListsStatus"));
        }
    } else if (const TagDatabase& database = TagDatabase::shared(); database.origin() == TagDatabase::Origin::Unavailable) {
        reason = database.failureMessage();
        text = localizedString(forFiles ? QStringLiteral("TagDatabaseFailedStatus")
                                        : QStringLiteral("TagDatabaseFailedTagListsStatus"),
                               {reason.text()});
    }
    label_->setText(text);
    // ExifTool's own words, for whoever looks closer.
    label_->setToolTip(reason.detail());
    label_->setVisible(!text.isEmpty());
}

} // namespace corvelle
