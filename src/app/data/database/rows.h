#pragma once

// Row types of the tables and their insert forms.
//
// Encodings: ids are 64-bit integers; money is a double in currency units;
// date-times are QDateTime in local time with whole seconds (stored as unix
// seconds); booleans are bool; nullable columns are std::optional.
//
// Rows are plain values: copying gives an independent value, == compares every
// field, and copyWith() returns a new row with the present fields of a form
// replaced (a nullable field can be set to empty with std::nullopt).
//
// Insert forms (XxxCompanion) carry every field as Value<T>, absent or
// present. An insert writes only the present fields; the required ones are
// listed with each form and are checked before any SQL runs.

#include "base/domain/user_roles.h"
#include "data/database/value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qf {

using RowId = qint64;
using OptionalText = std::optional<QString>;

// SQL name, columns in table order, and primary key of one table.
struct TableInfo {
    QString name;
    QStringList columns;
    QString primaryKey = QStringLiteral("id");
};

struct DonorsCompanion;
struct CategoriesCompanion;
struct ExpenseCategoriesCompanion;
struct FundsCompanion;
struct UsersCompanion;
struct ActivityLogsCompanion;
struct DonationsCompanion;
struct BankDepositsCompanion;
struct BankDepositItemsCompanion;
struct ExpensesCompanion;

struct Donor {
    RowId id = 0;
    QString firstName;
    QString lastName;
    OptionalText familyName;
    OptionalText envelopeNumber;
    OptionalText phone;
    OptionalText email;
    OptionalText address;
    OptionalText city;
    OptionalText state;
    OptionalText zipCode;
    OptionalText groupName;
    OptionalText notes;
    bool activeDonor = true;
    bool receiveStatements = true;
    bool taxDeductible = true;
    QDateTime createdAt;
    // Set on rows an import from a file created (see ImportStore): the batch
    // that brought them in and the id the file gave them.
    std::optional<RowId> importBatchId;
    OptionalText externalId;

    bool operator==(const Donor &) const = default;
    Donor copyWith(const DonorsCompanion &changes) const;
    DonorsCompanion toCompanion() const;
    static const TableInfo &table();
};

struct Category {
    RowId id = 0;
    QString name;
    OptionalText description;
    bool active = true;
    QDateTime createdAt;

    bool operator==(const Category &) const = default;
    Category copyWith(const CategoriesCompanion &changes) const;
    CategoriesCompanion toCompanion() const;
    static const TableInfo &table();
};

struct ExpenseCategory {
    RowId id = 0;
    QString name;
    OptionalText description;
    bool active = true;
    QDateTime createdAt;

    bool operator==(const ExpenseCategory &) const = default;
    ExpenseCategory copyWith(const ExpenseCategoriesCompanion &changes) const;
    ExpenseCategoriesCompanion toCompanion() const;
    static const TableInfo &table();
};

struct Fund {
    RowId id = 0;
    QString name;
    OptionalText description;
    OptionalText quickbooksAccount;
    bool active = true;
    QDateTime createdAt;

    bool operator==(const Fund &) const = default;
    Fund copyWith(const FundsCompanion &changes) const;
    FundsCompanion toCompanion() const;
    static const TableInfo &table();
};

struct User {
    RowId id = 0;
    QString fullName;
    QString username;
    OptionalText email;
    QString password; // the stored hash (or an older clear value), never shown
    QString role = user_roles::dataEntry();
    bool active = true;
    QDateTime createdAt;

    bool operator==(const User &) const = default;
    User copyWith(const UsersCompanion &changes) const;
    UsersCompanion toCompanion() const;
    static const TableInfo &table();
};

struct ActivityLog {
    RowId id = 0;
    std::optional<RowId> userId;
    OptionalText userName;
    OptionalText userRole;
    QString module;
    QString action;
    OptionalText details;
    QDateTime createdAt;

    bool operator==(const ActivityLog &) const = default;
    ActivityLog copyWith(const ActivityLogsCompanion &changes) const;
    ActivityLogsCompanion toCompanion() const;
    static const TableInfo &table();
};

struct Donation {
    RowId id = 0;
    RowId donorId = 0;
    std::optional<RowId> categoryId;
    double amount = 0.0;
    QString fund = QStringLiteral("General");
    QString method = QStringLiteral("Cash");
    OptionalText referenceNumber;
    OptionalText notes;
    bool taxDeductible = true;
    bool receiptGenerated = false;
    bool deposited = false;
    bool isSpecialDonation = false;
    OptionalText specialDonationName;
    QDateTime donationDate;
    QDateTime createdAt;
    // Set on rows an import from a file created (see ImportStore): the batch
    // that brought them in and the id the file gave them.
    std::optional<RowId> importBatchId;
    OptionalText externalId;

    bool operator==(const Donation &) const = default;
    Donation copyWith(const DonationsCompanion &changes) const;
    DonationsCompanion toCompanion() const;
    static const TableInfo &table();
};

struct BankDeposit {
    RowId id = 0;
    QDateTime depositDate;
    QString bankAccount;
    OptionalText description;
    double totalAmount = 0.0;
    bool exported = false;
    QDateTime createdAt;

    bool operator==(const BankDeposit &) const = default;
    BankDeposit copyWith(const BankDepositsCompanion &changes) const;
    BankDepositsCompanion toCompanion() const;
    static const TableInfo &table();
};

struct BankDepositItem {
    RowId id = 0;
    RowId bankDepositId = 0;
    RowId donationId = 0;
    QDateTime createdAt;

    bool operator==(const BankDepositItem &) const = default;
    BankDepositItem copyWith(const BankDepositItemsCompanion &changes) const;
    BankDepositItemsCompanion toCompanion() const;
    static const TableInfo &table();
};

struct Expense {
    RowId id = 0;
    RowId fundId = 0;
    std::optional<RowId> bankDepositId;
    QString category;
    QString payee;
    double amount = 0.0;
    QString paymentMethod = QStringLiteral("Cash");
    OptionalText checkNumber;
    OptionalText notes;
    QDateTime expenseDate;
    QDateTime createdAt;

    bool operator==(const Expense &) const = default;
    Expense copyWith(const ExpensesCompanion &changes) const;
    ExpensesCompanion toCompanion() const;
    static const TableInfo &table();
};

// Required on insert: firstName, lastName.
struct DonorsCompanion {
    Value<RowId> id;
    Value<QString> firstName;
    Value<QString> lastName;
    Value<OptionalText> familyName;
    Value<OptionalText> envelopeNumber;
    Value<OptionalText> phone;
    Value<OptionalText> email;
    Value<OptionalText> address;
    Value<OptionalText> city;
    Value<OptionalText> state;
    Value<OptionalText> zipCode;
    Value<OptionalText> groupName;
    Value<OptionalText> notes;
    Value<bool> activeDonor;
    Value<bool> receiveStatements;
    Value<bool> taxDeductible;
    Value<QDateTime> createdAt;
    Value<std::optional<RowId>> importBatchId;
    Value<OptionalText> externalId;
    bool operator==(const DonorsCompanion &) const = default;
};

// Required on insert: name.
struct CategoriesCompanion {
    Value<RowId> id;
    Value<QString> name;
    Value<OptionalText> description;
    Value<bool> active;
    Value<QDateTime> createdAt;
    bool operator==(const CategoriesCompanion &) const = default;
};

// Required on insert: name.
struct ExpenseCategoriesCompanion {
    Value<RowId> id;
    Value<QString> name;
    Value<OptionalText> description;
    Value<bool> active;
    Value<QDateTime> createdAt;
    bool operator==(const ExpenseCategoriesCompanion &) const = default;
};

// Required on insert: name.
struct FundsCompanion {
    Value<RowId> id;
    Value<QString> name;
    Value<OptionalText> description;
    Value<OptionalText> quickbooksAccount;
    Value<bool> active;
    Value<QDateTime> createdAt;
    bool operator==(const FundsCompanion &) const = default;
};

// Required on insert: fullName, username, password (already hashed).
struct UsersCompanion {
    Value<RowId> id;
    Value<QString> fullName;
    Value<QString> username;
    Value<OptionalText> email;
    Value<QString> password;
    Value<QString> role;
    Value<bool> active;
    Value<QDateTime> createdAt;
    bool operator==(const UsersCompanion &) const = default;
};

// Required on insert: module, action.
struct ActivityLogsCompanion {
    Value<RowId> id;
    Value<std::optional<RowId>> userId;
    Value<OptionalText> userName;
    Value<OptionalText> userRole;
    Value<QString> module;
    Value<QString> action;
    Value<OptionalText> details;
    Value<QDateTime> createdAt;
    bool operator==(const ActivityLogsCompanion &) const = default;
};

// Required on insert: donorId, amount, donationDate.
struct DonationsCompanion {
    Value<RowId> id;
    Value<RowId> donorId;
    Value<std::optional<RowId>> categoryId;
    Value<double> amount;
    Value<QString> fund;
    Value<QString> method;
    Value<OptionalText> referenceNumber;
    Value<OptionalText> notes;
    Value<bool> taxDeductible;
    Value<bool> receiptGenerated;
    Value<bool> deposited;
    Value<bool> isSpecialDonation;
    Value<OptionalText> specialDonationName;
    Value<QDateTime> donationDate;
    Value<QDateTime> createdAt;
    Value<std::optional<RowId>> importBatchId;
    Value<OptionalText> externalId;
    bool operator==(const DonationsCompanion &) const = default;
};

// Required on insert: depositDate, bankAccount.
struct BankDepositsCompanion {
    Value<RowId> id;
    Value<QDateTime> depositDate;
    Value<QString> bankAccount;
    Value<OptionalText> description;
    Value<double> totalAmount;
    Value<bool> exported;
    Value<QDateTime> createdAt;
    bool operator==(const BankDepositsCompanion &) const = default;
};

// Required on insert: bankDepositId, donationId.
struct BankDepositItemsCompanion {
    Value<RowId> id;
    Value<RowId> bankDepositId;
    Value<RowId> donationId;
    Value<QDateTime> createdAt;
    bool operator==(const BankDepositItemsCompanion &) const = default;
};

// Required on insert: fundId, category, payee, amount, expenseDate.
struct ExpensesCompanion {
    Value<RowId> id;
    Value<RowId> fundId;
    Value<std::optional<RowId>> bankDepositId;
    Value<QString> category;
    Value<QString> payee;
    Value<double> amount;
    Value<QString> paymentMethod;
    Value<OptionalText> checkNumber;
    Value<OptionalText> notes;
    Value<QDateTime> expenseDate;
    Value<QDateTime> createdAt;
    bool operator==(const ExpensesCompanion &) const = default;
};

// A row held by many results at once (the donor of each of a year's
// donations): copies share one unchangeable value, so a hundred thousand
// donations from a few thousand donors hold a few thousand donors. Converts
// from a Row; == compares the values.
template <typename Row> class SharedRow
{
public:
    SharedRow()
        : m_row(emptyRow())
    {}
    SharedRow(Row row) // implicit: a row converts to its shared form
        : m_row(std::make_shared<const Row>(std::move(row)))
    {}

    const Row &operator*() const { return *m_row; }
    const Row *operator->() const { return m_row.get(); }

    friend bool operator==(const SharedRow &a, const SharedRow &b)
    {
        return a.m_row == b.m_row || *a.m_row == *b.m_row;
    }

private:
    static const std::shared_ptr<const Row> &emptyRow()
    {
        static const std::shared_ptr<const Row> empty = std::make_shared<const Row>();
        return empty;
    }

    std::shared_ptr<const Row> m_row;
};

// Joined results, made only by AppDatabase.
struct DonationWithDonor {
    Donation donation;
    SharedRow<Donor> donor;
    bool operator==(const DonationWithDonor &) const = default;
};

struct ExpenseWithFund {
    Expense expense;
    Fund fund;
    bool operator==(const ExpenseWithFund &) const = default;
};

struct FundBalance {
    Fund fund;
    double totalDonations = 0.0;
    double totalExpenses = 0.0;
    // totalDonations - totalExpenses; over all years, a fund with an opening
    // balance starts from it on its day instead (OpeningBalanceStore).
    double balance = 0.0;
    bool operator==(const FundBalance &) const = default;
};

// Giving of one donor over all years (SQL aggregate; donors page, profile).
struct DonorGivingTotal {
    RowId donorId = 0;
    double total = 0.0;
    qint64 count = 0;
    bool operator==(const DonorGivingTotal &) const = default;
};

} // namespace qf

// Every member is an implicitly shared Qt value, an optional of one or a plain
// number, so the rows may be moved in memory as bytes: a year of donations
// then grows and shrinks without touching each row.
Q_DECLARE_TYPEINFO(qf::Donor, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qf::Donation, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qf::Expense, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qf::Fund, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qf::DonationWithDonor, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qf::ExpenseWithFund, Q_RELOCATABLE_TYPE);
