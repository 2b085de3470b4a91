#pragma once

#include "ui/kit/base_card.h"

#include <QHash>

class QLabel;

namespace qf {

class AppDropdown;

// The panel over the expenses list: the selected fund's (or all funds')
// income, expenses and available balance for the fiscal year, the sum of
// the listed expenses, and the fund dropdown that chooses the fund.
class FundBalancePanel final : public BaseCard
{
    Q_OBJECT
public:
    enum Metric { IncomeMetric, ExpensesMetric, AvailableMetric, VisibleMetric };

    explicit FundBalancePanel(QWidget *parent = nullptr);

    AppDropdown *fundDropdown() const { return m_fund; }
    void setTitles(const QString &title, const QString &subtitle);
    // Money in cents; the available balance turns red below zero.
    void setFigures(qint64 incomeCents, qint64 expensesCents, qint64 availableCents,
                    const QString &visibleLabel, qint64 visibleCents);
    QString metricText(Metric metric) const;
    QString metricLabel(Metric metric) const;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    AppDropdown *m_fund;
    QHash<int, QLabel *> m_values;
    QHash<int, QLabel *> m_labels;
    QHash<int, QWidget *> m_tiles;
};

} // namespace qf
