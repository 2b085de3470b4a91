#pragma once

#include "data/database/rows.h"
#include "ui/kit/filter_values.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qf {

// How a payment method is coloured in the table (lower-cased stored text).
enum class MethodTone { Cash, Check, Card, Online, Other };

// One table row, formatted once per recompute.
struct DonationRowDisplay {
    RowId id = 0;
    bool special = false;
    QString name;      // donor display name or the special display name
    QString secondary; // "Special Donation · Collective Offering" for a special donation
    QString initials;  // the avatar; "♥" for a special donation
    QString category;  // empty when the donation has no (known) category: shown as "—"
    QString fund;      // the stored text, unchanged
    QString method;    // the stored text, unchanged
    MethodTone methodTone = MethodTone::Other;
    QString date;
    QString amount;
    bool deposited = false;
    bool operator==(const DonationRowDisplay &) const = default;
};

// The filters the page holds; "Clear Filters" restores these values.
struct DonationsFilters {
    QString search;
    QString method = kAllFilter;
    QString fund = kAllFilter;
    QString category = kAllFilter;
    QString period = QStringLiteral("All Fiscal Year");
    int page = 1;
    bool operator==(const DonationsFilters &) const = default;
};

struct DonationsPageView {
    static constexpr int kPageSize = 50;

    qsizetype count = 0; // filtered donations, all pages
    qint64 totalCents = 0;
    qsizetype cashCount = 0;
    qsizetype checkCount = 0;
    QStringList methodOptions; // without "All"
    QStringList categoryOptions;
    QStringList fundOptions;
    int pageCount = 1;
    QString title = QStringLiteral("Donation History");
    QString recordsText = QStringLiteral("0 records");
    bool empty = true;
    std::shared_ptr<const QList<DonationRowDisplay>> rows =
        std::make_shared<const QList<DonationRowDisplay>>();
    QList<DonationWithDonor> pageDonations; // the donations of the shown rows, same order
};

// The donations page's rules, without widgets or database: the delivered
// donations of the fiscal year and the categories in, the cards, options,
// and the current page's rows out. A delivery prepares the derived names of
// each donation, and the first search after it one lower-cased search key per
// donation, so a filter change or a keystroke is one scan over prepared values.
class DonationsPageModel final
{
public:
    DonationsPageModel(int year, const QDate &today);

    void setDonations(const QList<DonationWithDonor> &donations);
    void setCategories(const QList<Category> &categories);
    // A new fiscal year (and today's date) for the same delivered lists.
    void setYear(int year, const QDate &today);

    void setSearch(const QString &text);
    void setMethodFilter(const QString &method);
    void setFundFilter(const QString &fund);
    void setCategoryFilter(const QString &category);
    void setPeriod(const QString &period);
    void setPage(int page);
    void clearFilters();

    int year() const { return m_year; }
    const DonationsFilters &filters() const { return m_filters; }
    const DonationsPageView &view() const { return m_view; }

    static DonationRowDisplay rowDisplay(const DonationWithDonor &row, const QString &categoryName);
    static MethodTone methodTone(const QString &method);
    // "Deleted donation $25.00 from Ann Lee" / "Deleted special donation \"Camp\" $25.00"
    static QString deleteLogText(const DonationWithDonor &row);
    // The text of the "Delete donation?" question.
    static QString deleteQuestion(const DonationWithDonor &row);
    static QString donorName(const DonationWithDonor &row);

private:
    // The few distinct texts of one field over a year of gifts, each raw
    // text matched once: most gifts share their string with many others, so
    // a pointer match settles nearly all of them without a comparison.
    class ValueTable
    {
    public:
        template <typename Normalize> int indexOf(const QString &raw, Normalize normalize)
        {
            for (const auto &[seen, index] : m_raw)
                if (seen.size() == raw.size() && (seen.constData() == raw.constData() || seen == raw))
                    return index;
            const QString name = normalize(raw);
            int index = int(m_names.indexOf(name));
            if (index < 0) {
                index = int(m_names.size());
                m_names.append(name);
            }
            m_raw.emplace_back(raw, index);
            return index;
        }
        const QStringList &names() const { return m_names; }

    private:
        std::vector<std::pair<QString, int>> m_raw;
        QStringList m_names;
    };

    // One gift of the fiscal year: its day, amount and the indexes of its
    // method, fund and category names. No strings are copied per gift.
    struct Prepared {
        qsizetype index = 0; // into m_donations
        QDate day;
        QString key;      // lower-cased searchable fields joined by a NUL; made at the first search
        int method = 0;   // into m_methods (trimmed)
        int fund = 0;     // into m_funds ("General" when blank)
        int category = 0; // into m_categoryNames ("Uncategorized" when unknown)
        bool categoryKnown = false;
        qint64 cents = 0;
    };

    void prepare();
    void buildSearchKeys();
    void recompute();

    int m_year;
    QDate m_today;
    QList<DonationWithDonor> m_donations;
    QList<Category> m_categories;
    std::vector<Prepared> m_prepared; // the fiscal year's donations, query order
    bool m_searchKeysBuilt = false;
    ValueTable m_methods;
    ValueTable m_funds;
    QStringList m_categoryNames;
    std::vector<std::pair<qint64, int>> m_categoryIds; // category id (-1: none) → name index
    std::vector<MethodTone> m_methodTones;             // per entry of m_methods
    std::vector<const Prepared *> m_passed;            // the last recompute's filtered rows
    QStringList m_methodOptions;
    QStringList m_fundOptions;
    QStringList m_categoryOptions;
    DonationsFilters m_filters;
    DonationsPageView m_view;
};

} // namespace qf
