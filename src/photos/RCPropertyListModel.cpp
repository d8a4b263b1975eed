/*
 * Turns a remote profile into a fixed list of rows and the text each row shows. For a value row,
 * data() finds the property and builds its ContentValue through contentValue and valueOf; for a
 * heading it returns the title alone. The rows do not depend on the profile, so a new profile or a
 * changed value needs a dataChanged over the list and no model reset. Throughout, a missing
 * edition and an edition that erases are told apart by text and by mode.
 */
#include "photos/RCPropertyListModel.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "platform/brisa/core/UserDefaults.h"
#include "widgets/TextLocalizer.h"
#include "widgets/content/ContentHeaderTableCellView.h"
#include "widgets/content/ContentTableRowView.h"
#include "widgets/content/ContentValueTableCellView.h"
#include "widgets/settings/GeneralSettings.h"

namespace corvelle {

using Property = RCProfileEditableProperty;
using Mode = ContentValue::Mode;

namespace {

// Marks a property the profile leaves alone. Placeholder without dimmed marks an edition that does
// something but has no text of its own to quote, such as an erase. Joining the two flags gives an
// int, which is why textValue takes an int and casts it back.
constexpr int noEditionMode = Mode::placeholder | Mode::dimmed;

ContentValue textValue(const QString& text, int mode)
{
    ContentValue value;
    value.item = ContentValue::Item::text(text);
    value.mode = Mode(mode);
    return value;
}

ContentValue noEdition()
{
    return textValue(localizedString(QStringLiteral("RemotePropertyNoEdition")), noEditionMode);
}

// Spaces alone count as blank, so a name of two spaces is shown as untitled.
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString dateText(const QDateTime& date)
{
    // The styles are read at each call, so a changed setting shows the next time the row is drawn.
    const brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    // On the computer's clock, whose zone it names, as the date sheet sets it.
    return formatDateTime(date,
                          DateTimeStyles{int(defaults.value(Settings::generalUserChoiceDateStyle())),
                                         int(defaults.value(Settings::generalUserChoiceTimeStyle()))},
                          QLocale(), true);
}

// The profile may be null; each value case tests it before use. For an image property there are
// three outcomes: with the description, an unset edition shows the no-edition text, an edition
// holding an empty string shows the erase text, and one holding "Beach" shows Beach.
ContentValue valueOf(Property property, const halvex::PhotosRemoteProfile* profile)
{
    switch (property) {
    case Property::profileName:
        if (profile && !isBlank(profile->name()))
            return textValue(profile->name(), 0);
        return textValue(localizedString(QStringLiteral("RemoteProfileUntitledConfiguration")), noEditionMode);
    case Property::profileDescription:
        if (profile && !isBlank(profile->description()))
            return textValue(profile->description(), 0);
        return textValue(localizedString(QStringLiteral("RemotePropertyNoDescription")), noEditionMode);
    case Property::imageFilename:
        if (!profile || !profile->fileNameEdition())
            return noEdition();
        // Tested before the name: an edition that keeps the current name and has a blank one would
        // otherwise be shown as an erase.
        if (profile->fileNameEdition()->kind() == halvex::PhotosRemoteFileNameEdition::Kind::keepCurrentName)
            return textValue(localizedString(QStringLiteral("RemotePropertyUseOriginalValue")), Mode::placeholder);
        if (isBlank(profile->fileNameEdition()->name()))
            return textValue(localizedString(QStringLiteral("RemotePropertyEraseFilenameValue")), Mode::placeholder);
        return textValue(profile->fileNameEdition()->name(), 0);
    case Property::imageDescription:
        if (!profile || !profile->photoDescriptionEdition())
            return noEdition();
        if (isBlank(*profile->photoDescriptionEdition()))
            return textValue(localizedString(QStringLiteral("RemotePropertyEraseDescriptionValue")), Mode::placeholder);
        return textValue(*profile->photoDescriptionEdition(), 0);
    case Property::imageDateTime:
        // An edition that carries no date counts as no edition, and the test also guards the
        // dereference below.
        if (!profile || !profile->dateTimeEdition() || !profile->dateTimeEdition()->date())
            return noEdition();
        return textValue(dateText(*profile->dateTimeEdition()->date()), 0);
    case Property::imageKeywords: {
        if (!profile || !profile->keywordEdition())
            return noEdition();
        // An empty list is an edition that removes the keywords, unlike a missing list, which
        // leaves them alone.
        if (profile->keywordEdition()->isEmpty())
            return textValue(localizedString(QStringLiteral("RemotePropertyEraseKeywordsValue")), Mode::placeholder);
        ContentValue value;
        value.item = ContentValue::Item::words(std::nullopt, *profile->keywordEdition());
        return value;
    }
    case Property::imageLocation: {
        if (!profile || !profile->locationEdition())
            return noEdition();
        const halvex::Coordinate& coordinate = *profile->locationEdition();
        // Two lines with six decimals each, so a latitude of 48.5 reads 48.500000. asprintf writes
        // a decimal point whatever the user's locale.
        return textValue(localizedString(QStringLiteral("RemotePropertyLatitude")) + QStringLiteral(": ")
                             + QString::asprintf("%.6f", coordinate.latitude()) + QLatin1Char('\n')
                             + localizedString(QStringLiteral("RemotePropertyLongitude")) + QStringLiteral(": ")
                             + QString::asprintf("%.6f", coordinate.longitude()),
                         0);
    }
    // Headings have no value and get the empty one below. With no default case, a compiler that
    // checks enum switches can report a property added later.
    case Property::profileHeader:
    case Property::imageHeader:
        break;
    }
    return {};
}

} // namespace

RCPropertyListModel::RCPropertyListModel(QObject* parent) : QAbstractListModel(parent)
{
}

void RCPropertyListModel::setProfile(const halvex::PhotosRemoteProfilePtr& profile)
{
    profile_ = profile;
    reloadValues();
}

void RCPropertyListModel::reloadValues()
{
    // No roles are named, which tells views that any of them may have changed. The row count stays
    // the same, so the table's selection survives.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

Property RCPropertyListModel::property(int row)
{
    // A row outside the list answers with a heading, which callers treat as neither selectable nor
    // editable.
    return RCProfileEditableProperties::allCases().value(row, Property::profileHeader);
}

ContentValue RCPropertyListModel::contentValue(Property property, const halvex::PhotosRemoteProfile* profile)
{
    ContentValue value = valueOf(property, profile);
    // valueOf leaves the title unset in each of its cases, so it is filled in here once for all of
    // them.
    value.title = localizedString(RCProfileEditableProperties::titleKey(property));
    return value;
}

int RCPropertyListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(RCProfileEditableProperties::allCases().size());
}

QVariant RCPropertyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Property row = property(index.row());
    const bool header = RCProfileEditableProperties::isHeader(row);
    switch (role) {
    // The type depends on the row: a plain string for a heading, a ContentValue for a value. It
    // has to agree with the cell named under cellIdentifierRole.
    case ContentItemTableCellView::objectValueRole:
        if (header)
            return localizedString(RCProfileEditableProperties::titleKey(row));
        return QVariant::fromValue(contentValue(row, profile_.get()));
    case ContentTableRowView::cellIdentifierRole:
        return header ? ContentHeaderTableCellView::cellIdentifier() : ContentValueTableCellView::cellIdentifier();
    case ContentTableRowView::isHeaderRole:
        return header;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return localizedString(RCProfileEditableProperties::titleKey(row));
    default:
        return {};
    }
}

Qt::ItemFlags RCPropertyListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only value rows can be selected.
    if (RCProfileEditableProperties::isHeader(property(index.row())))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace corvelle
