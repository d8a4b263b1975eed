#include "app/GraphicsCaches.h"

#include <QCoreApplication>

namespace corvelle {

void GraphicsCaches::keepOffDisk()
{
    // The toolkit turns a video frame into a picture through OpenGL only when widgets may draw
    // with it; no widget of this program does.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    if (!qEnvironmentVariableIsSet("QT_DISABLE_SHADER_DISK_CACHE"))
        qputenv("QT_DISABLE_SHADER_DISK_CACHE", "1");
    if (!qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DISABLE"))
        qputenv("MESA_SHADER_CACHE_DISABLE", "true");
}

} // namespace corvelle
