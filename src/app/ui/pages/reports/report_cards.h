#pragma once

#include "ui/kit/base_card.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QVBoxLayout;

namespace qf {

// One line of a report card: a coloured dot or an icon, a name and a figure.
struct ReportEntry {
    QString name;
    QString value;
    QColor dot;   // drawn when valid
    QString icon; // else this Material icon
};

// A titled card listing named totals, or its empty text.
class ReportBreakdownCard final : public BaseCard
{
    Q_OBJECT
public:
    ReportBreakdownCard(const QString &objectName, const QString &title, const QString &emptyText,
                        const QColor &tint, QWidget *parent = nullptr);
    void setEntries(const QList<ReportEntry> &entries);
    QStringList shownLines() const { return m_lines; } // "name|value", or the empty text

private:
    QVBoxLayout *m_rows;
    QString m_emptyText;
    QColor m_tint;
    QStringList m_lines;
};

} // namespace qf
