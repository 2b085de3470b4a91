#pragma once

#include "database/database_provider.h"

#include <QStringList>

namespace qf {

// What a database already holds when the setup wizard appears over it (the
// settings file was lost, broken or replaced while the books stayed).
struct ExistingData {
    qint64 users = 0;
    qint64 donations = 0;
    qint64 expenses = 0;

    bool isEmpty() const { return users == 0 && donations == 0 && expenses == 0; }
    // Donations name their category by id and expenses their fund by id, so
    // the lists must not be rebuilt under them.
    bool holdsRecords() const { return donations > 0 || expenses > 0; }
};

// The wizard's three lists, cleaned and in order.
struct SetupLists {
    QStringList donationCategories;
    QStringList expenseCategories;
    QStringList funds;
};

// The setup wizard's reads and writes.
class SetupStore final
{
public:
    explicit SetupStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    QFuture<ExistingData> existingData() const;
    // In one transaction: over an empty database the three lists replace
    // what is there; over one that holds donations or expenses every
    // existing fund and category is kept and only names not yet present
    // (trimmed, ignoring case) are added. Resolves to true when the existing
    // lists were kept.
    QFuture<bool> applySetupLists(const SetupLists &lists) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
