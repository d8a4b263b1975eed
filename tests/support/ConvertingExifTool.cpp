#include "support/ConvertingExifTool.h"

namespace corvelle::test {

// The arguments of a running ExifTool come in on its standard input, a line each.
ConvertingExifTool::ConvertingExifTool()
    : standIn_(QStringLiteral("#!/bin/bash\n"
                              "exec '%1' \"$@\" < <(while IFS= read -r line; do\n"
                              "    case \"$line\" in -XMP-dc:Title=*|-Keys:Title=*) line=\"$line")
               + madeSuffix()
               + QStringLiteral("\";; esac\n"
                                "    printf '%s\\n' \"$line\"\n"
                                "done)\n"))
{
}

} // namespace corvelle::test
