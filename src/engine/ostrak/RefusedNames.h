#pragma once

#include <QString>

namespace ostrak {

// Names that a disk formatted for other systems (FAT, exFAT, NTFS: memory cards, USB sticks)
// does not accept, though a Linux disk does: such a disk answers "Invalid argument" when a file
// of that name is made, which says nothing to the user.
class RefusedNames {
public:
    // The file name holds a character those disks refuse (: ? * " < > | \ or a control
    // character), or ends with a dot or a space.
    static bool refusedElsewhere(const QString& fileName);
};

} // namespace ostrak
