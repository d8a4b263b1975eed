#include "engine/halvex/tags/RefusedEdits.h"

#include "engine/halvex/tags/TagEditor.h"

#include <QSet>

#include <algorithm>

namespace halvex {

namespace {

bool sameValue(const RefusedEdits::Value& a, const RefusedEdits::Value& b)
{
    return a.identity == b.identity && a.path == b.path && a.problem.item.tagName() == b.problem.item.tagName() && a.problem.value == b.problem.value;
}

} // namespace

void RefusedEdits::add(const TagEditor& editor, const ostrak::TagName& tagName, StagingRule::Refusal reason, const QString& path)
{
    const QString file = path.isEmpty() ? editor.source().url().toLocalFile() : path;
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.identity == &editor && entry.reason == reason && entry.path == file;
    });
    if (found == entries_.end()) {
        entries_.append(Entry{&editor, editor.weak_from_this().lock(), file, reason, {}});
        found = entries_.end() - 1;
    }
    if (!found->tagNames.contains(tagName))
        found->tagNames.append(tagName);
}

void RefusedEdits::addTransfer(const TagEditor& editor, const QString& source)
{
    const bool known = std::any_of(transfers_.begin(), transfers_.end(), [&](const Transfer& transfer) {
        return transfer.identity == &editor && transfer.source == source;
    });
    if (!known)
        transfers_.append(Transfer{&editor, editor.weak_from_this().lock(), editor.source().url().toLocalFile(), source});
}

void RefusedEdits::addValue(const TagEditor& editor, const ValueProblem& problem, const QString& path)
{
    Value value{&editor, editor.weak_from_this().lock(), path.isEmpty() ? editor.source().url().toLocalFile() : path, problem};
    if (!std::any_of(values_.begin(), values_.end(), [&](const Value& own) { return sameValue(own, value); }))
        values_.append(std::move(value));
}

void RefusedEdits::merge(const RefusedEdits& other)
{
    for (const Entry& entry : other.entries_) {
        auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& own) {
            return own.identity == entry.identity && own.reason == entry.reason && own.path == entry.path;
        });
        if (found == entries_.end()) {
            entries_.append(entry);
            continue;
        }
        for (const ostrak::TagName& name : entry.tagNames) {
            if (!found->tagNames.contains(name))
                found->tagNames.append(name);
        }
    }
    for (const Transfer& transfer : other.transfers_) {
        const bool known = std::any_of(transfers_.begin(), transfers_.end(), [&](const Transfer& own) {
            return own.identity == transfer.identity && own.source == transfer.source;
        });
        if (!known)
            transfers_.append(transfer);
    }
    for (const Value& value : other.values_) {
        if (!std::any_of(values_.begin(), values_.end(), [&](const Value& own) { return sameValue(own, value); }))
            values_.append(value);
    }
}

RefusedEdits RefusedEdits::of(const QList<std::shared_ptr<TagEditor>>& editors) const
{
    QSet<const TagEditor*> asked;
    for (const auto& editor : editors)
        asked.insert(editor.get());
    RefusedEdits kept;
    for (const Entry& entry : entries_) {
        if (asked.contains(entry.identity))
            kept.entries_.append(entry);
    }
    for (const Transfer& transfer : transfers_) {
        if (asked.contains(transfer.identity))
            kept.transfers_.append(transfer);
    }
    for (const Value& value : values_) {
        if (asked.contains(value.identity))
            kept.values_.append(value);
    }
    return kept;
}

} // namespace halvex
