/*
 * Gives editor window tests a shared base that closes their window after each test.
 */
#include "support/ui/EditorWindowBench.h"

namespace corvelle::test {

EditorWindowBench::EditorWindowBench() = default;
EditorWindowBench::~EditorWindowBench() = default;

void EditorWindowBench::cleanup()
{
    window_.reset();
}

} // namespace corvelle::test
