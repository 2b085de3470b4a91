#include "ui/kit/chart_card.h"

#include "base/format/money_format.h"
#include "ui/kit/empty_state.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

enum Slot { ChartSlot, EmptySlot };

// A round step for about four intervals, so the labels read $0, $25000,
// $50000… and both ends of the axis fall on a step.
double niceStep(double span)
{
    if (span <= 0.0)
        return 1.0;
    const double rough = span / 4.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (double step : {1.0, 2.0, 2.5, 5.0})
        if (rough <= step * magnitude)
            return step * magnitude;
    return 10.0 * magnitude;
}

void styleAxis(QAbstractAxis *axis)
{
    axis->setLabelsFont(AppTheme::font(11));
    axis->setLabelsColor(colors::textSecondary);
    axis->setLinePenColor(colors::border);
    axis->setGridLineColor(colors::divider);
    axis->setShadesVisible(false);
}

} // namespace

ChartCard::ChartCard(const QString &objectName, const QString &title, const QString &emptyText,
                     QWidget *parent)
    : BaseCard(nullptr, 20, parent)
    , m_title(new QLabel(title, this))
    , m_stack(new QStackedWidget(this))
    , m_view(new QChartView(this))
    , m_chart(new QChart)
    , m_empty(new EmptyState(QStringLiteral("bar_chart"), emptyText, {}, this))
{
    setObjectName(objectName);
    m_title->setObjectName(objectName + QStringLiteral("Title"));
    m_title->setFont(AppTheme::font(17, QFont::DemiBold));
    contentLayout()->addWidget(m_title);

    m_chart->setBackgroundVisible(false);
    m_chart->setDropShadowEnabled(false);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setMargins(QMargins(0, 8, 0, 0));
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->legend()->setFont(AppTheme::font(12));
    m_chart->legend()->setLabelColor(colors::textSecondary);
    m_view->setChart(m_chart);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    m_view->setMinimumHeight(220);
    m_view->setObjectName(objectName + QStringLiteral("View"));
    m_view->setAccessibleName(title);
    m_view->setFocusPolicy(Qt::TabFocus);
    m_empty->setObjectName(objectName + QStringLiteral("Empty"));

    m_stack->insertWidget(ChartSlot, m_view);
    m_stack->insertWidget(EmptySlot, m_empty);
    m_stack->setCurrentIndex(EmptySlot);
    contentLayout()->addWidget(m_stack, 1);
}

QString ChartCard::title() const
{
    return m_title->text();
}

bool ChartCard::isShowingChart() const
{
    return m_stack->currentIndex() == ChartSlot;
}

void ChartCard::setBars(const QStringList &categories, const QList<ChartSeries> &series, bool empty,
                        Orientation orientation)
{
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }

    QStringList lines;
    for (const ChartSeries &s : series) {
        QStringList values;
        for (qsizetype i = 0; i < categories.size(); ++i)
            values << QStringLiteral("%1: %2").arg(categories.at(i), formatMoney(s.values.value(i)));
        lines << (s.name.isEmpty() ? QString() : s.name + QStringLiteral(" — ")) +
                     values.join(QStringLiteral(", "));
    }
    m_valuesText = lines.join(QLatin1Char('\n'));
    m_view->setAccessibleDescription(m_valuesText);

    if (empty || categories.isEmpty()) {
        m_stack->setCurrentIndex(EmptySlot);
        return;
    }

    // Horizontal bars are drawn from the bottom up; reversed, the first
    // (largest) entry reads at the top.
    const bool horizontal = orientation == Orientation::Horizontal;
    QStringList names = categories;
    if (horizontal)
        std::reverse(names.begin(), names.end());
    const auto valueAt = [&](const ChartSeries &s, qsizetype i) {
        return s.values.value(horizontal ? categories.size() - 1 - i : i);
    };
    // Every name stays readable: a long list of horizontal bars gets taller.
    m_view->setMinimumHeight(horizontal ? std::max(220, 26 * int(categories.size()) + 70) : 220);
    QAbstractBarSeries *bars = nullptr;
    if (horizontal)
        bars = new QHorizontalBarSeries;
    else
        bars = new QBarSeries;
    double low = 0.0;
    double high = 0.0;
    for (const ChartSeries &s : series) {
        auto *set = new QBarSet(s.name);
        set->setColor(s.color);
        set->setBorderColor(s.color);
        for (qsizetype i = 0; i < categories.size(); ++i) {
            const double value = valueAt(s, i);
            set->append(value);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        const QString name = s.name;
        connect(set, &QBarSet::hovered, m_view, [this, name, names, set](bool on, int index) {
            if (!on || index < 0 || index >= names.size()) {
                QToolTip::hideText();
                return;
            }
            const QString label =
                name.isEmpty() ? names.at(index) : QStringLiteral("%1 %2").arg(names.at(index), name);
            QToolTip::showText(QCursor::pos(),
                               QStringLiteral("%1: %2").arg(label, formatMoney(set->at(index))), m_view);
        });
        bars->append(set);
    }
    bars->setBarWidth(series.size() > 1 ? 0.7 : 0.55);
    m_chart->addSeries(bars);
    m_chart->legend()->setVisible(series.size() > 1);

    auto *axisNames = new QBarCategoryAxis;
    axisNames->append(names);
    styleAxis(axisNames);
    axisNames->setGridLineVisible(false);
    auto *money = new QValueAxis;
    const double step = niceStep(high - low);
    const double bottom = std::floor(low / step) * step;
    const double top = std::max(std::ceil(high / step) * step, bottom + step);
    money->setRange(bottom, top);
    money->setTickCount(int(std::lround((top - bottom) / step)) + 1);
    money->setLabelFormat(step < 1.0 ? QStringLiteral("$%.2f") : QStringLiteral("$%.0f"));
    styleAxis(money);
    if (horizontal) {
        m_chart->addAxis(axisNames, Qt::AlignLeft);
        m_chart->addAxis(money, Qt::AlignBottom);
    } else {
        // Short names under the bars ("May") fit in a narrow card; the axis
        // would otherwise cut them to "M..." before they run out of room.
        axisNames->setTruncateLabels(false);
        m_chart->addAxis(axisNames, Qt::AlignBottom);
        m_chart->addAxis(money, Qt::AlignLeft);
    }
    bars->attachAxis(axisNames);
    bars->attachAxis(money);
    m_stack->setCurrentIndex(ChartSlot);
}

} // namespace qf
