#pragma once

namespace qf {
class PlatformServices;
}

namespace qf::host {

class MainWindow;

// Registers the desktop's services with the library, in this order: file
// chooser, printing, screen information, share, SQLite, window manager.
void RegisterGeneratedPlugins(PlatformServices &registry, MainWindow &window);

} // namespace qf::host
