/*
 * Checks how isSetupCompleted() reads the settings file, each time inside fresh temporary app
 * folders. The parameterized test writes one settings text, or none, into the internal folder and
 * compares the answer. The remaining tests cover the legacy copy in the documents folder and a
 * support folder that cannot be used. TempAppDirs has to exist before a file is written or the
 * function is called, since it supplies the folders both work on.
 */
#include "qstring_printer.h"
#include "support/temp_app_dirs.h"
#include "ui/app/setup_check.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qf {
namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    // QFile::open() does not create missing parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT here leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString settingsPath(const QString &root)
{
    return root + QStringLiteral("/quillmoor_finance_settings/settings.json");
}

struct SettingsCase {
    const char *name;
    const char *json; // nullptr: no settings file at all
    bool completed;
};

class SetupCheckTest : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(SetupCheckTest, DecidesFromTheTwoKeys)
{
    test::TempAppDirs dirs;
    // The null check keeps "no file" apart from "empty file": an empty text still creates a file
    // of zero bytes.
    if (GetParam().json)
        writeFile(settingsPath(dirs.internalDir()), GetParam().json);
    EXPECT_EQ(isSetupCompleted(), GetParam().completed);
}

// The flag has to be a real JSON true, as the text "true" is refused, while the name is looser:
// the number 7 passes, but null, a missing key and spaces alone do not.
INSTANTIATE_TEST_SUITE_P(
    Settings, SetupCheckTest,
    ::testing::Values(
        SettingsCase{"NoFile", nullptr, false},
        SettingsCase{"Completed", R"({"organizationName": "Grace Church", "setupCompleted": true})", true},
        SettingsCase{"OrganizationOfSpacesOnly", R"({"organizationName": "   ", "setupCompleted": true})",
                     false},
        SettingsCase{"NotValidJson", R"({"organizationName": "Grace", "setupCompleted": tr)", false},
        SettingsCase{"NotAnObject", R"([{"organizationName": "Grace", "setupCompleted": true}])", false},
        SettingsCase{"CompletedIsText", R"({"organizationName": "Grace", "setupCompleted": "true"})", false},
        SettingsCase{"CompletedFalse", R"({"organizationName": "Grace", "setupCompleted": false})", false},
        SettingsCase{"NameMissing", R"({"setupCompleted": true})", false},
        SettingsCase{"NameNull", R"({"organizationName": null, "setupCompleted": true})", false},
        SettingsCase{"NameIsANumber", R"({"organizationName": 7, "setupCompleted": true})", true},
        SettingsCase{"EmptyFile", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SetupCheckLegacyTest, LegacySettingsAreCopiedInAndUsed)
{
    test::TempAppDirs dirs;
    const QByteArray legacy = R"({"organizationName": "Grace Church", "setupCompleted": true})";
    writeFile(settingsPath(dirs.documentsDir()), legacy);
    EXPECT_TRUE(isSetupCompleted());
    QFile copied(settingsPath(dirs.internalDir()));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    // The copy has to match byte for byte, so parsing the settings and writing them out again
    // would not do.
    EXPECT_EQ(copied.readAll(), legacy);
}

TEST(SetupCheckLegacyTest, InternalSettingsWinOverLegacyOnes)
{
    test::TempAppDirs dirs;
    writeFile(settingsPath(dirs.documentsDir()), R"({"organizationName": "Old", "setupCompleted": true})");
    // The legacy file alone would give true, so false can only come from this one.
    writeFile(settingsPath(dirs.internalDir()), R"({"organizationName": "", "setupCompleted": false})");
    EXPECT_FALSE(isSetupCompleted());
}

TEST(SetupCheckLegacyTest, UnusableSupportFolderCountsAsNotSetUp)
{
    test::TempAppDirs dirs;
    // A file where the support folder should be: the internal folder cannot be made.
    QDir(dirs.supportDir()).removeRecursively();
    // The folder has just been removed, so its own path is free to become a plain file.
    writeFile(dirs.supportDir(), "not a folder");
    EXPECT_FALSE(isSetupCompleted());
}

} // namespace
} // namespace qf
