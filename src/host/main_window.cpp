#include "main_window.h"

namespace qf::host {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    // A reasonable frame until start-up sets the real one.
    resize(1440, 900);
}

} // namespace qf::host
