#include "editor/GeotagsSyncViewController.h"

#include "engine/halvex/places/GeotagOffset.h"
#include "widgets/TextLocalizer.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <array>
#include <cstdlib>

namespace corvelle {

namespace {

// Each field's bound either way, and the name the problem gives it. Zones run from UTC-12 to
// UTC+14.
struct FieldRule {
    int bound;
    const char* nameKey;
};
constexpr std::array<FieldRule, 3> fieldRules{{{14, "GeotagsSyncZoneHoursName"},
                                               {59, "GeotagsSyncZoneMinutesName"},
                                               {59, "GeotagsSyncZoneSecondsName"}}};

// The number a field holds: an empty field is 0; none for any text that is not a whole number
// within `bound` either way.
std::optional<int> fieldNumber(const QString& text, int bound)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?\\d{1,6}$"));
    if (!wholeNumber.match(trimmed).hasMatch())
        return std::nullopt;
    const int number = trimmed.toInt();
    if (std::abs(number) > bound)
        return std::nullopt;
    return number;
}

} // namespace

GeotagsSyncViewController::GeotagsSyncViewController(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("geotagsSyncView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout;
    column->addLayout(layout);
    layout->addWidget(new QLabel(localizedString(QStringLiteral("GeotagsSyncZoneLabel")), this));
    const auto field = [this, layout](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaximumWidth(48);
        edit->setAlignment(Qt::AlignRight);
        layout->addWidget(edit);
        connect(edit, &QLineEdit::textChanged, this, &GeotagsSyncViewController::showProblem);
        return edit;
    };
    hh_ = field("hhTextField");
    layout->addWidget(new QLabel(QStringLiteral(":"), this));
    mm_ = field("mmTextField");
    layout->addWidget(new QLabel(QStringLiteral(":"), this));
    ss_ = field("ssTextField");
    layout->addStretch();
    // A field that cannot be read says so at once, under the fields.
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("zoneProblem"));
    problem_->setWordWrap(true);
    problem_->hide();
    column->addWidget(problem_);
    // Which files the zone moves: a date that states its zone is an instant already.
    note_ = new QLabel(localizedString(QStringLiteral("GeotagsSyncZoneNote")), this);
    note_->setObjectName(QStringLiteral("zoneNote"));
    note_->setWordWrap(true);
    column->addWidget(note_);
    setUpOffsetFields(QDateTime::currentDateTime().offsetFromUtc());
}

void GeotagsSyncViewController::setUpOffsetFields(int offsetSeconds)
{
    // Division truncates towards zero; each remainder keeps the offset's sign.
    hh_->setText(QString::number(offsetSeconds % 86400 / 3600));
    mm_->setText(QString::number(offsetSeconds % 3600 / 60));
    ss_->setText(QString::number(offsetSeconds % 60));
}

std::optional<int> GeotagsSyncViewController::offsetSeconds() const
{
    const std::array<const QLineEdit*, 3> fields{hh_, mm_, ss_};
    QStringList parts;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<int> number = fieldNumber(fields.at(i)->text(), fieldRules.at(i).bound);
        if (!number)
            return std::nullopt;
        // "-0" hours keeps its sign: the whole offset is west.
        const bool west = fields.at(i)->text().trimmed().startsWith(QLatin1Char('-'));
        parts << (west ? QStringLiteral("-") : QString()) + QString::number(std::abs(*number));
    }
    return halvex::GeotagOffset::seconds(parts.join(QLatin1Char(':')));
}

std::optional<QString> GeotagsSyncViewController::offsetProblem() const
{
    const std::array<const QLineEdit*, 3> fields{hh_, mm_, ss_};
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldRule& rule = fieldRules.at(i);
        if (fieldNumber(fields.at(i)->text(), rule.bound))
            continue;
        return localizedString(QStringLiteral("GeotagsSyncZoneUnreadable"),
                               {fields.at(i)->text(), localizedString(QString::fromLatin1(rule.nameKey)), rule.bound});
    }
    return std::nullopt;
}

QString GeotagsSyncViewController::timeOffsetText() const
{
    return halvex::GeotagOffset::text(offsetSeconds().value_or(0));
}

void GeotagsSyncViewController::showProblem()
{
    const std::optional<QString> problem = offsetProblem();
    problem_->setText(problem.value_or(QString()));
    problem_->setVisible(problem.has_value());
}

} // namespace corvelle
