/*
 * Keeps the organization's settings as one ordered JSON object in a file, with forgiving typed
 * reads over it. A save builds or merges an OrganizationSettings in memory, then
 * SettingsFile::write() serialises the whole object and replaces the file. SettingsFile::read()
 * parses the file anew each time and turns failure into an empty object, while write() throws.
 * isSetupCompleted() also brings in a legacy file, so it has to run before other reads can see
 * those settings.
 */
#include "data/settings/settings_file.h"

#include "base/platform/app_directories.h"
#include "base/platform/atomic_file.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace qf {

using Json = nlohmann::ordered_json;

namespace settings_defaults {
// wizardSettings() writes six of the values below into a new file, so changing one of those does
// not alter files already written.
QString documentsOrganizationName()
{
    return QStringLiteral("QUILLMOOR FINANCE");
}
QString dashboardOrganizationName()
{
    return QStringLiteral("Quillmoor Finance");
}
QString settingsPageCountry()
{
    return QStringLiteral("United States");
}
QString quickbooksBankAccount()
{
    return QStringLiteral("Checking Account");
}
QString quickbooksIncomeAccount()
{
    return QStringLiteral("Tithes & Offerings Income");
}
QString quickbooksExpenseAccount()
{
    return QStringLiteral("Expenses");
}
QString receiptFooter()
{
    return QStringLiteral("Thank you for your generous contribution.");
}
QString statementDisclaimer()
{
    return QStringLiteral(
        "No goods or services were provided in exchange for these contributions, other than "
        "intangible religious benefits, where applicable.");
}
QString currencySymbol()
{
    return QStringLiteral("$");
}
QString dateFormat()
{
    return QStringLiteral("MM/DD/YYYY");
}
} // namespace settings_defaults

// Defined here to keep the JSON library out of the header. It starts as an object because a
// default Json is null and would be saved as the text null.
struct OrganizationSettings::Data {
    Json object = Json::object();
};

namespace {

// The JSON library expects UTF-8 keys, which toStdString() produces.
std::string key(const QString &name)
{
    return name.toStdString();
}

// The organization keys in the file's order, with the field each one holds.
struct DetailsKey {
    const char *key;
    QString OrganizationDetails::*field;
};
// One table serves both reading and writing, so an organization field without a row here is
// neither loaded nor saved. The row order is also the order in which setOrganizationDetails()
// appends missing keys.
constexpr DetailsKey kDetailsKeys[] = {
    {settings_keys::organizationName, &OrganizationDetails::organizationName},
    {settings_keys::legalName, &OrganizationDetails::legalName},
    {settings_keys::address, &OrganizationDetails::address},
    {settings_keys::city, &OrganizationDetails::city},
    {settings_keys::state, &OrganizationDetails::state},
    {settings_keys::zipCode, &OrganizationDetails::zipCode},
    {settings_keys::country, &OrganizationDetails::country},
    {settings_keys::phone, &OrganizationDetails::phone},
    {settings_keys::email, &OrganizationDetails::email},
    {settings_keys::website, &OrganizationDetails::website},
    {settings_keys::taxId, &OrganizationDetails::taxId},
};

} // namespace

OrganizationSettings::OrganizationSettings()
    : d(std::make_unique<Data>())
{}

// Defined where Data is complete, as the unique_ptr needs in order to delete it.
OrganizationSettings::~OrganizationSettings() = default;

// Copies the JSON itself, not the pointer. The class declares no move operations, so std::move()
// also ends up here and d is never left null.
OrganizationSettings::OrganizationSettings(const OrganizationSettings &other)
    : d(std::make_unique<Data>(*other.d))
{}

OrganizationSettings &OrganizationSettings::operator=(const OrganizationSettings &other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

OrganizationSettings OrganizationSettings::fromJson(const QByteArray &bytes)
{
    OrganizationSettings settings;
    // The final false makes a syntax error return a discarded value instead of throwing; the
    // nullptr is the unused parser callback. Valid JSON that is not an object, such as [1], is
    // dropped by the next test.
    Json parsed = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object())
        settings.d->object = std::move(parsed);
    return settings;
}

QByteArray OrganizationSettings::toJson() const
{
    // Invalid UTF-8 is replaced rather than failing the whole save.
    const std::string text = d->object.dump(2, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

bool OrganizationSettings::isEmpty() const
{
    return d->object.empty();
}

// A key that holds null counts as present here, although text() treats it as missing.
bool OrganizationSettings::contains(const QString &name) const
{
    return d->object.contains(key(name));
}

QStringList OrganizationSettings::keys() const
{
    QStringList names;
    for (auto it = d->object.begin(); it != d->object.end(); ++it)
        names << QString::fromStdString(it.key());
    return names;
}

QString OrganizationSettings::text(const QString &name, const QString &fallback) const
{
    const auto it = d->object.find(key(name));
    if (it == d->object.end() || it->is_null())
        return fallback;
    // Besides numbers and booleans, an object or list also comes back as compact JSON. The string
    // "  $ " gives "$", the number 12 gives "12", and a string of spaces gives the fallback, which
    // is returned untrimmed.
    const QString value =
        it->is_string() ? QString::fromStdString(it->get<std::string>())
                        : QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// The JSON text "true" gives false here, although flag() accepts it.
bool OrganizationSettings::isTrue(const QString &name) const
{
    const auto it = d->object.find(key(name));
    return it != d->object.end() && it->is_boolean() && it->get<bool>();
}

bool OrganizationSettings::flag(const QString &name, bool fallback) const
{
    const auto it = d->object.find(key(name));
    if (it == d->object.end())
        return fallback;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_string()) {
        const QString text = QString::fromStdString(it->get<std::string>()).trimmed().toLower();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    // Numbers end up here as well: a stored 0 with a fallback of true gives true.
    return fallback;
}

// Two kinds of nothing are kept apart: nullopt means no such key, a null QVariant means the key
// holds null. Integers come back as double, so those beyond 2^53 can lose digits.
std::optional<QVariant> OrganizationSettings::rawValue(const QString &name) const
{
    const auto it = d->object.find(key(name));
    if (it == d->object.end())
        return std::nullopt;
    if (it->is_null())
        return QVariant();
    if (it->is_boolean())
        return QVariant(it->get<bool>());
    if (it->is_number())
        return QVariant(it->get<double>());
    if (it->is_string())
        return QVariant(QString::fromStdString(it->get<std::string>()));
    return QVariant(QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace)));
}

std::optional<QString> OrganizationSettings::shownText(const QString &name) const
{
    const auto it = d->object.find(key(name));
    if (it == d->object.end() || it->is_null() || it->is_object() || it->is_array())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Only numbers and booleans get this far. Their JSON text holds no user characters, so dump()
    // needs no handler for invalid UTF-8 here.
    return QString::fromStdString(it->dump());
}

OrganizationDetails OrganizationSettings::organizationDetails() const
{
    OrganizationDetails details;
    // Each pass fills the member that the row's pointer selects.
    for (const DetailsKey &entry : kDetailsKeys)
        details.*entry.field = text(QLatin1String(entry.key));
    return details;
}

// ordered_json's operator[] keeps an existing key in place and appends a new one.
void OrganizationSettings::setText(const QString &name, const QString &value)
{
    d->object[key(name)] = value.toStdString();
}

void OrganizationSettings::setBool(const QString &name, bool value)
{
    d->object[key(name)] = value;
}

// Stores null instead of erasing, so the key keeps its place in the file and contains() stays
// true.
void OrganizationSettings::setNull(const QString &name)
{
    d->object[key(name)] = nullptr;
}

void OrganizationSettings::setOptionalText(const QString &name, const std::optional<QString> &value)
{
    if (value)
        setText(name, *value);
    else
        setNull(name);
}

void OrganizationSettings::setOrganizationDetails(const OrganizationDetails &details)
{
    // A blank field is still written, as "", so it replaces an older value rather than leaving it
    // in place.
    const OrganizationDetails trimmed = details.trimmed();
    for (const DetailsKey &entry : kDetailsKeys)
        setText(QLatin1String(entry.key), trimmed.*entry.field);
}

// ---- SettingsFile ------------------------------------------------------------

QString SettingsFile::folderPath()
{
    return QDir(internalAppDirectory()).filePath(QStringLiteral("quillmoor_finance_settings"));
}

QString SettingsFile::filePath()
{
    return QDir(folderPath()).filePath(QStringLiteral("settings.json"));
}

// isSetupCompleted() copies this file to filePath(); read() itself does not look here.
QString SettingsFile::legacyFilePath()
{
    return QDir(appDirectories().documents)
        .filePath(QStringLiteral("quillmoor_finance_settings/settings.json"));
}

OrganizationSettings SettingsFile::read()
{
    try {
        QFile file(filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return OrganizationSettings::fromJson(file.readAll());
    } catch (...) {
        return {}; // readers never fail
    }
}

QString SettingsFile::readText(const QString &key, const QString &fallback)
{
    // Opens and parses the whole file on every call, so code that needs several keys does better
    // to call read() once and query the result.
    return read().text(key, fallback);
}

void SettingsFile::write(const OrganizationSettings &settings)
{
    const QString folder = folderPath();
    // The folder has to exist first because the new content is written beside the file. mkpath()
    // also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Could not create the folder %1.").arg(folder).toStdString());
    // Written beside the file and renamed over it only once every byte is
    // on the disk, so a crash or a full disk mid-save leaves the previous
    // settings intact. Owner-only: they hold the recovery key's hash.
    AtomicFile::replace(filePath(), settings.toJson());
}

OrganizationSettings SettingsFile::wizardSettings(const OrganizationDetails &organization,
                                                  const QDateTime &now)
{
    namespace k = settings_keys;
    // A copy, so the caller's e-mail keeps its case.
    OrganizationDetails details = organization;
    details.email = details.email.toLower();
    // Starts empty rather than from read(), so saving the result replaces whatever the file held.
    // The order of the calls below becomes the order of the keys.
    OrganizationSettings s;
    s.setOrganizationDetails(details);
    s.setNull(QLatin1String(k::logoPath));
    s.setText(QLatin1String(k::quickbooksBankAccount), settings_defaults::quickbooksBankAccount());
    s.setText(QLatin1String(k::quickbooksIncomeAccount), settings_defaults::quickbooksIncomeAccount());
    s.setText(QLatin1String(k::receiptFooter), settings_defaults::receiptFooter());
    s.setText(QLatin1String(k::statementDisclaimer), settings_defaults::statementDisclaimer());
    s.setText(QLatin1String(k::currencySymbol), settings_defaults::currencySymbol());
    s.setText(QLatin1String(k::dateFormat), settings_defaults::dateFormat());
    // Must be a JSON boolean, since isSetupCompleted() tests it with isTrue().
    s.setBool(QLatin1String(k::setupCompleted), true);
    // A time of 18:30:00.250 UTC in a zone five hours behind is stored as 13:30:00.250. The offset
    // is not kept, so a reader has to take the text as local time.
    s.setText(QLatin1String(k::setupCompletedAt),
              now.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    return s;
}

void SettingsFile::writeWizardSettings(const OrganizationDetails &organization, const QDateTime &now)
{
    write(wizardSettings(organization, now));
}

OrganizationSettings SettingsFile::mergeSettingsPage(OrganizationSettings s, const SettingsPageInput &input)
{
    namespace k = settings_keys;
    s.setOrganizationDetails(input.organization);
    // Without a logo this writes null over an earlier path; skipping the key would keep the old
    // logo in use.
    s.setOptionalText(QLatin1String(k::logoPath), input.logoPath);
    s.setText(QLatin1String(k::quickbooksBankAccount), input.quickbooksBankAccount.trimmed());
    s.setText(QLatin1String(k::quickbooksIncomeAccount), input.quickbooksIncomeAccount.trimmed());
    s.setText(QLatin1String(k::receiptFooter), input.receiptFooter.trimmed());
    s.setText(QLatin1String(k::statementDisclaimer), input.statementDisclaimer.trimmed());
    // Although stored as chosen, this value is trimmed when read through text(); shownText()
    // returns it unchanged.
    s.setText(QLatin1String(k::currencySymbol), input.currencySymbol);
    s.setText(QLatin1String(k::dateFormat), input.dateFormat);
    // wizardSettings() leaves this key out, so the first save here after the wizard appends it at
    // the end.
    s.setBool(QLatin1String(k::printMailingAddress), input.printMailingAddress);
    return s;
}

void SettingsFile::saveSettingsPage(const SettingsPageInput &input)
{
    // Reading just before the merge keeps what was saved since the page opened in keys the page
    // does not set, such as the recovery key's hash.
    write(mergeSettingsPage(read(), input));
}

QString SettingsFile::copyLogo(const QString &sourcePath)
{
    const QFileInfo source(sourcePath);
    // isFile() is also false for a folder, which gets the same message.
    if (!source.isFile())
        throw std::runtime_error(
            QStringLiteral("The image %1 does not exist.").arg(sourcePath).toStdString());
    const QString folder = folderPath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Could not create the folder %1.").arg(folder).toStdString());
    // suffix() takes what follows the last dot and keeps its case: "photo.old.PNG" becomes
    // "church_logo.PNG".
    const QString suffix = source.suffix();
    const QString target =
        QDir(folder).filePath(QStringLiteral("church_logo") +
                              (suffix.isEmpty() ? QStringLiteral(".png") : QLatin1Char('.') + suffix));
    // Compares path text only, so the same file reached by a different path goes on to the copy
    // below.
    if (QFileInfo(target).absoluteFilePath() == source.absoluteFilePath())
        return target; // the logo already in place was chosen again

    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Could not read %1: %2").arg(sourcePath, in.errorString()).toStdString());
    const QByteArray bytes = in.readAll();
    try {
        AtomicFile::replace(target, bytes);
    } catch (const std::runtime_error &error) {
        // Rethrown as the same type, so callers still handle one kind of error but learn that the
        // logo was what failed.
        throw std::runtime_error(
            QStringLiteral("Could not copy the logo: %1").arg(QString::fromUtf8(error.what())).toStdString());
    }
    return target;
}

std::optional<QByteArray> SettingsFile::readLogo(const OrganizationSettings &settings)
{
    // A missing, null or blank path all arrive here as an empty string.
    const QString path = settings.text(QLatin1String(settings_keys::logoPath));
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives present but empty bytes, not none.
    return file.readAll();
}

bool SettingsFile::isSetupCompleted()
{
    try {
        const QString path = filePath();
        if (!QFileInfo::exists(path) && QFileInfo::exists(legacyFilePath())) {
            // QFile::copy() does not create folders, so this comes first. A failure here only
            // makes the copy fail.
            QDir().mkpath(folderPath());
            // copy() carries over the source's permissions, so they are narrowed to the owner
            // afterwards to match what write() aims for.
            if (QFile::copy(legacyFilePath(), path))
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        // After a failed copy read() gives an empty object, so the answer is false.
        const OrganizationSettings settings = read();
        return settings.isTrue(QLatin1String(settings_keys::setupCompleted)) &&
               !settings.text(QLatin1String(settings_keys::organizationName)).isEmpty();
    } catch (...) {
        return false;
    }
}

} // namespace qf
