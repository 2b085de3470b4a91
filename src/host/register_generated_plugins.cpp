/*
 * Fills the registry with newly made desktop services, two of which are given the window's
 * address.
 */
#include "register_generated_plugins.h"

#include "desktop_services.h"
#include "main_window.h"

namespace qf::host {

void RegisterGeneratedPlugins(PlatformServices &registry, MainWindow &window)
{
    registry.registerFileChooser(std::make_unique<DesktopFileChooser>());
    registry.registerPrinting(std::make_unique<DesktopPrinting>());
    // The window lives on main's stack, so its address is lent, not handed over.
    registry.registerScreenInfo(std::make_unique<DesktopScreenInfo>(&window));
    registry.registerShare(std::make_unique<DesktopShare>());
    registry.registerSqliteLibrary(std::make_unique<DesktopSqliteLibrary>());
    registry.registerWindowManager(std::make_unique<DesktopWindowManager>(&window));
}

} // namespace qf::host
