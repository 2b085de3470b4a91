/*
 * Shows money values as a bar chart inside a titled card, or an empty state when there is nothing
 * to draw. The constructor builds both widgets once in a stack; each setBars() call then discards
 * the previous series and axes, rebuilds them from the new data and selects the matching slot. The
 * same values are also kept as text and given to the chart view as its accessible description.
 */
#include "shared/widgets/chart_card.h"

#include "core/format/money_format.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "shared/widgets/empty_state.h"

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

// The values double as stack indexes, so the widgets must be inserted in this order.
enum Slot { ChartSlot, EmptySlot };

// A round upper bound for the value axis, so its labels read $0, $500, $1000…
double niceCeiling(double value)
{
    // The logarithm below needs a positive number, and returning 1 keeps the axis from collapsing
    // to an empty range when all values are zero.
    if (value <= 0.0)
        return 1.0;
    // The largest power of ten not above the value. For 230 it is 100, and the steps 100 and 200
    // are too small, so the result is 250; for 730 the result is 1000.
    const double magnitude = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (value <= step * magnitude)
            return step * magnitude;
    // Mathematically the last step already covers the value; this return covers floating-point
    // rounding in the logarithm.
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
    // The view takes ownership of the chart, which was created without a parent.
    m_view->setChart(m_chart);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    m_view->setMinimumHeight(220);
    m_view->setObjectName(objectName + QStringLiteral("View"));
    m_view->setAccessibleName(title);
    // Lets keyboard users reach the chart, where a screen reader can read its name and
    // description.
    m_view->setFocusPolicy(Qt::TabFocus);
    m_empty->setObjectName(objectName + QStringLiteral("Empty"));

    m_stack->insertWidget(ChartSlot, m_view);
    m_stack->insertWidget(EmptySlot, m_empty);
    // The card starts on the empty state and stays there until setBars() delivers something to
    // draw.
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
    // Removing the series deletes them along with their bar sets, which also ends the hover
    // connections made for the previous data.
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes()) {
        // removeAxis() hands ownership back to the caller, so the axis has to be deleted here or
        // each refresh would leak two.
        m_chart->removeAxis(axis);
        delete axis;
    }

    QStringList lines;
    for (const ChartSeries &s : series) {
        QStringList values;
        // The categories set the length: a series with fewer values reads as zero for the rest,
        // and extra values are ignored. The bars below follow the same rule, so text and chart
        // agree.
        for (qsizetype i = 0; i < categories.size(); ++i)
            values << QStringLiteral("%1: %2").arg(categories.at(i), formatMoney(s.values.value(i)));
        lines << (s.name.isEmpty() ? QString() : s.name + QStringLiteral(" — ")) +
                     values.join(QStringLiteral(", "));
    }
    // Updated before the empty check, so the text matches the latest call even when no chart is
    // drawn.
    m_valuesText = lines.join(QLatin1Char('\n'));
    m_view->setAccessibleDescription(m_valuesText);

    // The caller decides what counts as empty, for example when all amounts are zero. Returning
    // here leaves the chart without series or axes.
    if (empty || categories.isEmpty()) {
        m_stack->setCurrentIndex(EmptySlot);
        return;
    }

    QAbstractBarSeries *bars = nullptr;
    if (orientation == Orientation::Horizontal)
        bars = new QHorizontalBarSeries;
    else
        bars = new QBarSeries;
    // Both bounds start at zero, so the baseline stays within the axis range even when all values
    // lie on one side of it.
    double low = 0.0;
    double high = 0.0;
    for (const ChartSeries &s : series) {
        auto *set = new QBarSet(s.name);
        set->setColor(s.color);
        set->setBorderColor(s.color);
        for (qsizetype i = 0; i < categories.size(); ++i) {
            const double value = s.values.value(i);
            set->append(value);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        const QString name = s.name;
        // The lambda holds its own copies of the name and categories because it runs long after
        // setBars() returns. The set is also the sender, so the connection ends when the set is
        // deleted.
        connect(set, &QBarSet::hovered, m_view, [this, name, categories, set](bool on, int index) {
            if (!on || index < 0 || index >= categories.size()) {
                QToolTip::hideText();
                return;
            }
            const QString label = name.isEmpty() ? categories.at(index)
                                                 : QStringLiteral("%1 %2").arg(categories.at(index), name);
            QToolTip::showText(QCursor::pos(),
                               QStringLiteral("%1: %2").arg(label, formatMoney(set->at(index))), m_view);
        });
        bars->append(set);
    }
    // The width is a share of the category's space that all series divide between them, so grouped
    // bars get a larger share than a single one.
    bars->setBarWidth(series.size() > 1 ? 0.7 : 0.55);
    m_chart->addSeries(bars);
    m_chart->legend()->setVisible(series.size() > 1);

    auto *names = new QBarCategoryAxis;
    names->append(categories);
    styleAxis(names);
    names->setGridLineVisible(false);
    auto *money = new QValueAxis;
    // Each side is rounded outwards on its own: values from -120 to 730 give an axis from -200 to
    // 1000. Without negative values the axis starts at zero.
    money->setRange(low < 0.0 ? -niceCeiling(-low) : 0.0, niceCeiling(high));
    money->setLabelFormat(QStringLiteral("$%.0f"));
    money->setTickCount(5);
    styleAxis(money);
    // Horizontal bars grow along the bottom axis, so the category and money axes trade places.
    if (orientation == Orientation::Horizontal) {
        m_chart->addAxis(names, Qt::AlignLeft);
        m_chart->addAxis(money, Qt::AlignBottom);
    } else {
        m_chart->addAxis(names, Qt::AlignBottom);
        m_chart->addAxis(money, Qt::AlignLeft);
    }
    // An axis can be attached only after it and the series belong to the same chart, hence this
    // comes after addSeries() and addAxis().
    bars->attachAxis(names);
    bars->attachAxis(money);
    m_stack->setCurrentIndex(ChartSlot);
}

} // namespace qf
