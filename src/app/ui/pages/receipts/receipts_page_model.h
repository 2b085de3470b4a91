#pragma once

#include "data/database/rows.h"
#include "ui/kit/filter_values.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace qf {

// One receipt row, formatted once per delivery.
struct ReceiptRowDisplay {
    RowId donationId = 0;
    QString donor;
    QString initials;
    QString amount;
    QString category; // empty when the gift has no (known) category: shown as "—"
    QString fund;
    QString date;
    bool generated = false;
    bool operator==(const ReceiptRowDisplay &) const = default;
};

struct ReceiptsFilters {
    QString search;
    QString method = kAllFilter;
    QString status = kAllFilter;
    bool operator==(const ReceiptsFilters &) const = default;
};

struct ReceiptsPageView {
    int total = 0;
    int generated = 0;
    int pending = 0;
    QString recordsText = QStringLiteral("0 records");
    bool empty = true;
    // Every gift of the year, formatted; `order` lists the shown ones.
    std::shared_ptr<const QList<ReceiptRowDisplay>> rows = std::make_shared<const QList<ReceiptRowDisplay>>();
    std::shared_ptr<const QList<qsizetype>> order = std::make_shared<const QList<qsizetype>>();
};

// The receipts page's rules without widgets: every gift of the year with its
// receipt status, the search, method and status filters, and the three
// figures. A delivery formats every row and its search key once; a filter
// change or keystroke only picks indexes.
class ReceiptsPageModel final
{
public:
    static QStringList methodOptions(); // "All", "Cash", "Check", "Card", "Online"
    static QStringList statusOptions(); // "All", "Generated", "Pending"

    explicit ReceiptsPageModel(int year);

    void setDonations(const QList<DonationWithDonor> &donations);
    void setCategories(const QList<Category> &categories);
    void setSearch(const QString &text);
    void setMethod(const QString &method);
    void setStatus(const QString &status);
    void clearFilters();

    int year() const { return m_year; }
    const ReceiptsFilters &filters() const { return m_filters; }
    const ReceiptsPageView &view() const { return m_view; }
    // The gift of a shown row.
    const DonationWithDonor *donationAt(int row) const;

    // "Opened receipt for Ann Lee ($25.00)"
    static QString openLogText(const DonationWithDonor &row);

private:
    void prepare();
    void recompute();

    int m_year;
    QList<DonationWithDonor> m_donations;
    QHash<qint64, QString> m_categoryNames;
    std::vector<qsizetype> m_ofYear; // indexes into m_donations, query order
    std::vector<QString> m_keys;     // per entry of m_ofYear
    ReceiptsFilters m_filters;
    ReceiptsPageView m_view;
};

} // namespace qf
