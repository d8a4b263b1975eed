/*
 * Keeps the engine's configuration behind one mutex, with getters that return copies. Two setters
 * do more than store: setEngineOptions() on the shared instance passes the options on as ExifTool
 * arguments, and setSupportedMediaTypes() derives the set of file extensions from the types.
 */
#include "engine/halvex/kit/KitSettings.h"

#include "engine/ostrak/ETSettings.h"

namespace halvex {

KitSettings& KitSettings::shared()
{
    static KitSettings settings;
    return settings;
}

KitSettings::KitSettings()
{
    // Uses the setter so that the defaults also lose the folder type and fill the extension set.
    setSupportedMediaTypes(QSet<MediaType>(MediaType::all().begin(), MediaType::all().end()));
}

QString KitSettings::userDefaultsSuitePath() const
{
    QMutexLocker lock(&mutex_);
    return userDefaultsSuitePath_;
}

void KitSettings::setUserDefaultsSuitePath(const QString& path)
{
    QMutexLocker lock(&mutex_);
    userDefaultsSuitePath_ = path;
}

EngineOption KitSettings::engineOptions() const
{
    QMutexLocker lock(&mutex_);
    return engineOptions_;
}

void KitSettings::setEngineOptions(EngineOption options)
{
    {
        // The inner block releases the lock before ETSettings is called, so that call does not run
        // with this mutex held.
        QMutexLocker lock(&mutex_);
        engineOptions_ = options;
    }
    // Reading must take QuickTime dates as UTC as writing does, whatever the options say.
    if (this == &shared())
        ostrak::ETSettings::shared().setApiArguments((options | EngineOption::quickTimeUTC).apiArguments());
}

QSet<MediaType> KitSettings::supportedMediaTypes() const
{
    QMutexLocker lock(&mutex_);
    return supportedMediaTypes_;
}

void KitSettings::setSupportedMediaTypes(const QSet<MediaType>& types)
{
    QSet<MediaType> kept;
    QSet<QString> extensions;
    for (const auto& type : types) {
        if (type.isFolder())
            continue;
        kept.insert(type);
        for (const auto& extension : type.extensions())
            extensions.insert(extension.toUpper());
    }
    // Both sets are built first and replaced under one lock, so no getter runs between the two
    // assignments.
    QMutexLocker lock(&mutex_);
    supportedMediaTypes_ = std::move(kept);
    supportedFileTypes_ = std::move(extensions);
}

QSet<QString> KitSettings::supportedFileTypes() const
{
    QMutexLocker lock(&mutex_);
    return supportedFileTypes_;
}

QString KitSettings::xmpToolkit() const
{
    QMutexLocker lock(&mutex_);
    return xmpToolkit_;
}

void KitSettings::setXmpToolkit(const QString& toolkit)
{
    QMutexLocker lock(&mutex_);
    xmpToolkit_ = toolkit;
}

} // namespace halvex
