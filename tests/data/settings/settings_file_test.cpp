/*
 * Checks how the organization's settings are read from and written to one JSON file, in temporary
 * folders made for each test. Tests put raw JSON in place or call the wizard's write or the
 * settings page's save, then read back through SettingsFile and OrganizationSettings or compare
 * the bytes. Key order matters throughout: existing keys keep their place and new ones go to the
 * end. Broken input reads as defaults, while a failed write throws and leaves the earlier file
 * alone.
 */
#include "data/settings/settings_file.h"
#include "support/file_size_limit.h"
#include "support/temp_app_dirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace qf;
using namespace qf::test;

namespace {

// Creates the parent folder first, since opening a file for writing does not, and replaces earlier
// content. It returns void because ASSERT_TRUE needs that; a failed open ends the helper but not
// the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Some values carry outer spaces on purpose, so that tests can see them trimmed on saving. The
// mailing address switch is left at its default.
SettingsPageInput pageInput()
{
    SettingsPageInput input;
    input.organization.organizationName = QStringLiteral("  Grace Church ");
    input.organization.country = QStringLiteral("United States");
    input.organization.email = QStringLiteral(" Office@Grace.org ");
    input.logoPath = std::nullopt;
    input.quickbooksBankAccount = QStringLiteral(" Checking ");
    input.quickbooksIncomeAccount = QStringLiteral("Income");
    input.receiptFooter = QStringLiteral("Thanks");
    input.statementDisclaimer = QStringLiteral("None");
    input.currencySymbol = QStringLiteral("$");
    input.dateFormat = QStringLiteral("MM/DD/YYYY");
    return input;
}

} // namespace

class SettingsFileTest : public ::testing::Test
{
protected:
    TempAppDirs m_dirs;
};

TEST_F(SettingsFileTest, PathsLiveInTheInternalFolder)
{
    EXPECT_EQ(SettingsFile::filePath(), m_dirs.internalDir() + "/quillmoor_finance_settings/settings.json");
    EXPECT_EQ(SettingsFile::legacyFilePath(),
              m_dirs.documentsDir() + "/quillmoor_finance_settings/settings.json");
}

TEST_F(SettingsFileTest, BrokenFilesReadAsEmpty)
{
    EXPECT_TRUE(SettingsFile::read().isEmpty()); // missing
    // An array and a string are valid JSON but not objects, so they count as broken as well. In
    // the last case the text after a complete object spoils the whole file: "a" is not salvaged.
    for (const QByteArray &content : {QByteArray("not json {"), QByteArray("[1, 2]"), QByteArray("\"text\""),
                                      QByteArray(""), QByteArray("{\"a\": 1} trailing")}) {
        writeFile(SettingsFile::filePath(), content);
        EXPECT_TRUE(SettingsFile::read().isEmpty()) << content.constData();
        EXPECT_EQ(
            SettingsFile::readText(QStringLiteral("organizationName"), QStringLiteral("QUILLMOOR FINANCE")),
            "QUILLMOOR FINANCE");
        EXPECT_FALSE(SettingsFile::isSetupCompleted());
    }
}

TEST_F(SettingsFileTest, TextReaderAppliesDefaults)
{
    const OrganizationSettings s = OrganizationSettings::fromJson(
        R"({"blank": "   ", "null": null, "padded": "  Grace  ", "number": 12, "flag": true})");
    struct Case {
        const char *key;
        QString expected;
    };
    // Blank, null and missing values all give the default "D". Padded text is trimmed, and numbers
    // and booleans are turned into text.
    for (const Case &c : {Case{"blank", "D"}, Case{"null", "D"}, Case{"missing", "D"},
                          Case{"padded", "Grace"}, Case{"number", "12"}, Case{"flag", "true"}})
        EXPECT_EQ(s.text(QLatin1String(c.key), QStringLiteral("D")), c.expected) << c.key;
    EXPECT_TRUE(s.isTrue(QStringLiteral("flag")));
    EXPECT_FALSE(s.isTrue(QStringLiteral("number")));
}

TEST_F(SettingsFileTest, OrganizationDetailsFollowTheTextReaderAndTheFileOrder)
{
    const OrganizationSettings read = OrganizationSettings::fromJson(
        R"({"organizationName": "  Grace  ", "legalName": null, "zipCode": 62701, "taxId": "   "})");
    // Fields that are null, blank or absent in the JSON must equal those of a default-constructed
    // OrganizationDetails, so only two are set here. The numeric zip code reads as text.
    OrganizationDetails expected;
    expected.organizationName = QStringLiteral("Grace");
    expected.zipCode = QStringLiteral("62701");
    EXPECT_EQ(read.organizationDetails(), expected);

    OrganizationSettings written;
    written.setText(QStringLiteral("custom"), QStringLiteral("kept"));
    written.setText(QStringLiteral("city"), QStringLiteral("Old"));
    // The values are matched to the fields by position, so reordering the struct's fields would
    // shift them.
    const OrganizationDetails typed{" Grace ", "Grace Inc.", "1 Elm St",  " Springfield ", "IL",  "62701",
                                    "US",      "555",        " A@B.org ", "grace.org",     "12-3"};
    written.setOrganizationDetails(typed);
    // "custom" and "city" were there before and keep their places, though "city" gets a new value.
    // The ten other fields follow in the struct's order.
    EXPECT_EQ(written.keys(),
              (QStringList{"custom", "city", "organizationName", "legalName", "address", "state", "zipCode",
                           "country", "phone", "email", "website", "taxId"}));
    EXPECT_EQ(written.rawValue(QStringLiteral("city")), QVariant(QStringLiteral("Springfield")));
    EXPECT_EQ(written.rawValue(QStringLiteral("email")), QVariant(QStringLiteral("A@B.org")));
    EXPECT_EQ(written.organizationDetails(), typed.trimmed());
}

TEST_F(SettingsFileTest, WizardWritesTheTwentyKeysInOrderWithTwoSpaceIndent)
{
    OrganizationDetails input;
    input.organizationName = QStringLiteral(" Grace Church ");
    input.email = QStringLiteral(" Admin@Grace.ORG ");
    input.country = QStringLiteral("United States");
    // The 60 milliseconds show that the timestamp is padded to three digits: it is stored as
    // 05.060, not 05.60.
    SettingsFile::writeWizardSettings(input, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 60)));

    const OrganizationSettings s = SettingsFile::read();
    EXPECT_EQ(s.keys(), (QStringList{"organizationName",
                                     "legalName",
                                     "address",
                                     "city",
                                     "state",
                                     "zipCode",
                                     "country",
                                     "phone",
                                     "email",
                                     "website",
                                     "taxId",
                                     "logoPath",
                                     "quickbooksBankAccount",
                                     "quickbooksIncomeAccount",
                                     "receiptFooter",
                                     "statementDisclaimer",
                                     "currencySymbol",
                                     "dateFormat",
                                     "setupCompleted",
                                     "setupCompletedAt"}));
    EXPECT_EQ(s.text(QStringLiteral("organizationName")), "Grace Church");
    // The wizard lower-cases the email address, whereas setOrganizationDetails and the settings
    // page only trim it.
    EXPECT_EQ(s.rawValue(QStringLiteral("email")), QVariant(QStringLiteral("admin@grace.org")));
    // The key is written even though no logo was chosen; its value is null.
    EXPECT_EQ(s.rawValue(QStringLiteral("logoPath")), QVariant());
    EXPECT_EQ(s.text(QStringLiteral("setupCompletedAt")), "2025-01-02T03:04:05.060");
    EXPECT_TRUE(SettingsFile::isSetupCompleted());
    EXPECT_TRUE(
        readFile(SettingsFile::filePath()).startsWith("{\n  \"organizationName\": \"Grace Church\",\n"));
}

TEST_F(SettingsFileTest, SettingsPageMergeKeepsUnknownKeysOrderAndSetupMark)
{
    writeFile(
        SettingsFile::filePath(),
        R"({"custom": "kept", "organizationName": "Old", "setupCompleted": true, "quickbooksExpenseAccount": "Ops"})");
    SettingsFile::saveSettingsPage(pageInput());
    const OrganizationSettings s = SettingsFile::read();
    const QStringList keys = s.keys();
    // The four keys already in the file stay first and in order, including two that the page input
    // does not supply: "custom" and "setupCompleted". Keys new to the file start after them at
    // index 4.
    EXPECT_EQ(keys.mid(0, 4),
              (QStringList{"custom", "organizationName", "setupCompleted", "quickbooksExpenseAccount"}));
    EXPECT_EQ(keys.mid(4, 2), (QStringList{"legalName", "address"}));
    EXPECT_EQ(s.text(QStringLiteral("custom")), "kept");
    EXPECT_EQ(s.text(QStringLiteral("organizationName")), "Grace Church");
    EXPECT_EQ(s.text(QStringLiteral("email")), "Office@Grace.org");
    EXPECT_EQ(s.text(QStringLiteral("quickbooksBankAccount")), "Checking");
    EXPECT_EQ(s.text(QStringLiteral("quickbooksExpenseAccount")), "Ops");
    EXPECT_TRUE(s.isTrue(QStringLiteral("setupCompleted")));
}

TEST_F(SettingsFileTest, BlankOrganizationNameMeansSetupNotCompleted)
{
    writeFile(SettingsFile::filePath(), R"({"organizationName": "   ", "setupCompleted": true})");
    EXPECT_FALSE(SettingsFile::isSetupCompleted());
    // The mark has to be the JSON boolean; the text "true" does not count, even with a proper
    // name.
    writeFile(SettingsFile::filePath(), R"({"organizationName": "Grace", "setupCompleted": "true"})");
    EXPECT_FALSE(SettingsFile::isSetupCompleted());
}

TEST_F(SettingsFileTest, LegacySettingsAreTakenOverOnce)
{
    writeFile(SettingsFile::legacyFilePath(), R"({"organizationName": "Grace", "setupCompleted": true})");
    // No separate migration call is needed. Asking whether setup is done finds the old file,
    // answers from it and leaves a settings file at the new path.
    EXPECT_TRUE(SettingsFile::isSetupCompleted());
    EXPECT_TRUE(QFile::exists(SettingsFile::filePath()));
}

TEST_F(SettingsFileTest, WriteReplacesTheWholeFileAndFailsLoudly)
{
    OrganizationSettings big;
    big.setText(QStringLiteral("organizationName"), QString(5000, QLatin1Char('x')));
    SettingsFile::write(big);
    OrganizationSettings small;
    small.setText(QStringLiteral("organizationName"), QStringLiteral("G"));
    SettingsFile::write(small);
    // The long name written first would leave a tail behind if the second write only overwrote the
    // start of the file. The exact text also fixes the two-space indent and the missing final
    // newline.
    EXPECT_EQ(readFile(SettingsFile::filePath()), "{\n  \"organizationName\": \"G\"\n}");
    // No temporary files are left beside it.
    EXPECT_EQ(QDir(SettingsFile::folderPath()).entryList(QDir::Files), QStringList{"settings.json"});

    // A target that cannot be replaced keeps the old content and reports the failure.
    QFile::remove(SettingsFile::filePath());
    // A folder now stands where the settings file belongs, so no file can be moved over it. The
    // file had to be removed first, because mkpath cannot create a folder under a name that a file
    // holds.
    QDir().mkpath(SettingsFile::filePath());
    EXPECT_THROW(SettingsFile::write(small), std::runtime_error);
}

// A full disk: the wizard's write and the settings page's save each fail
// loudly and leave the saved settings as they were, so the next start does
// not open the wizard again over a full database.
TEST_F(SettingsFileTest, AFullDiskKeepsTheSavedSettingsAndFails)
{
    OrganizationDetails grace;
    grace.organizationName = QStringLiteral("Grace Church");
    SettingsFile::writeWizardSettings(grace, QDateTime(QDate(2025, 1, 2), QTime(3, 4)));
    const QByteArray saved = readFile(SettingsFile::filePath());
    // The whole message is compared, so the error must name the target path and the system's
    // reason. The writers below return "saved" when nothing is thrown.
    const QString refused =
        QStringLiteral("exception: Could not write %1: File too large").arg(SettingsFile::filePath());

    // Both writers would store something other than the saved bytes, so a write that got through,
    // even in part, would show. They run in turn on the same file, which the first must leave
    // intact for the second.
    const std::pair<const char *, std::function<void()>> writers[] = {
        {"settings page", [] { SettingsFile::saveSettingsPage(pageInput()); }},
        {"wizard",
         [] {
             OrganizationDetails other;
             other.organizationName = QStringLiteral("Other Church");
             SettingsFile::writeWizardSettings(other, QDateTime(QDate(2025, 2, 3), QTime(4, 5)));
         }},
    };
    for (const auto &[name, write] : writers) {
        SCOPED_TRACE(name);
        // The limit applies in a child process, so this process can go on reading files and
        // reporting results. Both JSON texts are longer than 64 bytes and cannot be written whole.
        const QString outcome = inChildWithFileSizeLimit(64, [&write] {
            write();
            return QStringLiteral("saved");
        });
        EXPECT_EQ(outcome, refused);
        EXPECT_EQ(readFile(SettingsFile::filePath()), saved);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // found.
        EXPECT_EQ(QDir(SettingsFile::folderPath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"settings.json"});
        EXPECT_TRUE(SettingsFile::isSetupCompleted());
    }
}

TEST_F(SettingsFileTest, LogoIsCopiedAsChurchLogoAndReadBack)
{
    const QString png = m_dirs.root() + "/picked.PNG";
    writeFile(png, "png-bytes");
    const QString copy = SettingsFile::copyLogo(png);
    // The base name is fixed, but the extension keeps the case of the picked file. A file without
    // an extension gets ".png", whatever its content.
    EXPECT_EQ(copy, SettingsFile::folderPath() + "/church_logo.PNG");
    const QString noExtension = m_dirs.root() + "/picked";
    writeFile(noExtension, "raw");
    EXPECT_EQ(SettingsFile::copyLogo(noExtension), SettingsFile::folderPath() + "/church_logo.png");
    EXPECT_THROW(SettingsFile::copyLogo(m_dirs.root() + "/missing.jpg"), std::runtime_error);

    OrganizationSettings s;
    s.setText(QStringLiteral("logoPath"), copy);
    EXPECT_EQ(SettingsFile::readLogo(s), std::optional<QByteArray>("png-bytes"));
    // A stored path whose file has gone reads as no logo, just like a null path, and does not
    // throw. Copying from a missing file, by contrast, does.
    QFile::remove(copy);
    EXPECT_FALSE(SettingsFile::readLogo(s).has_value());
    s.setNull(QStringLiteral("logoPath"));
    EXPECT_FALSE(SettingsFile::readLogo(s).has_value());
}

TEST_F(SettingsFileTest, MailingAddressSwitchReadsOnUnlessTurnedOffAndIsSavedByTheSettingsPage)
{
    const QString key = QLatin1String(settings_keys::printMailingAddress);
    const std::pair<const char *, bool> cases[] = {
        {R"({"organizationName": "Grace"})", true}, // written before the switch existed
        {R"({"printMailingAddress": null})", true},         {R"({"printMailingAddress": false})", false},
        {R"({"printMailingAddress": true})", true},         {R"({"printMailingAddress": " False "})", false},
        {R"({"printMailingAddress": "yes please"})", true}, {R"({"printMailingAddress": 0})", true},
    };
    // With true as the fallback, the switch goes off for the boolean false and for the text
    // "false", whatever its case or padding. Null, unknown text and the number 0 all leave it on.
    for (const auto &[json, expected] : cases)
        EXPECT_EQ(OrganizationSettings::fromJson(json).flag(key, true), expected) << json;

    writeFile(SettingsFile::filePath(), R"({"organizationName": "Old", "setupCompleted": true})");
    SettingsPageInput input = pageInput();
    input.printMailingAddress = false;
    SettingsFile::saveSettingsPage(input);
    const OrganizationSettings saved = SettingsFile::read();
    // The file had no such key, so the save adds it, after all the others.
    EXPECT_EQ(saved.keys().last(), key);
    // The value is stored as a JSON boolean, not as the text "false", which flag would accept as
    // well.
    EXPECT_EQ(saved.rawValue(key), std::optional<QVariant>(QVariant(false)));
    EXPECT_FALSE(saved.flag(key, true));
}
