#pragma once

#include "data/database/app_database.h"

#include <QString>

namespace qf {

// The one process-wide database. Creating it opens nothing: the connection is
// opened by the first operation, in the internal application folder.
AppDatabase &appDatabase();

// Tests: for its lifetime, appDatabase() is a fresh database over `folder`
// (created when missing) instead of the process-wide one; the previous one
// comes back afterwards. The legacy database is looked for in the same folder
// under "legacy/" so a test never touches the real documents directory.
class ScopedAppDatabase final
{
public:
    explicit ScopedAppDatabase(const QString &folder);
    explicit ScopedAppDatabase(const AppDatabaseOptions &options);
    ~ScopedAppDatabase();
    ScopedAppDatabase(const ScopedAppDatabase &) = delete;
    ScopedAppDatabase &operator=(const ScopedAppDatabase &) = delete;

    AppDatabase &database() { return *m_database; }

private:
    std::unique_ptr<AppDatabase> m_database;
    AppDatabase *m_previous = nullptr;
};

} // namespace qf
