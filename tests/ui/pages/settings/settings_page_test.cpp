/*
 * Checks how the settings page loads, shows, validates and saves its values and the logo. Most
 * tests write a settings file, open a page on it, act through the page's own widgets and then read
 * the file back, so both directions of the mapping are covered. A picked logo is just remembered
 * by the page; the copy into the settings folder happens on save. Failing saves are provoked with
 * a file size limit and must leave the earlier settings and logo byte for byte as they were.
 */
#include "ui/pages/settings/settings_page_fixture.h"

namespace qf::test {
namespace {

TEST_F(SettingsPageTest, WrongTypedValuesShowAsTextAndMissingOnesAsDefaults)
{
    // One file covers four cases: a number, a null and an object where text is expected, and keys
    // that are absent, such as the country.
    writeFile(R"({"organizationName": "  Grace Church ", "zipCode": 90001, "phone": null,
                 "city": {"a": 1}, "currencySymbol": "CHF", "setupCompleted": true})");
    const SettingsValues values = SettingsPageModel::load(SettingsFile::read());
    EXPECT_EQ(values.organization.organizationName, "  Grace Church ") << "shown untrimmed";
    // The JSON number 90001 turns into text, so a zip code typed by hand without quotes is not
    // lost.
    EXPECT_EQ(values.organization.zipCode, "90001");
    EXPECT_EQ(values.organization.phone, "");
    EXPECT_EQ(values.organization.city, "") << "an object counts as missing";
    EXPECT_EQ(values.organization.country, "United States");
    EXPECT_EQ(values.receiptFooter, "Thank you for your generous contribution.");
    EXPECT_EQ(values.currencySymbol, "CHF");
    // An absent logo is an empty optional, not an empty path.
    EXPECT_FALSE(values.logoPath.has_value());
}

TEST_F(SettingsPageTest, EveryTextOfTheTableShowsAndSavesUnderItsOwnKey)
{
    // Each key holds a value of its own, so a field read from or written to
    // another key's place shows up here.
    const QList<SettingsTextField> &fields = SettingsPageModel::textFields();
    QJsonObject file;
    // The value is derived from the key, so city holds "v-city". Two swapped fields would show
    // each other's key in the text.
    for (const SettingsTextField &field : fields)
        file.insert(QLatin1String(field.key), QStringLiteral("v-") + QLatin1String(field.key));
    writeFile(QJsonDocument(file).toJson());
    auto *page = show(new SettingsPage);
    EXPECT_EQ(page->field(QLatin1String(keys::city))->text(), "v-city");
    EXPECT_EQ(page->disclaimerEdit()->toPlainText(), "v-statementDisclaimer");
    EXPECT_EQ(page->dateFormatDropdown()->value().toString(), "v-dateFormat") << "kept though not offered";
    // Changing one field shows that a save stores the edit and carries the untouched fields back
    // unchanged.
    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("Grace Chapel"));
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    const OrganizationSettings saved = SettingsFile::read();
    for (const SettingsTextField &field : fields) {
        const QString key = QLatin1String(field.key);
        const QString expected = field.key == QLatin1String(keys::organizationName)
                                     ? QStringLiteral("Grace Chapel")
                                     : QStringLiteral("v-") + key;
        // A key missing from the saved file falls back to an empty text here, which never equals
        // the expected value and so fails the check.
        EXPECT_EQ(saved.shownText(key).value_or(QString()), expected) << key.toStdString();
    }
}

TEST_F(SettingsPageTest, SaveKeepsUnknownKeysOrderAndSetupCompleted)
{
    // The unknown key comes first on purpose: a writer that sorts its keys, as QJsonObject does,
    // would move zzCustom to the end.
    writeFile(R"({"zzCustom": "keep me", "organizationName": "Old", "setupCompleted": true,
                 "currencySymbol": "CHF", "setupCompletedAt": "2025-01-01T10:00:00.000"})");
    auto *page = show(new SettingsPage);
    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("  Grace Church  "));
    page->field(QLatin1String(keys::zipCode))->setText(QStringLiteral(" 90001 "));
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");

    const OrganizationSettings saved = SettingsFile::read();
    const QStringList keysInFile = saved.keys();
    // The first three keys are compared as a list, so both their presence and their order count.
    EXPECT_EQ(keysInFile.mid(0, 3), (QStringList{"zzCustom", "organizationName", "setupCompleted"}));
    EXPECT_EQ(saved.text(QStringLiteral("zzCustom")), "keep me");
    EXPECT_TRUE(saved.isTrue(QLatin1String(keys::setupCompleted)));
    EXPECT_EQ(saved.text(QLatin1String(keys::setupCompletedAt)), "2025-01-01T10:00:00.000");
    // Surrounding spaces are shown as loaded but trimmed on save, so "  Grace Church  " is stored
    // as "Grace Church".
    EXPECT_EQ(saved.text(QLatin1String(keys::organizationName)), "Grace Church");
    EXPECT_EQ(saved.text(QLatin1String(keys::currencySymbol)), "CHF") << "an unlisted value is kept as held";
    // The file held no receipt footer, yet the default text reads back after the save.
    EXPECT_EQ(saved.text(QLatin1String(keys::receiptFooter)), "Thank you for your generous contribution.");
    // The entry is recorded after the file is written, so it has to be waited for. Its text
    // carries the trimmed name.
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(logEntries().first(), "Update Settings|Organization: Grace Church|Settings|admin Person");
}

TEST_F(SettingsPageTest, BlankOrganizationNameIsRefused)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    const QByteArray before = [] {
        QFile file(SettingsFile::filePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    auto *page = show(new SettingsPage);
    // Three spaces are not empty as typed, so the check has to look at the trimmed text.
    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("   "));
    EXPECT_EQ(saveAndMessage(page), "Organization Name is required.");
    QFile file(SettingsFile::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing bytes rather than values also rules out a rewrite that merely changed the layout.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(SettingsFile::isSetupCompleted());
}

TEST_F(SettingsPageTest, LogoChecksAndCopyOnSave)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    // The name ends in .png but the content is plain text, so a check of the suffix alone would
    // let it through.
    const QString text = dirs().root() + QStringLiteral("/notes.png");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image at all");
    }
    // At 6001 * 2 = 12002 pixels this has a smaller area than the accepted 300 * 200 = 60000, so
    // it is the long side that gets it refused.
    const QString huge = image(QStringLiteral("huge.png"), QSize(6001, 2), "PNG");
    const QString good = image(QStringLiteral("logo.jpg"), QSize(300, 200), "JPEG");
    auto *page = show(new SettingsPage);

    m_answers = {QString()}; // cancelled
    page->pickLogo();
    EXPECT_FALSE(page->shownLogoPath().has_value());
    for (const QString &refused : {text, huge}) {
        // Both refusals use the same message. Without clearing, the second round could pass on the
        // text left by the first.
        clearMessages();
        m_answers = {refused};
        page->pickLogo();
        EXPECT_EQ(messageOf(page), "This file is not an image the program can use.");
        EXPECT_FALSE(page->shownLogoPath().has_value());
    }

    clearMessages();
    m_answers = {good};
    page->pickLogo();
    EXPECT_EQ(messageOf(page), "Logo selected. Remember to save settings.");
    // The copy gets a fixed base name and keeps the suffix of the chosen file, so logo.jpg becomes
    // church_logo.jpg.
    const QString copy = QDir(SettingsFile::folderPath()).filePath(QStringLiteral("church_logo.jpg"));
    EXPECT_FALSE(QFile::exists(copy)) << "nothing is copied before Save";
    EXPECT_FALSE(SettingsFile::read().shownText(QLatin1String(keys::logoPath)).has_value());

    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(SettingsFile::read().text(QLatin1String(keys::logoPath)), copy);

    // Choosing the current logo again keeps it as it is.
    clearMessages();
    // Source and destination are now the same file. A save that removed the destination before
    // copying would destroy the logo.
    m_answers = {copy};
    page->pickLogo();
    EXPECT_EQ(page->shownLogoPath(), copy);
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(SettingsFile::read().text(QLatin1String(keys::logoPath)), copy);
}

TEST_F(SettingsPageTest, AFullDiskSaysTheSettingsWereNotSavedAndKeepsThem)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    const QByteArray saved = contents(SettingsFile::filePath());
    auto *page = show(new SettingsPage);
    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("Grace Chapel"));

    // The limit of 64 bytes is too small for the settings the page writes, so the write fails the
    // way it would on a full disk. The message comes back as the helper's return value.
    const QString message = inChildWithFileSizeLimit(64, [&] { return saveAndMessage(page); });
    EXPECT_EQ(message, QStringLiteral("Settings could not be saved: Could not write %1: File too large")
                           .arg(SettingsFile::filePath()));
    // The old file must survive whole, neither emptied nor cut off at the limit.
    EXPECT_EQ(contents(SettingsFile::filePath()), saved);
    EXPECT_TRUE(SettingsFile::isSetupCompleted()) << "the next start must not open the wizard";
}

// The logo the saved settings name keeps its image until settings naming the
// new one are on the disk: a save that fails half-way (here the disk takes
// the small logo, then refuses the settings) leaves the old logo in place,
// whether the new copy would go to the same name or to another.
class SettingsPageLogoTest : public SettingsPageTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(SettingsPageLogoTest, AFailedSaveKeepsTheLogoTheSavedSettingsName)
{
    // The old logo is dark green and the new one bright green, so their bytes differ and a
    // replaced logo is noticed.
    const QString oldLogo = image(QStringLiteral("old.png"), QSize(2, 2), "PNG");
    QImage green(2, 2, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString newPng = dirs().root() + QStringLiteral("/new.png");
    ASSERT_TRUE(green.save(newPng, "PNG"));
    // The limit follows the new logo's real size: its copy fits with 32 bytes to spare, while the
    // settings do not. This makes the save fail after the image is written and before the settings
    // are.
    const qint64 limit = QFileInfo(newPng).size() + 32;
    ASSERT_LT(limit, 400) << "the logo must fit under the limit and the settings must not";

    QDir().mkpath(SettingsFile::folderPath());
    const QString savedLogo = QDir(SettingsFile::folderPath()).filePath(QLatin1String(GetParam()));
    // The copy keeps its PNG bytes even when the parameter names it .jpg; for this test just the
    // name matters.
    ASSERT_TRUE(QFile::copy(oldLogo, savedLogo));
    writeFile(QStringLiteral(R"({"organizationName": "Grace", "logoPath": "%1"})").arg(savedLogo).toUtf8());
    const QByteArray savedSettings = contents(SettingsFile::filePath());
    auto *page = show(new SettingsPage);
    m_answers = {newPng};
    page->pickLogo();
    // Confirms that the new logo was accepted, so the failure below comes from the save and not
    // from the choice.
    ASSERT_EQ(page->shownLogoPath(), newPng);

    const QString message = inChildWithFileSizeLimit(limit, [&] { return saveAndMessage(page); });
    EXPECT_EQ(message, QStringLiteral("Settings could not be saved: Could not write %1: File too large")
                           .arg(SettingsFile::filePath()));
    EXPECT_EQ(contents(SettingsFile::filePath()), savedSettings);
    EXPECT_EQ(contents(savedLogo), contents(oldLogo));
    // Names starting with a dot are listed only with QDir::Hidden. An empty list means the failed
    // save left no such file behind.
    const QStringList parts =
        QDir(SettingsFile::folderPath()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(parts.isEmpty()) << parts.join(' ').toStdString();

    // Saved for real, the new image takes its name.
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    // The new logo is a PNG, so it ends up as church_logo.png for both parameters: over the old
    // logo in one case, beside it in the other.
    const QString copy = QDir(SettingsFile::folderPath()).filePath(QStringLiteral("church_logo.png"));
    EXPECT_EQ(SettingsFile::read().text(QLatin1String(keys::logoPath)), copy);
    EXPECT_EQ(contents(copy), contents(newPng));
}

// The first value makes old and new logo share a name, the second keeps them apart.
INSTANTIATE_TEST_SUITE_P(SavedLogo, SettingsPageLogoTest,
                         ::testing::Values("church_logo.png", "church_logo.jpg"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // GoogleTest does not accept a dot in a parameter name, so
                             // church_logo.png becomes church_logopng.
                             return QString::fromLatin1(info.param).remove(QLatin1Char('.')).toStdString();
                         });

// The chooser offers exactly the formats the page then accepts: WebP only
// where this Qt has a reader for it, and every offered extension is taken.
TEST_F(SettingsPageTest, TheChooserOffersOnlyImagesThePageAccepts)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    auto *page = show(new SettingsPage);
    // A cancelled choice is enough, because the chooser records the filter before it answers.
    m_answers = {QString()};
    page->pickLogo();
    ASSERT_TRUE(m_filter.startsWith(QStringLiteral("Images (")) && m_filter.endsWith(QLatin1Char(')')))
        << m_filter.toStdString();
    // Skips the 8 characters of "Images (" and drops the closing bracket, so "Images (*.png
    // *.jpg)" gives "*.png" and "*.jpg".
    const QStringList patterns = m_filter.mid(8).chopped(1).split(QLatin1Char(' '));
    EXPECT_EQ(patterns.contains(QStringLiteral("*.webp")),
              QImageReader::supportedImageFormats().contains("webp"));
    for (const char *pattern : {"*.png", "*.jpg", "*.jpeg"})
        EXPECT_TRUE(patterns.contains(QLatin1String(pattern))) << pattern;

    // A one-pixel GIF, for systems whose Qt reads GIF but cannot write it.
    static const QByteArray gif =
        QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    for (const QString &pattern : patterns) {
        SCOPED_TRACE(pattern.toStdString());
        // Cuts off the leading "*." to get the bare suffix, so "*.png" gives "png".
        const QString suffix = pattern.mid(2);
        const QString path = dirs().root() + QStringLiteral("/offered.") + suffix;
        if (suffix == QLatin1String("gif")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(gif);
        } else {
            // A format that Qt can read but not write fails here instead of being passed over, so
            // a newly offered one needs its own sample like the GIF.
            ASSERT_TRUE(QImageWriter::supportedImageFormats().contains(suffix.toLatin1()))
                << "no way to make a sample here";
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            ASSERT_TRUE(picture.save(path));
        }
        clearMessages();
        m_answers = {path};
        page->pickLogo();
        EXPECT_EQ(messageOf(page), "Logo selected. Remember to save settings.");
        EXPECT_EQ(page->shownLogoPath(), path);
    }
}

TEST_F(SettingsPageTest, MailingAddressCheckboxReadsOlderFilesAsOnAndSavesTheChoice)
{
    // The file has no key for the mailing address, as one saved before the choice existed would
    // not.
    writeFile(R"({"organizationName": "Grace Church", "setupCompleted": true})");
    auto *page = show(new SettingsPage);
    QCheckBox *box = page->mailingAddressBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    // The off state has to be stored explicitly: a missing key reads as on, so leaving it out
    // would turn the box back on.
    EXPECT_EQ(SettingsFile::read().rawValue(QLatin1String(keys::printMailingAddress)),
              std::optional<QVariant>(QVariant(false)));
    // A second page loads from the file, so the choice is shown to come from disk and not from the
    // first page's widgets.
    EXPECT_FALSE(show(new SettingsPage)->mailingAddressBox()->isChecked());
}

} // namespace
} // namespace qf::test
