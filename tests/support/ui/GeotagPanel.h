#pragma once

#include "support/GeotagInstantCases.h"

#include <QString>

namespace corvelle::test {

class EditorWindowDriver;

// Location > Geotag from Track Log... on the window's selection, the panel's zone fields set as
// the case says (its preset zone, or the hours typed), the track chosen; returns when the
// window's tasks have ended.
void geotagThroughPanel(EditorWindowDriver& window, const QString& track, const GeotagInstantCase& testCase);

} // namespace corvelle::test
