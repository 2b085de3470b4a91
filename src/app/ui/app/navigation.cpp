/*
 * Connects each page's finishing signal to a handler that builds the next page and hands it to
 * PageNavigator::replaceAllFrom. The page that sends the signal is also the context of the
 * connection, so the handler goes away with it. A next page is built only when its signal arrives,
 * so every logout gets a fresh login page.
 */
#include "ui/app/navigation.h"

#include "data/backups/automatic_backups.h"
#include "ui/app/page_factory.h"
#include "ui/app/page_navigator.h"
#include "ui/app/pending_restore.h"
#include "ui/kit/app_toast.h"
#include "ui/kit/page_message_bar.h"
#include "ui/pages/auth/login_page.h"
#include "ui/pages/setup/setup_wizard_page.h"
#include "ui/shell/finance_shell.h"

namespace qf::navigation {

SetupWizardPage *createSetupWizardPage(QWidget *parent)
{
    auto *wizard = new SetupWizardPage(parent);
    QObject::connect(wizard, &SetupWizardPage::completed, wizard,
                     [wizard] { PageNavigator::replaceAllFrom(wizard, createLoginPage()); });
    return wizard;
}

LoginPage *createLoginPage(QWidget *parent)
{
    auto *login = new LoginPage(parent);
    QObject::connect(login, &LoginPage::signedIn, login, [login] {
        FinanceShell *shell = createFinanceShell();
        PageNavigator::replaceAllFrom(login, shell);
        AutomaticBackups::startForSignIn();
        if (const QString rejected = takeRejectedRestoreMessage(); !rejected.isEmpty())
            PageMessageBar::showMessage(shell, rejected);
    });
    return login;
}

FinanceShell *createFinanceShell(QWidget *parent, FiscalYearController *years)
{
    auto *shell = new FinanceShell(&createMenuPage, parent, years);
    QObject::connect(shell, &FinanceShell::loggedOut, shell, [shell](const QString &failure) {
        LoginPage *login = createLoginPage();
        // A login page that nothing takes over is deleted by replaceAllFrom, so it may be used for
        // the toast only after a true result. An empty failure text means there is nothing to
        // report.
        if (PageNavigator::replaceAllFrom(shell, login) && !failure.isEmpty())
            AppToast::error(login, failure);
    });
    return shell;
}

} // namespace qf::navigation
