#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

// The source tree is layered: a file includes only its own layer and those below it, so that
// the engine serves any front end, models never reach into windows, and windows never into the
// application. Within the windows layer each folder has a tier: a folder includes only folders
// of a lower tier, so that no two window folders include each other; within the engine each
// folder has a floor, the same way. A violation fails here, naming the file, the line and both
// layers or folders.
class IncludeLayersTest : public QObject {
    Q_OBJECT

    struct Layer {
        int rank;
        QString name;
    };

    static constexpr int windowsRank = 4;

    // The tiers of the window folders, from the kits the others are built of up to the editor
    // window, which gathers its sections and sheets.
    static const QHash<QString, int>& windowTiers()
    {
        static const QHash<QString, int> tiers{
            {QStringLiteral("sectionkit"), 0}, {QStringLiteral("editkit"), 0},   {QStringLiteral("tagpickers"), 0},
            {QStringLiteral("map"), 1},        {QStringLiteral("filebrowser"), 1}, {QStringLiteral("keywords"), 1},
            {QStringLiteral("mediainfo"), 1},  {QStringLiteral("presets"), 2},  {QStringLiteral("photos"), 2},
            {QStringLiteral("editing"), 3},    {QStringLiteral("tags"), 4},     {QStringLiteral("editor"), 5},
        };
        return tiers;
    }

    static QString folderOf(const QString& path) { return path.section(QLatin1Char('/'), 0, 0); }

    // The floors of the engine's folders, from ExifTool's bridge at the bottom to the tasks that
    // run the work at the top; a folder includes only its own floor's and those below. The web
    // services and the raw decoder stand beside the tag model and know nothing of edits.
    static const QHash<QString, int>& engineFloors()
    {
        static const QHash<QString, int> floors{
            {QStringLiteral("ostrak"), 0},           {QStringLiteral("halvex/kit"), 1},
            {QStringLiteral("halvex/tags"), 2},      {QStringLiteral("cobbin"), 2},
            {QStringLiteral("kelvane"), 2},          {QStringLiteral("halvex/dates"), 3},
            {QStringLiteral("halvex/places"), 4},    {QStringLiteral("halvex/editions"), 5},
            {QStringLiteral("halvex/libraries"), 6}, {QStringLiteral("halvex/tables"), 7},
            {QStringLiteral("halvex/tasks"), 8},
        };
        return floors;
    }

    // "engine/halvex/tags/TagEditor.h" -> "halvex/tags", "engine/ostrak/TagName.h" -> "ostrak";
    // empty outside the engine.
    static QString engineFolderOf(const QString& path)
    {
        if (!path.startsWith(QLatin1String("engine/")))
            return {};
        const QStringList parts = path.split(QLatin1Char('/'));
        if (parts.size() > 3 && parts.at(1) == QLatin1String("halvex"))
            return parts.at(1) + QLatin1Char('/') + parts.at(2);
        return parts.size() > 2 ? parts.at(1) : QString();
    }

    // The project includes of every source file under src/, with their line numbers.
    struct Include {
        QString file;
        int line;
        QString included;
    };
    static QString sourceDir() { return QStringLiteral(CORVELLE_SOURCE_DIR "/src"); }
    // `files` counts the files read.
    static QList<Include> sourceIncludes(int* files = nullptr)
    {
        const QDir src(sourceDir());
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
        QList<Include> includes;
        QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = src.relativeFilePath(it.next());
            QFile file(it.filePath());
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(path));
            if (files)
                ++*files;
            int lineNumber = 0;
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine());
                ++lineNumber;
                const QRegularExpressionMatch match = include.match(line);
                // Includes of generated forms and of files beside the source are not layered.
                if (match.hasMatch() && match.captured(1).contains(QLatin1Char('/')))
                    includes.append({path, lineNumber, match.captured(1)});
            }
        }
        return includes;
    }

    // Each include from one ranked folder into another of the same rank or a higher one, with the
    // file, the line and both folders with their ranks. `folderOf` gives a path's folder, empty
    // for a path the order does not cover; a folder without a rank fails a test of its own.
    static QStringList rankViolations(const std::function<QString(const QString&)>& folderOf,
                                      const QHash<QString, int>& ranks, const QString& rankWord)
    {
        QStringList violations;
        for (const Include& include : sourceIncludes()) {
            const QString own = folderOf(include.file);
            const QString included = folderOf(include.included);
            if (own.isEmpty() || included.isEmpty() || own == included || !ranks.contains(own) || !ranks.contains(included))
                continue;
            if (ranks.value(included) >= ranks.value(own)) {
                violations << QStringLiteral("src/%1:%2 (%3, %4 %5) includes %6 (%4 %7)")
                                  .arg(include.file)
                                  .arg(include.line)
                                  .arg(own, rankWord)
                                  .arg(ranks.value(own))
                                  .arg(include.included)
                                  .arg(ranks.value(included));
            }
        }
        return violations;
    }

    // The first prefix that matches a path under src/ decides its layer.
    static Layer layerOf(const QString& path)
    {
        static const QList<std::pair<QString, Layer>> layers{
            {QStringLiteral("platform/brisa/core/"), {0, QStringLiteral("platform")}},
            {QStringLiteral("engine/"), {1, QStringLiteral("engine")}},
            {QStringLiteral("platform/"), {2, QStringLiteral("widgets")}},
            {QStringLiteral("widgets/"), {2, QStringLiteral("widgets")}},
            {QStringLiteral("filemodel/"), {3, QStringLiteral("models")}},
            {QStringLiteral("keywordmodel/"), {3, QStringLiteral("models")}},
            {QStringLiteral("editionmodel/"), {3, QStringLiteral("models")}},
            {QStringLiteral("app/"), {5, QStringLiteral("app")}},
            {QStringLiteral("main.cpp"), {5, QStringLiteral("app")}},
        };
        for (const auto& [prefix, layer] : layers) {
            if (path.startsWith(prefix))
                return layer;
        }
        return {windowsRank, QStringLiteral("windows")};
    }

private Q_SLOTS:
    void noFileIncludesALayerAboveItsOwn()
    {
        QVERIFY2(QDir(sourceDir()).exists(), qPrintable(sourceDir()));
        QStringList violations;
        int files = 0;
        for (const Include& include : sourceIncludes(&files)) {
            const Layer own = layerOf(include.file);
            const Layer included = layerOf(include.included);
            if (included.rank > own.rank) {
                violations << QStringLiteral("src/%1:%2 (%3) includes %4 (%5)")
                                  .arg(include.file)
                                  .arg(include.line)
                                  .arg(own.name, include.included, included.name);
            }
        }
        QVERIFY(files > 100);
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The platform stand-ins serve the engine and the windows alike and know neither: a widget of
    // the platform layer takes plain values, not the engine's types, although its layer lies above.
    void platformIncludesNoEngineHeader()
    {
        QStringList violations;
        for (const Include& include : sourceIncludes()) {
            if (include.file.startsWith(QLatin1String("platform/")) && include.included.startsWith(QLatin1String("engine/")))
                violations << QStringLiteral("src/%1:%2 includes %3").arg(include.file).arg(include.line).arg(include.included);
        }
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // A sideways include (two folders of one tier) fails as an upward one does.
    void windowFoldersIncludeOnlyLowerTiers()
    {
        const auto windowFolderOf = [](const QString& path) {
            return layerOf(path).rank == windowsRank ? folderOf(path) : QString();
        };
        const QStringList violations = rankViolations(windowFolderOf, windowTiers(), QStringLiteral("tier"));
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // Every folder of the windows layer has its tier, so a new folder is ranked when it is made.
    void everyWindowFolderHasATier()
    {
        const QDir src(sourceDir());
        QStringList unranked;
        for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (layerOf(folder + QLatin1Char('/')).rank == windowsRank && !windowTiers().contains(folder))
                unranked << folder;
        }
        QVERIFY2(unranked.isEmpty(), qPrintable(unranked.join(QStringLiteral(", "))));
    }

    // An engine folder includes only folders of a lower floor, so that the engine reads from the
    // bottom up: the bridge to ExifTool, then the kit, the tag editors and their staging, the
    // dates and places over them, the editions, the libraries, the tables, the tasks.
    void engineFoldersIncludeOnlyLowerFloors()
    {
        const QStringList violations = rankViolations(engineFolderOf, engineFloors(), QStringLiteral("floor"));
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    void everyEngineFolderHasAFloor()
    {
        const QDir engine(sourceDir() + QStringLiteral("/engine"));
        QStringList unranked;
        for (const QString& folder : engine.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir inner(engine.filePath(folder));
            const QStringList subfolders = inner.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            const QStringList names = subfolders.isEmpty() ? QStringList{folder} : [&] {
                QStringList paths;
                for (const QString& subfolder : subfolders)
                    paths << folder + QLatin1Char('/') + subfolder;
                return paths;
            }();
            for (const QString& name : names) {
                if (!engineFloors().contains(name))
                    unranked << name;
            }
        }
        QVERIFY2(unranked.isEmpty(), qPrintable(unranked.join(QStringLiteral(", "))));
    }

    // No two headers of the engine include each other, however many steps apart.
    void engineHeadersIncludeNoLoop()
    {
        QHash<QString, QStringList> includedBy;
        for (const Include& include : sourceIncludes()) {
            if (include.file.startsWith(QLatin1String("engine/")) && include.file.endsWith(QLatin1String(".h"))
                && include.included.startsWith(QLatin1String("engine/")))
                includedBy[include.file] << include.included;
        }
        // Depth-first, each header's state: absent unseen, 1 on the current path, 2 done.
        QHash<QString, int> state;
        QStringList path;
        QStringList loops;
        std::function<void(const QString&)> visit = [&](const QString& header) {
            state[header] = 1;
            path << header;
            for (const QString& next : includedBy.value(header)) {
                if (state.value(next) == 1)
                    loops << (path.mid(path.indexOf(next)) << next).join(QStringLiteral(" -> "));
                else if (state.value(next) == 0)
                    visit(next);
            }
            path.removeLast();
            state[header] = 2;
        };
        for (auto it = includedBy.cbegin(); it != includedBy.cend(); ++it) {
            if (state.value(it.key()) == 0)
                visit(it.key());
        }
        QVERIFY2(loops.isEmpty(), qPrintable(loops.join(QLatin1Char('\n'))));
    }

    void layersAreRankedAsDocumented()
    {
        QCOMPARE(layerOf(QStringLiteral("platform/brisa/core/UserDefaults.h")).rank, 0);
        QCOMPARE(layerOf(QStringLiteral("engine/halvex/tags/TagEditor.h")).rank, 1);
        QCOMPARE(layerOf(QStringLiteral("platform/brisa/ui/DynamicToolbar.h")).rank, 2);
        QCOMPARE(layerOf(QStringLiteral("widgets/TextLocalizer.h")).rank, 2);
        QCOMPARE(layerOf(QStringLiteral("filemodel/MetadataFileList.h")).rank, 3);
        QCOMPARE(layerOf(QStringLiteral("editionmodel/EditorEditionCache.h")).rank, 3);
        QCOMPARE(layerOf(QStringLiteral("sectionkit/EditorWindowHost.h")).rank, 4);
        QCOMPARE(layerOf(QStringLiteral("editor/EditorWindowController.h")).rank, 4);
        QCOMPARE(layerOf(QStringLiteral("app/AppController.h")).rank, 5);
        QCOMPARE(engineFolderOf(QStringLiteral("engine/halvex/tags/TagEditor.h")), QStringLiteral("halvex/tags"));
        QCOMPARE(engineFolderOf(QStringLiteral("engine/ostrak/TagName.h")), QStringLiteral("ostrak"));
        QCOMPARE(engineFolderOf(QStringLiteral("widgets/TextLocalizer.h")), QString());
    }
};

QTEST_GUILESS_MAIN(IncludeLayersTest)
#include "IncludeLayersTest.moc"
