#include "base/platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qf {
namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr size_t kMaxWrite = size_t(1) << 30;

QString errnoText(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// A link is written through, as QSaveFile did: replacing the link itself
// would cut off whatever it pointed to (settings kept in a synced folder).
QString writtenPath(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Best effort: the rename has happened; a folder that cannot be synced
    // still shows the new file, and the old one was never at risk.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFile::AtomicFile(const QString &path, Sync sync)
    : m_path(path)
    , m_sync(sync)
{}

AtomicFile::~AtomicFile()
{
    discard();
}

AtomicFile::AtomicFile(AtomicFile &&other) noexcept
    : m_path(std::move(other.m_path))
    , m_partPath(std::exchange(other.m_partPath, QString()))
    , m_sync(other.m_sync)
{}

void AtomicFile::fail(const QString &reason)
{
    discard();
    throw std::runtime_error(
        QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(m_path), reason).toStdString());
}

void AtomicFile::discard() noexcept
{
    if (m_partPath.isEmpty())
        return;
    ::unlink(encoded(m_partPath).constData());
    m_partPath.clear();
}

void AtomicFile::write(const QByteArray &bytes)
{
    discard();
    const QFileInfo target(writtenPath(m_path));
    int fd = -1;
    // A hidden name of its own beside the target, so the rename stays in one
    // file system and two writers never share a part file.
    for (int attempt = 0; fd < 0; ++attempt) {
        m_partPath =
            target.dir().filePath(QStringLiteral(".%1.%2.part")
                                      .arg(target.fileName())
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = ::open(encoded(m_partPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
        if (fd < 0) {
            const int error = errno;
            m_partPath.clear();
            if (error != EEXIST || attempt == 8)
                fail(errnoText(error));
        }
    }
    const auto abandon = [&](int error) {
        ::close(fd);
        fail(errnoText(error));
    };
    // The umask may have taken bits away; the file is the owner's alone.
    if (::fchmod(fd, kOwnerOnly) != 0)
        abandon(errno);
    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::min(left, kMaxWrite));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            abandon(errno);
        if (n == 0)
            abandon(ENOSPC);
        data += n;
        left -= size_t(n);
    }
    // The disk may still refuse the bytes at the sync (delayed allocation,
    // network file systems) or at the close.
    if (m_sync == Sync::Durable && ::fsync(fd) != 0)
        abandon(errno);
    if (::close(fd) != 0)
        fail(errnoText(errno));
}

void AtomicFile::commit()
{
    if (m_partPath.isEmpty())
        fail(QStringLiteral("nothing was written."));
    const QString target = writtenPath(m_path);
    if (std::rename(encoded(m_partPath).constData(), encoded(target).constData()) != 0)
        fail(errnoText(errno));
    m_partPath.clear();
    if (m_sync == Sync::Durable)
        syncFolder(QFileInfo(target).absolutePath());
}

void AtomicFile::replace(const QString &path, const QByteArray &bytes, Sync sync)
{
    AtomicFile file(path, sync);
    file.write(bytes);
    file.commit();
}

} // namespace qf
