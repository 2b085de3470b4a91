#include "ui/pages/auth/login_page.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/security/password_hasher.h"
#include "data/session/current_user_session.h"
#include "data/stores/dashboard_store.h"
#include "data/stores/user_activity_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_toast.h"
#include "ui/kit/base_card.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/logo_tile.h"
#include "ui/kit/password_field.h"
#include "ui/pages/auth/clear_password_upgrade.h"
#include "ui/pages/auth/forgot_password_dialog.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace qf {
namespace {

// What a sign-in attempt came to; refusals are toasts, not failures.
struct SignInResult {
    enum Kind { Refused, NoAccounts, Inactive, SignedIn } kind = Refused;
    User user;
    bool rehashed = false; // user.password now holds a new hash to store
};

QString invalidCredentials()
{
    return QStringLiteral("Invalid username or password.");
}

} // namespace

LoginPage::LoginPage(QWidget *parent)
    : QWidget(parent)
    , m_username(new QLineEdit)
    , m_password(new PasswordField)
    , m_forgot(new QPushButton(QStringLiteral("Forgot password?")))
    , m_signIn(new BusyButton(QStringLiteral("Sign In")))
{
    setObjectName(QStringLiteral("loginPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors::pageBackground);
    setPalette(palette);

    auto *content = new QWidget;
    content->setFixedWidth(480 - 2 * BaseCard::kShadowMargin);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 8);
    column->setSpacing(0);

    auto *logoRow = new QHBoxLayout;
    logoRow->addStretch(1);
    logoRow->addWidget(new LogoTile(72, content));
    logoRow->addStretch(1);
    column->addLayout(logoRow);
    column->addSpacing(20);

    auto *title = new QLabel(QStringLiteral("Quillmoor Finance"), content);
    title->setObjectName(QStringLiteral("loginTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(AppTheme::font(26, QFont::Bold));
    column->addWidget(title);
    column->addSpacing(6);
    auto *subtitle = new QLabel(QStringLiteral("Sign in to continue"), content);
    subtitle->setObjectName(QStringLiteral("loginSubtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setProperty("role", QStringLiteral("subtitle"));
    column->addWidget(subtitle);
    column->addSpacing(28);

    m_username->setObjectName(QStringLiteral("usernameField"));
    m_username->setPlaceholderText(QStringLiteral("Enter your username"));
    column->addWidget(new LabeledField(QStringLiteral("Username"), m_username, content));
    column->addSpacing(16);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setPlaceholderText(QStringLiteral("Enter your password"));
    column->addWidget(new LabeledField(QStringLiteral("Password"), m_password, content));
    column->addSpacing(8);

    m_forgot->setParent(content);
    m_forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
    m_forgot->setCursor(Qt::PointingHandCursor);
    m_forgot->setFlat(true);
    m_forgot->setStyleSheet(
        QStringLiteral("QPushButton#forgotPasswordLink { border: none; background: transparent; "
                       "padding: 4px 0; color: %1; font-weight: 600; }"
                       "QPushButton#forgotPasswordLink:hover { text-decoration: underline; }"
                       "QPushButton#forgotPasswordLink:disabled { color: %2; }")
            .arg(colors::accent.name(), colors::textMuted.name()));
    auto *forgotRow = new QHBoxLayout;
    forgotRow->addStretch(1);
    forgotRow->addWidget(m_forgot);
    column->addLayout(forgotRow);
    column->addSpacing(16);

    m_signIn->setParent(content);
    m_signIn->setObjectName(QStringLiteral("signInButton"));
    m_signIn->setProperty("variant", QStringLiteral("primary"));
    m_signIn->setMinimumHeight(46);
    m_signIn->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_signIn);
    column->addSpacing(18);

    auto *note = new QLabel(QStringLiteral("Use the administrator account created during setup."), content);
    note->setObjectName(QStringLiteral("loginNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setProperty("role", QStringLiteral("caption"));
    column->addWidget(note);

    auto *card = new BaseCard(content, 32, this);
    card->setFixedWidth(480 + 2 * 32);
    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    setTabOrder(m_username, m_password);
    setTabOrder(m_password, m_forgot);
    setTabOrder(m_forgot, m_signIn);

    connect(m_signIn, &QPushButton::clicked, this, &LoginPage::login);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginPage::login);
    connect(m_username, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_forgot, &QPushButton::clicked, this, &LoginPage::openForgotPasswordDialog);

    // Whoever focuses the page (the navigator does) lands in the username field.
    setFocusProxy(m_username);
}

bool LoginPage::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_upgradeStarted) {
        m_upgradeStarted = true;
        // Databases and backups made before hashing may still hold clear
        // passwords; they are replaced by their hashes as soon as the page is
        // on screen, so opening the database never holds up its first paint.
        QMetaObject::invokeMethod(
            this, [this] { upgradeClearPasswords(appDatabase(), this); }, Qt::QueuedConnection);
    }
    return handled;
}

void LoginPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // While the user types, the gifts the dashboard sums are read, so the
    // figures after the sign-in are not a scan of the whole history. Only once
    // the page is on the screen: on a single core the reading would otherwise
    // hold back the first picture of the program; nobody signs in within a
    // quarter of a second.
    if (!event->spontaneous())
        QTimer::singleShot(250, this, [] { DashboardStore().prepareFigures(); });
    // On every showing (after a logout too) typing goes into a field, never
    // into whatever had the focus before: the password field once the
    // username is there, so a password is never typed into the open field.
    if (event->spontaneous())
        return;
    if (m_username->text().trimmed().isEmpty())
        m_username->setFocus(Qt::OtherFocusReason);
    else
        m_password->setFocus(Qt::OtherFocusReason);
}

QPushButton *LoginPage::signInButton() const
{
    return m_signIn;
}

void LoginPage::setSigningIn(bool signingIn)
{
    m_signingIn = signingIn;
    m_signIn->setBusy(signingIn);
    m_forgot->setEnabled(!signingIn);
}

void LoginPage::fail(const QString &message)
{
    setSigningIn(false);
    AppToast::error(this, message);
}

void LoginPage::login()
{
    if (m_signingIn)
        return;
    const QString username = m_username->text().trimmed();
    const QString password = m_password->text().trimmed();
    if (username.isEmpty() || password.isEmpty()) {
        AppToast::warning(this, QStringLiteral("Please enter username and password."));
        return;
    }
    setSigningIn(true);

    QFuture<User> account =
        UserActivityStore()
            .getUserByUsername(username)
            .then(uiContext(),
                  guarded(this,
                          [password](const std::optional<User> &found) -> QFuture<SignInResult> {
                              if (!found) {
                                  // An emptied users table is not a typing mistake: say so.
                                  return UserActivityStore().countUsers().then([](int users) {
                                      SignInResult result;
                                      result.kind =
                                          users == 0 ? SignInResult::NoAccounts : SignInResult::Refused;
                                      return result;
                                  });
                              }
                              // An inactive account is refused before its password is looked at.
                              if (!found->active)
                                  return QtFuture::makeReadyFuture(
                                      SignInResult{SignInResult::Inactive, *found, false});
                              const User user = *found;
                              return runInBackground([password, user]() -> SignInResult {
                                  const auto check = PasswordHasher::verify(password, user.password);
                                  if (!check.matched)
                                      return {};
                                  SignInResult result{SignInResult::SignedIn, user, check.needsRehash};
                                  if (check.needsRehash)
                                      result.user.password = PasswordHasher::hash(password);
                                  return result;
                              });
                          }))
            .unwrap()
            .then(uiContext(),
                  guarded(
                      this,
                      [this](const SignInResult &result) -> QFuture<User> {
                          if (result.kind == SignInResult::Refused ||
                              result.kind == SignInResult::NoAccounts) {
                              fail(result.kind == SignInResult::NoAccounts
                                       ? QStringLiteral("This database has no user accounts.")
                                       : invalidCredentials());
                              throw ChainEnded();
                          }
                          if (result.kind == SignInResult::Inactive) {
                              setSigningIn(false);
                              AppToast::warning(this, QStringLiteral("This user account is inactive."));
                              throw ChainEnded();
                          }
                          const User user = result.user;
                          if (!result.rehashed)
                              return QtFuture::makeReadyFuture(user);
                          // Only the password: the rest of the account may have changed meanwhile.
                          return UserActivityStore().updateUserPassword(user.id, user.password).then([user] {
                              return user;
                          });
                      }))
            .unwrap()
            .then(uiContext(), guarded(this, [](const User &user) {
                      CurrentUserSession::instance().setCurrentUser(user);
                      return user;
                  }));
    // The sign-in is the effect; its "Login" entry, attributed to the account
    // now signed in, is recorded after it.
    ActionStep::effect(
        this, std::move(account),
        [](const User &user) {
            return ActivityLogService::entry(
                QStringLiteral("Login"), QStringLiteral("User %1 logged in successfully.").arg(user.username),
                QStringLiteral("Authentication"));
        },
        ActionOutcome<User>{QStringLiteral("Login failed"),
                            [](const User &) { return QStringLiteral("Signed in."); },
                            [this](const User &) {
                                setSigningIn(false);
                                Q_EMIT signedIn();
                            },
                            [this](const QString &) {
                                // Nobody stays signed in after a failed sign-in.
                                CurrentUserSession::instance().setCurrentUser(std::nullopt);
                                setSigningIn(false);
                            },
                            [this](const QString &text, bool failure) {
                                if (failure)
                                    AppToast::error(this, text);
                            }});
}

void LoginPage::openForgotPasswordDialog()
{
    if (m_signingIn)
        return;
    auto *dialog = new ForgotPasswordDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace qf
