#pragma once

#include <QDir>

namespace corvelle {
class EditorWindowController;
}

// The pictures of covers as they are and of a failure that names many files: a cover deletion
// waiting for the save, songs with and without a cover selected together, and the alert of an
// opening where twenty-nine files were not found. The number of pictures that could not be made.
int takeCoverAndFailureShots(corvelle::EditorWindowController& editor, const QDir& files, const QDir& output);
