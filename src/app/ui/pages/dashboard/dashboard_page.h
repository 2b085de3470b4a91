#pragma once

#include "ui/pages/dashboard/dashboard_page_model.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace qf {

class AppDropdown;
class ChartCard;
class DashboardActivityCard;
class DashboardEntriesCard;
class DashboardMetricsCard;
class EmptyState;
class LoadingState;
class StatCardRow;
template <typename T> class LiveQuery;

// The overview of the selected fiscal year: the greeting and the year
// selector (the one place that changes the year every page shows), the
// figures, the breakdowns, the charts and the recent and largest records.
// It only reads, through one live query of SQL aggregates.
class DashboardPage final : public QWidget
{
    Q_OBJECT
public:
    enum Card { LifetimeCard, YearGivingCard, YearExpensesCard, NetBalanceCard };

    explicit DashboardPage(int fiscalYear, QWidget *parent = nullptr);

    const DashboardPageModel &model() const { return m_model; }
    LiveQuery<DashboardFigures> *figuresQuery() const { return m_figures; }
    // True until the figures' first delivery (or its failure).
    bool isLoading() const { return m_waiting; }

private:
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildAutomaticBackupNotice(QWidget *parent);
    void render();
    // Reads the clock again at the start of every minute.
    void scheduleClockTick();

    DashboardPageModel m_model;
    LiveQuery<DashboardFigures> *m_figures = nullptr;
    QTimer *m_clockTick = nullptr;
    QLabel *m_automaticBackupNotice = nullptr;
    QLabel *m_greeting = nullptr;
    QLabel *m_organization = nullptr;
    AppDropdown *m_years = nullptr;
    StatCardRow *m_cards = nullptr;
    ChartCard *m_givingChart = nullptr;
    ChartCard *m_fundChart = nullptr;
    DashboardMetricsCard *m_banking = nullptr;
    DashboardMetricsCard *m_overview = nullptr;
    DashboardMetricsCard *m_donors = nullptr;
    DashboardEntriesCard *m_alerts = nullptr;
    DashboardEntriesCard *m_topFunds = nullptr;
    DashboardEntriesCard *m_expenseFunds = nullptr;
    DashboardEntriesCard *m_expenseCategories = nullptr;
    DashboardEntriesCard *m_topCategories = nullptr;
    DashboardEntriesCard *m_methods = nullptr;
    DashboardActivityCard *m_recentDonations = nullptr;
    DashboardActivityCard *m_recentExpenses = nullptr;
    DashboardActivityCard *m_largestDonations = nullptr;
    QWidget *m_details = nullptr;
    LoadingState *m_loadingState = nullptr;
    EmptyState *m_loadError = nullptr;
    bool m_waiting = true;
};

} // namespace qf
