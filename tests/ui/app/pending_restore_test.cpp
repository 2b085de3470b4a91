/*
 * Checks that completePendingRestore puts a prepared database in the place of the live one, keeps
 * the old live file as the previous one, and loses nothing when a step fails. Each test builds
 * small tagged databases in temporary folders, runs the swap with real, refusing or faulty file
 * operations, and then compares the files. Equal bytes show that a file was moved or copied whole;
 * donor tags show where a database came from even after rows were added to it. A second run in the
 * same folders stands for the next start of the program.
 */
#include "qstring_printer.h"
#include "restore_test_support.h"
#include "support/temp_app_dirs.h"
#include "ui/app/pending_restore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace qf {
namespace {

using test::databaseTag;
using test::FaultyRestoreOps;
using test::readBytes;

class PendingRestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture's temporary folders exist before SetUp runs, so the paths resolve inside
        // them. If they did not, the fatal assertion would keep the test body from running on
        // files elsewhere.
        m_paths = RestorePaths::resolve();
        ASSERT_TRUE(m_paths.live.startsWith(m_dirs.internalDir()));
    }

    // Live, previous and pending databases with their original bytes remembered.
    void createFiles(bool withLive, bool withPrevious, bool withPending)
    {
        if (withLive)
            test::createTaggedDatabase(m_paths.live, QStringLiteral("live"));
        if (withPrevious)
            test::createTaggedDatabase(m_paths.previous, QStringLiteral("older"));
        if (withPending)
            test::createTaggedDatabase(m_paths.pending, QStringLiteral("restored"));
        // A file that was not created reads as an empty array, so m_live and m_pending mean
        // something only when the matching flag was set.
        m_live = readBytes(m_paths.live);
        m_pending = readBytes(m_paths.pending);
    }

    void run(RestoreFileOps &ops) { completePendingRestore(m_paths, ops); }
    void runClean()
    {
        SystemRestoreFileOps ops;
        run(ops);
    }

    // The files beside the live database, as one text so a failure shows them.
    std::string internalFiles() const
    {
        // Sorting by name gives one fixed text, so a comparison with it also fails on any
        // leftover, such as a side file, in that folder.
        return QDir(QFileInfo(m_paths.live).absolutePath())
            .entryList(QDir::Files, QDir::Name)
            .join(u',')
            .toStdString();
    }

    test::TempAppDirs m_dirs;
    RestorePaths m_paths;
    QByteArray m_live;
    QByteArray m_pending;
};

TEST_F(PendingRestoreTest, SwapsPendingInAndKeepsTheLiveFileAsPrevious)
{
    createFiles(true, true, true);
    runClean();
    EXPECT_EQ(readBytes(m_paths.live), m_pending);
    EXPECT_EQ(readBytes(m_paths.previous), m_live) << "the old previous file is replaced by the live one";
    EXPECT_EQ(internalFiles(), "quillmoor_finance.sqlite,quillmoor_finance_previous.sqlite");
}

TEST_F(PendingRestoreTest, WithoutLiveFileThePendingFileBecomesLiveAndNoPreviousIsWritten)
{
    createFiles(false, false, true);
    runClean();
    EXPECT_EQ(databaseTag(m_paths.live), "restored");
    EXPECT_FALSE(QFile::exists(m_paths.previous));
    EXPECT_FALSE(QFile::exists(m_paths.pending));
}

TEST_F(PendingRestoreTest, NothingPendingChangesNothing)
{
    createFiles(true, true, false);
    // createFiles remembers only the live and pending bytes, so the previous file has to be read
    // here, before the run.
    const QByteArray previous = readBytes(m_paths.previous);
    runClean();
    EXPECT_EQ(readBytes(m_paths.live), m_live);
    EXPECT_EQ(readBytes(m_paths.previous), previous);
}

TEST_F(PendingRestoreTest, LegacyPendingFileIsAppliedExactlyOnce)
{
    createFiles(true, false, false);
    test::createTaggedDatabase(m_paths.legacyPending, QStringLiteral("legacy"));
    runClean();
    EXPECT_EQ(databaseTag(m_paths.live), "legacy");
    EXPECT_FALSE(QFile::exists(m_paths.legacyPending));
    EXPECT_FALSE(QFile::exists(m_paths.pending));

    // The restored database is used and changed; the next start restores nothing.
    test::createTaggedDatabase(m_paths.live, QStringLiteral("later work"));
    // Taken after the extra row is written: a second restore would bring back the file without it
    // and change these bytes.
    const QByteArray worked = readBytes(m_paths.live);
    runClean();
    EXPECT_EQ(readBytes(m_paths.live), worked);
    // Had the second start swapped again, the previous file would hold the worked-on database
    // instead of the first live one.
    EXPECT_EQ(databaseTag(m_paths.previous), "live");
}

TEST_F(PendingRestoreTest, LegacyPendingFileThatCannotBeDeletedIsNotApplied)
{
    createFiles(true, false, false);
    test::createTaggedDatabase(m_paths.legacyPending, QStringLiteral("legacy"));
    // The legacy file sits on another file system (no rename) and is read-only (no delete).
    class Ops final : public RestoreFileOps
    {
    public:
        explicit Ops(QString legacy)
            : m_legacy(std::move(legacy))
        {}
        bool exists(const QString &p) override { return m_real.exists(p); }
        bool copyAndFlush(const QString &a, const QString &b) override { return m_real.copyAndFlush(a, b); }
        bool rename(const QString &a, const QString &b) override
        {
            // Only a rename away from the legacy path is refused. Copying from it still works, so
            // the restore can get the bytes but cannot get rid of their source.
            return a != m_legacy && m_real.rename(a, b);
        }
        bool remove(const QString &p) override { return p != m_legacy && m_real.remove(p); }
        bool syncDirectory(const QString &p) override { return m_real.syncDirectory(p); }
        bool sameContents(const QString &a, const QString &b) override { return m_real.sameContents(a, b); }
        bool settleDatabase(const QString &p) override { return m_real.settleDatabase(p); }

    private:
        SystemRestoreFileOps m_real;
        QString m_legacy;
    } ops(m_paths.legacyPending);
    run(ops);
    EXPECT_EQ(readBytes(m_paths.live), m_live) << "a restore that would repeat at every start is not applied";
    // A copy left under the pending name would be picked up by the next start, so it must be gone
    // too.
    EXPECT_FALSE(QFile::exists(m_paths.pending));
}

TEST_F(PendingRestoreTest, WriteAheadLogOfTheLiveFileGoesWithIt)
{
    // A live database whose last commit sits only in its -wal file, as after a crash.
    createFiles(false, false, true);
    const QString scratch = m_dirs.root() + QStringLiteral("/scratch.sqlite");
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(scratch).constData(), &db);
    // Switching automatic checkpoints off keeps the new table and its row in the log instead of
    // the main file.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE donors(first_name TEXT);"
                 "INSERT INTO donors VALUES('live');",
                 nullptr, nullptr, nullptr);
    // Both files are copied while the connection is still open: closing the last connection would
    // write the log into the main file and delete it, and there would be no log left to test.
    QFile::copy(scratch, m_paths.live);
    QFile::copy(scratch + QStringLiteral("-wal"), m_paths.live + QStringLiteral("-wal"));
    sqlite3_close(db);
    ASSERT_TRUE(QFile::exists(m_paths.live + QStringLiteral("-wal")));

    runClean();
    EXPECT_EQ(databaseTag(m_paths.live), "restored");
    // Without its log the copied main file has no donors table, and databaseTag would return an
    // empty text.
    EXPECT_EQ(databaseTag(m_paths.previous), "live") << "the committed rows in the log were kept";
    EXPECT_FALSE(QFile::exists(m_paths.live + QStringLiteral("-wal")));
}

TEST_F(PendingRestoreTest, StraySideFilesNeverMeetTheRestoredDatabase)
{
    createFiles(false, false, true);
    // These bytes are no valid journal or log, and there is no live file beside them. Left in
    // place, they would carry the names SQLite looks for when it opens the restored database.
    test::writeBytes(m_paths.live + QStringLiteral("-journal"), QByteArray(4096, 'x'));
    test::writeBytes(m_paths.live + QStringLiteral("-wal"), QByteArray(4096, 'y'));
    runClean();
    EXPECT_FALSE(QFile::exists(m_paths.live + QStringLiteral("-journal")));
    EXPECT_FALSE(QFile::exists(m_paths.live + QStringLiteral("-wal")));
    EXPECT_EQ(databaseTag(m_paths.live), "restored");
}

// A pending file that can be read but not deleted must not be restored at
// every start over the work done since: it is not applied at all.
TEST_F(PendingRestoreTest, PendingFileThatCannotBeDeletedIsNeverAppliedOverLaterWork)
{
    createFiles(true, false, true);
    FaultyRestoreOps undeletable;
    undeletable.setUndeletable(m_paths.pending);
    run(undeletable);
    // Refusing the restore must leave the live file untouched, not merely readable, hence the
    // comparison of bytes.
    EXPECT_EQ(readBytes(m_paths.live), m_live);
    EXPECT_EQ(takeRejectedRestoreMessage(),
              "The prepared restore was not applied because its file could not be removed after use, so it "
              "would be restored again over later work.");

    test::createTaggedDatabase(m_paths.live, QStringLiteral("new work"));
    run(undeletable);
    // createTaggedDatabase adds a donor to the existing file, so "live" becomes "live,new work". A
    // restore on the second run would have left "restored".
    EXPECT_EQ(databaseTag(m_paths.live), "live,new work");
    EXPECT_FALSE(QFile::exists(m_paths.staging()));
}

// Every mutating step of a restore, made to fail or to be the point where the
// process dies: the live database is never lost or half-written, the restore
// is never lost, and the next start finishes the job.
struct FaultCase {
    FaultyRestoreOps::Mode mode;
    const char *name;
};

// Each test of this fixture runs once per fault mode: one failing step after which the run goes
// on, or a death after which no mutating step succeeds.
class PendingRestoreFaultTest : public PendingRestoreTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(PendingRestoreFaultTest, EveryStepCanFailWithoutLosingData)
{
    // A trial run in its own folders counts the mutating steps, so the loop below can put the
    // fault at each of them in turn. The block removes those folders before the loop starts.
    int steps = 0;
    {
        test::TempAppDirs probeDirs;
        const RestorePaths probe = RestorePaths::resolve();
        test::createTaggedDatabase(probe.live, QStringLiteral("live"));
        test::createTaggedDatabase(probe.previous, QStringLiteral("older"));
        test::createTaggedDatabase(probe.pending, QStringLiteral("restored"));
        FaultyRestoreOps counter;
        completePendingRestore(probe, counter);
        steps = counter.mutatingCalls();
    }
    // With a count of zero the loop would pass without testing anything.
    ASSERT_GE(steps, 5);

    for (int at = 1; at <= steps; ++at) {
        SCOPED_TRACE(testing::Message() << GetParam().name << " at step " << at);
        test::TempAppDirs dirs;
        // Each round has new folders, so the paths must be resolved again and the files rebuilt;
        // the old paths point into the folders of an earlier round or of the fixture.
        m_paths = RestorePaths::resolve();
        createFiles(true, true, true);

        FaultyRestoreOps faulty(GetParam().mode, at);
        run(faulty);

        const QByteArray live = readBytes(m_paths.live);
        const QByteArray previous = readBytes(m_paths.previous);
        // Either the swap has not touched the live file, or that file already sits whole under the
        // previous name.
        EXPECT_TRUE(live == m_live || previous == m_live) << "the database in use before the restore is kept";
        EXPECT_TRUE(!QFile::exists(m_paths.live) || live == m_live || live == m_pending)
            << "the live file is never half-copied";
        // Live bytes other than the pending ones mean that the swap is not finished, so the
        // restored data must still be whole in one of the two places a later start can use.
        if (live != m_pending) {
            EXPECT_TRUE(readBytes(m_paths.pending) == m_pending || readBytes(m_paths.staging()) == m_pending)
                << "an unfinished restore stays pending, or staged whole";
        }

        // The next start, now without faults, must reach the same end state whichever step was
        // hit.
        runClean();
        EXPECT_EQ(readBytes(m_paths.live), m_pending);
        EXPECT_EQ(readBytes(m_paths.previous), m_live);
        EXPECT_EQ(internalFiles(), "quillmoor_finance.sqlite,quillmoor_finance_previous.sqlite");
    }
}

// GoogleTest expands the suite when the program starts, so these two cases also apply to the
// TEST_P that follows.
INSTANTIATE_TEST_SUITE_P(Faults, PendingRestoreFaultTest,
                         ::testing::Values(FaultCase{FaultyRestoreOps::Mode::FailOnce, "failure"},
                                           FaultCase{FaultyRestoreOps::Mode::Die, "death"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(PendingRestoreFaultTest, LegacyRestoreSurvivesFaultsAndIsAppliedOnce)
{
    for (const bool otherFileSystem : {false, true}) {
        // The range is fixed, not counted: when a run makes fewer than ten mutating calls, the
        // higher values never trigger and the round is simply free of faults.
        for (int at = 1; at <= 10; ++at) {
            SCOPED_TRACE(testing::Message() << GetParam().name << " at step " << at
                                            << (otherFileSystem ? " across file systems" : ""));
            test::TempAppDirs dirs;
            m_paths = RestorePaths::resolve();
            createFiles(true, false, false);
            test::createTaggedDatabase(m_paths.legacyPending, QStringLiteral("legacy"));

            FaultyRestoreOps faulty(GetParam().mode, at);
            // Renames from the legacy path now fail, which forces the way that copies and then
            // deletes.
            if (otherFileSystem)
                faulty.setOtherFileSystem(m_paths.legacyPending);
            run(faulty);
            // Later starts: the first finishes the job, the next must not restore again.
            runClean();
            test::createTaggedDatabase(m_paths.live, QStringLiteral("new work"));
            runClean();
            // A second restore would have dropped "new work", and a second swap would have
            // replaced "live" in the previous file.
            EXPECT_EQ(databaseTag(m_paths.live), "legacy,new work");
            EXPECT_EQ(databaseTag(m_paths.previous), "live");
            EXPECT_FALSE(QFile::exists(m_paths.legacyPending));
            EXPECT_EQ(internalFiles(), "quillmoor_finance.sqlite,quillmoor_finance_previous.sqlite");
        }
    }
}

} // namespace
} // namespace qf
