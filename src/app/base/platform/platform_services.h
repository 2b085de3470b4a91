#pragma once

#include "app_export.h"

#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace qf {

// The services the host program registers before it calls the library's
// entry. The library reaches the desktop only through these; tests register
// fakes (a recording opener, a scripted file chooser).

class FileChooserService
{
public:
    virtual ~FileChooserService() = default;
    // Asks the user for one image file, offering the files that match
    // filter ("Images (*.png *.jpg)"); an empty result means cancelled.
    virtual QString chooseImageFile(QWidget *parent, const QString &title, const QString &filter) = 0;
};

class PrintingService
{
public:
    virtual ~PrintingService() = default;
    // Sends a PDF file to the desktop's print path; false when that is unavailable.
    virtual bool printPdf(const QString &path) = 0;
};

class ScreenInfoService
{
public:
    virtual ~ScreenInfoService() = default;
    // Logical size of the screen that shows the main window, in points.
    virtual QSize availableSize() const = 0;
};

class ShareService
{
public:
    virtual ~ShareService() = default;
    // Hands a file to the desktop (mail composer, else the file manager).
    virtual bool shareFile(const QString &path, const QString &subject, const QString &text) = 0;
    // Opens a file or folder with the desktop's default application.
    virtual bool openPath(const QString &path) = 0;
    // Opens the desktop's mail program on a new message to `recipient`
    // (none when empty) with the file attached; false when there is no mail
    // program to open. The recipient is a checked plain address.
    virtual bool emailFile(const QString &path, const QString &recipient, const QString &subject,
                           const QString &body)
    {
        Q_UNUSED(recipient);
        return shareFile(path, subject, body);
    }
};

class SqliteLibraryService
{
public:
    virtual ~SqliteLibraryService() = default;
    virtual QString sqliteVersion() const = 0;
};

class WindowManagerService
{
public:
    virtual ~WindowManagerService() = default;
    // The one main window the host created; the library sets its content.
    virtual QWidget *mainWindow() = 0;
    virtual void setContent(QWidget *content) = 0;
};

class QF_APP_EXPORT PlatformServices final
{
public:
    static PlatformServices &instance();

    void registerFileChooser(std::unique_ptr<FileChooserService> service);
    void registerPrinting(std::unique_ptr<PrintingService> service);
    void registerScreenInfo(std::unique_ptr<ScreenInfoService> service);
    void registerShare(std::unique_ptr<ShareService> service);
    void registerSqliteLibrary(std::unique_ptr<SqliteLibraryService> service);
    void registerWindowManager(std::unique_ptr<WindowManagerService> service);

    // Each returns nullptr when nothing is registered (tests that do not need it).
    FileChooserService *fileChooser() const { return m_fileChooser.get(); }
    PrintingService *printing() const { return m_printing.get(); }
    ScreenInfoService *screenInfo() const { return m_screenInfo.get(); }
    ShareService *share() const { return m_share.get(); }
    SqliteLibraryService *sqliteLibrary() const { return m_sqliteLibrary.get(); }
    WindowManagerService *windowManager() const { return m_windowManager.get(); }

    // Removes every service (tests).
    void clear();

private:
    PlatformServices() = default;

    std::unique_ptr<FileChooserService> m_fileChooser;
    std::unique_ptr<PrintingService> m_printing;
    std::unique_ptr<ScreenInfoService> m_screenInfo;
    std::unique_ptr<ShareService> m_share;
    std::unique_ptr<SqliteLibraryService> m_sqliteLibrary;
    std::unique_ptr<WindowManagerService> m_windowManager;
};

} // namespace qf
