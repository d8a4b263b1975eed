/*
 * Pairs one enter in the shared journal with one leave.
 */
#include "engine/ostrak/JournalEntry.h"

#include "engine/ostrak/WriteJournal.h"

#include <utility>

namespace ostrak {

JournalEntry::JournalEntry(const QString& folder) : folder_(folder)
{
    WriteJournal::shared().enter(folder_);
}

JournalEntry::~JournalEntry()
{
    if (!folder_.isEmpty())
        WriteJournal::shared().leave(folder_);
}

// The source's folder becomes empty, so its destructor skips leave.
JournalEntry::JournalEntry(JournalEntry&& other) noexcept : folder_(std::exchange(other.folder_, QString())) {}

} // namespace ostrak
