#pragma once

#include <QWidget>

#include <functional>

namespace qf {

class WindowManagerService;

// Window geometry the program starts with.
inline constexpr QSize kMainWindowSize{1440, 900};
inline constexpr QSize kMainWindowMinimumSize{1180, 760};

// Leaves full-screen/maximized/minimized, sizes the window to 1440 × 900,
// centres it on its screen, limits it to 1180 × 760, paints it white, titles
// it, then shows, focuses and maximizes it; leaving the maximized state later
// returns it to the centred 1440 × 900.
void prepareMainWindow(QWidget *window);

// The start-up sequence: theme, window, single-instance lock, pending restore,
// then the first root (QuillmoorFinanceApp, or AlreadyRunningApp when another
// copy runs) handed to the window manager. Returns at once; the lock is waited
// for on the event loop. rootShown (tests) is called with the root once it is set.
void startApplication(WindowManagerService &windowManager, std::function<void(QWidget *)> rootShown = {});

} // namespace qf
