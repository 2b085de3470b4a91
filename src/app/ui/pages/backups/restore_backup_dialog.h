#pragma once

#include <QDialog>

class QPushButton;

namespace qf {

// "Restore backup?": Cancel, "Restore Without Backup" or "Backup Current &
// Restore". Cancel is the default, so Enter never starts a restore; Esc cancels.
class RestoreBackupDialog final : public QDialog
{
    Q_OBJECT
public:
    enum class Choice { Cancel, RestoreWithoutBackup, BackupCurrentAndRestore };

    RestoreBackupDialog(const QString &fileName, QWidget *parent = nullptr);
    Choice choice() const { return m_choice; }
    QString text() const { return m_text; }
    QPushButton *withoutBackupButton() const { return m_withoutBackup; }
    QPushButton *backupAndRestoreButton() const { return m_backupAndRestore; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    Choice m_choice = Choice::Cancel;
    QString m_text;
    QPushButton *m_cancel;
    QPushButton *m_withoutBackup;
    QPushButton *m_backupAndRestore;
};

// "Restore prepared": the outcome and the restart instruction, one "OK".
class RestorePreparedDialog final : public QDialog
{
    Q_OBJECT
public:
    RestorePreparedDialog(bool usersPreserved, QWidget *parent = nullptr);
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace qf
