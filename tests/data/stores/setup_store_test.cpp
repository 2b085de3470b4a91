// The setup wizard's writes over a database that already keeps books: the
// proof is checked inside the same transaction as the writes, so a missing
// or wrong proof leaves every table as it was.

#include "data/database/database_test_support.h"
#include "data/security/password_hasher.h"
#include "data/stores/setup_store.h"
#include "data/stores/user_activity_store.h"
#include "support/log_refusal.h"

using namespace qf;
using namespace qf::test;

namespace {

// The helpers put in place the facts that decide how setup behaves: accounts, recorded sign-ins,
// donations and funds already on the list. snapshot() and names() then show what saveSetup()
// changed or left alone.
class SetupStoreTest : public DatabaseTest
{
protected:
    RowId addUser(const QString &username, const QString &password,
                  const QString &role = QStringLiteral("Admin"), bool active = true)
    {
        UsersCompanion form;
        form.fullName = username + QStringLiteral(" Person");
        form.username = username;
        // Only the hash is stored, so a test that knows the password has to compare through
        // PasswordHasher::verify.
        form.password = PasswordHasher::hash(password);
        form.role = role;
        form.active = active;
        return await(UserActivityStore(db()).insertUser(form));
    }
    // What a sign-in leaves behind.
    void logSignIn(RowId userId)
    {
        // The user_id ties the entry to the account, which then counts as in use. Accounts without
        // such an entry, in a database without donations, can be set up again without proof.
        await(db().customStatement(
            QStringLiteral("INSERT INTO activity_logs (user_id, user_name, module, action, "
                           "created_at) VALUES (?, 'x', 'Authentication', 'Login', 0)"),
            {userId}));
    }
    void addFund(const QString &name)
    {
        await(db().customStatement(
            QStringLiteral("INSERT INTO funds (name, active, created_at) VALUES (?, 1, 0)"), {name}));
    }
    void addDonation()
    {
        await(db().customStatement(
            QStringLiteral("INSERT INTO donations (donor_id, amount, donation_date, fund, created_at) "
                           "VALUES (1, 10, 0, 'General', 0)")));
    }

    ExistingData existing() { return await(SetupStore(db()).existingData()); }

    // Every column of every row of the tables setup writes.
    QList<QVariantList> snapshot()
    {
        QList<QVariantList> rows;
        // The table's name leads each row, so equal rows of two tables can't be mistaken for each
        // other, and ordering by id makes two snapshots comparable. For users the text becomes
        // SELECT 'users', * FROM users ORDER BY id.
        for (const char *table : {"users", "categories", "expense_categories", "funds"})
            rows += await(db().customSelect(
                QStringLiteral("SELECT '%1', * FROM %1 ORDER BY id").arg(QLatin1String(table))));
        return rows;
    }

    static SetupLists lists()
    {
        // The first list fills categories and the last fills funds, in this order, as names()
        // later confirms.
        return {{QStringLiteral("Tithe"), QStringLiteral("Offering")},
                {QStringLiteral("Gas")},
                {QStringLiteral("General"), QStringLiteral("Youth Fund")}};
    }
    static SetupAdministrator administrator(const QString &username, const QString &password)
    {
        // The hash is what gets stored; the plain password goes along so that setup can check it
        // against an existing account of the same username.
        return {QStringLiteral("New Name"), username, QStringLiteral("new@grace.org"),
                PasswordHasher::hash(password), password};
    }
    static SetupProof passwordProof(const QString &username, const QString &password)
    {
        // Leaves the recovery key fields empty, as keyProof() leaves the username and password: a
        // proof here uses one way or the other.
        SetupProof proof;
        proof.username = username;
        proof.password = password;
        return proof;
    }
    static SetupProof keyProof(const QString &typed, const QString &storedHash)
    {
        SetupProof proof;
        // The caller supplies both the key as typed and the hash it is checked against. An empty
        // hash stands for a computer with no key on record.
        proof.recoveryKey = typed;
        proof.recoveryKeyHash = storedHash;
        return proof;
    }

    QStringList names(const char *table)
    {
        QStringList result;
        for (const QVariantList &row : await(db().customSelect(
                 QStringLiteral("SELECT name FROM %1 ORDER BY id").arg(QLatin1String(table)))))
            result.append(row.value(0).toString());
        return result;
    }
};

TEST_F(SetupStoreTest, ProofIsNeededOnceSomeoneHasKeptTheBooks)
{
    EXPECT_FALSE(existing().needsProof()) << "a new database";
    const RowId seeded = addUser(QStringLiteral("admin"), QStringLiteral("installer"));
    addUser(QStringLiteral("helper"), QStringLiteral("x"), QStringLiteral("Data Entry"));
    EXPECT_FALSE(existing().needsProof()) << "accounts nobody has used yet";
    EXPECT_FALSE(existing().keepsLists());

    logSignIn(seeded);
    EXPECT_TRUE(existing().needsProof()) << "an account has signed in";
    // Two accounts exist, but only the one with a recorded sign-in counts.
    EXPECT_EQ(existing().usersInUse, 1);

    // With the sign-in gone, the donation alone has to bring the need for proof back.
    await(db().customStatement(QStringLiteral("DELETE FROM activity_logs")));
    addDonation();
    EXPECT_TRUE(existing().needsProof()) << "records were kept under these accounts";

    // Proof and lists are decided separately: without accounts there is none to protect, but the
    // donation still makes setup keep the lists.
    await(db().customStatement(QStringLiteral("DELETE FROM users")));
    EXPECT_FALSE(existing().needsProof()) << "no account to take over";
    EXPECT_TRUE(existing().keepsLists()) << "the records still refer to the lists";
}

TEST_F(SetupStoreTest, MissingOrWrongProofWritesNothing)
{
    // All three accounts share one password, so the refusals for `old` and `tom` come from the
    // inactive account and the role, not from a mismatch.
    const RowId ruth = addUser(QStringLiteral("ruth"), QStringLiteral("secret9"));
    addUser(QStringLiteral("old"), QStringLiteral("secret9"), QStringLiteral("Admin"), false);
    addUser(QStringLiteral("tom"), QStringLiteral("secret9"), QStringLiteral("Treasurer"));
    // Without a sign-in on record no proof would be needed, and the first two cases would be
    // saved.
    logSignIn(ruth);
    addFund(QStringLiteral("Roof Fund"));
    const QString keyHash = PasswordHasher::hash(QStringLiteral("ABCDEFGHJKLMNPQRSTUV"));
    const QList<QVariantList> before = snapshot();

    const std::string needed =
        "This computer already keeps church books. Confirm an administrator's password "
        "or the recovery key to set it up again.";
    const std::string badPassword = "The username or password is not that of an active administrator.";
    // The wrong proofs are near misses: secret8 differs from secret9 in its last digit, and the
    // wrong key ends in W instead of V, so a check of only the first part would let them through.
    // The last case types the right key but has no hash to hold it against.
    const struct {
        const char *name;
        SetupProof proof;
        SetupAdministrator admin;
        std::string message;
    } cases[] = {
        {"no proof, taking over an existing username", {}, administrator("ruth", "takeover1"), needed},
        {"no proof, a new username", {}, administrator("pastor", "secret1"), needed},
        {"wrong password", passwordProof("ruth", "secret8"), administrator("pastor", "secret1"), badPassword},
        {"username in other letter case", passwordProof("Ruth", "secret9"),
         administrator("pastor", "secret1"), badPassword},
        {"inactive administrator", passwordProof("old", "secret9"), administrator("pastor", "secret1"),
         badPassword},
        {"not an administrator", passwordProof("tom", "secret9"), administrator("pastor", "secret1"),
         badPassword},
        {"wrong recovery key", keyProof("ABCDEFGHJKLMNPQRSTUW", keyHash), administrator("pastor", "secret1"),
         "The recovery key is not valid."},
        {"no recovery key on record", keyProof("ABCDEFGHJKLMNPQRSTUV", {}),
         administrator("pastor", "secret1"),
         "This computer has no recovery key on record. Use an administrator's username and password "
         "instead."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(SetupStore(db()).saveSetup(lists(), c.admin, c.proof)), c.message);
        // The first two cases have no proof to check on its own; the others must give the same
        // message from checkProof() as from saveSetup().
        if (!c.proof.isEmpty()) {
            EXPECT_EQ(failureOf(SetupStore(db()).checkProof(c.proof)), c.message) << "the step's own check";
        }
        EXPECT_EQ(snapshot(), before) << "nothing written";
    }
    // The refusal can be told apart from other failures.
    try {
        await(SetupStore(db()).saveSetup(lists(), administrator("pastor", "secret1"), {}));
        // Reached only when nothing was thrown. An error of another type isn't caught below and
        // fails the test too.
        ADD_FAILURE() << "saved without proof";
    } catch (const SetupProofError &error) {
        EXPECT_EQ(error.reason(), SetupProofError::Needed);
    }
}

TEST_F(SetupStoreTest, TheRightProofLetsSetupWriteAndKeepsListsThatHoldRows)
{
    const RowId ruth = addUser(QStringLiteral("ruth"), QStringLiteral("secret9"));
    logSignIn(ruth);
    addFund(QStringLiteral("Roof Fund"));

    // Spaces around the typed password are ignored: the stored one is secret9.
    const std::optional<User> proven = await(SetupStore(db()).checkProof(passwordProof("ruth", " secret9 ")));
    ASSERT_TRUE(proven.has_value());
    EXPECT_EQ(proven->id, ruth);

    // The proven administrator sets up again under her own username.
    const User saved = await(SetupStore(db()).saveSetup(lists(), administrator("ruth", "secret9"),
                                                        passwordProof("ruth", "secret9")));
    EXPECT_EQ(saved.id, ruth) << "updated in place";
    EXPECT_EQ(saved.email, OptionalText(QStringLiteral("new@grace.org")));
    // After a sign-in, setup keeps lists that hold rows, so General and Youth Fund are not added
    // next to Roof Fund. Over an unused account the same call replaces the list, as a later test
    // shows.
    EXPECT_EQ(names("funds"), QStringList{"Roof Fund"}) << "a list that holds rows stays as it is";
    EXPECT_EQ(names("categories"), (QStringList{"Tithe", "Offering"})) << "an empty list is filled";

    // The recovery key lets a new administrator in; the others stay.
    const QString keyHash = PasswordHasher::hash(QStringLiteral("ABCDEFGHJKLMNPQRSTUV"));
    // A recovery key belongs to no account, so the check passes without naming a user; a wrong key
    // throws instead.
    EXPECT_FALSE(await(SetupStore(db()).checkProof(keyProof("ABCDEFGHJKLMNPQRSTUV", keyHash))).has_value());
    const User pastor = await(SetupStore(db()).saveSetup(lists(), administrator("pastor", "secret1"),
                                                         keyProof("ABCDEFGHJKLMNPQRSTUV", keyHash)));
    EXPECT_EQ(pastor.role, "Admin");
    EXPECT_EQ(await(UserActivityStore(db()).getAllUsers()).size(), 2);
    EXPECT_EQ(names("categories"), (QStringList{"Tithe", "Offering"})) << "not added a second time";
}

TEST_F(SetupStoreTest, TheAdministratorsOwnPasswordProvesTheAccount)
{
    // As when a setup failed after the database part and is finished again.
    const RowId ruth = addUser(QStringLiteral("ruth"), QStringLiteral("secret9"));
    logSignIn(ruth);
    // With no separate proof, the administrator's own password is tried against the account of
    // that username. A mismatch gives the message for missing proof, not the one for a wrong
    // password.
    EXPECT_EQ(
        failureOf(SetupStore(db()).saveSetup(lists(), administrator("ruth", "secret8"), {})),
        "This computer already keeps church books. Confirm an administrator's password or the recovery key "
        "to set it up again.");
    EXPECT_EQ(await(SetupStore(db()).saveSetup(lists(), administrator("ruth", "secret9"), {})).id, ruth);
}

TEST_F(SetupStoreTest, OverANewDatabaseTheListsAreReplacedAndAnUnusedAccountIsUpdated)
{
    // The account has never signed in and no donations exist, so no proof is asked for, though it
    // is neither active nor an Admin.
    const RowId seeded =
        addUser(QStringLiteral("admin"), QStringLiteral("installer"), QStringLiteral("Data Entry"), false);
    addFund(QStringLiteral("Left Over"));
    const User saved = await(SetupStore(db()).saveSetup(lists(), administrator("admin", "secret1"), {}));
    // Setup takes over the existing row: the id stays, while role, active state and password
    // become those of the new administrator.
    EXPECT_EQ(saved.id, seeded);
    EXPECT_EQ(saved.role, "Admin");
    EXPECT_TRUE(saved.active);
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("secret1"), saved.password).matched);
    EXPECT_EQ(names("funds"), (QStringList{"General", "Youth Fund"}));
}

// The completion entry is part of the setup: it names the administrator the
// same transaction saves, and when it cannot be stored nothing is.
TEST_F(SetupStoreTest, TheCompletionEntryNamesTheSavedAdministratorOrNothingIsWritten)
{
    ActivityLogsCompanion completion;
    completion.action = QStringLiteral("Initial Setup Completed");
    completion.details = OptionalText(QStringLiteral("Organization: Grace"));
    completion.module = QStringLiteral("Setup");
    // The user fields are set to explicit empty values: saveSetup() fills them from the
    // administrator it saves, whose id isn't known before then.
    completion.userId = std::optional<RowId>();
    completion.userName = OptionalText();
    completion.userRole = OptionalText();
    completion.createdAt = QDateTime::currentDateTime();

    refuseLogEntries(db());
    const QList<QVariantList> before = snapshot();
    EXPECT_THROW(await(SetupStore(db()).saveSetup(lists(), administrator("pat", "secret1"), {}, completion)),
                 std::runtime_error);
    EXPECT_EQ(snapshot(), before);

    acceptLogEntries(db());
    const User saved =
        await(SetupStore(db()).saveSetup(lists(), administrator("pat", "secret1"), {}, completion));
    const auto rows = await(db().customSelect(
        QStringLiteral("SELECT user_id, user_name, user_role, action, details FROM activity_logs")));
    // One row and not two: the refused attempt left no entry behind.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first(), (QVariantList{saved.id, QStringLiteral("New Name"), QStringLiteral("Admin"),
                                          QStringLiteral("Initial Setup Completed"),
                                          QStringLiteral("Organization: Grace")}));
}

} // namespace
