#pragma once

#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace qf {

class DonationsReportView;
class ExpensesReportsPage;

// The reports of the selected fiscal year in two tabs, "Donations" and
// "Expenses". The expense tab is built the first time it is opened, so a
// visit that only looks at donations reads no expenses.
class ReportsPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ReportsPage(int fiscalYear, QWidget *parent = nullptr);

    QTabBar *tabs() const { return m_tabs; }
    DonationsReportView *donationsView() const { return m_donations; }
    // Null until the "Expenses" tab has been opened.
    ExpensesReportsPage *expensesView() const { return m_expenses; }
    void showTab(int index);

private:
    int m_year;
    QTabBar *m_tabs;
    QStackedWidget *m_stack;
    DonationsReportView *m_donations = nullptr;
    ExpensesReportsPage *m_expenses = nullptr;
};

} // namespace qf
