#include "ui/shell/finance_shell.h"

#include "base/async/ui_continuation.h"
#include "base/domain/user_roles.h"
#include "data/activity/activity_log_service.h"
#include "data/session/current_user_session.h"
#include "data/state/fiscal_year_controller.h"
#include "ui/kit/action_step.h"
#include "ui/kit/page_header.h"
#include "ui/kit/page_message_bar.h"
#include "ui/shell/change_password_dialog.h"
#include "ui/shell/sidebar.h"
#include "ui/theme/app_colors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qf {
namespace {

QString currentRole()
{
    const auto &user = CurrentUserSession::instance().currentUser();
    return user ? user->role : user_roles::noUser();
}

QList<MenuItemData> menuItems(const QList<FinanceMenuPage> &entries)
{
    return {entries.cbegin(), entries.cend()};
}

} // namespace

FinanceShell::FinanceShell(PageFactory pages, QWidget *parent, FiscalYearController *years)
    : QWidget(parent)
    , m_pageFactory(std::move(pages))
    , m_years(years ? years : &FiscalYearController::instance())
    , m_entries(FinanceMenu::allowedEntries(currentRole()))
    , m_layers(new QStackedWidget(this))
    , m_sidebar(new Sidebar(this))
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("financeShell"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors::pageBackground);
    setPalette(palette);

    // Layer 0 is the sidebar beside the entry's page; pushed full pages
    // (a donor's profile) stack above it and cover the whole shell.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_layers->setObjectName(QStringLiteral("financeLayers"));
    outer->addWidget(m_layers);
    auto *main = new QWidget(m_layers);
    main->setObjectName(QStringLiteral("financeMain"));
    auto *layout = new QHBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sidebar);
    m_pages->setObjectName(QStringLiteral("financePageArea"));
    // A page taller or wider than the window (the smallest window, a large
    // text scale) scrolls instead of being squeezed until it is cut off.
    auto *scroller = new QScrollArea(main);
    scroller->setObjectName(QStringLiteral("financePageScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(m_pages);
    scroller->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroller, 1);
    m_layers->addWidget(main);

    m_sidebar->setEntries(menuItems(m_entries));
    m_sidebar->setSelectedIndex(m_selected);
    m_sidebar->setUser(CurrentUserSession::instance().fullName(), currentRole());

    connect(m_sidebar, &Sidebar::entryActivated, this, &FinanceShell::selectEntry);
    connect(m_sidebar, &Sidebar::changePasswordRequested, this, &FinanceShell::changePassword);
    connect(m_sidebar, &Sidebar::logoutRequested, this, &FinanceShell::logout);
    connect(&CurrentUserSession::instance(), &CurrentUserSession::currentUserChanged, this,
            &FinanceShell::refreshUser);
    connect(m_years, &FiscalYearController::selectedYearChanged, this, &FinanceShell::buildPage);

    // Shortcuts live on the shell, so they work from anywhere in it but not
    // inside a dialog, which is a window of its own.
    for (int i = 0; i < 10; ++i) {
        auto *shortcut = new QShortcut(entryShortcut(i), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            if (i < m_entries.size())
                selectEntry(i);
        });
    }
    auto *find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, &FinanceShell::focusPageSearch);
    auto *add = new QShortcut(QKeySequence::New, this);
    add->setContext(Qt::WidgetWithChildrenShortcut);
    connect(add, &QShortcut::activated, this, &FinanceShell::pressPageAdd);

    buildPage();
}

QKeySequence FinanceShell::entryShortcut(int index)
{
    if (index < 0 || index > 9)
        return {};
    // Ctrl+1 for the first entry … Ctrl+9, then Ctrl+0 for the tenth.
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + (index + 1) % 10));
}

namespace {

template <typename T> bool usable(const T *widget)
{
    return widget->isVisible() && widget->isEnabled();
}

} // namespace

void FinanceShell::focusPageSearch()
{
    QWidget *page = currentPage();
    if (!page)
        return;
    // Pages name their search field "…Search…" (donorSearchField, donationSearch).
    const QList<QLineEdit *> edits = page->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (usable(edit) && edit->objectName().contains(QLatin1String("search"), Qt::CaseInsensitive)) {
            edit->setFocus(Qt::ShortcutFocusReason);
            edit->selectAll();
            return;
        }
    }
}

void FinanceShell::pressPageAdd()
{
    QWidget *page = currentPage();
    if (!page)
        return;
    // The page's main header button when it adds something (addDonorButton,
    // "Add Fund"); a page whose main action is "Save" or "Back Up Now" has none.
    const QList<QPushButton *> buttons = page->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (usable(button) && button->property("variant").toString() == QLatin1String("primary") &&
            button->objectName().startsWith(QLatin1String("add"))) {
            button->click();
            return;
        }
    }
}

PageId FinanceShell::selectedPage() const
{
    return m_entries.value(m_selected).id;
}

QString FinanceShell::selectedLabel() const
{
    return m_entries.value(m_selected).label;
}

void FinanceShell::selectEntry(int index)
{
    if (index == m_selected || index < 0 || index >= m_entries.size())
        return;
    m_selected = index;
    m_sidebar->setSelectedIndex(index);
    buildPage();
}

void FinanceShell::clearPages()
{
    while (m_layers->count() > 1)
        popPage();
    while (m_pages->count() > 0) {
        QWidget *page = m_pages->widget(m_pages->count() - 1);
        m_pages->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
}

void FinanceShell::buildPage()
{
    // The keyboard stays with the page area when it was there (a shortcut,
    // a change of year or role) or nowhere; a menu row that was clicked
    // keeps it.
    QWidget *focus = window()->focusWidget();
    const bool focusFollows = isVisible() && (!focus || !m_sidebar->isAncestorOf(focus));
    clearPages();
    const FinanceMenuPage entry = m_entries.value(m_selected);
    const int year = m_years->selectedYear();
    QWidget *page = m_pageFactory ? m_pageFactory(entry, year, m_pages) : nullptr;
    if (!page)
        page = new PageHeader(entry.label, {}, m_pages);
    // A new key per entry and year: nothing of the previous page is reused.
    page->setProperty("pageKey", QStringLiteral("%1-%2").arg(entry.label).arg(year));
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
    if (focusFollows)
        focusPage();
}

void FinanceShell::focusPage()
{
    // The first control Tab would reach on the page, so shortcuts and typing
    // work at once (a shell shown with the focus nowhere ignores Ctrl+N).
    QWidget *page = currentPage();
    QWidget *target = nullptr;
    for (QWidget *w = page ? page->nextInFocusChain() : nullptr; w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            target = w;
            break;
        }
    }
    if (!target && pushedPageCount() == 0)
        target = m_sidebar->entry(m_selected);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

bool FinanceShell::holdsFocus() const
{
    const QWidget *focus = window()->focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void FinanceShell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Whatever had the focus before (the login page's fields) is going away.
    if (!event->spontaneous() && !holdsFocus())
        focusPage();
}

QWidget *FinanceShell::currentPage() const
{
    return m_layers->count() > 1 ? m_layers->currentWidget() : m_pages->currentWidget();
}

QWidget *FinanceShell::entryPage() const
{
    return m_pages->count() > 0 ? m_pages->widget(0) : nullptr;
}

void FinanceShell::pushPage(QWidget *page)
{
    m_focusBeforePush.append(QApplication::focusWidget());
    m_layers->addWidget(page);
    m_layers->setCurrentWidget(page);
    page->setFocus();
}

void FinanceShell::popPage()
{
    if (m_layers->count() <= 1)
        return;
    QWidget *top = m_layers->widget(m_layers->count() - 1);
    m_layers->removeWidget(top);
    top->hide();
    top->deleteLater();
    m_layers->setCurrentIndex(m_layers->count() - 1);
    // Back where the user left: the field or row that had the focus.
    const QPointer<QWidget> focus = m_focusBeforePush.isEmpty() ? nullptr : m_focusBeforePush.takeLast();
    if (focus && focus->isVisible())
        focus->setFocus();
}

int FinanceShell::pushedPageCount() const
{
    return m_layers->count() - 1;
}

FinanceShell *FinanceShell::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *shell = qobject_cast<FinanceShell *>(const_cast<QWidget *>(w)))
            return shell;
    }
    return nullptr;
}

void FinanceShell::refreshUser()
{
    const auto &session = CurrentUserSession::instance();
    m_sidebar->setUser(session.fullName(), currentRole());
    // Signing out clears the user just before the shell goes.
    if (m_loggingOut)
        return;
    QList<FinanceMenuPage> entries = FinanceMenu::allowedEntries(currentRole());
    if (entries == m_entries)
        return;
    // A new role (an administrator who lowered their own) opens other
    // entries from now on: the menu, its shortcuts and the page follow.
    const PageId shown = selectedPage();
    const bool hadFocus = holdsFocus();
    m_entries = std::move(entries);
    m_sidebar->setEntries(menuItems(m_entries));
    m_selected = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).id == shown)
            m_selected = i;
    }
    m_sidebar->setSelectedIndex(m_selected);
    if (selectedPage() != shown) {
        // The page shown may no longer be opened: the first allowed one replaces it.
        buildPage();
    }
    if (hadFocus && !holdsFocus())
        focusPage(); // the focused menu row was replaced
}

void FinanceShell::changePassword()
{
    const auto &user = CurrentUserSession::instance().currentUser();
    if (!user)
        return;
    auto *dialog = new ChangePasswordDialog(*user, this, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void FinanceShell::logout()
{
    if (m_loggingOut)
        return;
    m_loggingOut = true;
    auto &session = CurrentUserSession::instance();
    const auto &user = session.currentUser();
    if (!user) {
        Q_EMIT loggedOut({});
        return;
    }
    // The entry takes its author now. Signing out waits for it so a failure
    // can be told, but happens whatever the outcome: a failing database must
    // never keep someone signed in.
    const ActivityLogsCompanion entry = ActivityLogService::entry(
        QStringLiteral("Logout"), QStringLiteral("User %1 logged out.").arg(user->username),
        QStringLiteral("Authentication"));
    const QPointer<FinanceShell> self(this);
    // The login page tells a failure to record it; a plain sign-out says nothing.
    auto failure = std::make_shared<QString>();
    // Should the shell go before the entry is back, the sign-out happens once
    // it is gone (not while its own slots could still be called).
    auto signedOut = std::make_shared<bool>(false);
    connect(this, &QObject::destroyed, qApp, [signedOut] {
        QMetaObject::invokeMethod(
            qApp,
            [signedOut] {
                if (!*signedOut)
                    CurrentUserSession::instance().setCurrentUser(std::nullopt);
            },
            Qt::QueuedConnection);
    });
    ActionStep::effect(
        this, QtFuture::makeReadyFuture(), [entry](std::monostate) { return entry; },
        ActionOutcome<void>{QStringLiteral("Could not log out"),
                            [](std::monostate) { return QStringLiteral("Logged out."); },
                            [self, failure, signedOut](std::monostate) {
                                *signedOut = true;
                                signOut(self, *failure);
                            },
                            {},
                            [failure](const QString &text, bool failed) {
                                if (failed)
                                    *failure = text;
                            }});
}

void FinanceShell::signOut(const QPointer<FinanceShell> &shell, const QString &failure)
{
    CurrentUserSession::instance().setCurrentUser(std::nullopt);
    if (shell)
        Q_EMIT shell->loggedOut(failure);
}

} // namespace qf
