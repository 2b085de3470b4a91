#pragma once

#include "data/database/database_provider.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace qf {

// What a database already holds when the setup wizard appears over it (the
// settings file was lost, broken or replaced while the books stayed).
struct ExistingData {
    qint64 users = 0;
    // Accounts that have acted in the program (signed in, or set up by the
    // wizard): the activity log names them.
    qint64 usersInUse = 0;
    qint64 donations = 0;
    qint64 expenses = 0;
    // The names in the three lists, in the order they were made.
    QStringList categories;
    QStringList expenseCategories;
    QStringList funds;

    bool holdsRecords() const { return donations > 0 || expenses > 0; }
    // Someone already keeps these books: setting up again needs an
    // administrator's password or the recovery key. A seeded account that
    // nobody has used yet does not count.
    bool needsProof() const { return users > 0 && (usersInUse > 0 || holdsRecords()); }
    // Existing funds and categories stay as they are.
    bool keepsLists() const { return needsProof() || holdsRecords(); }
    // The names already in the list of step 2, 3 or 4.
    const QStringList &listNames(int step) const
    {
        return step == 2 ? categories : step == 3 ? expenseCategories : funds;
    }
};

// The wizard's three lists, cleaned and in order.
struct SetupLists {
    QStringList donationCategories;
    QStringList expenseCategories;
    QStringList funds;
};

// Who may set up books that are already in use: an active "Admin" account
// with its password, or the recovery key kept with the settings.
struct SetupProof {
    QString username;
    QString password;
    QString recoveryKey;     // normalized (upper case, no dashes or spaces)
    QString recoveryKeyHash; // as stored with the settings; empty when none is on record

    bool usesRecoveryKey() const { return !recoveryKey.isEmpty(); }
    bool isEmpty() const { return username.isEmpty() && password.isEmpty() && recoveryKey.isEmpty(); }
};

// The administrator the wizard creates or updates.
struct SetupAdministrator {
    QString fullName;
    QString username;
    QString email;
    QString passwordHash;
    // The password as typed: it proves the account when it is already its own.
    QString password;
};

// Why the wizard may not write: no proof was given over books in use, or the
// proof given is wrong. what() is the text for the user.
class SetupProofError final : public std::runtime_error
{
public:
    enum Reason { Needed, Refused };
    SetupProofError(Reason reason, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_reason(reason)
    {}
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// The setup wizard's reads and writes.
class SetupStore final
{
public:
    explicit SetupStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    QFuture<ExistingData> existingData() const;

    // Checks a proof against the stored hashes. Resolves to the proven
    // administrator (none for the recovery key, or when the books need no
    // proof); fails with SetupProofError when the proof is wrong or missing.
    QFuture<std::optional<User>> checkProof(const SetupProof &proof) const;

    // The database part of finishing setup, in one transaction that writes
    // nothing unless all of it succeeds:
    // 1. over books in use (ExistingData::needsProof) the proof is checked,
    //    or else the administrator's own username and password when they are
    //    an active administrator's; without either it fails with
    //    SetupProofError;
    // 2. the lists: over a new database they replace what is there; over
    //    books in use (ExistingData::keepsLists) a list that holds rows stays
    //    as it is and only an empty one is filled;
    // 3. the administrator: created, or the account with that exact username
    //    updated in place (id, username and creation time kept). An account
    //    that has been used is changed only with a proof.
    // 4. the `completion` entry, if given, attributed to that administrator.
    // Resolves to the stored administrator.
    QFuture<User> saveSetup(const SetupLists &lists, const SetupAdministrator &administrator,
                            const SetupProof &proof, Activity completion = {}) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
