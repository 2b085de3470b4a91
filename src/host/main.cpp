#include "main/app_entry.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);

    qf::host::MainWindow window;
    quillmoorAppMain();
    window.setWindowTitle(QStringLiteral("Quillmoor Finance"));
    window.show();
    return app.exec();
}
