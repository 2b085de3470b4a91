/*
 * Finds the installation's JSON file and takes the first administrator's password from it. Each
 * call resolves the path again, override first, and reopens the file, so nothing is cached.
 */
#include "data/settings/installation_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace qf {
namespace {

// Guards g_override, which both path functions below use.
QMutex g_mutex;
QString g_override;

} // namespace

QString installationSettingsPath()
{
    {
        QMutexLocker lock(&g_mutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    // Needs an existing QCoreApplication, which supplies the executable's folder.
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../share/quillmoor-finance/installation.json"));
}

void setInstallationSettingsPathOverride(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    g_override = path;
}

std::optional<QString> initialAdminPassword()
{
    QFile file(installationSettingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Invalid JSON gives a null document, so the object test also catches parse errors.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue value = document.object().value(QStringLiteral("initialAdminPassword"));
    if (!value.isString())
        return std::nullopt;
    const QString password = value.toString().trimmed();
    if (password.isEmpty())
        return std::nullopt;
    return password;
}

} // namespace qf
