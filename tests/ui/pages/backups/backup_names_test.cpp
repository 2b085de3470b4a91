/*
 * Pins down how backup file names are built and read back. A table of accepted and refused names
 * goes through the parser, long organization names are cut to slugs, and real backups are then
 * made with such a slug to show that the result fits on disk. The first two tests work on strings
 * alone; the last one needs the fixture's database and backup folder.
 */
#include "backups_fixture.h"

#include "data/backups/backup_service.h"

#include <QFileInfo>

namespace qf::test {
namespace {

TEST(BackupNamesTest, OnlyAWholeNameOfThisProgramSaysKindAndTime)
{
    // An empty kind marks a name the parser must refuse; the day, time and number of such a row
    // are not compared.
    struct Case {
        const char *name;
        std::optional<BackupKind> kind;
        QDate day;
        QTime time;
        int number;
    };
    // The first name holds Auto_20250121 inside its slug and still reads as a manual backup of 5
    // March, so the end of the name decides. A name without a trailing number reads as number 1.
    const QList<Case> cases = {
        {"St_Auto_20250121_Parish_backup_20250305_101010.sqlite", BackupKind::Manual, QDate(2025, 3, 5),
         QTime(10, 10, 10), 1},
        {"church_auto_20250121_090000_12.SQLITE", BackupKind::Automatic, QDate(2025, 1, 21), QTime(9, 0), 12},
        {"x_pre_restore_20250131_235959.sqlite", BackupKind::PreRestore, QDate(2025, 1, 31),
         QTime(23, 59, 59), 1},
        // Not names this program gives: a copy, a torn stamp, digits that are no date.
        {"church_auto_20250121_090000 copy.sqlite", std::nullopt, {}, {}, 0},
        {"church_auto_20250121_0900.sqlite", std::nullopt, {}, {}, 0},
        {"church_auto_20251340_090000.sqlite", std::nullopt, {}, {}, 0},
        {"_auto_20250121_090000.sqlite", std::nullopt, {}, {}, 0},
        {"OLD.sqlite", std::nullopt, {}, {}, 0},
    };
    for (const Case &c : cases) {
        const std::optional<BackupNameParts> parts = parseBackupFileName(QString::fromLatin1(c.name));
        EXPECT_EQ(backupKindOfFileName(QString::fromLatin1(c.name)), c.kind) << c.name;
        // Ends the test on a mismatch, since the checks below dereference the parsed parts.
        ASSERT_EQ(parts.has_value(), c.kind.has_value()) << c.name;
        if (!parts)
            continue;
        EXPECT_EQ(parts->day, c.day) << c.name;
        EXPECT_EQ(parts->time, c.time) << c.name;
        EXPECT_EQ(parts->number, c.number) << c.name;
    }
}

TEST(BackupNamesTest, ALongChurchNameIsCutToASafeSlug)
{
    const QString longName = QStringLiteral("The First Congregational Church of ").repeated(8);
    // The last row shows the count: É is dropped, 13 rounds of "glise_" give 78 characters, and
    // "gl" fills the slug to 80.
    const QList<std::pair<QString, QString>> cases = {
        // Cut inside a word.
        {longName,
         QStringLiteral("The_First_Congregational_Church_of_The_First_Congregational_Church_of_The_First")},
        // A cut that would end on the separator drops it.
        {QString(79, QLatin1Char('a')) + QStringLiteral(" b"), QString(79, QLatin1Char('a'))},
        // Exactly the limit stays whole.
        {QString(80, QLatin1Char('z')), QString(80, QLatin1Char('z'))},
        // Only letters a file name may hold count.
        {QStringLiteral("Église ").repeated(40).trimmed(),
         QStringLiteral("glise_").repeated(13) + QStringLiteral("gl")},
    };
    for (const auto &[name, slug] : cases) {
        EXPECT_EQ(organizationBackupSlug(name), slug) << name.toStdString();
        EXPECT_LE(organizationBackupSlug(name).toUtf8().size(), kMaxBackupSlugBytes);
    }
}

using LongNameBackupTest = BackupsTest;

TEST_F(LongNameBackupTest, AChurchWithAVeryLongNameStillGetsItsBackups)
{
    addDonor(QStringLiteral("Ada"));
    const QString slug =
        organizationBackupSlug(QStringLiteral("Saint Barnabas and All Angels ").repeated(12));
    const QDateTime now(QDate(2025, 1, 31), QTime(14, 25, 1));
    // The three share one timestamp, and the kind in the name keeps them apart. The pre-restore
    // name is the longest: 80 for the slug, 13 for "_pre_restore_", 15 for the stamp and 7 for
    // ".sqlite" make 115, or 123 with "-journal".
    for (const BackupKind kind : {BackupKind::Manual, BackupKind::PreRestore, BackupKind::Automatic}) {
        const QString made = await(BackupService::createBackup(db(), m_backups, slug, kind, now));
        ASSERT_TRUE(QFileInfo::exists(made)) << int(kind);
        EXPECT_EQ(backupKindOfFileName(QFileInfo(made).fileName()), kind);
        // The name and SQLite's journal beside it, within what encrypted
        // home folders allow (about 140 bytes).
        EXPECT_LE(QFile::encodeName(QFileInfo(made).fileName() + "-journal").size(), 140);
    }
    EXPECT_EQ(BackupService::listBackups(m_backups).size(), 3);
}

} // namespace
} // namespace qf::test
