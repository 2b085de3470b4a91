#pragma once

#include <QMainWindow>

namespace qf::host {

// The one main window of the process. Its size, title and content are set by
// the App library during start-up; the host only creates it.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace qf::host
