#pragma once

#include "data/database/rows.h"
#include "ui/kit/filter_values.h"
#include "ui/kit/page_slice.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace qf {

// One undeposited donation as the table shows it, formatted once per delivery.
struct UndepositedRowDisplay {
    RowId id = 0;
    bool selected = false;
    bool special = false;
    QString name; // donor name, or the special offering's name
    QString category;
    QString fund;
    QString method; // as stored
    QString date;
    QString amount;
    bool operator==(const UndepositedRowDisplay &) const = default;
};

struct CashExpenseRowDisplay {
    RowId id = 0;
    bool selected = false;
    QString payee;
    QString fund;
    QString category;
    QString date;
    QString amount;
    bool operator==(const CashExpenseRowDisplay &) const = default;
};

struct DepositRowDisplay {
    RowId id = 0;
    QString date;
    QString bankAccount;
    QString description; // "—" when blank
    QString total;
    bool exported = false;
    bool operator==(const DepositRowDisplay &) const = default;
};

// The five filters; "Clear Filters" restores these values.
struct DepositFilters {
    QString period = QStringLiteral("All Fiscal Year");
    QString method = kAllFilter;
    QString fund = kAllFilter;
    QString category = kAllFilter;
    QString type = kAllFilter;
    bool operator==(const DepositFilters &) const = default;
};

struct BankDepositsPageView {
    static constexpr int kDonationPageSize = 50;
    static constexpr int kExpensePageSize = 25;
    static constexpr int kHistoryPageSize = 25;

    // Cards, in cents.
    qint64 undepositedCents = 0; // period donations
    qint64 depositedCents = 0;   // period deposits
    qint64 selectedCents = 0;
    qsizetype depositCount = 0;

    // The form.
    qsizetype selectedCount = 0;
    qsizetype hiddenSelectedCount = 0; // selected but not shown by the filters
    QString selectionText;             // "3 donations selected · $60.00"
    QString hiddenSelectionText;       // "including 1 not shown", or empty

    // Undeposited donations.
    QStringList fundOptions; // without "All"
    QStringList categoryOptions;
    QString donationsRecordsText = QStringLiteral("0 records");
    QString donationsSummary;
    bool allShownSelected = false; // the select-all box; false when nothing is shown
    PageSlice donationPage;
    std::shared_ptr<const QList<UndepositedRowDisplay>> donationRows =
        std::make_shared<const QList<UndepositedRowDisplay>>();

    // Cash expenses.
    qint64 cashAvailableCents = 0;
    qint64 expensesCents = 0;
    qint64 netCents = 0;
    qsizetype selectedExpenseCount = 0;
    bool expensesExceedCash = false;
    QString expensesRecordsText = QStringLiteral("0 records");
    QString expensesSummary;
    PageSlice expensePage;
    std::shared_ptr<const QList<CashExpenseRowDisplay>> expenseRows =
        std::make_shared<const QList<CashExpenseRowDisplay>>();

    // History.
    QString historyTitle;
    QString historyRecordsText = QStringLiteral("0 records");
    PageSlice historyPage;
    std::shared_ptr<const QList<DepositRowDisplay>> historyRows =
        std::make_shared<const QList<DepositRowDisplay>>();
    QList<BankDeposit> pageDeposits; // the deposits of the shown history rows, same order
};

// What "Create Deposit" stores once every check has passed.
struct DepositPlan {
    QList<DonationWithDonor> donations;
    QList<ExpenseWithFund> expenses;
    qint64 netCents = 0;
};

// The bank deposits page's rules, without widgets or database: the delivered
// undeposited donations, categories, available cash expenses and deposits in;
// the cards, options, the three tables' current pages and the checks of a new
// deposit out. Selections are sets of ids that outlive filters and pages. A
// delivery prepares each donation once (names, cents, cash or not); a filter
// change is one scan; a selection change only re-adds the selected cents and
// re-marks the shown page, so ticking a box never re-filters the year.
class BankDepositsPageModel final
{
public:
    BankDepositsPageModel(int year, const QDate &today);

    void setDonations(const QList<DonationWithDonor> &donations);
    void setCategories(const QList<Category> &categories);
    void setCashExpenses(const QList<ExpenseWithFund> &expenses);
    void setDeposits(const QList<BankDeposit> &deposits);

    // Period: every table back to page 1; any other filter: the undeposited table.
    void setPeriod(const QString &period);
    void setMethodFilter(const QString &method);
    void setFundFilter(const QString &fund);
    void setCategoryFilter(const QString &category);
    void setTypeFilter(const QString &type);
    // Every filter to its first value and every table to page 1; selections stay.
    void clearFilters();

    void setDonationPage(int page);
    void setExpensePage(int page);
    void setHistoryPage(int page);

    void setDonationSelected(RowId id, bool selected);
    void toggleDonation(RowId id);
    // Ticked: every shown donation (all pages) joins the selection; unticked:
    // every shown donation leaves it. Selections not shown are left alone.
    void setAllShownSelected(bool selected);
    void setExpenseSelected(RowId id, bool selected);
    void toggleExpense(RowId id);
    void clearExpenseSelection();
    void clearSelections();

    int year() const { return m_year; }
    const DepositFilters &filters() const { return m_filters; }
    const BankDepositsPageView &view() const { return m_view; }
    const QSet<RowId> &selectedDonationIds() const { return m_selectedDonations; }
    const QSet<RowId> &selectedExpenseIds() const { return m_selectedExpenses; }

    // The checks made before anything is read again: a selection and a bank
    // account. The refusal text, or nothing when they pass.
    std::optional<QString> precheck(const QString &bankAccount) const;
    // The remaining checks over the cash expenses read again just now, in
    // cents: the plan to store, or the refusal text.
    std::variant<DepositPlan, QString> plan(const QString &bankAccount,
                                            const QList<ExpenseWithFund> &availableExpenses) const;

    // "Created deposit $60.00 with 3 donations and 1 cash expenses into Checking"
    static QString createLogText(const DepositPlan &plan, const QString &bankAccount);
    static QString deleteLogText(const BankDeposit &deposit);
    static QString deleteQuestion(const BankDeposit &deposit);
    static UndepositedRowDisplay donationDisplay(const DonationWithDonor &row, const QString &category);
    static CashExpenseRowDisplay expenseDisplay(const ExpenseWithFund &row);
    static DepositRowDisplay depositDisplay(const BankDeposit &deposit);

private:
    struct Prepared {
        qsizetype index = 0; // into m_donations
        RowId id = 0;
        QDate day;
        qint64 cents = 0;
        bool cash = false;
        bool special = false;
        QString method; // as stored: the filter compares it exactly
        QString fund;   // trimmed, "General" when blank
        QString category;
        UndepositedRowDisplay display;
    };

    void prepareDonations();
    void prepareExpenses();
    void recompute();          // filters and options, then the rest
    void recomputeSelection(); // selection figures and the donation page
    void recomputeExpenses();  // listed expenses, their page and the totals
    void recomputeHistory();
    void refreshDonationPage();
    void refreshSelectionTexts();

    int m_year;
    QDate m_today;
    QList<DonationWithDonor> m_donations;
    QList<Category> m_categories;
    QList<ExpenseWithFund> m_expenses;
    QList<BankDeposit> m_deposits;
    std::vector<Prepared> m_prepared;  // the year's donations, query order
    std::vector<char> m_selectedFlags; // per prepared donation, mirrors m_selectedDonations
    std::vector<qsizetype> m_shown;    // indexes into m_prepared that pass every filter
    std::vector<char> m_shownFlags;    // per prepared donation
    QSet<RowId> m_selectedDonations;
    QSet<RowId> m_selectedExpenses;
    DepositFilters m_filters;
    int m_donationPage = 1;
    int m_expensePage = 1;
    int m_historyPage = 1;
    BankDepositsPageView m_view;
};

} // namespace qf
