#include "platform/brisa/ui/SymbolIcons.h"

#include "platform/brisa/core/MainThread.h"
#include "platform/brisa/ui/PaletteIconEngine.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>

namespace brisa {

const QString SymbolIcons::fallbackThemeName = QStringLiteral("Adwaita");

namespace {

const QHash<QString, QString>& themeNames()
{
    static const QHash<QString, QString> names = {
        {"arrow.triangle.2.circlepath.circle", "emblem-synchronizing-symbolic"},
        {"arrow.up.arrow.down", "view-sort-ascending-symbolic"},
        {"arrow.uturn.left.circle", "edit-undo-symbolic"},
        {"arrowshape.turn.up.right", "mail-forward-symbolic"},
        {"camera.aperture", "camera-photo-symbolic"},
        {"checkmark", "object-select-symbolic"},
        {"chevron.backward", "go-previous-symbolic"},
        {"chevron.left", "go-previous-symbolic"},
        {"clock", "preferences-system-time-symbolic"},
        {"delete.left", "edit-clear-symbolic"},
        {"ellipsis", "view-more-horizontal-symbolic"},
        {"exclamationmark.circle", "emblem-important-symbolic"},
        {"eye", "view-reveal-symbolic"},
        {"film", "video-x-generic-symbolic"},
        {"folder", "folder-symbolic"},
        {"folder.badge.plus", "folder-new-symbolic"},
        {"heart.fill", "emblem-favorite-symbolic"},
        {"info.circle", "help-about-symbolic"},
        {"list.bullet", "view-list-symbolic"},
        {"list.bullet.clipboard", "edit-paste-symbolic"},
        {"magnifyingglass", "system-search-symbolic"},
        {"mappin.and.ellipse", "mark-location-symbolic"},
        {"minus", "list-remove-symbolic"},
        {"paperclip", "mail-attachment-symbolic"},
        {"pause.fill", "media-playback-pause-symbolic"},
        {"photo.artframe", "image-x-generic-symbolic"},
        {"photo.stack", "folder-pictures-symbolic"},
        {"play.fill", "media-playback-start-symbolic"},
        {"plus", "list-add-symbolic"},
        {"rectangle.stack", "view-paged-symbolic"},
        {"scissors", "edit-cut-symbolic"},
        {"square.and.arrow.down", "document-save-symbolic"},
        {"square.and.pencil", "document-edit-symbolic"},
        {"speaker.wave.2", "audio-volume-high-symbolic"},
        {"square.grid.2x2", "view-grid-symbolic"},
    };
    return names;
}

QString ownIconPath(const QString& symbolName)
{
    return QStringLiteral(":/icons/") + symbolName + QStringLiteral(".svg");
}

} // namespace

void SymbolIcons::ensureTheme()
{
    static QMutex mutex;
    static bool done = false;
    QMutexLocker lock(&mutex);
    if (done)
        return;
    done = true;
    // Platforms without a desktop theme (offscreen, for one) search no system icon folder.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList systemPaths = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                              QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString& path : systemPaths) {
        if (!searchPaths.contains(path))
            searchPaths.append(path);
    }
    QIcon::setThemeSearchPaths(searchPaths);
    // Without a desktop theme (offscreen, bare window managers) Qt reports none or "hicolor",
    // which holds none of the symbolic icons.
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor"))
        QIcon::setThemeName(fallbackThemeName);
    if (QIcon::themeName() != fallbackThemeName)
        QIcon::setFallbackThemeName(fallbackThemeName);
}

QIcon SymbolIcons::icon(const QString& symbolName)
{
    ensureTheme();
    // Each icon is made once: an SVG is parsed when its icon is made, and a section's bars ask
    // for the same dozen icons each time the section is shown. A theme icon follows a change of
    // theme by itself. The icons kept are the main thread's; another thread makes its own.
    // Never deleted: icons must not outlive the application object in a static's destructor.
    static auto* const made = new QHash<QString, QIcon>();
    const bool keeps = isMainThread();
    if (keeps) {
        if (const auto found = made->constFind(symbolName); found != made->cend())
            return *found;
    }
    QIcon icon;
    const QString themeName = themeIconName(symbolName);
    if (!themeName.isEmpty()) {
        icon = QIcon::fromTheme(themeName);
    } else {
        const QString path = ownIconPath(symbolName);
        if (QFile::exists(path))
            icon = QIcon(path);
    }
    // The symbols are drawn in the palette's colours, light on a dark theme.
    icon = PaletteIconEngine::icon(icon);
    if (keeps)
        made->insert(symbolName, icon);
    return icon;
}

QString SymbolIcons::themeIconName(const QString& symbolName)
{
    return themeNames().value(symbolName);
}

QStringList SymbolIcons::symbolNames()
{
    QStringList names = themeNames().keys();
    const QStringList own = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files);
    for (const QString& file : own)
        names.append(file.chopped(4));
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace brisa
