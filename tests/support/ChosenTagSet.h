#pragma once

#include <QStringList>

namespace corvelle::test {

// Makes the chosen tag set the Tags section shows: each entry "#Heading" a section heading, any
// other a tag's row, named "Group:Name", in that order.
void chooseTagSet(const QStringList& entries);

} // namespace corvelle::test
