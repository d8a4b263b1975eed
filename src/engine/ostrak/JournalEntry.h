#pragma once

#include <QString>

namespace ostrak {

// A folder listed in the write journal (WriteJournal) while this lives.
class JournalEntry {
public:
    explicit JournalEntry(const QString& folder);
    ~JournalEntry();
    JournalEntry(JournalEntry&& other) noexcept;
    JournalEntry(const JournalEntry&) = delete;
    JournalEntry& operator=(const JournalEntry&) = delete;
    JournalEntry& operator=(JournalEntry&&) = delete;

private:
    QString folder_;
};

} // namespace ostrak
