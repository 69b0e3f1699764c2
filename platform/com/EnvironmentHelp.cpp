/*
 * Builds the help text afresh on each call, so the paths shown are those in force at that moment.
 */
#include "platform/com/EnvironmentHelp.h"

#include "platform/com/Registry.h"
#include "platform/files/Paths.h"

namespace vsys {

std::string environmentHelp(bool drives)
{
    std::string text = "environment:\n"
                       "  VELUM_REGISTRY  the registry file hosts find the control in\n"
                       "                  (default ~/.config/velum/registry; now " +
        Registry::defaultPath() + ")\n";
    // Left out for programs without drive paths; drive C stands as the example for the other
    // letters.
    if (drives)
        text +=
            "  VELUM_DRIVE_C   the folder a path \"c:\\...\" stands for; other letters likewise (VELUM_DRIVE_D, ...)\n"
            "                  (default ~/.local/share/velum/c; now " +
            driveFolder('c') + ")\n";
    return text;
}

} // namespace vsys
