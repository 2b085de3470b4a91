#include "documents/engine/document_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qf {
namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t modeOf(const QString &path)
{
    struct stat info {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every file name in the folder, hidden ones included.
QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Documents name donors and their gifts: readable by their owner only,
// whatever the umask, and a replaced one that others could read is closed.
TEST(DocumentFile, ReplacesTheOldFileWholeAndOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DEP-000012.csv"));
    const mode_t previousMask = ::umask(022);
    writeDocumentFile(path, "first version, longer than the second\n");
    EXPECT_EQ(modeOf(path), mode_t(0600));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

    writeDocumentFile(path, "second\n");
    ::umask(previousMask);
    EXPECT_EQ(contents(path), QByteArray("second\n"));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("DEP-000012.csv")});

    writeDocumentFile(path, QByteArray());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(contents(path).isEmpty());
}

TEST(DocumentFile, AFailedWriteNamesThePathAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    // No folder to write into: refused before anything is written.
    const QString missing = dir.filePath(QStringLiteral("gone/report.pdf"));
    try {
        writeDocumentFile(missing, "%PDF");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Could not write %1: ").arg(QDir::toNativeSeparators(missing))))
            << e.what();
    }

    // A folder where the file should go: the bytes are written, the rename
    // fails, and the partial file is removed with the folder untouched.
    const QString blocked = dir.filePath(QStringLiteral("Statements.pdf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Statements.pdf")));
    EXPECT_THROW(writeDocumentFile(blocked, "%PDF-1.4"), std::runtime_error);
    EXPECT_TRUE(entries(dir).isEmpty()) << entries(dir).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

} // namespace
} // namespace qf
