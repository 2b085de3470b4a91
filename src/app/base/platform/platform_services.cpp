/*
 * Holds one instance of each desktop service for the whole process and owns what is registered.
 * Registering again destroys the previous service, so pointers obtained earlier from the getters
 * must not be kept across that.
 */
#include "base/platform/platform_services.h"

namespace qf {

PlatformServices &PlatformServices::instance()
{
    // Created on the first call, so it does not depend on the initialization order of other
    // statics.
    static PlatformServices services;
    return services;
}

void PlatformServices::registerFileChooser(std::unique_ptr<FileChooserService> service)
{
    m_fileChooser = std::move(service);
}

void PlatformServices::registerPrinting(std::unique_ptr<PrintingService> service)
{
    m_printing = std::move(service);
}

void PlatformServices::registerScreenInfo(std::unique_ptr<ScreenInfoService> service)
{
    m_screenInfo = std::move(service);
}

void PlatformServices::registerShare(std::unique_ptr<ShareService> service)
{
    m_share = std::move(service);
}

void PlatformServices::registerSqliteLibrary(std::unique_ptr<SqliteLibraryService> service)
{
    m_sqliteLibrary = std::move(service);
}

void PlatformServices::registerWindowManager(std::unique_ptr<WindowManagerService> service)
{
    m_windowManager = std::move(service);
}

// The holder itself survives, and services can be registered again afterwards.
void PlatformServices::clear()
{
    m_fileChooser.reset();
    m_printing.reset();
    m_screenInfo.reset();
    m_share.reset();
    m_sqliteLibrary.reset();
    m_windowManager.reset();
}

} // namespace qf
