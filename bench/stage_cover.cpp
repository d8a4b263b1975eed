// Staging one cover picture of about 9 MB into the cover art of 1 and of 100 movies, as the
// editing sidebar's edition stages a picture the user chose: the time until every file holds the
// edit. Setting it on many files should cost one preparation of the picture and little per file.
// Usage: bench_stage_cover
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cstdio>

using namespace halvex;

namespace {

constexpr double goalPerFileMilliseconds = 20.0;

// A JPEG of noise, which does not compress: about 9 MB at the highest quality.
QByteArray largePicture()
{
    QImage image(2150, 2150, QImage::Format_RGB32);
    QRandomGenerator random(81);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.write(image);
    return bytes;
}

TagEditorList makeEditors(int count, int run)
{
    TagEditorList::Editors editors;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/media/bench/cover-%1-%2.mp4").arg(run).arg(i);
        editors.append(std::make_shared<TagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(path)))));
    }
    return editors;
}

// Milliseconds to stage the picture into `count` files, and the files that hold the edit.
std::pair<double, int> stage(const QString& value, int count, int run)
{
    const TagEditorList editors = makeEditors(count, run);
    const ostrak::TagName cover = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:CoverArt"));
    const ostrak::TagItem item = TagEditor::tagItem(cover);
    QElapsedTimer clock;
    clock.start();
    {
        EditionManager::Scope edition;
        editors.setEnteredValue(value, std::nullopt, {item});
    }
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    int staged = 0;
    for (const auto& editor : editors.editors())
        staged += editor->isEdited(cover) ? 1 : 0;
    return {milliseconds, staged};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ostrak::TagDatabase::shared(); // loaded once, outside the measure
    const QByteArray picture = largePicture();
    const QString value = QStringLiteral("base64:") + QString::fromLatin1(picture.toBase64());

    // Once first, so that nothing made on first use is counted.
    stage(value, 1, 0);
    const auto [one, oneStaged] = stage(value, 1, 1);
    const auto [hundred, hundredStaged] = stage(value, 100, 2);
    const double perFile = (hundred - one) / 99.0;

    std::printf("a %.1f MB picture staged as the cover of 1 file: %.0f ms (%d staged); of 100 files: %.0f ms (%d staged); "
                "%.1f ms a file beyond the first\n",
                double(picture.size()) / 1e6, one, oneStaged, hundred, hundredStaged, perFile);
    const bool met = oneStaged == 1 && hundredStaged == 100 && perFile <= goalPerFileMilliseconds;
    std::printf("BENCH stage-cover: 1 file %.0f ms, 100 files %.0f ms, %.1f ms a further file (goal: <= %.0f ms a further file) %s\n",
                one, hundred, perFile, goalPerFileMilliseconds, met ? "met" : "missed");
    ostrak::ExifToolPool::shared().shutdown(std::chrono::seconds(2));
    return 0;
}
