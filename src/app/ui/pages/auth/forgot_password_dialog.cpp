/*
 * Builds the password reset form and runs the reset as one chain of futures: check the recovery
 * key, load the accounts, find the one that matches, hash the new password, then store it with an
 * activity entry. Key check and hashing run in the background, while the steps between them return
 * to the UI context and are guarded by the dialog. A step that must stop the chain throws, and a
 * single failure handler turns the exception into a toast. m_updating is set for the whole run and
 * blocks both a second start and closing the dialog.
 */
#include "ui/pages/auth/forgot_password_dialog.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/domain/password_rules.h"
#include "data/activity/activity_log_service.h"
#include "data/security/password_hasher.h"
#include "data/security/recovery_key.h"
#include "data/stores/user_activity_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_toast.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/icon_tile.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/password_field.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace qf {
namespace {

// Shared by the intro and the field block, so their edges line up and the wrapped text has a fixed
// width to break at.
constexpr int kContentWidth = 460;

// A refusal shown as its own toast (not as "Password reset failed: …").
struct Refusal : std::runtime_error {
    // Thrown from inside a continuation to skip the remaining steps; the failure handler in
    // resetPassword() recognises the type and shows the message without a prefix.
    Refusal(AppToastType type, const QString &message)
        : std::runtime_error(message.toStdString())
        , type(type)
    {}
    // Severity of the toast: a wrong key or an unknown account is an error, an inactive account a
    // warning.
    AppToastType type;
};

// Applied to the typed and the stored value alike, so " Anna " typed here matches a stored "anna".
QString lowerTrimmed(const QString &text)
{
    return text.trimmed().toLower();
}

} // namespace

// Whether a key hash is on record is read once here and decides which of two dialogs is built: the
// full form, or an explanation with a Close button. Without an explicit parent the toast context
// becomes the parent.
ForgotPasswordDialog::ForgotPasswordDialog(QWidget *toastContext, QWidget *parent)
    : QDialog(parent ? parent : toastContext)
    , m_toastContext(toastContext)
    , m_canReset(!RecoveryKey::storedHash().isEmpty())
{
    setObjectName(QStringLiteral("forgotPasswordDialog"));
    setWindowTitle(QStringLiteral("Reset Password"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    layout->addLayout(
        createDialogTitleRow(QStringLiteral("lock_reset"), QStringLiteral("Reset Password"), this));

    auto *intro = new QLabel(this);
    intro->setObjectName(QStringLiteral("resetIntro"));
    intro->setWordWrap(true);
    intro->setFixedWidth(kContentWidth);
    intro->setProperty("role", QStringLiteral("subtitle"));
    layout->addWidget(intro);

    // Both variants of the dialog use this row, so it is created before they part and added to the
    // layout at the end of each.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_cancel);
    // The slot is virtual, so the click reaches the override in this class and obeys its check for
    // a running update.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Returning early leaves the input fields and m_update null. Code that uses them has to check
    // canReset() first, as resetPassword() does.
    if (!m_canReset) {
        intro->setText(QStringLiteral(
            "Passwords can be reset here only with the recovery key created during setup, and this computer "
            "has none on record. An administrator can set a new password for your account on the Users "
            "page."));
        m_cancel->setText(QStringLiteral("Close"));
        m_cancel->setDefault(true);
        layout->addSpacing(4);
        layout->addLayout(buttons);
        return;
    }

    intro->setText(QStringLiteral("Enter your account's username and email address, the recovery key saved "
                                  "during setup, and a new password."));
    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("resetUsernameField"));
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("resetEmailField"));
    m_recoveryKey = new PasswordField(QStringLiteral("XXXXX-XXXXX-XXXXX-XXXXX"), this);
    m_recoveryKey->setObjectName(QStringLiteral("recoveryKeyField"));
    m_newPassword = new PasswordField(QStringLiteral("Minimum 6 characters"), this);
    m_newPassword->setObjectName(QStringLiteral("newPasswordField"));
    m_confirmPassword = new PasswordField({}, this);
    m_confirmPassword->setObjectName(QStringLiteral("confirmPasswordField"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    grid->addWidget(new LabeledField(QStringLiteral("Username"), m_username, this), 0, 0);
    grid->addWidget(new LabeledField(QStringLiteral("Email"), m_email, this), 0, 1);
    grid->addWidget(new LabeledField(QStringLiteral("Recovery Key"), m_recoveryKey, this), 1, 0, 1, 2);
    grid->addWidget(new LabeledField(QStringLiteral("New Password"), m_newPassword, this), 2, 0);
    grid->addWidget(new LabeledField(QStringLiteral("Confirm New Password"), m_confirmPassword, this), 2, 1);
    auto *fields = new QWidget(this);
    fields->setLayout(grid);
    grid->setContentsMargins(0, 0, 0, 0);
    fields->setFixedWidth(kContentWidth);
    layout->addWidget(fields);

    m_update = new BusyButton(QStringLiteral("Update Password"), this);
    m_update->setObjectName(QStringLiteral("updatePasswordButton"));
    m_update->setProperty("variant", QStringLiteral("primary"));
    m_update->setMinimumWidth(160);
    m_update->setDefault(true);
    buttons->addWidget(m_update);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    // Connected only in the full form; the explaining variant has no update button to press.
    connect(m_update, &QPushButton::clicked, this, &ForgotPasswordDialog::resetPassword);
    // Enter in "Confirm New Password" (or any field) presses the default
    // "Update Password", which is disabled while an update runs.
    m_username->setFocus();
}

// Defined here because the header only forward-declares BusyButton, and the conversion to
// QPushButton needs the complete type. Returns null when canReset() is false.
QPushButton *ForgotPasswordDialog::updateButton() const
{
    return m_update;
}

// Switches the form between editing and running. It dereferences the button and the fields, so it
// may only be called when the full form was built. Every way out of a started reset has to call it
// with false, or the dialog stays locked and cannot be closed.
void ForgotPasswordDialog::setUpdating(bool updating)
{
    m_updating = updating;
    m_update->setBusy(updating, QStringLiteral("Updating..."));
    m_cancel->setEnabled(!updating);
    for (QLineEdit *field : std::initializer_list<QLineEdit *>{m_username, m_email, m_recoveryKey,
                                                               m_newPassword, m_confirmPassword})
        field->setEnabled(!updating);
}

// Checks the input on the spot, then starts the chain and returns at once; the outcome arrives
// later in store() or in the failure handler.
void ForgotPasswordDialog::resetPassword()
{
    // The method is public, so it can be called without the button. m_canReset protects the null
    // fields, m_updating keeps a second chain from starting beside the first.
    if (!m_canReset || m_updating)
        return;
    const QString username = lowerTrimmed(m_username->text());
    const QString email = lowerTrimmed(m_email->text());
    const QString key = m_recoveryKey->text();
    // Trimmed like the password on the login page; if only one side did so, a password with outer
    // spaces would not sign in. The length check counts the trimmed text, so "  abc  " has 3
    // characters.
    const QString password = m_newPassword->text().trimmed();
    const QString confirmation = m_confirmPassword->text().trimmed();

    // The first rule that fails supplies the message, so one toast is shown even when several
    // fields are wrong.
    QString refusal;
    if (username.isEmpty() || email.isEmpty())
        refusal = QStringLiteral("Please enter your username and email.");
    else if (password.size() < password_rules::kMinimumLength)
        refusal = password_rules::tooShortMessage();
    else if (password != confirmation)
        refusal = password_rules::mismatchMessage();
    else if (RecoveryKey::normalized(key).isEmpty())
        refusal = QStringLiteral("Please enter the recovery key.");
    // Nothing has been locked yet at this point, so the user can correct the fields straight away.
    if (!refusal.isEmpty()) {
        AppToast::warning(m_toastContext, refusal);
        return;
    }
    setUpdating(true);

    // Read again rather than kept from the constructor, so the check uses the hash on record at
    // this moment. Both strings are copied into the task, which therefore touches no widget.
    const QString storedKey = RecoveryKey::storedHash();
    runInBackground([key, storedKey] { return RecoveryKey::matches(key, storedKey); })
        .then(uiContext(), guarded(this,
                                   [](bool matched) {
                                       // Checked before any account is looked up.
                                       if (!matched)
                                           throw Refusal(AppToastType::Error,
                                                         QStringLiteral("The recovery key is not valid."));
                                       return UserActivityStore().getAllUsers();
                                   }))
        .unwrap()
        .then(uiContext(),
              guarded(this,
                      [username, email, password](const QList<User> &users) {
                          // Points into the list passed to this step and is valid only while the
                          // step runs.
                          const User *account = nullptr;
                          for (const User &user : users) {
                              // Both values have to match the same account. A missing email counts
                              // as empty and cannot match, because an empty email was refused
                              // before the chain began.
                              if (lowerTrimmed(user.username) == username &&
                                  lowerTrimmed(user.email.value_or(QString())) == email) {
                                  account = &user;
                                  break;
                              }
                          }
                          if (!account)
                              throw Refusal(AppToastType::Error,
                                            QStringLiteral("No user was found with that username or email."));
                          if (!account->active)
                              throw Refusal(AppToastType::Warning,
                                            QStringLiteral("This user account is inactive."));
                          // The background task outlives the list, so it gets its own copy of the
                          // account instead of the pointer.
                          const User found = *account;
                          return runInBackground([found, password] {
                              User updated = found;
                              // The clear password ends here: the later steps receive only the
                              // hash, in the copied account.
                              updated.password = PasswordHasher::hash(password);
                              return updated;
                          });
                      }))
        .unwrap()
        .then(uiContext(), guarded(this, [this](const User &updated) { store(updated); }))
        .onFailed(uiContext(), guardedFailure(this, [this](const std::exception &error) {
                      // Unlocked first, so the user can correct the input and try again while the
                      // toast is still shown.
                      setUpdating(false);
                      // A refusal already reads as a full sentence and brings its own severity;
                      // other exceptions get the prefix and are shown as errors.
                      if (const auto *refusal = dynamic_cast<const Refusal *>(&error)) {
                          AppToast::show(m_toastContext, refusal->type, userMessage(error));
                          return;
                      }
                      AppToast::error(m_toastContext,
                                      QStringLiteral("Password reset failed: ") + userMessage(error));
                  }));
}

// Last step of the chain, run in the UI context. It starts the write and passes the activity entry
// along with it; the result of the write is reported through the callbacks below, not through the
// failure handler of resetPassword().
void ForgotPasswordDialog::store(const User &updated)
{
    // Nobody is signed in: the entry is attributed to the account itself.
    ActivityLogsCompanion entry =
        ActivityLogService::entry(QStringLiteral("Password Reset"),
                                  QStringLiteral("Password was reset for user %1.").arg(updated.username),
                                  QStringLiteral("Authentication"));
    // A full name made only of spaces counts as missing, so the entry never carries a blank name.
    const QString name = updated.fullName.trimmed();
    entry.userId = std::optional<RowId>(updated.id);
    entry.userName = OptionalText(name.isEmpty() ? QStringLiteral("Unknown User") : name);
    entry.userRole = OptionalText(updated.role);
    // The toast callback holds this weak pointer instead of the dialog, because the toast belongs
    // to the page behind it.
    const QPointer<QWidget> context = m_toastContext;
    // Only the password: a change made to the account while it was hashed stays.
    ActionStep::write(this, UserActivityStore().updateUserPassword(updated.id, updated.password, entry),
                      ActionOutcome<void>{QStringLiteral("Password reset failed"),
                                          [](std::monostate) {
                                              return QStringLiteral(
                                                  "Password updated successfully. You can sign in now.");
                                          },
                                          [this](std::monostate) {
                                              setUpdating(false);
                                              accept();
                                          },
                                          [this](const QString &) { setUpdating(false); },
                                          [context](const QString &text, bool failure) {
                                              // The page can be destroyed before the write reports
                                              // back; the pointer is null then and the message is
                                              // dropped.
                                              if (!context)
                                                  return;
                                              if (failure)
                                                  AppToast::error(context, text);
                                              else
                                                  AppToast::success(context, text);
                                          }});
}

void ForgotPasswordDialog::reject()
{
    // The reset goes on whatever happens here; closing now would hide its outcome.
    if (m_updating)
        return;
    // Reached only when no update is running, so closing cannot cut off a reset.
    QDialog::reject();
}

} // namespace qf
