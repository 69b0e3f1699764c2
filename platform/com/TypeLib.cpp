/*
 * Finds an interface by exact name; the result points into the library's own `interfaces` vector.
 */
#include "platform/com/TypeLib.h"

namespace vsys {

const TypeInterfaceDescription* TypeLibDescription::findInterface(const std::string& n) const
{
    for (const TypeInterfaceDescription& i : interfaces)
        if (i.name == n)
            return &i;
    return nullptr;
}

} // namespace vsys
