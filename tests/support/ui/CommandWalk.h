#pragma once

#include <QStringList>

namespace corvelle::test {

// Every command of the editor window (its menus, bars and context menus hold these very actions)
// over a selection of each kind: a command that is off says why in its tooltip and status tip; a
// command that is on, triggered, does something its user sees and names each file it leaves over
// the window. The commands come from the window's own table and its context menus, so that a
// command added later is walked too. The walks of the kinds are shared among test programs, each
// a few kinds, so that none runs long.
class CommandWalk {
public:
    // The data columns a walk reads, and a row for each kind.
    static void addColumns();
    // Copies of the fixtures, each selected alone in the list (one file), or in one folder added
    // as one row (`folderRow`); none selected with `selectNone`.
    static void addKind(const char* name, const QStringList& fixtures, bool folderRow = false, bool selectNone = false);

    // Call in initTestCase(): the media backend the application itself uses.
    static void prepare();
    // Call in cleanup().
    static void cleanup();

    // Each command that is off gives its reason as tooltip and status tip.
    static void eachCommandOffSaysWhy();
    // Each command that is on, triggered as its user triggers it on the window as it was opened,
    // does something the user sees: a window, sheet, alert or menu opens (each answered with
    // Cancel), a task runs, edits are staged, the view or the selection changes, a value is
    // copied; and each file its tasks leave is named over the window.
    static void eachCommandOnActs();
};

} // namespace corvelle::test
