#include "data/database/database_provider.h"

#include <QCoreApplication>
#include <QDir>

namespace qf {
namespace {

AppDatabase *g_override = nullptr;
AppDatabase *g_processDatabase = nullptr;

void finishPendingWrites()
{
    if (g_processDatabase)
        g_processDatabase->waitForPendingWork();
}

} // namespace

AppDatabase &appDatabase()
{
    if (g_override)
        return *g_override;
    // Created on first use and kept for the whole run; the connection opens
    // with the first operation. When the application object goes away, the
    // writes still queued are finished first.
    static AppDatabase *instance = [] {
        g_processDatabase = new AppDatabase();
        qAddPostRoutine(&finishPendingWrites);
        return g_processDatabase;
    }();
    return *instance;
}

ScopedAppDatabase::ScopedAppDatabase(const QString &folder)
    : ScopedAppDatabase(
          AppDatabaseOptions{QDir(folder).filePath(QStringLiteral("quillmoor_finance.sqlite")),
                             QDir(folder).filePath(QStringLiteral("legacy/quillmoor_finance.sqlite"))})
{}

ScopedAppDatabase::ScopedAppDatabase(const AppDatabaseOptions &options)
    : m_database(std::make_unique<AppDatabase>(options))
    , m_previous(g_override)
{
    g_override = m_database.get();
}

ScopedAppDatabase::~ScopedAppDatabase()
{
    g_override = m_previous;
}

} // namespace qf
