/*
 * Holds the full list of choices and the part of it that matches the search, and gives the view
 * that part. Both setters store their input and run filter() again, so rows are positions in the
 * filtered list and are good until the next call of either; a choice is best remembered by its
 * value.
 */
#include "editkit/ChoiceListModel.h"

#include "platform/brisa/core/StringHelpers.h"

#include <QRegularExpression>

namespace corvelle {

void ChoiceListModel::setChoices(const QList<Choice>& choices)
{
    choices_ = choices;
    filter();
}

void ChoiceListModel::setSearchText(const QString& text)
{
    searchText_ = text;
    filter();
}

std::optional<int> ChoiceListModel::rowOfValue(const QString& value) const
{
    // The comparison is exact, and the first row wins if two choices share a value.
    for (int row = 0; row < filtered_.size(); ++row) {
        if (filtered_.at(row).value == value)
            return row;
    }
    return std::nullopt;
}

std::optional<QString> ChoiceListModel::valueAtRow(int row) const
{
    if (row < 0 || row >= filtered_.size())
        return std::nullopt;
    return filtered_.at(row).value;
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(filtered_.size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Choice& choice = filtered_.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return choice.displayText;
    if (role == ValueRole)
        return choice.value;
    return QVariant();
}

void ChoiceListModel::filter()
{
    // The reset drops the view's selection and indexes, so the caller has to select again
    // afterwards.
    beginResetModel();
    const QStringList words = searchText_.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        filtered_ = choices_;
    } else {
        filtered_.clear();
        for (const Choice& choice : choices_) {
            for (const QString& text : choice.searchTexts) {
                // One text must hold all the words. With the texts "New Zealand" and "NZL", the
                // search "new zealand" passes but "zealand nzl" doesn't.
                if (brisa::containsAllWords(words, text)) {
                    filtered_.append(choice);
                    // Stops at the first match, so a choice is added once even if several of its
                    // texts match.
                    break;
                }
            }
        }
    }
    endResetModel();
}

} // namespace corvelle
