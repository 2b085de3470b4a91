#pragma once

class QWidget;

namespace qf {

class FinanceShell;
class FiscalYearController;
class LoginPage;
class SetupWizardPage;

// The one place that knows which page follows which: the setup wizard ends
// on the login page, a sign-in opens the finance shell with every module's
// pages, and a logout returns to the login page. Each swap replaces
// everything shown before (see PageNavigator).
namespace navigation {

SetupWizardPage *createSetupWizardPage(QWidget *parent = nullptr);
LoginPage *createLoginPage(QWidget *parent = nullptr);
// years: the controller to follow (tests); the process-wide one by default.
FinanceShell *createFinanceShell(QWidget *parent = nullptr, FiscalYearController *years = nullptr);

} // namespace navigation

} // namespace qf
