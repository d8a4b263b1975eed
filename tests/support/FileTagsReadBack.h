#pragma once

#include <QHash>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

namespace corvelle::test {

// ExifTool's output for the arguments, run with the QuickTime dates read in UTC as the
// application reads them.
QByteArray runExifTool(QStringList arguments);

// Every tag of a file as ExifTool reads it, by "Group:Name", each holding the values of all its
// copies (ExifTool numbers a tag's repeats across groups, "Keys:Copy3:Title", so a tag added in
// one group renumbers the others) as compact JSON, sorted. What describes the file rather than
// its tags (System, File, ExifTool, Composite), where the media data starts and the XMP
// toolkit's name are left out: they change with any write.
using FileTags = QMap<QString, QStringList>;
FileTags readFileTags(const QString& path);

// How `after` differs from `before` with every tag named in `expected` holding that value in
// each of its copies (one copy where it had none); one line per tag, empty when none differs.
QStringList tagDifferences(const FileTags& before, const FileTags& after, const QHash<QString, QJsonValue>& expected);

} // namespace corvelle::test
