#pragma once
// The mouse commands as the view reaches them: the control installs them as
// the view's command site (g_pCommandSite) when it is made and removes them
// as it goes.
namespace velum {

void InstallMouseCommands();
void RemoveMouseCommands();

} // namespace velum
