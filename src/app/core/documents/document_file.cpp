#include "core/documents/document_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace qf {
namespace {

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw std::runtime_error(
        QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

// A new file beside the target, under a hidden name of its own, opened for writing.
QString openPartFile(const QFileInfo &target, QFile &file)
{
    for (int attempt = 0;; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.part")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString part = target.dir().filePath(name);
        file.setFileName(part);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return part;
        if (!QFileInfo::exists(part) || attempt == 8)
            fail(target.filePath(), file.errorString());
    }
}

} // namespace

void writeDocumentFile(const QString &path, const QByteArray &data)
{
    // Written completely under another name, then renamed over the old
    // file, which stays whole until then. No flush to the disk is forced:
    // a document can always be written again from the books, which SQLite
    // keeps durable, while a forced flush per file made a run of two
    // thousand statements wait on the disk two thousand times.
    const QFileInfo target(path);
    QFile file;
    const QString part = openPartFile(target, file);
    const auto abandon = [&](const QString &reason) {
        file.close();
        QFile::remove(part);
        fail(path, reason);
    };
    if (file.write(data) != data.size() || !file.flush())
        abandon(file.errorString());
    // A replaced document keeps the permissions it had.
    if (target.exists() && !file.setPermissions(QFile::permissions(path)))
        abandon(file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        abandon(file.errorString());
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(part).toStdString()),
                            std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error) {
        QFile::remove(part);
        fail(path, QString::fromStdString(error.message()));
    }
}

} // namespace qf
