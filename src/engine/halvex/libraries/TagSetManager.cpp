/*
 * Keeps a current tag set, a default set and a file for each domain. Edits work on a copy of the
 * current set and end in setTagSet(), which replaces it and emits setsEdited only if something
 * differs; nothing reaches the file until commit(). For loading off the main path, beginLoading()
 * holds commits back, reader() gives a function that reads the files, and load() takes its result.
 * The current and default sets are read and replaced under the mutex, which is released before the
 * signal.
 */
#include "engine/halvex/libraries/TagSetManager.h"

#include "platform/brisa/core/ArrayHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace halvex {

namespace {

using Domain = TagSetManager::Domain;
using FlatEntry = TagSet::FlatEntry;

// The domain's stored string is part of the name, as in "TagSet-chosen.json", so changing that
// string would leave the existing file unfound.
QString fileName(Domain domain)
{
    return QStringLiteral("TagSet-") + brisa::rawValue(domain) + QStringLiteral(".json");
}

TagSet builtInSet(Domain domain)
{
    // Any domain other than chosen gets the popular set, which would include a domain added later.
    return domain == Domain::chosen ? TagSet::forVideos() : TagSet::popular();
}

} // namespace

TagSetManager& TagSetManager::shared()
{
    // The constructor wants a folder, so the path of one of the files is reduced to the folder it
    // is in.
    static TagSetManager manager(QFileInfo(LibraryFile::dataPath(fileName(Domain::chosen))).absolutePath());
    return manager;
}

TagSetManager::TagSetManager(const QString& folder)
{
    for (Domain domain : brisa::allCases<Domain>()) {
        const TagSet builtIn = builtInSet(domain);
        // Default and current set both start as the built-in one, so tagSet() has an answer before
        // anything is loaded.
        libraries_.push_back(Library{LibraryFile(QDir(folder).filePath(fileName(domain))), builtIn, builtIn});
    }
}

TagSetManager::~TagSetManager() = default;

// Leaves the current set alone: the new default shows only after restoreDefault() or a load that
// finds no stored set.
void TagSetManager::setDefaultTagSet(Domain domain, const TagSet& tagSet)
{
    QMutexLocker lock(&mutex_);
    library(domain).defaultSet = tagSet;
}

TagSet TagSetManager::defaultTagSet(Domain domain) const
{
    QMutexLocker lock(&mutex_);
    return library(domain).defaultSet;
}

void TagSetManager::load(Domain domain)
{
    load(domain, LibraryFile::read<TagSet>(library(domain).file.path()));
}

void TagSetManager::load(Domain domain, LibraryFile::Stored<TagSet> stored)
{
    Library& kept = library(domain);
    std::optional<TagSet> loaded;
    try {
        loaded = kept.file.take(std::move(stored));
    } catch (const LibraryError&) {
        // The current set stays as it was, and the flag lets unreadableDomains() report the domain
        // after the exception has gone.
        kept.unreadable = true;
        throw;
    }
    // Cleared before setTagSet(), so that a receiver of its signal no longer sees the domain as
    // unreadable.
    kept.unreadable = false;
    setTagSet(domain, loaded ? *loaded : defaultTagSet(domain));
}

void TagSetManager::load()
{
    load(reader()());
}

std::function<TagSetManager::Stored()> TagSetManager::reader() const
{
    QStringList paths;
    for (Domain domain : brisa::allCases<Domain>())
        paths << library(domain).file.path();
    // Captures the paths and not the manager, so the function can run without touching it. Results
    // come in the order of allCases(), which load() relies on to match them to domains.
    return [paths] {
        Stored stored;
        for (const QString& path : paths)
            stored << LibraryFile::read<TagSet>(path);
        return stored;
    };
}

void TagSetManager::beginLoading()
{
    loading_ = true;
}

void TagSetManager::load(Stored stored)
{
    // Cleared before the files are taken, so commits work again even if a domain fails.
    loading_ = false;
    std::optional<LibraryError> firstFailure;
    const QList<Domain> domains = brisa::allCases<Domain>();
    for (qsizetype index = 0; index < domains.size() && index < stored.size(); ++index) {
        // Each domain is tried on its own: if chosen fails and popular is fine, popular is still
        // loaded and the error for chosen is thrown at the end. Of several errors only the first
        // is thrown.
        try {
            load(domains.at(index), std::move(stored[index]));
        } catch (const LibraryError& error) {
            if (!firstFailure)
                firstFailure = error;
        }
    }
    if (firstFailure)
        throw *firstFailure;
}

QList<Domain> TagSetManager::unreadableDomains() const
{
    QList<Domain> domains;
    for (Domain domain : brisa::allCases<Domain>()) {
        if (library(domain).unreadable)
            domains.append(domain);
    }
    return domains;
}

void TagSetManager::commit(Domain domain)
{
    // Until the stored sets are taken, writing would replace a file with a set that did not come
    // from it.
    if (loading_)
        return;
    Library& stored = library(domain);
    stored.file.save(tagSet(domain));
    // Reached only if save() did not throw, so a failed save leaves the domain marked.
    stored.unreadable = false;
}

TagSet TagSetManager::tagSet(Domain domain) const
{
    QMutexLocker lock(&mutex_);
    return library(domain).tagSet;
}

void TagSetManager::restoreDefault(Domain domain)
{
    setTagSet(domain, defaultTagSet(domain));
}

void TagSetManager::replace(Domain domain, const std::function<TagSet(const TagSet&)>& transform)
{
    // The transform gets a copy and runs without the mutex held, so it may call tagSet() itself.
    setTagSet(domain, transform(tagSet(domain)));
}

void TagSetManager::insert(Domain domain, const QList<FlatEntry>& entries, int row)
{
    editEntries(domain, [&entries, row](QList<FlatEntry>& list) {
        // A row of 9 in a list of 3 becomes 3, the end.
        int at = std::clamp(row, 0, int(list.size()));
        // The check runs against the growing list, so a tag given twice goes in once, while
        // headings may repeat. The position advances only on an insertion: adding X and Y at row 1
        // of a heading followed by X skips X and gives heading, Y, X.
        for (const FlatEntry& entry : entries) {
            if (!entry.isSection() && list.contains(entry))
                continue;
            list.insert(at++, entry);
        }
    });
}

void TagSetManager::remove(Domain domain, const brisa::IndexSet& rows)
{
    editEntries(domain, [&rows](QList<FlatEntry>& list) { brisa::remove(list, rows); });
}

void TagSetManager::move(Domain domain, const brisa::IndexSet& rows, int destination)
{
    editEntries(domain, [&rows, destination](QList<FlatEntry>& list) { brisa::move(list, rows, destination); });
}

// The new section has no localisation key, so renaming a built-in heading makes it a user's, even
// if the title is the same. A row that is out of range or holds a tag changes nothing, and then no
// signal follows.
void TagSetManager::renameSection(Domain domain, int row, const QString& title)
{
    editEntries(domain, [row, &title](QList<FlatEntry>& list) {
        if (row >= 0 && row < list.size() && list.at(row).isSection())
            list[row] = TagSection(title);
    });
}

// Swaps with the next row, heading or tag alike: the last tag of one section trades places with
// the next heading and so joins that section. The last row has nothing below it and stays.
void TagSetManager::moveEntryDown(Domain domain, int row)
{
    editEntries(domain, [row](QList<FlatEntry>& list) {
        if (row >= 0 && row + 1 < list.size())
            list.swapItemsAt(row, row + 1);
    });
}

void TagSetManager::moveEntryUp(Domain domain, int row)
{
    editEntries(domain, [row](QList<FlatEntry>& list) {
        // Row 0 has nothing above it and stays.
        if (row >= 1 && row < list.size())
            list.swapItemsAt(row, row - 1);
    });
}

void TagSetManager::setTagSet(Domain domain, const TagSet& tagSet)
{
    {
        // The inner block ends the lock before the signal, so receivers can call tagSet() without
        // waiting on a mutex their own caller holds.
        QMutexLocker lock(&mutex_);
        TagSet& current = library(domain).tagSet;
        if (current == tagSet)
            return;
        current = tagSet;
    }
    Q_EMIT setsEdited(domain);
}

void TagSetManager::editEntries(Domain domain, const std::function<void(QList<FlatEntry>&)>& edit)
{
    QList<FlatEntry> entries = tagSet(domain).entries();
    edit(entries);
    setTagSet(domain, TagSet(entries));
}

} // namespace halvex

const QList<std::pair<halvex::TagSetManager::Domain, QString>>&
brisa::EnumStrings<halvex::TagSetManager::Domain>::table()
{
    using Domain = halvex::TagSetManager::Domain;
    // A new domain needs its string here.
    static const QList<std::pair<Domain, QString>> entries{
        {Domain::chosen, QStringLiteral("chosen")},
        {Domain::popular, QStringLiteral("popular")},
    };
    return entries;
}
