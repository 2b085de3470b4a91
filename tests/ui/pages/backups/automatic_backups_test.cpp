#include "backups_fixture.h"

#include "data/backups/automatic_backups.h"
#include "data/backups/backup_service.h"
#include "data/settings/settings_file.h"
#include "ui/pages/backups/backups_page.h"

#include <QFileInfo>
#include <QLabel>

#include <cerrno>

namespace qf::test {
namespace {

class AutomaticBackupsTest : public BackupsTest
{
protected:
    void TearDown() override
    {
        // Let a run still on its way end before the folders go.
        QTest::qWait(200);
        setBackupFileCalls({});
        AutomaticBackupStatus::instance().clear();
        BackupsTest::TearDown();
    }

    void put(const QString &name, const QDateTime &modified)
    {
        QFile file(m_backups + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    QStringList names() const
    {
        QStringList all;
        for (const BackupFile &file : BackupService::listBackups(m_backups))
            all << file.fileName;
        all.sort();
        return all;
    }
};

TEST_F(AutomaticBackupsTest, TheOldestByTheNameGoesNotTheOneTouchedLongAgo)
{
    const QDateTime now(QDate(2025, 2, 1), QTime(8, 30));
    // Fourteen automatic backups, 1 to 14 January. The oldest was opened (or
    // copied back) today; the one of 10 January carries a time of last year.
    for (int day = 1; day <= 14; ++day) {
        const QDateTime made(QDate(2025, 1, day), QTime(9, 0));
        const QDateTime modified = day == 1 ? now.addSecs(-60) : day == 10 ? made.addYears(-1) : made;
        put(backupFileName("church", BackupKind::Automatic, backupTimestamp(made)), modified);
    }
    // The second one of 14 January, in the same second.
    put("church_auto_20250114_090000_2.sqlite", QDateTime(QDate(2025, 1, 14), QTime(9, 0)));
    // Not automatic backups, however they look or however old.
    put("church_backup_20240101_090000.sqlite", QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
    put("church_auto_20240101_090000 copy.sqlite", QDateTime(QDate(2024, 1, 1), QTime(9, 0)));

    const QString made = await(AutomaticBackups::runIfDue(db(), m_backups, "church", now));
    ASSERT_EQ(QFileInfo(made).fileName(), "church_auto_20250201_083000.sqlite");

    const QStringList kept = names();
    EXPECT_FALSE(kept.contains("church_auto_20250101_090000.sqlite")) << "the oldest went, though touched";
    EXPECT_FALSE(kept.contains("church_auto_20250102_090000.sqlite"));
    EXPECT_TRUE(kept.contains("church_auto_20250103_090000.sqlite"));
    EXPECT_TRUE(kept.contains("church_auto_20250110_090000.sqlite"))
        << "an old file time keeps nothing from going";
    EXPECT_TRUE(kept.contains("church_auto_20250114_090000_2.sqlite"));
    EXPECT_TRUE(kept.contains("church_backup_20240101_090000.sqlite"));
    EXPECT_TRUE(kept.contains("church_auto_20240101_090000 copy.sqlite"));
    EXPECT_EQ(kept.size(), AutomaticBackups::kKeep + 2);
}

TEST_F(AutomaticBackupsTest, TodayIsDoneOnlyByAnAutomaticBackupOfToday)
{
    const QDateTime now(QDate(2025, 1, 21), QTime(8, 30));
    // A church named "St Auto 20250121 Parish": its manual backup of another
    // day holds "_Auto_20250121_" in its name.
    const QString slug = organizationBackupSlug(QStringLiteral("St Auto 20250121 Parish"));
    put(backupFileName(slug, BackupKind::Manual, "20250305_101010"), now.addSecs(-60));
    // Today's date, but not the name of an automatic backup.
    put(slug + "_auto_20250121_070000_old.sqlite", now.addSecs(-60));
    // An automatic backup of yesterday, modified today.
    put(backupFileName(slug, BackupKind::Automatic, "20250120_235959"), now.addSecs(-60));
    EXPECT_FALSE(BackupService::hasAutomaticBackupOn(m_backups, now.date()));

    const QString made = await(AutomaticBackups::runIfDue(db(), m_backups, slug, now));
    EXPECT_EQ(QFileInfo(made).fileName(), "St_Auto_20250121_Parish_auto_20250121_083000.sqlite");
    EXPECT_TRUE(BackupService::hasAutomaticBackupOn(m_backups, now.date()));
    EXPECT_EQ(await(AutomaticBackups::runIfDue(db(), m_backups, slug, now.addSecs(3600))), QString());
}

int failingLink(const char *, const char *)
{
    errno = EIO;
    return -1;
}

TEST_F(AutomaticBackupsTest, AFailedDailyBackupShowsOnTheBackupsPageUntilOneWorks)
{
    AutomaticBackupStatus &status = AutomaticBackupStatus::instance();
    setBackupFileCalls({&failingLink, nullptr, nullptr});
    AutomaticBackups::startForSignIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status.failure().isEmpty(); }, 20000));
    EXPECT_TRUE(status.notice().startsWith("The automatic backup failed: Could not save the backup in "))
        << status.notice().toStdString();
    EXPECT_TRUE(BackupService::listBackups(m_backups).isEmpty());

    auto *page = new BackupsPage;
    page->resize(1280, 900);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    auto *notice = page->findChild<QLabel *>("automaticBackupFailure");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), status.notice());
    EXPECT_EQ(notice->accessibleName(), status.notice());
    QTest::qWait(50);
    page->grab().save("/tmp/backups_automatic_failure.png");

    // The next sign-in of the day tries again; once it works, the notice goes.
    setBackupFileCalls({});
    AutomaticBackups::startForSignIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.failure().isEmpty(); }, 20000));
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(BackupService::listBackups(m_backups).size(), 1);
}

TEST_F(AutomaticBackupsTest, TurningThemOffTakesBackTheFailure)
{
    AutomaticBackupStatus::instance().setFailure(QStringLiteral("Disk full."));
    AutomaticBackups::setEnabled(false);
    EXPECT_EQ(AutomaticBackupStatus::instance().notice(), QString());
}

} // namespace
} // namespace qf::test
