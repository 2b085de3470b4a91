#pragma once

#include "ui/kit/base_card.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QStackedWidget;

class QChart;
class QChartView;

namespace qf {

class EmptyState;

// One set of bars of a chart: a legend name, a colour and one value per
// category (money in currency units).
struct ChartSeries {
    QString name;
    QColor color;
    QList<double> values;
};

// A card with a title and a bar chart drawn in the program's look (Inter,
// the palette's greys, no shadows or animation). With nothing to show it
// shows its empty state instead of a chart with a bare axis. The values are
// also given as text to screen readers and as a tooltip on each bar, so the
// figures stay readable without seeing the chart.
class ChartCard final : public BaseCard
{
    Q_OBJECT
public:
    enum class Orientation { Vertical, Horizontal };

    ChartCard(const QString &objectName, const QString &title, const QString &emptyText,
              QWidget *parent = nullptr);

    // Replaces the bars; `empty` shows the empty state in place of the chart.
    void setBars(const QStringList &categories, const QList<ChartSeries> &series, bool empty,
                 Orientation orientation = Orientation::Vertical);

    bool isShowingChart() const;
    QString title() const;
    // "January: $120.00, …" per series, as handed to screen readers.
    QString valuesText() const { return m_valuesText; }
    QChart *chart() const { return m_chart; }

private:
    QLabel *m_title;
    QStackedWidget *m_stack;
    QChartView *m_view;
    QChart *m_chart;
    EmptyState *m_empty;
    QString m_valuesText;
};

} // namespace qf
