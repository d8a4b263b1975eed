#include "support/ui/EditorWindowTestCase.h"

#include "editor/EditorPreviewViewController.h"
#include "editor/EditorWindowController.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorFileListBarController.h"
#include "support/TestEnvironment.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/cells/FileTextTableCellView.h"

#include <QProcess>
#include <QTest>

namespace corvelle::test {

void EditorWindowTestCase::initTestCase()
{
    SectionViewStandIn::registerFor();
}

void EditorWindowTestCase::init()
{
    window_ = EditorWindowDriver::showNew();
}

void EditorWindowTestCase::cleanup()
{
    window_.reset();
}

QString EditorWindowTestCase::exiftoolValue(const QString& path, const QString& tag)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-") + tag, path});
    exiftool.waitForFinished(30000);
    // With -s3 only the value is printed, and trimming drops its line end. A tag that is absent
    // and a program that did not start both give an empty string.
    return QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed();
}

QString EditorWindowTestCase::copy(const QString& fixture, const QString& name) const
{
    return copyFixture(folder_.path(), fixture, name);
}

EditorFileListBarController* EditorWindowTestCase::fileBar() const
{
    auto* preview = qobject_cast<EditorPreviewViewController*>(window_->controller().editorViewController());
    return preview ? preview->fileBarController() : nullptr;
}

QString EditorWindowTestCase::cellText(int row, const char* column) const
{
    // Call this only while the preview section is shown, since fileBar() is null otherwise. A
    // column drawn by another kind of cell gives an empty text.
    auto* cell = qobject_cast<FileTextTableCellView*>(fileBar()->cellDelegate(QString::fromLatin1(column)));
    return cell ? cell->text(fileBar()->cellIndex(row, QString::fromLatin1(column))) : QString();
}

QList<std::shared_ptr<halvex::TagEditor>> EditorWindowTestCase::open(const QStringList& paths)
{
    window_->addFiles(paths);
    // addFiles() reports a failure through the current test and returns nothing, so it is asked
    // for here.
    if (QTest::currentTestFailed())
        return {};
    QList<std::shared_ptr<halvex::TagEditor>> editors;
    for (const MetadataFilePointer& file : window_->list().files())
        editors << file->editor();
    return editors;
}

} // namespace corvelle::test
