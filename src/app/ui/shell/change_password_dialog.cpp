/*
 * Lets the signed-in user replace their password. Saving runs as a chain: the current password is
 * verified in the background, the new one is checked on the UI side and hashed in the background,
 * and the hash is then written together with its log entry. While the chain runs the dialog is in
 * its saving state, which locks the inputs and blocks closing. A refusal or failure ends that
 * state and leaves the dialog open for another try; success updates the session and accepts.
 */
#include "ui/shell/change_password_dialog.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/domain/password_rules.h"
#include "data/activity/activity_log_service.h"
#include "data/security/password_hasher.h"
#include "data/session/current_user_session.h"
#include "data/stores/user_activity_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace qf {
namespace {

QLineEdit *hiddenField(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    // "•" rather than the style's larger dot.
    field->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    return field;
}

// A check that refused the change: its text is the whole message.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

// The user is copied, so the password is verified against the row as it was when the dialog
// opened, not against later changes in the session.
ChangePasswordDialog::ChangePasswordDialog(const User &user, QWidget *messageContext, QWidget *parent)
    : QDialog(parent)
    , m_user(user)
    , m_messageContext(messageContext)
    , m_current(hiddenField(QStringLiteral("currentPasswordField"), this))
    , m_new(hiddenField(QStringLiteral("newPasswordField"), this))
    , m_confirm(hiddenField(QStringLiteral("confirmPasswordField"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_save(new BusyButton(QStringLiteral("Save"), this))
{
    setObjectName(QStringLiteral("changePasswordDialog"));
    setWindowTitle(QStringLiteral("Change Password"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(16);
    auto *title = new QLabel(QStringLiteral("Change Password"), this);
    title->setFont(AppTheme::font(20, QFont::Bold));
    layout->addWidget(title);
    for (auto [caption, field] : {std::pair{QStringLiteral("Current Password"), m_current},
                                  std::pair{QStringLiteral("New Password"), m_new},
                                  std::pair{QStringLiteral("Confirm Password"), m_confirm}}) {
        field->setFixedWidth(420);
        layout->addWidget(new LabeledField(caption, field, this));
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    // Enter in one of the fields triggers Save.
    m_save->setDefault(true);
    m_save->setMinimumWidth(110);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    // reject() is virtual, so connecting to QDialog's version still reaches the override below and
    // its saving check.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &ChangePasswordDialog::save);
}

QPushButton *ChangePasswordDialog::saveButton() const
{
    return m_save;
}

// The button's busy flag is the only record of a running save; save() and reject() both depend on
// it.
bool ChangePasswordDialog::isSaving() const
{
    return m_save->isBusy();
}

// Must be undone on each way out of a save, otherwise the dialog could be neither used nor closed.
// Locking the fields keeps what is shown equal to the values save() has already read.
void ChangePasswordDialog::setSaving(bool saving)
{
    m_save->setBusy(saving, QStringLiteral("Saving..."));
    m_cancel->setEnabled(!saving);
    for (QLineEdit *field : {m_current, m_new, m_confirm})
        field->setEnabled(!saving);
}

// The ending for a save that did not succeed. The typed text stays in the fields, so the user can
// correct it and save again.
void ChangePasswordDialog::finishWith(const QString &message)
{
    setSaving(false);
    PageMessageBar::showMessage(m_messageContext, message);
}

void ChangePasswordDialog::save()
{
    // Without this a second trigger would start another verification and write beside the running
    // one.
    if (isSaving())
        return;
    // Spaces at either end are not part of a password: " secret 12 " is checked and hashed as
    // "secret 12", with the inner space kept.
    const QString current = m_current->text().trimmed();
    const QString next = m_new->text().trimmed();
    const QString confirmation = m_confirm->text().trimmed();
    const QString stored = m_user.password;
    setSaving(true);

    // The work gets copies of the strings and touches no widget, since widgets may be used on the
    // UI thread only.
    runInBackground([current, stored] { return PasswordHasher::verify(current, stored).matched; })
        .then(uiContext(), guarded(this,
                                   [next, confirmation](bool matched) -> QFuture<QString> {
                                       // Throwing skips the remaining steps and goes to onFailed,
                                       // so nothing is hashed or stored after a refusal.
                                       if (!matched)
                                           throw Refusal("Current password is incorrect.");
                                       if (next.size() < password_rules::kMinimumLength)
                                           throw Refusal(password_rules::tooShortMessage().toStdString());
                                       if (next != confirmation)
                                           throw Refusal(password_rules::mismatchMessage().toStdString());
                                       // This returns a future from within a continuation;
                                       // unwrap() flattens the two, so the next step receives the
                                       // finished hash.
                                       return runInBackground([next] { return PasswordHasher::hash(next); });
                                   }))
        .unwrap()
        .then(uiContext(), guarded(this, [this](const QString &hash) { store(hash); }))
        .onFailed(uiContext(), guardedFailure(this, [this](const std::exception &error) {
                      const QString text = userMessage(error);
                      // A refusal is already a full sentence, such as "Current password is
                      // incorrect."; other errors are put after "Password could not be changed: ".
                      finishWith(dynamic_cast<const Refusal *>(&error)
                                     ? text
                                     : QStringLiteral("Password could not be changed: %1").arg(text));
                  }));
}

// Reached only after all checks have passed. The hash is written as given, so it must never be the
// plain password.
void ChangePasswordDialog::store(const QString &hash)
{
    User updated = m_user;
    updated.password = hash;
    const Activity entry = ActivityLogService::entry(
        QStringLiteral("Password Changed"), QStringLiteral("User %1 changed password.").arg(updated.username),
        QStringLiteral("Authentication"));
    // Only the password column: a stale copy of the row must never undo a
    // rename made meanwhile. Stored and logged, the session follows even if
    // the dialog went away meanwhile.
    QFuture<User> stored =
        UserActivityStore().updateUserPassword(updated.id, hash, entry).then(uiContext(), [updated] {
            CurrentUserSession::instance().setCurrentUser(updated);
            return updated;
        });
    // The write has its own outcome handling: a failure arrives at the message callback below, not
    // at onFailed in save().
    ActionStep::write(
        this, std::move(stored),
        ActionOutcome<User>{QStringLiteral("Password could not be changed"),
                            [](const User &) { return QStringLiteral("Password updated successfully."); },
                            [this](const User &changed) {
                                // Keeps the dialog's copy in step with the stored hash, against
                                // which save() verifies.
                                m_user = changed;
                                setSaving(false);
                                Q_EMIT passwordChanged(changed);
                                accept();
                            },
                            {},
                            [this](const QString &text, bool failure) {
                                // Only a failure has to unlock the dialog here; on success the
                                // callback above does that.
                                if (failure)
                                    finishWith(text);
                                else
                                    PageMessageBar::showMessage(m_messageContext, text);
                            }});
}

void ChangePasswordDialog::reject()
{
    // The change goes on whatever happens here; closing now would hide its outcome.
    if (isSaving())
        return;
    QDialog::reject();
}

} // namespace qf
