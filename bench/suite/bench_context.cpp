/*
 * Supplies the benchmarks with their database files and folders, all under one data folder.
 * database() generates a church database when its file is missing and otherwise hands out the one
 * already there; workingCopy() builds on it and gives writing benchmarks a copy, so the generated
 * file stays unchanged. A folder that cannot be created or a copy that fails ends in an exception.
 */
#include "bench_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace qf::bench {

BenchContext::BenchContext(QString dataDir, std::uint64_t seed, int currentYear)
    : m_dataDir(std::move(dataDir))
    , m_seed(seed)
    , m_currentYear(currentYear)
{
    if (!QDir().mkpath(m_dataDir))
        throw std::runtime_error("Could not create the data folder " + m_dataDir.toStdString());
}

QString BenchContext::database(const ChurchScale &scale) const
{
    GeneratorOptions options;
    options.scale = scale;
    options.seed = m_seed;
    options.endYear = m_currentYear;
    const QString path = QDir(m_dataDir).filePath(churchDatabaseFileName(options));
    if (QFileInfo::exists(path))
        return path;
    std::fprintf(stderr, "Generating %s: %d donors, %d donations, %d expenses over %d years...\n",
                 qPrintable(scale.label()), scale.donors, scale.donations, scale.expenses, scale.years);
    const GeneratedSummary summary = generateChurchDatabase(path, options);
    std::fprintf(stderr, "Generated %s in %.1f s (checksum %016llx)\n", qPrintable(path), summary.seconds,
                 static_cast<unsigned long long>(summary.checksum));
    return path;
}

QString BenchContext::workingCopy(const ChurchScale &scale, const QString &purpose) const
{
    const QString source = database(scale);
    const QString folder = QDir(m_dataDir).filePath(QStringLiteral("work"));
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QStringLiteral("%1_%2.sqlite").arg(scale.label(), purpose));
    QFile::remove(copy);
    // A journal left by an earlier run would belong to the old copy, and SQLite could roll it back
    // into the new one.
    QFile::remove(copy + QStringLiteral("-journal"));
    if (!QFile::copy(source, copy))
        throw std::runtime_error("Could not copy " + source.toStdString() + " to " + copy.toStdString());
    // QFile::copy() carries over the permissions of the source, and the benchmark has to write to
    // the copy.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

QString BenchContext::freshFolder(const QString &name) const
{
    const QString folder = QDir(m_dataDir).filePath(QStringLiteral("work/") + name);
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Could not create " + folder.toStdString());
    return folder;
}

AppDatabaseOptions benchDatabaseOptions(const QString &path)
{
    AppDatabaseOptions options;
    options.databasePath = path;
    options.legacyDatabasePath = path + QStringLiteral(".no-legacy");
    return options;
}

} // namespace qf::bench
