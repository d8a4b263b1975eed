#pragma once

#include "engine/ostrak/TagDatabase.h"

#include <QObject>

#include <functional>

namespace ostrak {

// Builds the application's tag database on a thread of its own, so that the window shows while
// ExifTool lists its tags, and tries once more when the first attempt fails.
//
// Until the database is there, TagDatabase::shared() waits for it on whichever thread asks; the
// interface asks isDatabaseReady() first and waits for stateChanged() instead. A load that was
// never started happens on the first thread that asks for the database, as a library without an
// application needs it.
class TagDatabaseLoader : public QObject {
    Q_OBJECT

public:
    enum class State {
        Idle,     // no load started; the first use loads on its own thread
        Loading,  // the first attempt runs
        Retrying, // the first attempt failed (failure() says why); the second runs
        Ready,    // the database is there
        Failed,   // both attempts failed: the database is empty, failure() says why
    };
    Q_ENUM(State)

    // The loader of the application; lives on the main thread.
    static TagDatabaseLoader& shared();

    // Starts loading in the background; nothing when a load began already or the database is
    // there. The options name the program and the cache (defaults when empty).
    void start(const TagDatabase::Options& options = TagDatabase::Options());

    State state() const;
    // The database of the attempt that failed, for its failure(): set while
    // retrying and after the last attempt failed.
    TagDatabase failedAttempt() const;

    // The shared database; waits for a load under way, loads it here when none began.
    static const TagDatabase& database();
    // The shared database is there: database() returns without waiting.
    static bool isDatabaseReady();
    // Calls `ready` on the main thread once the shared database is there (at once when it is),
    // built or failed; never when `context` is gone by then. For whatever in the interface needs
    // the database: it never waits for it on the main thread.
    static void whenReady(QObject* context, std::function<void()> ready);

Q_SIGNALS:
    // On the main thread, after each change of state().
    void stateChanged(ostrak::TagDatabaseLoader::State state);

private:
    TagDatabaseLoader() = default;
    void setState(State state, const TagDatabase& failed);

    State state_ = State::Idle;
    TagDatabase failedAttempt_;
};

} // namespace ostrak
