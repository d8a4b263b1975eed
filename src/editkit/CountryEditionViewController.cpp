/*
 * Fills the searchable choice list with countries and translates a stored value into the code the
 * list uses. A load resets the editor, sets whether it can be edited where a value set says so,
 * and selects the country found for the value. The picking, the search and the tracking of changes
 * are left to the base class.
 */
#include "editkit/CountryEditionViewController.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "engine/halvex/places/Country.h"
#include "widgets/FormTexts.h"

#include "ui_CountryEditionView.h"

#include <algorithm>

namespace corvelle {

namespace {

// Every country by its name in plain string order, made once.
const QList<ChoiceListModel::Choice>& countryChoices()
{
    static const QList<ChoiceListModel::Choice> choices = [] {
        QList<halvex::Country> countries = halvex::Country::allCases();
        // Names compare by character code, not by a language's rules: "Österreich" comes after a
        // name in "Z". Countries with equal names keep their order.
        std::stable_sort(countries.begin(), countries.end(), [](const halvex::Country& a, const halvex::Country& b) {
            return a.localizedName() < b.localizedName();
        });
        QList<ChoiceListModel::Choice> rows;
        for (const halvex::Country& country : countries) {
            // Both strings go into one arg() call, so a percent sign in a name is not taken for a
            // placeholder.
            rows.append({country.code(), QStringLiteral("%1: %2").arg(country.localizedName(), country.code()),
                         {country.localizedName(), country.alpha3(), country.alpha2(), country.numeric()}});
        }
        return rows;
    }();
    return choices;
}

// The code of the country one of whose codes is the value, in the list's own form.
std::optional<QString> countryCode(const QString& value)
{
    // The codes are compared exactly, so "fr" has to become "FR" first. Returning code() matters
    // too, because the list finds its row by that very text. An unknown value gives none, and no
    // row is selected.
    const QString code = value.toUpper();
    for (const halvex::Country& country : halvex::Country::allCases()) {
        if (country.codes().contains(code))
            return country.code();
    }
    return std::nullopt;
}

} // namespace

CountryEditionViewController::CountryEditionViewController(QWidget* parent)
    : ChoiceListEditionViewController(parent)
    , ui_(std::make_unique<Ui::CountryEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

CountryEditionViewController::~CountryEditionViewController() = default;

void CountryEditionViewController::setupViews()
{
    setupChoiceViews(ui_->valuesTableView, ui_->searchField);
    // Comes after setupChoiceViews(), as setting the choices also updates the selection in the
    // list view.
    setChoices(countryChoices());
}

void CountryEditionViewController::resetValue()
{
    // Clearing the field can make applySearch() bring back a hidden pick; the base reset that
    // follows drops it.
    searchField()->clear();
    ChoiceListEditionViewController::resetValue();
}

std::optional<QString> CountryEditionViewController::editedValue() const
{
    return selectedChoiceValue();
}

std::optional<QString> CountryEditionViewController::customValueProblem() const
{
    return choiceProblem(QStringLiteral("CountryNoChoiceProblem"), QStringLiteral("CountryHiddenChoiceProblem"));
}

void CountryEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    if (const auto settings = customValue(*row))
        selectValueQuietly(countryCode(settings->value));
}

void CountryEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet)
        return;
    // Must follow resetValue(), which makes the list editable again.
    setCanBeEdited(valueSet->isWritable());
    const auto& common = valueSet->commonValue();
    if (common.kind() == halvex::MultiValuedString::Kind::single)
        selectValueQuietly(countryCode(*common.value()));
}

} // namespace corvelle
