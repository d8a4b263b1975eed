#include "app/AppController.h"
#include "app/SingleInstance.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    // Movies and sound play through Qt Multimedia's FFmpeg backend.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvelle"));
    QApplication::setOrganizationName(QStringLiteral("Corvelle"));
    QApplication::setDesktopFileName(QStringLiteral("org.corvelle.Corvelle"));

    const QStringList paths = corvelle::SingleInstance::absolutePaths(app.arguments().mid(1), QDir::currentPath());
    QString refusal;
    const QString serverName = corvelle::SingleInstance::defaultServerName(&refusal);
    if (serverName.isEmpty())
        qWarning("Corvelle cannot receive documents from later launches: %s", qPrintable(refusal));
    // A launch that cannot hand its documents over opens them in a window of its own.
    corvelle::SingleInstance instance(serverName);
    if (instance.handOverOrListen(paths))
        return 0;
    corvelle::AppController controller;
    QObject::connect(&instance, &corvelle::SingleInstance::documentsHandedOver, &controller,
                     &corvelle::AppController::takeHandOver);
    QObject::connect(&controller, &corvelle::AppController::terminated, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!controller.launch())
        return 0;
    // The first files opened should not wait for ExifTool to start.
    ostrak::ExifToolPool::shared().prestart();
    if (!paths.isEmpty())
        controller.takeHandOver(paths);
    return app.exec();
}
