#pragma once

#include "engine/halvex/tags/TagItemSearchRequest.h"
#include "engine/halvex/tags/WordSearchEngine.h"
#include "engine/ostrak/TagDatabaseLoader.h"

namespace halvex {

// Finds tag items by the words typed, off the main thread (see WordSearchEngine). Owners keep it
// as a member and give it callbacks that hold them weakly, or that the owner outlives. Until the
// tag database is there a search waits for it, isSearching() all along.
class TagItemSearchEngine : public WordSearchEngine<TagItemSearchRequest> {
public:
    TagItemSearchEngine()
    {
        holdSearchesUntil(&ostrak::TagDatabaseLoader::isDatabaseReady);
        ostrak::TagDatabaseLoader::whenReady(receiver(), [this] { resume(); });
    }

    const QList<ostrak::TagItem>& tagItems() const { return results(); }
    void onTagItemChange(std::function<void()> handler) { onResultChange(std::move(handler)); }
};

} // namespace halvex
