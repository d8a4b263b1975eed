#pragma once

#include <QString>

namespace corvelle::test {

// Makes the file's movie header say its creation date was never set: zero seconds, as some
// cameras leave it. False when the file has no movie header or cannot be written.
bool unsetMovieCreation(const QString& path);

} // namespace corvelle::test
