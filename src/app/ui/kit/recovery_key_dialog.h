#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qf {

// Shows a new recovery key once. It cannot be dismissed until the user
// confirms "I have saved this key"; "Copy" puts it on the clipboard and
// "Save to File…" writes it to a text file of the user's choice.
class RecoveryKeyDialog final : public QDialog
{
    Q_OBJECT
public:
    RecoveryKeyDialog(const QString &key, QWidget *parent = nullptr);

    QString key() const { return m_key; }
    QCheckBox *savedCheck() const { return m_saved; }
    QPushButton *continueButton() const { return m_continue; }
    QPushButton *copyButton() const { return m_copy; }

    // Writes the key with a short explanation; false (and a message) on failure.
    bool saveToFile(const QString &path);

    void reject() override;

private:
    void copyKey();
    void chooseFileAndSave();

    QString m_key;
    QCheckBox *m_saved;
    QPushButton *m_copy;
    QPushButton *m_save;
    QPushButton *m_continue;
    QLabel *m_status;
};

} // namespace qf
