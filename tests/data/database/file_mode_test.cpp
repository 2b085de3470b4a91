// The database and the settings file are created owner-only whatever the
// folder's mode and the umask: they hold the church's books and the recovery
// key's hash.

#include "data/database/database_test_support.h"
#include "data/settings/settings_file.h"

#include <QFile>

#include <sys/stat.h>

using namespace qf;
using namespace qf::test;

namespace {

// The process umask for one test, put back afterwards.
class ScopedUmask final
{
public:
    explicit ScopedUmask(mode_t mask)
        : m_previous(::umask(mask))
    {}
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_previous;
};

mode_t modeOf(const QString &path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

} // namespace

class FileModeTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // An internal folder that already exists and lets others in, as one
        // made by hand or by an older version would.
        ASSERT_TRUE(QDir().mkpath(m_dirs.internalDir()));
        ASSERT_EQ(::chmod(QFile::encodeName(m_dirs.internalDir()).constData(), 0755), 0);
    }

    ScopedUmask m_umask{022};
};

TEST_F(FileModeTest, NewDatabaseFileIsOwnerOnly)
{
    await(db().open());
    ASSERT_TRUE(QFile::exists(databasePath()));
    EXPECT_EQ(modeOf(databasePath()), mode_t(0600));
    // A write makes SQLite's journal, which copies the database file's mode.
    await(db().customStatement(QStringLiteral("INSERT INTO funds (name, created_at) VALUES ('General', 0)")));
    EXPECT_EQ(modeOf(databasePath()), mode_t(0600));
}

TEST_F(FileModeTest, SettingsFileIsOwnerOnlyWhenCreatedAndWhenReplaced)
{
    OrganizationSettings settings;
    settings.setText(QStringLiteral("organizationName"), QStringLiteral("Grace Church"));
    SettingsFile::write(settings);
    ASSERT_TRUE(QFile::exists(SettingsFile::filePath()));
    EXPECT_EQ(modeOf(SettingsFile::filePath()), mode_t(0600));

    ASSERT_EQ(::chmod(QFile::encodeName(SettingsFile::filePath()).constData(), 0644), 0);
    SettingsFile::write(settings);
    EXPECT_EQ(modeOf(SettingsFile::filePath()), mode_t(0600)) << "a rewrite closes a file left readable";
}
