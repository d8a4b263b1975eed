/*
 * Answers what a search target stands for: its position in the menu, its text form, its kind, its
 * service and its language. The position in allCases() is the base for the menu tag and for
 * telling shows from movies. Titles and language keys are then put together from the kind and from
 * names the service itself supplies.
 */
#include "mediainfo/StoreSearchTargets.h"

#include "engine/cobbin/MovieMetadataService.h"
#include "platform/brisa/core/EnumStrings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

const QList<StoreSearchTarget>& StoreSearchTargets::allCases()
{
    using T = StoreSearchTarget;
    // The order carries meaning: isShow() relies on the three movie targets coming first, and a
    // new target changes the menu tags of those after it.
    static const QList<T> cases{T::movieAppleTV, T::movieTheMovieDB, T::movieiTunes, T::showAppleTV,
                                T::showTheMovieDB, T::showTheTVDB, T::showiTunes};
    return cases;
}

int StoreSearchTargets::index(StoreSearchTarget target)
{
    // A target that is not in the list gives -1, which atIndex() would turn into the first target.
    return int(allCases().indexOf(target));
}

StoreSearchTarget StoreSearchTargets::atIndex(int index)
{
    // With seven targets, tags 0 to 6 are valid; -1 or 7 gives movieAppleTV.
    return index >= 0 && index < allCases().size() ? allCases().at(index) : allCases().first();
}

QString StoreSearchTargets::rawValue(StoreSearchTarget target)
{
    for (const auto& [value, text] : brisa::EnumStrings<StoreSearchTarget>::table()) {
        if (value == target)
            return text;
    }
    return {};
}

std::optional<StoreSearchTarget> StoreSearchTargets::fromRawValue(const QString& rawValue)
{
    for (const auto& [value, text] : brisa::EnumStrings<StoreSearchTarget>::table()) {
        if (text == rawValue)
            return value;
    }
    return std::nullopt;
}

bool StoreSearchTargets::isShow(StoreSearchTarget target)
{
    // movieiTunes has index 2 and is a movie; showAppleTV has index 3 and is the first show. A
    // movie target added to the list moves this limit.
    return index(target) >= 3;
}

cobbin::MetadataService::Type StoreSearchTargets::serviceType(StoreSearchTarget target)
{
    using T = StoreSearchTarget;
    using S = cobbin::MetadataService::Type;
    switch (target) {
    case T::movieAppleTV:
    case T::showAppleTV:
        return S::appleTV;
    case T::movieTheMovieDB:
    case T::showTheMovieDB:
        return S::theMovieDB;
    case T::showTheTVDB:
        return S::theTVDB;
    case T::movieiTunes:
    case T::showiTunes:
        return S::iTunes;
    }
    // Reached only by a value outside the enum, since the switch covers every target.
    return S::appleTV;
}

std::shared_ptr<cobbin::MetadataService> StoreSearchTargets::service(StoreSearchTarget target)
{
    return cobbin::MetadataService::make(serviceType(target));
}

QString StoreSearchTargets::kindTitle(bool isShow)
{
    return localizedString(isShow ? QStringLiteral("MediaKindShow") : QStringLiteral("MediaKindMovie"));
}

QString StoreSearchTargets::title(StoreSearchTarget target)
{
    return kindTitle(isShow(target)) + QStringLiteral(" (") + service(target)->displayName() + QLatin1Char(')');
}

QString StoreSearchTargets::savedLanguageKey(StoreSearchTarget target)
{
    // Movies and shows of one service get separate keys, so their languages are remembered apart.
    // The key is not localised, unlike the title, and so stays the same when the interface
    // language changes.
    return service(target)->identifyingName() + QStringLiteral("SavedLanguageFor")
        + (isShow(target) ? QStringLiteral("Show") : QStringLiteral("Movie"));
}

QString StoreSearchTargets::savedLanguage(StoreSearchTarget target)
{
    const QVariant stored = brisa::UserDefaults::standard().object(savedLanguageKey(target));
    // A stored value of another type, such as a number, is passed over in favour of the service's
    // default.
    if (stored.isValid() && stored.typeId() == QMetaType::QString)
        return stored.toString();
    return service(target)->defaultLanguage();
}

void StoreSearchTargets::setSavedLanguage(StoreSearchTarget target, const QString& language)
{
    brisa::UserDefaults::standard().setObject(savedLanguageKey(target), language);
}

} // namespace corvelle
