/*
 * Answers from a JSON settings file whether first-time setup was finished. An older copy of the
 * file is brought into place first, then the file is parsed, and both the flag and the
 * organization name have to pass. Nothing is cached, so a call sees what is on disk at that
 * moment.
 */
#include "ui/app/setup_check.h"

#include "base/platform/app_directories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace qf {
namespace {

const QString kSettingsFolder = QStringLiteral("quillmoor_finance_settings");
const QString kSettingsFile = QStringLiteral("settings.json");

// "Turned into text": strings as they are, numbers and booleans as written,
// missing or null as empty.
QString valueAsText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        // A numeric name such as 42 becomes "42" and so counts as a name.
        return value.toVariant().toString();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return QStringLiteral("[object]");
    default:
        return {};
    }
}

void adoptLegacySettings(const QString &settingsPath)
{
    const QString legacy = QDir(appDirectories().documents).filePath(kSettingsFolder + u'/' + kSettingsFile);
    // An existing settings file wins, so newer settings are never replaced by the older copy.
    if (QFileInfo::exists(settingsPath) || !QFileInfo::exists(legacy))
        return;
    // A failure here needs no handling: with no file in place, the open in isSetupCompleted fails
    // and the answer is false.
    if (QDir().mkpath(QFileInfo(settingsPath).absolutePath()))
        QFile::copy(legacy, settingsPath);
}

} // namespace

bool isSetupCompleted()
{
    try {
        const QString settingsPath =
            QDir(internalAppDirectory()).filePath(kSettingsFolder + u'/' + kSettingsFile);
        adoptLegacySettings(settingsPath);

        QFile file(settingsPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return false;
        const QJsonObject settings = document.object();
        const QJsonValue completed = settings.value(QStringLiteral("setupCompleted"));
        // Only a JSON boolean counts; the string "true" or the number 1 reads as not set up.
        if (!completed.isBool() || !completed.toBool())
            return false;
        return !valueAsText(settings.value(QStringLiteral("organizationName"))).trimmed().isEmpty();
    } catch (...) {
        return false;
    }
}

} // namespace qf
