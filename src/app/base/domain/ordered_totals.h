#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace qf {

// One key of a breakdown with its summed amount (whole cents, see cents.h).
struct NamedTotal {
    QString name;
    double amount = 0.0;
    bool operator==(const NamedTotal &) const = default;
};

// Running totals per name in one pass, for the breakdown cards and the
// report breakdowns, added on whole cents like every other total. Names are taken exactly as given (no
// trimming, case counts), so callers choose the key: "General" for a blank fund, or the stored text as it is.
class OrderedTotals final
{
public:
    void add(const QString &name, double amount);

    bool isEmpty() const { return m_totals.isEmpty(); }

    // Largest total first. Equal totals keep the order in which their names
    // first occurred, so 0.1 + 0.2 and 0.3 tie.
    QList<NamedTotal> largestFirst() const;

private:
    struct Entry {
        QString name;
        qint64 cents = 0;
    };
    QList<Entry> m_totals; // in first-seen order
    QHash<QString, qsizetype> m_index;
};

} // namespace qf
