#include "ui/app/startup_sequence.h"

#include "base/platform/platform_services.h"
#include "ui/app/app_roots.h"
#include "ui/app/navigation.h"
#include "ui/app/page_navigator.h"
#include "ui/app/pending_restore.h"
#include "ui/app/single_instance_lock.h"
#include "ui/app/startup_page.h"
#include "ui/pages/auth/login_page.h"
#include "ui/pages/setup/setup_wizard_page.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace qf {

void prepareMainWindow(QWidget *window)
{
    window->setWindowState(window->windowState() &
                           ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    window->resize(kMainWindowSize);
    if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), kMainWindowSize);
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->setMinimumSize(kMainWindowMinimumSize);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setWindowTitle(QStringLiteral("Quillmoor Finance"));
    window->show();
    window->raise();
    window->activateWindow();
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

namespace {

// The start page's real destinations; their sign-in flow (wizard → login →
// shell → login) then replaces everything the root shows.
void installSignInFlow()
{
    StartupPage::setDestinationFactories({[]() -> QWidget * { return navigation::createSetupWizardPage(); },
                                          []() -> QWidget * { return navigation::createLoginPage(); }});
    PageNavigator::setRootReplacer([](const QWidget *from, QWidget *page) {
        QuillmoorFinanceApp *root = QuillmoorFinanceApp::of(from);
        if (root)
            root->replaceContent(page);
        return root != nullptr;
    });
}

} // namespace

void startApplication(WindowManagerService &windowManager, std::function<void(QWidget *)> rootShown)
{
    installSignInFlow();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        AppTheme::install(*app);
    QWidget *window = windowManager.mainWindow();
    if (window)
        prepareMainWindow(window);

    QObject *context = window ? static_cast<QObject *>(window) : QCoreApplication::instance();
    acquireSingleInstanceLock(context, [&windowManager, rootShown = std::move(rootShown)](bool held) {
        QWidget *root = nullptr;
        if (held) {
            // Only the lock holder may swap database files, and only before
            // any page can open the database. Holding the lock also means no
            // other copy is still writing a backup or a pending file, so what
            // such work left half done can go.
            clearInterruptedWorkIfNeeded();
            completePendingRestoreIfNeeded();
            root = new QuillmoorFinanceApp;
        } else {
            root = new AlreadyRunningApp;
        }
        windowManager.setContent(root);
        if (rootShown)
            rootShown(root);
    });
}

} // namespace qf
