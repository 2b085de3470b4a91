/*
 * Starts the process in a fixed order: heap policy, QApplication, the window (a widget needs the
 * application first), the services bound to that window, the application's start-up, then the
 * event loop.
 */
#include "main_window.h"
#include "register_generated_plugins.h"
#include "ui/app/app_entry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    quillmoorApplyHeapPolicy();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillmoor Finance"));
    app.setDesktopFileName(QStringLiteral("quillmoor-finance"));
    // Closing the main window ends the program.
    app.setQuitOnLastWindowClosed(true);

    qf::host::MainWindow window;
    qf::host::RegisterGeneratedPlugins(*quillmoorPlatformServices(), window);
    quillmoorAppMain();
    return app.exec();
}
