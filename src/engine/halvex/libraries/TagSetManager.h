#pragma once

#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/libraries/TagSet.h"
#include "platform/brisa/core/EnumStrings.h"
#include "platform/brisa/core/IndexSet.h"

#include <QMutex>
#include <QObject>

#include <functional>
#include <vector>

namespace halvex {

// The tag-set library: one tag set per domain, each with the default it is restored to, each
// stored in its own file ("TagSet-chosen.json", ...) in the application's data folder.
//
// Edits, loading and committing happen on the main thread; tagSet() and its two shortcuts may be
// read from any thread. Every edit that changes a set emits setsEdited with its domain inside the
// editing call; an edit that changes nothing emits nothing. Receivers may call back into the
// manager. Edits are kept in memory until commit(), which the caller runs after each edit.
class TagSetManager : public QObject {
    Q_OBJECT

public:
    enum class Domain {
        chosen,  // the tags the Tags section shows, as the user composed them
        popular, // the tags most often looked for, offered in the pickers
    };

    static TagSetManager& shared();

    // A library whose files lie in `folder`. Each domain starts with its default set: forVideos()
    // for `chosen`, popular() for `popular`.
    explicit TagSetManager(const QString& folder);
    TagSetManager(const TagSetManager&) = delete;
    TagSetManager& operator=(const TagSetManager&) = delete;
    ~TagSetManager() override;

    // The set restoreDefault() brings back, and that load() takes when nothing is stored. Leaves
    // the current set alone.
    void setDefaultTagSet(Domain domain, const TagSet& tagSet);
    TagSet defaultTagSet(Domain domain) const;

    // Replaces the domain's set by the stored one, or by its default when nothing is stored.
    // Throws LibraryError naming the file and the reason when the file cannot be read; the set is
    // then left as it was, and the next commit keeps the unreadable file aside before writing.
    void load(Domain domain);
    // Loads every domain, even after one failed, and then throws the first failure.
    void load();

    // What reader() reads: one stored set per domain, in the order of the domains.
    using Stored = QList<LibraryFile::Stored<TagSet>>;
    // Reads the stored sets when called, on any thread, without touching the manager; load()
    // then takes what it read, on the main thread.
    std::function<Stored()> reader() const;
    // The stored sets are being read: until load() the sets are their defaults, and commit()
    // writes nothing, so that a default never replaces the user's stored set.
    void beginLoading();
    bool isLoading() const { return loading_; }
    // As load() does, with what reader() read; the stored sets replace what was edited meanwhile.
    void load(Stored stored);
    // The domains whose last load failed. To start afresh after a failed load, restore the
    // default of each of them and commit it; the other domains keep what they loaded.
    QList<Domain> unreadableDomains() const;

    // Stores the domain's set (nothing while loading, see beginLoading()). Throws LibraryError naming the file and the reason; the stored file
    // is then unchanged and the edits stay in memory. A failed commit must be reported as such.
    void commit(Domain domain);

    TagSet tagSet(Domain domain) const;
    TagSet chosenTagSet() const { return tagSet(Domain::chosen); }
    TagSet popularTagSet() const { return tagSet(Domain::popular); }

    void restoreDefault(Domain domain);
    // The set becomes what `transform` makes of it. The transform runs on the calling thread,
    // inside this call, and may read the manager; an exception it throws reaches the caller and
    // leaves the set as it was.
    void replace(Domain domain, const std::function<TagSet(const TagSet&)>& transform);
    // Inserts the entries, in order, before `row` (clamped to the set; count() appends). A tag the
    // set already holds is not inserted again; sections always are.
    void insert(Domain domain, const QList<TagSet::FlatEntry>& entries, int row);
    // Rows beyond the set are ignored.
    void remove(Domain domain, const brisa::IndexSet& rows);
    // Moves the entries, in their order, to stand before the entry at `destination` (a drop row,
    // between rows; count() moves them to the end). Rows beyond the set are ignored.
    void move(Domain domain, const brisa::IndexSet& rows, int destination);
    // The section at `row` takes the title exactly as given and becomes the user's own section.
    // Nothing happens when the row holds no section.
    void renameSection(Domain domain, int row, const QString& title);
    // The entry changes places with the one below, or above. Nothing at the end of the set.
    void moveEntryDown(Domain domain, int row);
    void moveEntryUp(Domain domain, int row);

Q_SIGNALS:
    void setsEdited(halvex::TagSetManager::Domain domain);

private:
    struct Library {
        LibraryFile file;
        TagSet defaultSet;
        TagSet tagSet;
        bool unreadable = false;
    };

    Library& library(Domain domain) { return libraries_[size_t(domain)]; }
    const Library& library(Domain domain) const { return libraries_[size_t(domain)]; }
    // Stores the set and signals, when it differs from the current one.
    void setTagSet(Domain domain, const TagSet& tagSet);
    void load(Domain domain, LibraryFile::Stored<TagSet> stored);
    void editEntries(Domain domain, const std::function<void(QList<TagSet::FlatEntry>&)>& edit);

    // Guards the sets, which other threads may read.
    mutable QMutex mutex_;
    std::vector<Library> libraries_;
    bool loading_ = false;
};

} // namespace halvex

template<>
struct brisa::EnumStrings<halvex::TagSetManager::Domain> {
    static const QList<std::pair<halvex::TagSetManager::Domain, QString>>& table();
};
