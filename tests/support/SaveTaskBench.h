#pragma once

#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace corvelle::test {

// What the tests of the save share: a temporary folder of copies, an ExifTool pool, the editors
// over the copies and the save that writes them, and the means to read the files back with
// ExifTool alone. A test class derives from it and calls setUp() and tearDown() around each test.
class SaveTaskBench {
public:
    using EditorPtr = std::shared_ptr<halvex::TagEditor>;

protected:
    void setUp();
    // Lifts what a test locked and detaches what it mounted, so that the folder goes.
    void tearDown();

    // A name may hold folders, which are made.
    QString copy(const QString& fixture, const QString& name = {});

    EditorPtr open(const QString& path);

    std::shared_ptr<halvex::SaveTagEditorsTask> save(const QList<EditorPtr>& editors,
                                                     halvex::SaveTagEditorsTask::Settings settings = {});

    // The editor over the file's values, taking the file for one that holds `name` (as a file
    // misnamed, or changed since it was read, may make it): an edit of the tag is staged, and only
    // the save can find that it did not land.
    EditorPtr believingItHolds(const EditorPtr& editor, const ostrak::TagName& name);

    // Permission bits do not stop root, who runs these tests in the build containers; the
    // immutable attribute does, on file systems that have it.
    bool makeReadOnly(const QString& path);

    // The mount point that holds `path`, as df tells it.
    static QString mountPointOf(const QString& path);

    static ostrak::TagName tag(const QString& raw);
    static QByteArray bytesOf(const QString& path);
    static QString runExifTool(const QStringList& arguments);
    // ExifTool's own reading of one tag, printed, list items joined by "|"; empty when absent.
    static QString exifToolValue(const QString& path, const QString& tagName, const QStringList& options = {});
    // Every tag ExifTool reads, repeated ones included, less what a rewrite changes by nature: file
    // system dates and size, where the media data starts, the digest ExifTool computes of the IPTC.
    static QJsonObject allTags(const QString& path);
    // The keys whose values differ, without ExifTool's copy numbers ("IPTC:Copy1:City" is "IPTC:City").
    static QStringList differences(const QJsonObject& before, const QJsonObject& after);
    // The name the editor knows a tag by: ExifTool numbers a name that another group repeats
    // ("ItemList:Copy1:Title" beside "Keys:Title").
    static ostrak::TagName nameIn(const halvex::TagEditor& editor, const QString& raw);
    static QString describe(const halvex::AbstractTask& task);
    static QList<halvex::TaskMessage> errorsOf(const halvex::AbstractTask& task);
    static QString argumentText(const halvex::TaskMessage& message);

    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<ostrak::ExifToolPool> pool_;
    QStringList locked_;
    QStringList mounted_;
};

} // namespace corvelle::test
