#pragma once

#include <QString>

namespace ostrak {

// This program's changes of one folder's names, one at a time: many at once only spin on the
// folder's lock in the kernel, and cost a save of many files in one folder more than its writes.
// Another folder's changes go on meanwhile, also while a share holds one of its folder's. The
// folder's turn is held while this lives.
class FolderChange {
public:
    explicit FolderChange(const QString& folder);
    ~FolderChange();
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;

private:
    struct Entry;
    struct State;
    // Never destroyed: a write given up on may still wait in a call on a slow share while the
    // program ends, and takes or lets go of its turn when the call returns.
    static State& shared();

    QString folder_;
    Entry* entry_ = nullptr;
};

} // namespace ostrak
