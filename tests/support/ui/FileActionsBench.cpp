#include "support/ui/FileActionsBench.h"

#include "support/TestEnvironment.h"
#include "support/ui/SectionViewStandIn.h"

namespace corvelle::test {

FileActionsBench::FileActionsBench() = default;
FileActionsBench::~FileActionsBench() = default;

void FileActionsBench::initTestCase()
{
    SectionViewStandIn::registerFor();
}

void FileActionsBench::init()
{
    window_ = EditorWindowDriver::showNew();
}

QString FileActionsBench::copy(const QString& fixture, const QString& name) const
{
    return copyFixture(folder_.path(), fixture, name);
}

void FileActionsBench::openFour()
{
    QStringList paths;
    // All four come from one fixture, so a test tells them apart by name.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        paths << copy(QStringLiteral("photo.jpg"), QString::fromLatin1(name));
    window_->addFiles(paths);
}

} // namespace corvelle::test
