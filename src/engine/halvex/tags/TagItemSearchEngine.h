#pragma once

#include "engine/halvex/tags/TagItemSearchRequest.h"
#include "engine/halvex/tags/WordSearchEngine.h"
#include "engine/ostrak/TagDatabaseLoader.h"

namespace halvex {

// Finds tag items by the words typed, off the main thread (see WordSearchEngine). Owners keep it
// as a member and give it callbacks that hold them weakly, or that the owner outlives. A search
// of every item of the tag database waits until the database is there, isSearching() all along.
class TagItemSearchEngine : public WordSearchEngine<TagItemSearchRequest> {
public:
    TagItemSearchEngine()
    {
        holdSearchesUntil([](const TagItemSearchRequest& request) {
            return request.tagItems || ostrak::TagDatabaseLoader::isDatabaseReady();
        });
        ostrak::TagDatabaseLoader::whenReady(receiver(), [this] { resume(); });
    }

    const QList<ostrak::TagItem>& tagItems() const { return results(); }
    void onTagItemChange(std::function<void()> handler) { onResultChange(std::move(handler)); }
};

} // namespace halvex
