#pragma once

#include "ui/kit/page_scaffold.h"
#include "ui/pages/settings/settings_page_model.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {

class AppDropdown;
class BaseCard;

// "Settings": the church's details and logo, the receipt and statement
// texts, the display choices, the QuickBooks accounts and, for
// administrators, a new recovery key.
class SettingsPage final : public PageScaffold
{
    Q_OBJECT
public:
    explicit SettingsPage(QWidget *parent = nullptr);

    // The field of one settings key (settings_keys::…), or nullptr.
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    QPlainTextEdit *receiptFooterEdit() const { return m_footer; }
    QPlainTextEdit *disclaimerEdit() const { return m_disclaimer; }
    QCheckBox *mailingAddressBox() const { return m_mailingAddress; }
    AppDropdown *currencyDropdown() const { return m_currency; }
    AppDropdown *dateFormatDropdown() const { return m_dateFormat; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *chooseLogoButton() const { return m_chooseLogo; }
    QPushButton *recoveryKeyButton() const { return m_recoveryKey; }
    // The logo the preview shows: the one chosen, else the saved one.
    std::optional<QString> shownLogoPath() const;

    void saveSettings();
    void pickLogo();
    void createRecoveryKey();

private:
    static constexpr int kPreviewWidth = 180;
    static constexpr int kPreviewHeight = 132;

    void loadSettings();
    SettingsValues collect() const;
    // The field of one entry of the table, under its caption.
    QWidget *addInput(const SettingsTextField &field);
    QList<QWidget *> fieldsOf(SettingsTextField::Section section);
    QWidget *fieldRow(SettingsTextField::Section section, int stretch);
    QWidget *organizationSection();
    BaseCard *section(const QString &title, const QString &subtitle, QWidget *body);
    QWidget *recoveryKeySection();
    QWidget *statementSection(QWidget *disclaimer);
    void refreshPreview();
    void showMessage(const QString &message);

    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, QWidget *> m_inputs; // every field of the table, by key
    QPlainTextEdit *m_footer = nullptr;
    QPlainTextEdit *m_disclaimer = nullptr;
    QCheckBox *m_mailingAddress = nullptr;
    AppDropdown *m_currency = nullptr;
    AppDropdown *m_dateFormat = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_chooseLogo = nullptr;
    QPushButton *m_recoveryKey = nullptr;
    QLabel *m_preview = nullptr;
    // The logo path in the file, and a newly chosen image copied in on save.
    std::optional<QString> m_savedLogo;
    std::optional<QString> m_chosenLogo;
    bool m_busy = false;
};

} // namespace qf
