#include "app/AppController.h"
#include "app/ApplicationIdentity.h"
#include "app/CommandLine.h"
#include "app/FirstExposureReport.h"
#include "app/GraphicsCaches.h"
#include "app/ProgramEnd.h"
#include "app/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QThreadPool>

#include <cstdio>

namespace {

int run(int argc, char* argv[])
{
    corvelle::ApplicationIdentity::apply();
    // Help and version answer on the terminal, with no display needed and no window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (corvelle::CommandLine early(arguments); early.answersWithoutDisplay()) {
        const QCoreApplication app(argc, argv);
        early.answer();
        return 0;
    }

    // Movies and sound play through Qt Multimedia's FFmpeg backend.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    corvelle::GraphicsCaches::keepOffDisk();
    QApplication app(argc, argv);
    corvelle::ApplicationIdentity::apply();
    // The toolkit has taken its own options out of the arguments by now.
    corvelle::CommandLine commandLine(app.arguments());
    switch (commandLine.request()) {
    case corvelle::CommandLine::Request::showHelp:
    case corvelle::CommandLine::Request::showVersion:
        commandLine.answer();
        return 0;
    case corvelle::CommandLine::Request::refuse:
        std::fputs(commandLine.refusalText().toLocal8Bit().constData(), stderr);
        return 1;
    case corvelle::CommandLine::Request::openDocuments:
        break;
    }

    const QStringList paths = corvelle::SingleInstance::absolutePaths(commandLine.documents(), QDir::currentPath());
    QString refusal;
    const QString serverName = corvelle::SingleInstance::defaultServerName(&refusal);
    if (serverName.isEmpty())
        qWarning("Corvelle cannot receive documents from later launches: %s", qPrintable(refusal));
    // A launch that cannot hand its documents over opens them in a window of its own.
    corvelle::SingleInstance instance(serverName);
    if (instance.handOverOrListen(paths))
        return 0;
    // The image plugins load beside the start: the first toolbar asks the style for an icon read
    // from a file, and the image reader loads every plugin to find the one for it, which would
    // otherwise happen on this thread while the window is being made.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    corvelle::FirstExposureReport::installIfAsked();
    corvelle::AppController controller;
    QObject::connect(&instance, &corvelle::SingleInstance::documentsHandedOver, &controller,
                     &corvelle::AppController::takeHandOver);
    QObject::connect(&controller, &corvelle::AppController::terminated, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!controller.launch())
        return 0;
    if (!paths.isEmpty())
        controller.takeHandOver(paths);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    corvelle::ProgramEnd::leave(run(argc, argv));
}
