#pragma once

#include "support/FileTagsReadBack.h"
#include "support/ui/WritingRoadTable.h"

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace corvelle::test {

// What a row of the writing-road table leaves in its file once saved: the tags its road writes,
// each with the value the road brings, or, for a command ExifTool can carry out alone, the
// arguments that make the same file of the pristine copy.
class WritingRoadExpectation {
public:
    // The tags the roads write.
    static const QString title;
    static const QString movieCreateDate;
    static const QString keysCreationDate;
    static const QString xmpCreateDate;
    static const QString syncSource;
    static const QString cover;
    // What the roads bring.
    static const QString newTitle;
    static const QString profileDescription;
    static const QStringList profileKeywords;
    static const QString typedDate;
    static const QString syncedDate;

    static bool isQuickTime(const QString& fixture);
    static bool isMovie(const QString& fixture);

    // `targetTag` is the tag the road writes; `source` the file a paste of all tags copies from;
    // `stagedPicture` the picture the editor staged ("base64:...") for a cover.
    WritingRoadExpectation(const WritingRoadTable::Row& row, QString targetTag, QString source, QString stagedPicture);

    // The ExifTool arguments that do alone what the row's command should do to the pristine copy;
    // none for the rows whose expectations are stated tag by tag.
    QStringList oracleArguments(const FileTags& before) const;
    // The tags the road writes into a file that held `before`, with their values as read back
    // (absentTag() for a tag the road removes).
    QHash<QString, QJsonValue> tags(const FileTags& before) const;

private:
    const WritingRoadTable::Row& row_;
    QString targetTag_;
    QString source_;
    QString stagedPicture_;
};

} // namespace corvelle::test
