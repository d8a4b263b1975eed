#pragma once

#include <QList>

namespace corvelle {

class EditorCommandFamily;

// The command families of the editor window, in a fixed order: a command two families list
// belongs to the earlier one (its action takes that family's rule).
class EditorCommandChain {
public:
    // The family is not owned; it must outlive the chain.
    void append(EditorCommandFamily* family);
    const QList<EditorCommandFamily*>& families() const { return families_; }

private:
    QList<EditorCommandFamily*> families_;
};

} // namespace corvelle
