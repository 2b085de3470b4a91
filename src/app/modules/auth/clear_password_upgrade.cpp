/*
 * Replaces passwords still stored in clear text with hashes. The users are read and filtered in a
 * UI continuation, hashed on a background task and written in one transaction from a second UI
 * continuation; the future yields the number of updates sent. Both continuations check the owner
 * first, since they run after the call has returned.
 */
#include "modules/auth/clear_password_upgrade.h"

#include "core/async/background_task.h"
#include "core/async/ui_continuation.h"
#include "core/security/password_hasher.h"
#include "database/app_database.h"

#include <QObject>
#include <QPointer>

namespace qf {
namespace {

using Statements = QList<QPair<QString, QVariantList>>;

} // namespace

QFuture<int> upgradeClearPasswords(AppDatabase &database, QObject *context)
{
    QPointer<QObject> owner(context);
    return database.getAllUsers()
        .then(uiContext(),
              [owner](const QList<User> &users) {
                  requireOwner(owner);
                  QList<User> clear;
                  for (const User &user : users) {
                      if (!PasswordHasher::isHash(user.password))
                          clear.append(user);
                  }
                  return runInBackground([clear] {
                      Statements statements;
                      for (const User &user : clear) {
                          // The old text is matched again in the WHERE, so a password changed
                          // between the read and this write is left as it is.
                          statements.append(
                              {QStringLiteral("UPDATE users SET password = ? WHERE id = ? AND password = ?;"),
                               {PasswordHasher::hash(user.password), user.id, user.password}});
                      }
                      return statements;
                  });
              })
        .unwrap()
        .then(uiContext(),
              [owner, &database](const Statements &statements) -> QFuture<int> {
                  // The owner outlives nothing else: without it the database may be gone too.
                  requireOwner(owner);
                  // When every password is already a hash, the result is 0 and no transaction
                  // starts.
                  if (statements.isEmpty())
                      return QtFuture::makeReadyFuture(0);
                  const int count = static_cast<int>(statements.size());
                  return database.customStatementsInTransaction(statements).then([count] { return count; });
              })
        .unwrap();
}

} // namespace qf
