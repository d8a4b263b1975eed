#include "app/ApplicationIdentity.h"
#include "app/settings/SupportedFileKinds.h"
#include "engine/halvex/kit/MediaType.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

namespace {

const QString desktopFolder = QStringLiteral(CORVELLE_SOURCE_DIR "/resources/desktop");

// What installing puts in place, under the prefix.
const char* const installedFiles[] = {"bin/corvelle", "share/applications/org.corvelle.Corvelle.desktop",
                                      "share/metainfo/org.corvelle.Corvelle.metainfo.xml",
                                      "share/mime/packages/corvelle.xml",
                                      "share/icons/hicolor/scalable/apps/corvelle.svg",
                                      "share/man/man1/corvelle.1.gz", "share/doc/corvelle/copyright",
                                      "share/doc/corvelle/changelog.gz"};

// The types the program declares, with their file names: its library files, and XMP sidecars,
// for which the desktop's own database has no type.
const QList<std::pair<QString, QString>> declaredTypes{
    {"application/x-corvelle-preset", "*.cvpreset"},   {"application/x-corvelle-presets", "*.cvpresets"},
    {"application/x-corvelle-tagset", "*.cvtagset"},   {"application/x-corvelle-tagsset", "*.cvtagsset"},
    {"application/x-corvelle-remote-profiles", "*.rcprofiles"}, {"application/x-xmp", "*.xmp"}};

// Why a checking tool cannot run; empty when it can.
QString missingTool(const QString& name)
{
    if (!QStandardPaths::findExecutable(name).isEmpty())
        return {};
    return name + QStringLiteral(" is not installed (scripts/install-deps.sh installs it)");
}

QString desktopEntryValue(const QString& key)
{
    QFile file(desktopFolder + QStringLiteral("/org.corvelle.Corvelle.desktop"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// Runs a program to its end; its exit code, -1 when it could not run.
int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitCode();
}

} // namespace

class DesktopIntegrationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void desktopEntryValidates()
    {
        if (const QString missing = missingTool(QStringLiteral("desktop-file-validate")); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QByteArray output;
        QCOMPARE(run(QStringLiteral("desktop-file-validate"),
                     {desktopFolder + QStringLiteral("/org.corvelle.Corvelle.desktop")}, &output),
                 0);
        QVERIFY2(output.trimmed().isEmpty(), output.constData());
        // Several files at once, as the program takes them.
        QCOMPARE(desktopEntryValue(QStringLiteral("Exec")), QStringLiteral("corvelle %F"));
    }

    // The software centres' description of the program, naming its desktop entry, passes even
    // the pedantic checks, but one: the id keeps the desktop entry's name, capital letter and all,
    // which the desktop's choices of default applications refer to.
    void metainfoValidates()
    {
        if (const QString missing = missingTool(QStringLiteral("appstreamcli")); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QByteArray output;
        const int status = run(QStringLiteral("appstreamcli"),
                               {"validate", "--pedantic", "--no-net",
                                desktopFolder + QStringLiteral("/org.corvelle.Corvelle.metainfo.xml")},
                               &output);
        QVERIFY2(status == 0, output.constData());
        static const QRegularExpression issue(QStringLiteral("^[EWIP]: \\S+: (\\S+)"), QRegularExpression::MultilineOption);
        QStringList issues;
        for (auto match = issue.globalMatch(QString::fromUtf8(output)); match.hasNext();)
            issues << match.next().captured(1);
        QCOMPARE(issues, QStringList{"cid-contains-uppercase-letter"});
    }

    // The windows carry the installed icon, and the application names the desktop entry it is
    // started from.
    void windowsCarryTheApplicationIcon()
    {
        corvelle::ApplicationIdentity::apply();
        QVERIFY(QFileInfo::exists(desktopFolder + QLatin1Char('/') + QGuiApplication::desktopFileName()
                                  + QStringLiteral(".desktop")));
        QWidget window;
        const QImage shown = window.windowIcon().pixmap(64, 64).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, QIcon(desktopFolder + QStringLiteral("/corvelle.svg")).pixmap(64, 64).toImage());
    }

    void desktopEntryOffersTheMediaTypesAndLibraryFiles()
    {
        const QStringList offered = desktopEntryValue(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const auto& [type, glob] : declaredTypes)
            QVERIFY2(offered.contains(type), qPrintable(type));
        const QMimeDatabase database;
        for (const halvex::MediaType& type : halvex::MediaType::types(corvelle::supportedFileKinds())) {
            if (type.kind() != halvex::MediaKind::movie && type.kind() != halvex::MediaKind::audio)
                continue;
            const QMimeType mime = database.mimeTypeForFile(QStringLiteral("file.") + type.preferredExtension(),
                                                            QMimeDatabase::MatchExtension);
            if (mime.isDefault())
                continue; // the desktop knows no type for it
            QVERIFY2(offered.contains(mime.name()), qPrintable(type.identifier() + QLatin1Char(' ') + mime.name()));
        }
    }

    void libraryFileTypesParse()
    {
        QFile file(desktopFolder + QStringLiteral("/corvelle.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList types;
        QStringList globs;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("mime-type"))
                types << xml.attributes().value(QLatin1String("type")).toString();
            else if (xml.name() == QLatin1String("glob"))
                globs << xml.attributes().value(QLatin1String("pattern")).toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QStringList expectedTypes;
        QStringList expectedGlobs;
        for (const auto& [type, glob] : declaredTypes) {
            expectedTypes << type;
            expectedGlobs << glob;
        }
        QCOMPARE(types, expectedTypes);
        QCOMPARE(globs, expectedGlobs);
    }

    // What `make install` puts in place, and the type database the desktop builds from it.
    void installPutsTheDesktopFilesInPlace()
    {
        QTemporaryDir prefix;
        QByteArray output;
        QCOMPARE(run(QStringLiteral("cmake"), {"--install", CORVELLE_BUILD_DIR, "--prefix", prefix.path()}, &output), 0);
        const QDir root(prefix.path());
        for (const char* path : installedFiles)
            QVERIFY2(QFileInfo::exists(root.filePath(QString::fromLatin1(path))), path);

        QFile globs(root.filePath(QStringLiteral("share/mime/globs2")));
        QVERIFY2(globs.open(QIODevice::ReadOnly), output.constData());
        const QString known = QString::fromUtf8(globs.readAll());
        for (const auto& [type, glob] : declaredTypes)
            QVERIFY2(known.contains(type + QLatin1Char(':') + glob), qPrintable(type));
    }

    // The Debian package holds what installing puts in place, under /usr, and declares what the
    // program needs to run: the libraries it links and the programs and data it reads.
    void packageHoldsTheProgramAndItsDependencies()
    {
        QTemporaryDir out;
        QByteArray output;
        QCOMPARE(run(QStringLiteral("cpack"), {"-G", "DEB", "-B", out.path(), "--config",
                                               CORVELLE_BUILD_DIR "/CPackConfig.cmake"}, &output),
                 0);
        const QStringList packages = QDir(out.path()).entryList({QStringLiteral("corvelle_*.deb")});
        QVERIFY2(packages.size() == 1, output.constData());
        const QString package = QDir(out.path()).filePath(packages.first());

        QVERIFY(run(QStringLiteral("dpkg-deb"), {"--contents", package}, &output) == 0);
        for (const char* path : installedFiles)
            QVERIFY2(output.contains(QByteArray("./usr/").append(path)), path);

        QVERIFY(run(QStringLiteral("dpkg-deb"), {"--field", package, "Depends"}, &output) == 0);
        for (const char* dependency : {"libimage-exiftool-perl", "libqt6widgets6", "libqt6multimedia6", "libraw",
                                       "libffmpegthumbnailer", "libtimezonemap-data"})
            QVERIFY2(output.contains(dependency), qPrintable(QString::fromLatin1(dependency) + QStringLiteral(" in ")
                                                              + QString::fromUtf8(output)));

        // What Debian's own checker finds wrong with the package: nothing past a remark.
        if (!missingTool(QStringLiteral("lintian")).isEmpty())
            QSKIP(qPrintable(missingTool(QStringLiteral("lintian"))));
        run(QStringLiteral("lintian"), {package}, &output);
        static const QRegularExpression problem(QStringLiteral("^[EW]: .*$"), QRegularExpression::MultilineOption);
        QVERIFY2(!problem.match(QString::fromUtf8(output)).hasMatch(), output.constData());
    }
};

QTEST_MAIN(DesktopIntegrationTest)
#include "DesktopIntegrationTest.moc"
