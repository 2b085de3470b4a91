#pragma once

#include <QFuture>

class QObject;

namespace qf {

class AppDatabase;

// Databases and backups made before passwords were hashed may hold clear
// passwords; a file at rest should not. Replaces every stored value that is
// not a hash by its hash (the same password still signs in, now through the
// hash). A value changed meanwhile (a sign-in upgraded it) is left alone.
// Resolves to the number of accounts upgraded; stops when context goes away.
QFuture<int> upgradeClearPasswords(AppDatabase &database, QObject *context);

} // namespace qf
