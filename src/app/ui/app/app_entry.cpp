/*
 * Gives the host its C entry points into the library. Start-up uses the window manager found in
 * the service registry, or registers a plain fallback window when there is none, and hands it to
 * startApplication. A host that wants its own window must therefore register it before calling
 * quillmoorAppMain.
 */
#include "ui/app/app_entry.h"

#include "base/platform/heap_policy.h"
#include "base/platform/platform_services.h"
#include "ui/app/startup_sequence.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {

// Used when no host registered a window manager: the library then owns a
// plain top-level window of its own.
class StandaloneWindowManager final : public qf::WindowManagerService
{
public:
    QWidget *mainWindow() override
    {
        // The window is created on first use and then reused, so setContent can rely on the layout
        // being there.
        if (!m_window) {
            m_window = new QWidget;
            auto *layout = new QVBoxLayout(m_window);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        return m_window;
    }
    void setContent(QWidget *content) override
    {
        auto *window = mainWindow();
        delete m_content;
        m_content = content;
        window->layout()->addWidget(content);
    }

private:
    QWidget *m_window = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace

void quillmoorApplyHeapPolicy()
{
    qf::applyHeapPolicy();
}

void quillmoorAppMain()
{
    auto &services = qf::PlatformServices::instance();
    if (!services.windowManager())
        services.registerWindowManager(std::make_unique<StandaloneWindowManager>());
    qf::startApplication(*services.windowManager());
}

qf::PlatformServices *quillmoorPlatformServices()
{
    return &qf::PlatformServices::instance();
}
