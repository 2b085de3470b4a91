#pragma once

#include <QString>

#include <optional>

namespace qf {

// Settings supplied with the installation (not by the church): a JSON object
// in <dir of the executable>/../share/quillmoor-finance/installation.json.
// The only key read is "initialAdminPassword", the password of the first
// administrator seeded into a new database. Without it nobody is seeded.
QString installationSettingsPath();

// Tests: read this file instead (empty restores the default).
void setInstallationSettingsPathOverride(const QString &path);

// The configured initial administrator password, trimmed; none when the file
// is missing, unreadable, not a JSON object, or the value is absent or blank.
std::optional<QString> initialAdminPassword();

} // namespace qf
