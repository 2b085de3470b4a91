/*
 * Maps each table's columns to the members of its row and of its insert form, so that generic code
 * can handle a table without naming its columns. RowSchema gives the table name and a tuple of
 * Field entries; forEachField visits the tuple in order, and callers reach the data through the
 * member pointers. The tuple order is also the column order selectColumns gives, so code that
 * reads results by position depends on it. toSqlValue picks the bound form of a value by its C++
 * type.
 */
#pragma once

// Internal: one descriptor per column (SQL name, row member, form member,
// required on insert) so that reading, binding, copyWith and the required
// check are written once for all tables.

#include "data/database/rows.h"

#include <QVariant>

#include <tuple>

namespace qf::detail {

// Ties one column to the matching members of Row and Form. Both pointers share T, so a column
// whose row member and form member differ in type does not compile. A nullable column has an
// optional as its T, such as OptionalText.
template <typename Row, typename Form, typename T> struct Field {
    const char *column;
    T Row::*rowMember;
    Value<T> Form::*formMember;
    // Speaks of the insert form, not of NULL: Donation::fund is a plain QString, yet its entry is
    // not required.
    bool required;
};

// Lets the compiler deduce Row, Form and T from the member pointers, so the tables below need not
// spell them out. Leaving out the last argument makes the column optional on insert.
template <typename Row, typename Form, typename T>
constexpr Field<Row, Form, T> field(const char *column, T Row::*rowMember, Value<T> Form::*formMember,
                                    bool required = false)
{
    return {column, rowMember, formMember, required};
}

// Declared but not defined, so using a row type without a specialization fails to compile instead
// of yielding an empty schema.
template <typename Row> struct RowSchema;

// Calls fn with each descriptor, strictly first to last, which keeps column lists in tuple order.
// The descriptors differ in type, so fn must accept them all, as a lambda taking const auto &
// does. What fn returns is ignored, and it cannot end the walk early.
template <typename Tuple, typename Fn> void forEachField(const Tuple &fields, Fn &&fn)
{
    std::apply([&](const auto &...f) { (fn(f), ...); }, fields);
}

// A new column needs a member in Donor, one in DonorsCompanion and an entry here. Without the
// entry the code still compiles, but selectColumns, copyWith and toCompanion pass the column over.
template <> struct RowSchema<Donor> {
    using Form = DonorsCompanion;
    static constexpr const char *table = "donors";
    static constexpr const char *label = "donor";
    static inline const auto fields = std::make_tuple(
        field("id", &Donor::id, &Form::id), field("first_name", &Donor::firstName, &Form::firstName, true),
        field("last_name", &Donor::lastName, &Form::lastName, true),
        field("family_name", &Donor::familyName, &Form::familyName),
        field("envelope_number", &Donor::envelopeNumber, &Form::envelopeNumber),
        field("phone", &Donor::phone, &Form::phone), field("email", &Donor::email, &Form::email),
        field("address", &Donor::address, &Form::address), field("city", &Donor::city, &Form::city),
        field("state", &Donor::state, &Form::state), field("zip_code", &Donor::zipCode, &Form::zipCode),
        field("group_name", &Donor::groupName, &Form::groupName), field("notes", &Donor::notes, &Form::notes),
        field("active_donor", &Donor::activeDonor, &Form::activeDonor),
        field("receive_statements", &Donor::receiveStatements, &Form::receiveStatements),
        field("tax_deductible", &Donor::taxDeductible, &Form::taxDeductible),
        field("created_at", &Donor::createdAt, &Form::createdAt),
        field("import_batch_id", &Donor::importBatchId, &Form::importBatchId),
        field("external_id", &Donor::externalId, &Form::externalId));
};

// Only name is required. Category starts with active set to true, but an insert form that leaves
// it absent does not carry that default.
template <> struct RowSchema<Category> {
    using Form = CategoriesCompanion;
    static constexpr const char *table = "categories";
    static constexpr const char *label = "category";
    static inline const auto fields = std::make_tuple(
        field("id", &Category::id, &Form::id), field("name", &Category::name, &Form::name, true),
        field("description", &Category::description, &Form::description),
        field("active", &Category::active, &Form::active),
        field("created_at", &Category::createdAt, &Form::createdAt));
};

// Same columns as Category but separate types: an entry pointing at a Category member here would
// fail to compile once a walk applied it to an ExpenseCategory.
template <> struct RowSchema<ExpenseCategory> {
    using Form = ExpenseCategoriesCompanion;
    static constexpr const char *table = "expense_categories";
    static constexpr const char *label = "expense category";
    static inline const auto fields =
        std::make_tuple(field("id", &ExpenseCategory::id, &Form::id),
                        field("name", &ExpenseCategory::name, &Form::name, true),
                        field("description", &ExpenseCategory::description, &Form::description),
                        field("active", &ExpenseCategory::active, &Form::active),
                        field("created_at", &ExpenseCategory::createdAt, &Form::createdAt));
};

template <> struct RowSchema<Fund> {
    using Form = FundsCompanion;
    static constexpr const char *table = "funds";
    static constexpr const char *label = "fund";
    static inline const auto fields =
        std::make_tuple(field("id", &Fund::id, &Form::id), field("name", &Fund::name, &Form::name, true),
                        field("description", &Fund::description, &Form::description),
                        field("quickbooks_account", &Fund::quickbooksAccount, &Form::quickbooksAccount),
                        field("active", &Fund::active, &Form::active),
                        field("created_at", &Fund::createdAt, &Form::createdAt));
};

template <> struct RowSchema<User> {
    using Form = UsersCompanion;
    static constexpr const char *table = "users";
    static constexpr const char *label = "user";
    static inline const auto fields = std::make_tuple(
        field("id", &User::id, &Form::id), field("full_name", &User::fullName, &Form::fullName, true),
        field("username", &User::username, &Form::username, true), field("email", &User::email, &Form::email),
        field("password", &User::password, &Form::password, true), field("role", &User::role, &Form::role),
        field("active", &User::active, &Form::active),
        field("created_at", &User::createdAt, &Form::createdAt));
};

// The user's id, name and role are nullable and not required, so an entry can be written with no
// user behind it.
template <> struct RowSchema<ActivityLog> {
    using Form = ActivityLogsCompanion;
    static constexpr const char *table = "activity_logs";
    static constexpr const char *label = "activity log entry";
    static inline const auto fields = std::make_tuple(
        field("id", &ActivityLog::id, &Form::id), field("user_id", &ActivityLog::userId, &Form::userId),
        field("user_name", &ActivityLog::userName, &Form::userName),
        field("user_role", &ActivityLog::userRole, &Form::userRole),
        field("module", &ActivityLog::module, &Form::module, true),
        field("action", &ActivityLog::action, &Form::action, true),
        field("details", &ActivityLog::details, &Form::details),
        field("created_at", &ActivityLog::createdAt, &Form::createdAt));
};

// Holds its fund as text, unlike Expense, which refers to one by id. category_id is an optional
// id, so a gift without a category is bound as NULL and not as id 0.
template <> struct RowSchema<Donation> {
    using Form = DonationsCompanion;
    static constexpr const char *table = "donations";
    static constexpr const char *label = "donation";
    static inline const auto fields = std::make_tuple(
        field("id", &Donation::id, &Form::id), field("donor_id", &Donation::donorId, &Form::donorId, true),
        field("category_id", &Donation::categoryId, &Form::categoryId),
        field("amount", &Donation::amount, &Form::amount, true), field("fund", &Donation::fund, &Form::fund),
        field("method", &Donation::method, &Form::method),
        field("reference_number", &Donation::referenceNumber, &Form::referenceNumber),
        field("notes", &Donation::notes, &Form::notes),
        field("tax_deductible", &Donation::taxDeductible, &Form::taxDeductible),
        field("receipt_generated", &Donation::receiptGenerated, &Form::receiptGenerated),
        field("deposited", &Donation::deposited, &Form::deposited),
        field("is_special_donation", &Donation::isSpecialDonation, &Form::isSpecialDonation),
        field("special_donation_name", &Donation::specialDonationName, &Form::specialDonationName),
        field("donation_date", &Donation::donationDate, &Form::donationDate, true),
        field("created_at", &Donation::createdAt, &Form::createdAt),
        field("import_batch_id", &Donation::importBatchId, &Form::importBatchId),
        field("external_id", &Donation::externalId, &Form::externalId));
};

// total_amount is not required, though the row holds it as a plain double; nothing here ties it to
// the deposit's items.
template <> struct RowSchema<BankDeposit> {
    using Form = BankDepositsCompanion;
    static constexpr const char *table = "bank_deposits";
    static constexpr const char *label = "bank deposit";
    static inline const auto fields =
        std::make_tuple(field("id", &BankDeposit::id, &Form::id),
                        field("deposit_date", &BankDeposit::depositDate, &Form::depositDate, true),
                        field("bank_account", &BankDeposit::bankAccount, &Form::bankAccount, true),
                        field("description", &BankDeposit::description, &Form::description),
                        field("total_amount", &BankDeposit::totalAmount, &Form::totalAmount),
                        field("exported", &BankDeposit::exported, &Form::exported),
                        field("created_at", &BankDeposit::createdAt, &Form::createdAt));
};

template <> struct RowSchema<BankDepositItem> {
    using Form = BankDepositItemsCompanion;
    static constexpr const char *table = "bank_deposit_items";
    static constexpr const char *label = "bank deposit item";
    static inline const auto fields =
        std::make_tuple(field("id", &BankDepositItem::id, &Form::id),
                        field("bank_deposit_id", &BankDepositItem::bankDepositId, &Form::bankDepositId, true),
                        field("donation_id", &BankDepositItem::donationId, &Form::donationId, true),
                        field("created_at", &BankDepositItem::createdAt, &Form::createdAt));
};

// bank_deposit_id is nullable, while fund_id is a plain RowId and must be given.
template <> struct RowSchema<Expense> {
    using Form = ExpensesCompanion;
    static constexpr const char *table = "expenses";
    static constexpr const char *label = "expense";
    static inline const auto fields = std::make_tuple(
        field("id", &Expense::id, &Form::id), field("fund_id", &Expense::fundId, &Form::fundId, true),
        field("bank_deposit_id", &Expense::bankDepositId, &Form::bankDepositId),
        field("category", &Expense::category, &Form::category, true),
        field("payee", &Expense::payee, &Form::payee, true),
        field("amount", &Expense::amount, &Form::amount, true),
        field("payment_method", &Expense::paymentMethod, &Form::paymentMethod),
        field("check_number", &Expense::checkNumber, &Form::checkNumber),
        field("notes", &Expense::notes, &Form::notes),
        field("expense_date", &Expense::expenseDate, &Form::expenseDate, true),
        field("created_at", &Expense::createdAt, &Form::createdAt));
};

// Encoding of one value for binding: text, NULL, 64-bit integer or double.
inline QVariant toSqlValue(const QString &v)
{
    return v;
}
inline QVariant toSqlValue(const OptionalText &v)
{
    // An empty optional becomes an invalid QVariant, which stands for NULL; an optional holding an
    // empty string stays text.
    return v ? QVariant(*v) : QVariant();
}
// Overloads are chosen by the member's exact type. A plain int converts equally well to bool,
// double and RowId, so passing one is ambiguous and does not compile; make it a RowId first.
inline QVariant toSqlValue(bool v)
{
    return QVariant(qlonglong(v ? 1 : 0));
}
inline QVariant toSqlValue(double v)
{
    return QVariant(v);
}
inline QVariant toSqlValue(RowId v)
{
    return QVariant(qlonglong(v));
}
inline QVariant toSqlValue(const std::optional<RowId> &v)
{
    return v ? QVariant(qlonglong(*v)) : QVariant();
}
// Whole seconds since 1970 UTC; the fraction of a second is dropped.
inline QVariant toSqlValue(const QDateTime &v)
{
    // An invalid date-time, the default in a row, becomes NULL instead of a number. The count does
    // not depend on the time zone: midnight UTC on 2 January 1970 gives 86400 whichever zone the
    // QDateTime uses.
    return v.isValid() ? QVariant(qlonglong(v.toSecsSinceEpoch())) : QVariant();
}

// Row's table, for the table lists of live queries.
template <typename Row> QString tableName()
{
    return QLatin1String(RowSchema<Row>::table);
}

// Column names of Row, in table order, each prefixed with `prefix.` when given.
template <typename Row> QString selectColumns(const char *prefix = nullptr)
{
    // In a join the prefix tells apart names that tables share, such as id and created_at. With
    // "c", Category gives c.id, c.name, c.description, c.active, c.created_at. Only a null pointer
    // means no prefix: an empty string would give .id.
    QStringList names;
    forEachField(RowSchema<Row>::fields, [&](const auto &f) {
        names << (prefix ? QStringLiteral("%1.%2").arg(QLatin1String(prefix), QLatin1String(f.column))
                         : QLatin1String(f.column));
    });
    return names.join(QStringLiteral(", "));
}

} // namespace qf::detail
