/*
 * Finds out what a database already holds and writes the result of the setup wizard over it. The
 * counts read first decide whether a proof is needed and whether existing lists stay. Finishing
 * setup then runs as one transaction: check the proof, apply the lists, save the administrator
 * and, if asked, log the completion under that account. The reading must come first, because the
 * later steps change the very tables it looks at. A proof can also be checked alone, through the
 * same helpers and without writing.
 */
#include "data/stores/setup_store.h"

#include "base/domain/user_roles.h"
#include "base/time/clock.h"
#include "data/database/app_database_jobs.h"
#include "data/security/password_hasher.h"
#include "data/stores/table.h"

namespace qf {
namespace {

const QString kAdminRole = user_roles::admin();

ExistingData readExisting(DbContext &c)
{
    ExistingData data;
    data.users = c.scalarInt(QStringLiteral("SELECT count(*) FROM users"));
    // Counts accounts, not log entries: a user with fifty entries counts once, and entries of a
    // deleted user add nothing.
    data.usersInUse = c.scalarInt(QStringLiteral("SELECT count(*) FROM users WHERE id IN (SELECT user_id "
                                                 "FROM activity_logs WHERE user_id IS NOT NULL)"));
    data.donations = c.scalarInt(QStringLiteral("SELECT count(*) FROM donations"));
    data.expenses = c.scalarInt(QStringLiteral("SELECT count(*) FROM expenses"));
    // A table name cannot be bound as a value, so it is put into the text; the names passed are
    // the literals below.
    const auto names = [&c](const char *table) {
        QStringList result;
        for (const QVariantList &row :
             c.selectRaw(QStringLiteral("SELECT name FROM %1 ORDER BY id").arg(QLatin1String(table))))
            result.append(row.value(0).toString());
        return result;
    };
    data.categories = names("categories");
    data.expenseCategories = names("expense_categories");
    data.funds = names("funds");
    return data;
}

// Trims the name it is given, not the stored one.
std::optional<User> userNamed(DbContext &c, const QString &username)
{
    const QList<User> rows = c.selectRows<User>(QStringLiteral("WHERE username = ?"), {username.trimmed()});
    return rows.isEmpty() ? std::nullopt : std::optional<User>(rows.first());
}

// The active administrator whose password this is, if any.
std::optional<User> provenAdministrator(DbContext &c, const QString &username, const QString &password)
{
    if (username.trimmed().isEmpty() || password.isEmpty())
        return std::nullopt;
    const std::optional<User> user = userNamed(c, username);
    // The password hash is computed last, after the cheaper tests of the account. Each failed test
    // gives the same empty result, so the caller cannot tell which one it was.
    if (!user || !user->active || user->role != kAdminRole ||
        !PasswordHasher::verify(password.trimmed(), user->password).matched)
        return std::nullopt;
    return user;
}

// Checks an explicit proof; throws SetupProofError::Refused when it is wrong.
std::optional<User> checkExplicitProof(DbContext &c, const SetupProof &proof)
{
    // When a recovery key is given it decides alone; a username and password sent with it are not
    // looked at.
    if (proof.usesRecoveryKey()) {
        // Tells a computer without a stored key apart from a wrong key, so the user is pointed to
        // the other kind of proof.
        if (!PasswordHasher::isHash(proof.recoveryKeyHash))
            throw SetupProofError(SetupProofError::Refused,
                                  QStringLiteral("This computer has no recovery key on record. Use an "
                                                 "administrator's username and password instead."));
        if (!PasswordHasher::verify(proof.recoveryKey, proof.recoveryKeyHash).matched)
            throw SetupProofError(SetupProofError::Refused, QStringLiteral("The recovery key is not valid."));
        // Empty here means proven without an account, since a wrong key has already thrown.
        return std::nullopt;
    }
    std::optional<User> admin = provenAdministrator(c, proof.username, proof.password);
    if (!admin)
        throw SetupProofError(
            SetupProofError::Refused,
            QStringLiteral("The username or password is not that of an active administrator."));
    return admin;
}

SetupProofError proofNeeded()
{
    return SetupProofError(
        SetupProofError::Needed,
        QStringLiteral("This computer already keeps church books. Confirm an "
                       "administrator's password or the recovery key to set it up again."));
}

// Writes one list: replaced whole, or, when the books keep theirs, filled
// only while it is empty.
template <typename Row, typename MakeForm>
void applyList(DbContext &c, const QStringList &names, bool keepExisting, MakeForm makeForm)
{
    const QString table = detail::tableName<Row>();
    if (keepExisting) {
        // A single row is enough to leave the whole list alone; the wizard's names for it are then
        // ignored.
        if (c.scalarInt(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(table)) != 0)
            return;
    } else {
        // With an empty list of names the table ends up empty.
        c.execute(QStringLiteral("DELETE FROM %1").arg(table));
    }
    // Every name of the list gets the same creation time.
    const QDateTime now = Clock::now();
    // Inserted in list order, which readExisting relies on when it sorts the names by id.
    for (const QString &name : names) {
        auto form = makeForm(name);
        form.active = true;
        form.createdAt = now;
        c.insert<Row>(form);
    }
}

void applyLists(DbContext &c, const SetupLists &lists, bool keep)
{
    applyList<Category>(c, lists.donationCategories, keep, [](const QString &name) {
        CategoriesCompanion form;
        form.name = name;
        // A category named "Missions" is described as "Missions contribution category."
        form.description = OptionalText(QStringLiteral("%1 contribution category.").arg(name));
        return form;
    });
    applyList<ExpenseCategory>(c, lists.expenseCategories, keep, [](const QString &name) {
        ExpenseCategoriesCompanion form;
        form.name = name;
        form.description = OptionalText(QStringLiteral("%1 expense category.").arg(name));
        return form;
    });
    applyList<Fund>(c, lists.funds, keep, [](const QString &name) {
        FundsCompanion form;
        form.name = name;
        form.description = OptionalText(QStringLiteral("%1 church fund.").arg(name));
        // The account name starts out the same as the fund's own name.
        form.quickbooksAccount = OptionalText(name);
        return form;
    });
}

// Updates the account of that name or creates one, and returns the row as stored. The password
// arrives already hashed. An account found under the name becomes an active administrator,
// whatever its role and state were before.
User saveAdministrator(DbContext &c, const SetupAdministrator &admin)
{
    if (std::optional<User> existing = userNamed(c, admin.username)) {
        // The seeded "admin" (or an earlier attempt) keeps its id, username
        // and creation time.
        User updated = *existing;
        updated.fullName = admin.fullName;
        updated.email = OptionalText(admin.email);
        updated.password = admin.passwordHash;
        updated.role = kAdminRole;
        updated.active = true;
        if (!c.replace(updated))
            throw std::runtime_error("This account no longer exists.");
        return updated;
    }
    UsersCompanion row;
    row.fullName = admin.fullName;
    row.username = admin.username;
    row.email = OptionalText(admin.email);
    row.password = admin.passwordHash;
    row.role = kAdminRole;
    row.active = true;
    const RowId id = c.insert<User>(row);
    // Read back so that the caller also gets the id and the fields the form left unset.
    const QList<User> stored = c.selectRows<User>(QStringLiteral("WHERE id = ?"), {id});
    if (stored.isEmpty())
        throw std::runtime_error("The new administrator account could not be read.");
    return stored.first();
}

} // namespace

QFuture<ExistingData> SetupStore::existingData() const
{
    return m_db.run<ExistingData>([](DbContext &c) { return readExisting(c); });
}

QFuture<std::optional<User>> SetupStore::checkProof(const SetupProof &proof) const
{
    return m_db.run<std::optional<User>>([proof](DbContext &c) -> std::optional<User> {
        // Over books not in use the proof is not examined at all, so even a wrong one passes with
        // an empty result.
        if (!readExisting(c).needsProof())
            return std::nullopt;
        if (proof.isEmpty())
            throw proofNeeded();
        return checkExplicitProof(c, proof);
    });
}

QFuture<User> SetupStore::saveSetup(const SetupLists &lists, const SetupAdministrator &administrator,
                                    const SetupProof &proof, Activity completion) const
{
    return m_db.run<User>([lists, administrator, proof, completion](DbContext &c) {
        // A throw before the commit below leaves the database as it was.
        DbTransaction transaction(c);
        // Read again inside the transaction, so the decision does not rest on an earlier
        // checkProof call or on counts that have since changed.
        const ExistingData existing = readExisting(c);
        if (existing.needsProof()) {
            // An explicit proof that is wrong ends the setup as Refused, with no second try
            // through the administrator's own login. Without an explicit proof that login must
            // already be an active administrator's, else the error is Needed.
            if (!proof.isEmpty())
                checkExplicitProof(c, proof);
            else if (!provenAdministrator(c, administrator.username, administrator.password))
                throw proofNeeded();
        }
        // Uses the state from before the writes. With three donations and no users, no proof is
        // needed but filled lists stay; with one unused account and no records, the lists are
        // replaced.
        applyLists(c, lists, existing.keepsLists());
        const User saved = saveAdministrator(c, administrator);
        if (completion) {
            // Only now is the administrator's id known.
            ActivityLogsCompanion entry = *completion;
            const QString name = saved.fullName.trimmed();
            entry.userId = std::optional<RowId>(saved.id);
            entry.userName = OptionalText(name.isEmpty() ? QStringLiteral("Unknown User") : name);
            entry.userRole = OptionalText(saved.role);
            c.insert<ActivityLog>(entry);
        }
        transaction.commit();
        return saved;
    });
}

} // namespace qf
