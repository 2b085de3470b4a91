#pragma once

#include "ui/kit/base_card.h"
#include "ui/pages/dashboard/dashboard_page_model.h"

#include <QColor>
#include <QHash>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace qf {

// A titled card of small figure tiles (caption above value), `columns` to a
// line. Each value label is named "{key}Value" for tests and screen readers.
class DashboardMetricsCard final : public BaseCard
{
    Q_OBJECT
public:
    struct Metric {
        QString key;
        QString caption;
        QString icon;
        QColor tint;
    };
    DashboardMetricsCard(const QString &objectName, const QString &title, const QList<Metric> &metrics,
                         int columns, QWidget *parent = nullptr);
    void setValue(const QString &key, const QString &value);
    QString value(const QString &key) const;

private:
    QHash<QString, QLabel *> m_values;
};

// A titled card listing named figures (a breakdown, the fund alerts, the
// payment methods), or its empty text.
class DashboardEntriesCard final : public BaseCard
{
    Q_OBJECT
public:
    DashboardEntriesCard(const QString &objectName, const QString &title, const QString &emptyText,
                         const QColor &tint, QWidget *parent = nullptr);
    // valueColor: the colour of the figures (red for overspent funds).
    void setEntries(const QList<DashboardEntry> &entries, const QColor &valueColor = {});
    // Shown in place of the empty text when there are no entries ("OK").
    void setEmptyEntry(const DashboardEntry &entry, const QColor &tint);
    QStringList shownLines() const; // "name|value", or the empty text
    bool isEmptyShown() const;

private:
    QVBoxLayout *m_rows;
    QString m_emptyText;
    QColor m_tint;
    std::optional<std::pair<DashboardEntry, QColor>> m_emptyEntry;
    QStringList m_lines;
    bool m_empty = true;
};

// A titled list of recent or largest donations or expenses.
class DashboardActivityCard final : public BaseCard
{
    Q_OBJECT
public:
    DashboardActivityCard(const QString &objectName, const QString &title, const QString &emptyText,
                          const QColor &tint, QWidget *parent = nullptr);
    void setRows(const QList<DashboardActivity> &rows);
    QStringList shownTitles() const { return m_titles; } // or the empty text

private:
    QVBoxLayout *m_rows;
    QString m_emptyText;
    QColor m_tint;
    QStringList m_titles;
};

} // namespace qf
