/*
 * Reads all accounts, picks out those whose stored password is not yet a hash, hashes these in the
 * background and hands the results to the store in one call. The three stages are chained futures:
 * the selection and the write run in the UI context under the guard on context, and only the
 * hashing is moved off it.
 */
#include "ui/pages/auth/clear_password_upgrade.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "data/security/password_hasher.h"
#include "data/stores/user_activity_store.h"

#include <QObject>

namespace qf {

QFuture<int> upgradeClearPasswords(AppDatabase &database, QObject *context)
{
    return UserActivityStore(database)
        .getAllUsers()
        .then(
            uiContext(),
            guarded(context,
                    [](const QList<User> &users) {
                        QList<User> clear;
                        for (const User &user : users) {
                            if (!PasswordHasher::isHash(user.password))
                                clear.append(user);
                        }
                        return runInBackground([clear] {
                            QList<PasswordHashChange> changes;
                            // The old value travels beside its hash, so that the store can
                            // recognise an account whose password changed meanwhile.
                            for (const User &user : clear)
                                changes.append({user.id, user.password, PasswordHasher::hash(user.password)});
                            return changes;
                        });
                    }))
        .unwrap()
        // The owner outlives nothing else: without it the database may be gone too.
        .then(uiContext(), guarded(context,
                                   [&database](const QList<PasswordHashChange> &changes) -> QFuture<int> {
                                       // With nothing to upgrade the chain ends with 0 and no
                                       // write is started.
                                       if (changes.isEmpty())
                                           return QtFuture::makeReadyFuture(0);
                                       return UserActivityStore(database).updatePasswordHashes(changes);
                                   }))
        .unwrap();
}

} // namespace qf
