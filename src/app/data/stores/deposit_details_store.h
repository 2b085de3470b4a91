#pragma once

#include "data/database/database_provider.h"

#include <optional>

namespace qf {

// The one read the deposit details need beside the deposit store's: a
// single deposit by id, so the details stand alone given an id and can read
// the deposit again after an export has marked it.
class DepositDetailsStore final
{
public:
    explicit DepositDetailsStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // None when no deposit has that id.
    QFuture<std::optional<BankDeposit>> getBankDeposit(RowId depositId) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
