#pragma once

#include "base/domain/organization_details.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace qf {

// Keys and reader defaults of the organization settings file.
namespace settings_keys {
inline constexpr char organizationName[] = "organizationName";
inline constexpr char legalName[] = "legalName";
inline constexpr char address[] = "address";
inline constexpr char city[] = "city";
inline constexpr char state[] = "state";
inline constexpr char zipCode[] = "zipCode";
inline constexpr char country[] = "country";
inline constexpr char phone[] = "phone";
inline constexpr char email[] = "email";
inline constexpr char website[] = "website";
inline constexpr char taxId[] = "taxId";
inline constexpr char logoPath[] = "logoPath";
inline constexpr char quickbooksBankAccount[] = "quickbooksBankAccount";
inline constexpr char quickbooksIncomeAccount[] = "quickbooksIncomeAccount";
inline constexpr char quickbooksExpenseAccount[] = "quickbooksExpenseAccount";
inline constexpr char receiptFooter[] = "receiptFooter";
inline constexpr char statementDisclaimer[] = "statementDisclaimer";
inline constexpr char currencySymbol[] = "currencySymbol";
inline constexpr char dateFormat[] = "dateFormat";
inline constexpr char setupCompleted[] = "setupCompleted";
inline constexpr char setupCompletedAt[] = "setupCompletedAt";
// Whether statements and receipts carry the donor's mailing address for a
// window envelope. Files written before it existed read as true.
inline constexpr char printMailingAddress[] = "printMailingAddress";
} // namespace settings_keys

namespace settings_defaults {
QString documentsOrganizationName(); // "QUILLMOOR FINANCE"
QString dashboardOrganizationName(); // "Quillmoor Finance"
QString settingsPageCountry();       // "United States"
QString quickbooksBankAccount();     // "Checking Account"
QString quickbooksIncomeAccount();   // "Tithes & Offerings Income"
QString quickbooksExpenseAccount();  // "Expenses"
QString receiptFooter();             // "Thank you for your generous contribution."
QString statementDisclaimer();
QString currencySymbol(); // "$"
QString dateFormat();     // "MM/DD/YYYY"
} // namespace settings_defaults

// The content of settings.json: one JSON object whose keys keep their order.
// A value type; copies are independent.
class OrganizationSettings final
{
public:
    OrganizationSettings(); // empty
    ~OrganizationSettings();
    OrganizationSettings(const OrganizationSettings &other);
    OrganizationSettings &operator=(const OrganizationSettings &other);

    // Never fails: bytes that are not a JSON object give the empty set.
    static OrganizationSettings fromJson(const QByteArray &bytes);
    // Two-space indentation, keys in insertion order.
    QByteArray toJson() const;

    bool isEmpty() const;
    bool contains(const QString &key) const;
    QStringList keys() const;

    // The readers' rule: missing or null → fallback; otherwise the value as
    // text (numbers and booleans in JSON form), trimmed, blank → fallback.
    QString text(const QString &key, const QString &fallback = {}) const;
    // True only for the JSON boolean true (setupCompleted).
    bool isTrue(const QString &key) const;
    // A switch: the JSON boolean, or the texts "true" and "false" (any case,
    // trimmed); anything else, a missing key or null gives fallback.
    bool flag(const QString &key, bool fallback) const;
    // The value as the settings page shows it: a string unchanged (not
    // trimmed), a number or boolean as its JSON text; none when the key is
    // missing or holds null, an object or a list.
    std::optional<QString> shownText(const QString &key) const;
    // The raw value as a QVariant (QString, bool, double, or null QVariant); none when absent.
    std::optional<QVariant> rawValue(const QString &key) const;

    // The eleven organization keys by the readers' rule (so trimmed, "" when
    // missing).
    OrganizationDetails organizationDetails() const;

    // A key already present keeps its place; a new key goes to the end.
    void setText(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    void setNull(const QString &key);
    void setOptionalText(const QString &key, const std::optional<QString> &value);
    // setText() of the eleven organization keys, in the file's order, each trimmed.
    void setOrganizationDetails(const OrganizationDetails &details);

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// What the settings page saves (texts as typed; trimming is done here).
struct SettingsPageInput {
    OrganizationDetails organization;
    std::optional<QString> logoPath; // none writes null
    QString quickbooksBankAccount;
    QString quickbooksIncomeAccount;
    QString receiptFooter;
    QString statementDisclaimer;
    QString currencySymbol; // as chosen, not trimmed
    QString dateFormat;     // as chosen, not trimmed
    bool printMailingAddress = true;
};

// The organization settings file in the internal folder. Nothing is cached:
// each read goes to the file. Writes are atomic (AtomicFile), so a crash or a
// full disk during a save leaves the previous file, never a half-written one,
// and the write throws. Call from one
// thread at a time (in practice the UI thread).
class SettingsFile final
{
public:
    // internal folder / "quillmoor_finance_settings" (not created here).
    static QString folderPath();
    static QString filePath();
    // documents / "quillmoor_finance_settings" / "settings.json" (older versions).
    static QString legacyFilePath();

    // Never fails: missing, unreadable, not JSON or not an object → empty.
    static OrganizationSettings read();
    // Shorthand: read().text(key, fallback).
    static QString readText(const QString &key, const QString &fallback = {});

    // Replaces the whole file atomically, creating the folder when needed.
    // Throws std::runtime_error with a user-facing message on failure.
    static void write(const OrganizationSettings &settings);

    // The wizard's object: exactly its twenty keys, in order, the details
    // trimmed (the e-mail also lower-cased), `now` as setupCompletedAt (local
    // ISO 8601 with milliseconds, no zone).
    static OrganizationSettings wizardSettings(const OrganizationDetails &organization, const QDateTime &now);
    static void writeWizardSettings(const OrganizationDetails &organization, const QDateTime &now);

    // The settings page's merge onto `current` (unknown keys and setupCompleted kept).
    static OrganizationSettings mergeSettingsPage(OrganizationSettings current,
                                                  const SettingsPageInput &input);
    // Reads the file, merges, writes it back. Throws on a failed write.
    static void saveSettingsPage(const SettingsPageInput &input);

    // Copies an image into the settings folder as "church_logo" + its
    // extension (".png" when it has none), replacing an older copy of that
    // name; returns the copy's full path. Throws when the source is missing
    // or the copy fails.
    static QString copyLogo(const QString &sourcePath);

    // The logo bytes, or none when logoPath is missing, blank, names no file
    // or cannot be read.
    static std::optional<QByteArray> readLogo(const OrganizationSettings &settings);

    // The start page's rule: setupCompleted is true and organizationName is
    // not blank. Never fails. Copies the legacy file in once when the internal
    // one is missing (a failed copy is ignored).
    static bool isSetupCompleted();
};

} // namespace qf
