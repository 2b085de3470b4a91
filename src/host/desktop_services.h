#pragma once

#include "base/platform/platform_services.h"

#include <QPointer>
#include <QStringList>

#include <functional>

namespace qf::host {

class MainWindow;

// Starts a program without a shell, so no argument is ever interpreted.
// Returns false when the program cannot be found or started.
using ProgramLauncher = std::function<bool(const QString &program, const QStringList &arguments)>;
bool launchDetached(const QString &program, const QStringList &arguments);

class DesktopFileChooser final : public FileChooserService
{
public:
    QString chooseImageFile(QWidget *parent, const QString &title, const QString &filter) override;
};

class DesktopPrinting final : public PrintingService
{
public:
    explicit DesktopPrinting(ProgramLauncher launch = launchDetached);
    bool printPdf(const QString &path) override;

private:
    ProgramLauncher m_launch;
};

class DesktopScreenInfo final : public ScreenInfoService
{
public:
    explicit DesktopScreenInfo(MainWindow *window);
    QSize availableSize() const override;

private:
    QPointer<MainWindow> m_window;
};

// Hands a file to the desktop's mail composer as an attachment (xdg-email);
// where that is unavailable it shows the file's folder in the file manager.
class DesktopShare final : public ShareService
{
public:
    explicit DesktopShare(ProgramLauncher launch = launchDetached,
                          std::function<bool(const QString &)> open = {});
    bool shareFile(const QString &path, const QString &subject, const QString &text) override;
    bool openPath(const QString &path) override;
    // xdg-email to the recipient with the file attached; false (nothing
    // opened) when xdg-email is missing or the file is not there.
    bool emailFile(const QString &path, const QString &recipient, const QString &subject,
                   const QString &body) override;

private:
    ProgramLauncher m_launch;
    std::function<bool(const QString &)> m_open;
};

class DesktopSqliteLibrary final : public SqliteLibraryService
{
public:
    QString sqliteVersion() const override;
};

class DesktopWindowManager final : public WindowManagerService
{
public:
    explicit DesktopWindowManager(MainWindow *window);
    QWidget *mainWindow() override;
    void setContent(QWidget *content) override;

private:
    QPointer<MainWindow> m_window;
};

} // namespace qf::host
