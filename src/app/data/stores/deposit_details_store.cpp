/*
 * Looks up one bank deposit by id in a database job and gives nullopt, not an error, when no row
 * has that id.
 */
#include "data/stores/deposit_details_store.h"

#include "data/stores/table.h"

namespace qf {

QFuture<std::optional<BankDeposit>> DepositDetailsStore::getBankDeposit(RowId depositId) const
{
    return m_db.run<std::optional<BankDeposit>>([depositId](DbContext &c) -> std::optional<BankDeposit> {
        const QList<BankDeposit> rows =
            c.selectRows<BankDeposit>(QStringLiteral("WHERE id = ?"), {depositId});
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first();
    });
}

} // namespace qf
