/*
 * Holds one remote profile and converts it to and from its stored JSON form. Setters share one
 * path that assigns the value and then announces the profile on a common signals object,
 * separating changes of name and description from changes of the editions. The JSON of the
 * editions alone is built first and serves both the stored form, which adds name and description,
 * and the task that applies a profile. An edition that is not set has no key there and is read
 * back as not set.
 */
#include "engine/halvex/libraries/PhotosRemoteProfile.h"

#include "engine/halvex/places/CoordinateCoding.h"
#include "platform/brisa/core/KeyedJson.h"
#include "platform/brisa/core/MainThread.h"

namespace halvex {

namespace {

// Encoding and decoding share these keys. Changing one of the optional keys would make profiles
// already stored lose that value silently, as a missing key is read as not set.
const QString nameKey = QStringLiteral("name");
const QString descriptionKey = QStringLiteral("description");
const QString fileNameKey = QStringLiteral("fileName");
const QString photoDescriptionKey = QStringLiteral("photoDescription");
const QString dateTimeKey = QStringLiteral("dateTime");
const QString keywordsKey = QStringLiteral("keywords");
const QString locationKey = QStringLiteral("location");

} // namespace

// Fills the members directly, with no signal and no main-thread check, unlike the setters, so
// decoding can build profiles on a reading thread.
PhotosRemoteProfile::PhotosRemoteProfile(const QString& name, const QString& description,
                                         const std::optional<FileNameEdition>& fileNameEdition,
                                         const std::optional<QString>& photoDescriptionEdition,
                                         const std::optional<DateTimeValue>& dateTimeEdition,
                                         const std::optional<QStringList>& keywordEdition,
                                         const std::optional<Coordinate>& locationEdition)
    : name_(name)
    , description_(description)
    , fileNameEdition_(fileNameEdition)
    , photoDescriptionEdition_(photoDescriptionEdition)
    , dateTimeEdition_(dateTimeEdition)
    , keywordEdition_(keywordEdition)
    , locationEdition_(locationEdition)
{
}

// The member is assigned before the signal, so receivers read the new value from the profile they
// are handed. There is no comparison with the old value: setting the same value again is announced
// too.
template<class T>
void PhotosRemoteProfile::setValue(T& member, const T& value,
                                   void (PhotosRemoteProfileSignals::*signal)(const PhotosRemoteProfile*))
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteProfile::setValue");
    member = value;
    Q_EMIT(PhotosRemoteProfileSignals::shared().*signal)(this);
}

// Name and description are announced with infoChanged, as they play no part in what is applied to
// files; the edition setters below use valuesChanged.
void PhotosRemoteProfile::setName(const QString& name)
{
    setValue(name_, name, &PhotosRemoteProfileSignals::infoChanged);
}

void PhotosRemoteProfile::setDescription(const QString& description)
{
    setValue(description_, description, &PhotosRemoteProfileSignals::infoChanged);
}

// Here and in the other edition setters, an empty optional removes the edition, which is not the
// same as an edition with an empty value.
void PhotosRemoteProfile::setFileNameEdition(const std::optional<FileNameEdition>& edition)
{
    setValue(fileNameEdition_, edition, &PhotosRemoteProfileSignals::valuesChanged);
}

void PhotosRemoteProfile::setPhotoDescriptionEdition(const std::optional<QString>& edition)
{
    setValue(photoDescriptionEdition_, edition, &PhotosRemoteProfileSignals::valuesChanged);
}

void PhotosRemoteProfile::setDateTimeEdition(const std::optional<DateTimeValue>& edition)
{
    setValue(dateTimeEdition_, edition, &PhotosRemoteProfileSignals::valuesChanged);
}

void PhotosRemoteProfile::setKeywordEdition(const std::optional<QStringList>& edition)
{
    setValue(keywordEdition_, edition, &PhotosRemoteProfileSignals::valuesChanged);
}

void PhotosRemoteProfile::setLocationEdition(const std::optional<Coordinate>& edition)
{
    setValue(locationEdition_, edition, &PhotosRemoteProfileSignals::valuesChanged);
}

// Counts the editions that would change something. A date edition without a date adds nothing,
// whereas an empty description or keyword list counts because it erases. A custom name, an empty
// keyword list and a date edition without a date make 1 + 1 + 0 = 2.
int PhotosRemoteProfile::editionCount() const
{
    return int(fileNameEdition_.has_value()) + int(photoDescriptionEdition_.has_value())
           + int(dateTimeEdition_ && dateTimeEdition_->date()) + int(keywordEdition_.has_value())
           + int(locationEdition_.has_value());
}

// Name and description are left out on purpose of the result:
// PhotosRemoteEditionTask::Edits::fromDescription() has to add a name before it can decode this
// object.
QJsonObject PhotosRemoteProfile::editionsDescription() const
{
    QJsonObject object;
    brisa::KeyedJson::encodeIfPresent(object, fileNameKey, fileNameEdition_);
    brisa::KeyedJson::encodeIfPresent(object, photoDescriptionKey, photoDescriptionEdition_);
    brisa::KeyedJson::encodeIfPresent(object, dateTimeKey, dateTimeEdition_);
    brisa::KeyedJson::encodeIfPresent(object, keywordsKey, keywordEdition_);
    brisa::KeyedJson::encodeIfPresent(object, locationKey, locationEdition_);
    return object;
}

// Compares contents. Lists of PhotosRemoteProfilePtr do not use this: shared pointers compare by
// address, so two equal profiles remain distinct entries there.
bool operator==(const PhotosRemoteProfile& a, const PhotosRemoteProfile& b)
{
    return a.name_ == b.name_ && a.description_ == b.description_ && a.fileNameEdition_ == b.fileNameEdition_
           && a.photoDescriptionEdition_ == b.photoDescriptionEdition_ && a.dateTimeEdition_ == b.dateTimeEdition_
           && a.keywordEdition_ == b.keywordEdition_ && a.locationEdition_ == b.locationEdition_;
}

} // namespace halvex

using halvex::Coordinate;
using halvex::PhotosRemoteProfile;
using halvex::PhotosRemoteProfilePtr;

QJsonValue brisa::JsonCoding<PhotosRemoteProfilePtr>::encode(const PhotosRemoteProfilePtr& profile)
{
    // The pointer must not be null, as it is dereferenced at once.
    QJsonObject object = profile->editionsDescription();
    KeyedJson::encode(object, halvex::nameKey, profile->name());
    KeyedJson::encode(object, halvex::descriptionKey, profile->description());
    return object;
}

PhotosRemoteProfilePtr brisa::JsonCoding<PhotosRemoteProfilePtr>::decode(const QJsonValue& json,
                                                                         const QStringList& codingPath)
{
    using namespace halvex;
    const KeyedJson object(json, codingPath);
    // Only the name is required. A missing description becomes an empty text, while a missing
    // edition stays unset, so that applying the profile leaves those tags alone instead of erasing
    // them.
    return std::make_shared<PhotosRemoteProfile>(
        object.decode<QString>(nameKey), object.decodeIfPresent<QString>(descriptionKey).value_or(QString()),
        object.decodeIfPresent<PhotosRemoteProfile::FileNameEdition>(fileNameKey),
        object.decodeIfPresent<QString>(photoDescriptionKey),
        object.decodeIfPresent<PhotosRemoteProfile::DateTimeValue>(dateTimeKey),
        object.decodeIfPresent<QStringList>(keywordsKey), object.decodeIfPresent<Coordinate>(locationKey));
}
