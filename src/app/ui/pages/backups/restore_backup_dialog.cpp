/*
 * Builds the two dialogs around a restore: the question that records how to go on, and the notice
 * that the restore is prepared. Both take their text from BackupsPageModel, keep it in m_text, and
 * let buildBody create the layout, to which they add their own buttons. The question stores its
 * choice and then accepts, so the caller can read choice() from the accepted signal.
 */
#include "ui/pages/backups/restore_backup_dialog.h"

#include "ui/pages/backups/backups_page_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

// Icon tile, title and the wrapped text, as the program's other questions look.
QVBoxLayout *buildBody(QDialog *dialog, const QString &title, const QString &text, const QString &iconName,
                       const QColor &tone)
{
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    dialog->setAccessibleName(title);
    dialog->setAccessibleDescription(text);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    // Ties the window to its size hint, so it grows with the wrapped text and can't be resized by
    // hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(12);
    auto *icon = new QLabel(dialog);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(iconName, tone, 22));
    // The tile is the icon's tone at low opacity: in a Qt style sheet an alpha of 28 out of 255 is
    // about 11%. A radius of 20 on the 40 pixel square makes it a circle.
    icon->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 28); border-radius: 20px;")
                            .arg(tone.red())
                            .arg(tone.green())
                            .arg(tone.blue()));
    heading->addWidget(icon);
    auto *titleLabel = new QLabel(title, dialog);
    titleLabel->setFont(AppTheme::font(18, QFont::Bold));
    heading->addWidget(titleLabel, 1);
    layout->addLayout(heading);

    auto *body = new QLabel(text, dialog);
    body->setObjectName(QStringLiteral("backupDialogText"));
    body->setWordWrap(true);
    // Plain text keeps characters such as < in the wording from being read as rich text.
    body->setTextFormat(Qt::PlainText);
    body->setProperty("role", QStringLiteral("subtitle"));
    body->setFixedWidth(480);
    layout->addWidget(body);
    layout->addSpacing(6);
    return layout;
}

} // namespace

// The doubled ampersand in the last button's label shows as one; a single one would mark a
// shortcut key.
RestoreBackupDialog::RestoreBackupDialog(const QString &fileName, QWidget *parent)
    : QDialog(parent)
    , m_text(BackupsPageModel::restoreConfirmationText(fileName))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_withoutBackup(new QPushButton(QStringLiteral("Restore Without Backup"), this))
    , m_backupAndRestore(new QPushButton(QStringLiteral("Backup Current && Restore"), this))
{
    setObjectName(QStringLiteral("restoreBackupDialog"));
    QVBoxLayout *layout = buildBody(this, QStringLiteral("Restore backup?"), m_text,
                                    QStringLiteral("restore"), colors::warning);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("restoreCancel"));
    m_withoutBackup->setObjectName(QStringLiteral("restoreWithoutBackup"));
    // Red outline: it goes on without a way back.
    m_withoutBackup->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: 1px solid %1; }").arg(colors::error.name()));
    m_backupAndRestore->setObjectName(QStringLiteral("backupCurrentAndRestore"));
    m_backupAndRestore->setProperty("variant", QStringLiteral("primary"));
    // Without autoDefault a focused restore button does not take over Enter; the key goes to the
    // default button, which is Cancel.
    for (QPushButton *button : {m_cancel, m_withoutBackup, m_backupAndRestore}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    m_cancel->setDefault(true);
    m_cancel->setFocus();

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The choice is set before accept(), because accepted is emitted from inside that call and its
    // handler reads choice().
    connect(m_withoutBackup, &QPushButton::clicked, this, [this] {
        m_choice = Choice::RestoreWithoutBackup;
        accept();
    });
    connect(m_backupAndRestore, &QPushButton::clicked, this, [this] {
        m_choice = Choice::BackupCurrentAndRestore;
        accept();
    });
}

RestorePreparedDialog::RestorePreparedDialog(bool usersPreserved, QWidget *parent)
    : QDialog(parent)
    , m_text(BackupsPageModel::restorePreparedText(usersPreserved))
{
    setObjectName(QStringLiteral("restorePreparedDialog"));
    QVBoxLayout *layout = buildBody(this, QStringLiteral("Restore prepared"), m_text,
                                    QStringLiteral("check_circle"), colors::success);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("restorePreparedOk"));
    ok->setProperty("variant", QStringLiteral("primary"));
    // With one button there is nothing to choose, so Enter may close the notice.
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace qf
