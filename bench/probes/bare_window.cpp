// The start-up floor: the least a Qt Widgets program does to put one window
// of the program's size on screen. Timed with the same preloaded hook as the
// program, which ends it once the window has painted.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Quillmoor Finance")));
    window.resize(1440, 900);
    window.show();
    return app.exec();
}
