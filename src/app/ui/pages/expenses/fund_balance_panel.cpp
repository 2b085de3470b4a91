/*
 * Builds a card with a title, a fund dropdown and a row of four money tiles, then repaints the
 * tiles from cents handed in by the caller. The constructor registers each tile's value label,
 * caption and frame under its metric, and the later calls find them through those three maps. The
 * panel does no arithmetic of its own: the available balance arrives ready made, and colour is the
 * only thing decided here.
 */
#include "ui/pages/expenses/fund_balance_panel.h"

#include "base/domain/cents.h"
#include "base/format/money_format.h"
#include "ui/kit/app_dropdown.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qf {
namespace {

struct MetricTile {
    FundBalancePanel::Metric metric;
    const char *objectName;
    QString label;
};

} // namespace

FundBalancePanel::FundBalancePanel(QWidget *parent)
    : BaseCard(nullptr, 20, parent)
    , m_title(new QLabel(this))
    , m_subtitle(new QLabel(this))
    , m_fund(new AppDropdown(this))
{
    setObjectName(QStringLiteral("fundBalancePanel"));
    auto *top = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title->setObjectName(QStringLiteral("fundBalanceTitle"));
    m_title->setFont(AppTheme::font(18, QFont::Bold));
    m_subtitle->setObjectName(QStringLiteral("fundBalanceSubtitle"));
    m_subtitle->setProperty("role", QStringLiteral("subtitle"));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    top->addLayout(titles, 1);
    m_fund->setObjectName(QStringLiteral("fundFilter"));
    m_fund->setAccessibleName(QStringLiteral("Fund"));
    m_fund->setMinimumWidth(240);
    top->addWidget(m_fund, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(top);
    contentLayout()->addSpacing(12);

    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(12);
    // Each Metric used by setFigures(), metricText() or metricLabel() needs an entry here. The
    // maps return a null pointer for an unknown key, and those methods use the result without a
    // check.
    const QList<MetricTile> tiles{
        {IncomeMetric, "incomeMetric", QStringLiteral("Income")},
        {ExpensesMetric, "expensesMetric", QStringLiteral("Expenses")},
        {AvailableMetric, "availableMetric", QStringLiteral("Available Balance")},
        {VisibleMetric, "visibleMetric", QStringLiteral("Visible Expenses")},
    };
    for (const MetricTile &entry : tiles) {
        auto *tile = new QFrame(this);
        tile->setObjectName(QString::fromLatin1(entry.objectName));
        // The rule names the tile's object name because QLabel is itself a QFrame: a plain QFrame
        // selector would also give the labels inside a background and rounded corners.
        tile->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 14px; }")
                                .arg(QString::fromLatin1(entry.objectName), colors::pageBackground.name()));
        auto *layout = new QVBoxLayout(tile);
        layout->setContentsMargins(16, 12, 16, 12);
        layout->setSpacing(2);
        auto *value = new QLabel(QStringLiteral("$0.00"), tile);
        value->setObjectName(QStringLiteral("metricValue"));
        value->setFont(AppTheme::font(22, QFont::Bold));
        auto *label = new QLabel(entry.label, tile);
        label->setObjectName(QStringLiteral("metricLabel"));
        label->setProperty("role", QStringLiteral("caption"));
        layout->addWidget(value);
        layout->addWidget(label);
        metrics->addWidget(tile, 1);
        m_values.insert(entry.metric, value);
        m_labels.insert(entry.metric, label);
        m_tiles.insert(entry.metric, tile);
    }
    contentLayout()->addLayout(metrics);
}

void FundBalancePanel::setTitles(const QString &title, const QString &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // The accessible name follows the visible title, so a change of fund is reflected for screen
    // readers as well.
    setAccessibleName(title);
}

void FundBalancePanel::setFigures(qint64 incomeCents, qint64 expensesCents, qint64 availableCents,
                                  const QString &visibleLabel, qint64 visibleCents)
{
    // The value text has to be set before the accessible name, which is put together from the
    // caption and that text, for instance "Income: $0.00".
    const auto show = [this](Metric metric, qint64 cents, const QColor &color) {
        QLabel *value = m_values.value(metric);
        value->setText(formatMoney(fromCents(cents)));
        value->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
        m_tiles.value(metric)->setAccessibleName(m_labels.value(metric)->text() + QStringLiteral(": ") +
                                                 value->text());
    };
    // Changed before the figures are shown, since show() reads the caption for the accessible
    // name. Set afterwards, the tile would still be announced under its previous caption.
    m_labels.value(VisibleMetric)->setText(visibleLabel);
    show(IncomeMetric, incomeCents, colors::success);
    show(ExpensesMetric, expensesCents, colors::error);
    // Only a negative balance turns to the error colour: income of 100000 cents against expenses
    // of 125000 arrives as -25000 and is marked, while exactly 0 keeps the success colour.
    show(AvailableMetric, availableCents, availableCents < 0 ? colors::error : colors::success);
    show(VisibleMetric, visibleCents, colors::textPrimary);
}

QString FundBalancePanel::metricText(Metric metric) const
{
    return m_values.value(metric)->text();
}

QString FundBalancePanel::metricLabel(Metric metric) const
{
    // Reads the label itself, so for VisibleMetric it returns the caption last given to
    // setFigures(), or "Visible Expenses" before the first call.
    return m_labels.value(metric)->text();
}

} // namespace qf
