/*
 * Sends both setters through one comparison that ends in the subclass's hook.
 */
#include "engine/halvex/libraries/PresetLibraryObject.h"

namespace halvex {

PresetLibraryObject::PresetLibraryObject(const QString& name, const QString& detail) : name_(name), detail_(detail)
{
}

void PresetLibraryObject::setName(const QString& name)
{
    setInfo(name_, name);
}

void PresetLibraryObject::setDetail(const QString& detail)
{
    setInfo(detail_, detail);
}

void PresetLibraryObject::setInfo(QString& member, const QString& value)
{
    if (member == value)
        return;
    // Assigned before the hook, so observers reading the object find the new text.
    member = value;
    infoDidChange();
}

} // namespace halvex
