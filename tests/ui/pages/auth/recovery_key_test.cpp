/*
 * Follows a recovery key from its random text to the hash kept in the settings file and to the
 * dialog that hands it over. The plain tests check the form of generated keys and the tolerant
 * comparison. The fixture tests write to the settings and to the fixture's documents folder, then
 * look at both the saved bytes and what the dialog allows, including when a write cannot be
 * completed.
 */
#include "ui/pages/auth/auth_widget_fixture.h"

#include "data/security/recovery_key.h"
#include "data/settings/settings_file.h"
#include "support/file_size_limit.h"
#include "ui/kit/recovery_key_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

namespace qf::test {
namespace {

TEST(RecoveryKeyTest, GeneratedKeysHaveFourGroupsOfUnambiguousLetters)
{
    // I, O, 0 and 1 are left out because they are easily misread. That leaves 24 letters and 8
    // digits; a whole key is 20 symbols and 3 dashes, 23 characters.
    static const QRegularExpression shape(QStringLiteral("^([A-HJ-NP-Z2-9]{5}-){3}[A-HJ-NP-Z2-9]{5}$"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString key = RecoveryKey::generate();
        EXPECT_TRUE(shape.match(key).hasMatch()) << key.toStdString();
        seen.insert(key);
    }
    // The set drops repeats, so a size below 50 means the same key came out twice.
    EXPECT_EQ(seen.size(), 50);
}

TEST(RecoveryKeyTest, TypedKeysAreComparedWithoutCaseSpacesOrDashes)
{
    const QString key = QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV");
    const QString stored = RecoveryKey::hash(key);
    EXPECT_TRUE(PasswordHasher::isHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("ABCDE")));
    EXPECT_TRUE(RecoveryKey::matches(key, stored));
    EXPECT_TRUE(RecoveryKey::matches(QStringLiteral(" abcde fghjk-lmnpq-rstuv "), stored));
    // Only the last letter differs (W for V), so the whole key has to count, not just its start.
    EXPECT_FALSE(RecoveryKey::matches(QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUW"), stored));
    EXPECT_FALSE(RecoveryKey::matches(QString(), stored));
    // A value that is not a hash (edited by hand) opens nothing, not even itself.
    EXPECT_FALSE(RecoveryKey::matches(key, key));
    EXPECT_FALSE(RecoveryKey::matches(key, QString()));
}

class RecoveryKeyStorageTest : public AuthWidgetTest
{
};

TEST_F(RecoveryKeyStorageTest, StoringKeepsEveryOtherSettingAndAddsTheHashLast)
{
    OrganizationDetails input;
    input.organizationName = QStringLiteral("Grace Chapel");
    SettingsFile::writeWizardSettings(input, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    // Taken before storing, so the comparison below covers the order of the keys as well as their
    // presence.
    const QStringList before = SettingsFile::read().keys();

    RecoveryKey::store(QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV"));
    const OrganizationSettings after = SettingsFile::read();
    EXPECT_EQ(after.keys(), before + QStringList{"passwordRecoveryKeyHash"});
    EXPECT_EQ(after.text(QStringLiteral("organizationName")), "Grace Chapel");
    EXPECT_TRUE(RecoveryKey::matches(QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV"), RecoveryKey::storedHash()));
}

TEST_F(RecoveryKeyStorageTest, DialogClosesOnlyOnceTheKeyIsSavedAndCanWriteIt)
{
    RecoveryKeyDialog dialog(QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV"));
    dialog.show();
    EXPECT_FALSE(dialog.continueButton()->isEnabled());
    // A plain QDialog closes on Esc; this one has to stay open while the key is unconfirmed.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Esc does not skip the key";

    const QString path = dirs().documentsDir() + QStringLiteral("/key.txt");
    ASSERT_TRUE(dialog.saveToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV")));

    dialog.savedCheck()->setChecked(true);
    EXPECT_TRUE(dialog.continueButton()->isEnabled());
    click(dialog.continueButton());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(RecoveryKeyStorageTest, AFullDiskKeepsTheOldFileAndSaysTheKeyWasNotSaved)
{
    const QString path = dirs().documentsDir() + QStringLiteral("/key.txt");
    {
        // The inner block closes the old file, so its 12 bytes are on disk before the dialog tries
        // to replace it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older key");
    }
    RecoveryKeyDialog dialog(QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV"));
    // Sixteen bytes cannot hold even the 23 characters of the key, so the write is bound to fail.
    const QString outcome = inChildWithFileSizeLimit(16, [&] {
        const bool saved = dialog.saveToFile(path);
        return QStringLiteral("%1|%2").arg(
            saved ? "saved" : "refused",
            dialog.findChild<QLabel *>(QStringLiteral("recoveryKeyStatus"))->text());
    });
    EXPECT_EQ(outcome,
              QStringLiteral("refused|The key could not be saved: Could not write %1: File too large")
                  .arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "an older key");
    // Hidden files are listed too, so a temporary file left by the failed save would show up here.
    EXPECT_EQ(QDir(dirs().documentsDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"key.txt"});
}

} // namespace
} // namespace qf::test
