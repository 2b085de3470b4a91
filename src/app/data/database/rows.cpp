/*
 * Implements copyWith, toCompanion and table() for the row types by walking each type's schema.
 * Three templates do the work, and QF_ROW_COMMON turns them into members of each row. Doing this
 * here keeps row_schema.h, which includes rows.h, out of that header.
 */
#include "data/database/rows.h"

#include "data/database/row_schema.h"

namespace qf {
namespace {

template <typename Row> Row copyRowWith(Row row, const typename detail::RowSchema<Row>::Form &changes)
{
    detail::forEachField(detail::RowSchema<Row>::fields, [&](const auto &f) {
        const auto &value = changes.*(f.formMember);
        // Presence decides, not the value: a present false or empty optional overwrites the row,
        // and a present id replaces the row's id.
        if (value.present())
            row.*(f.rowMember) = value.value();
    });
    return row;
}

// A row has no absent fields, so each mapped column is assigned, id and created_at among them.
template <typename Row> typename detail::RowSchema<Row>::Form rowToCompanion(const Row &row)
{
    typename detail::RowSchema<Row>::Form form;
    detail::forEachField(detail::RowSchema<Row>::fields,
                         [&](const auto &f) { form.*(f.formMember) = row.*(f.rowMember); });
    return form;
}

template <typename Row> TableInfo makeTableInfo()
{
    TableInfo info;
    // primaryKey keeps its default of id; a table with another key would need it set here.
    info.name = QLatin1String(detail::RowSchema<Row>::table);
    detail::forEachField(detail::RowSchema<Row>::fields,
                         [&](const auto &f) { info.columns << QLatin1String(f.column); });
    return info;
}

} // namespace

// The static in table() is built on the first call, once even when threads race, and lasts until
// the program ends, so callers may keep the reference.
#define QF_ROW_COMMON(Row, Form)                                                                             \
    Row Row::copyWith(const Form &changes) const                                                             \
    {                                                                                                        \
        return copyRowWith(*this, changes);                                                                  \
    }                                                                                                        \
    Form Row::toCompanion() const                                                                            \
    {                                                                                                        \
        return rowToCompanion(*this);                                                                        \
    }                                                                                                        \
    const TableInfo &Row::table()                                                                            \
    {                                                                                                        \
        static const TableInfo info = makeTableInfo<Row>();                                                  \
        return info;                                                                                         \
    }

// Expanded outside the unnamed namespace because these define members of qf types. A new row type
// needs a schema and a line here, or its declared members have no definition to link to.
QF_ROW_COMMON(Donor, DonorsCompanion)
QF_ROW_COMMON(Category, CategoriesCompanion)
QF_ROW_COMMON(ExpenseCategory, ExpenseCategoriesCompanion)
QF_ROW_COMMON(Fund, FundsCompanion)
QF_ROW_COMMON(User, UsersCompanion)
QF_ROW_COMMON(ActivityLog, ActivityLogsCompanion)
QF_ROW_COMMON(Donation, DonationsCompanion)
QF_ROW_COMMON(BankDeposit, BankDepositsCompanion)
QF_ROW_COMMON(BankDepositItem, BankDepositItemsCompanion)
QF_ROW_COMMON(Expense, ExpensesCompanion)

#undef QF_ROW_COMMON

} // namespace qf
