#pragma once

#include "ui/shell/finance_menu.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedWidget;

namespace qf {

class FiscalYearController;
class Sidebar;

// The main layout after sign-in: the sidebar with the pages the current
// user's role may open, and the page area with the selected page. The page
// is created anew whenever the fiscal year changes.
//
// A page may cover the whole shell, sidebar included, with a full page of its
// own (a donor's profile with "Back to Donors"):
// FinanceShell::of(this)->pushPage(profile), and popPage() to return to the
// page as it was left, focus included. Choosing a menu entry or a change of
// year closes every pushed page.
class FinanceShell final : public QWidget
{
    Q_OBJECT
public:
    // Makes the page of one menu entry for a fiscal year; the shell knows no
    // page module itself.
    using PageFactory =
        std::function<QWidget *(const FinanceMenuPage &entry, int fiscalYear, QWidget *parent)>;

    // years: the controller to follow (tests); the process-wide one by default.
    explicit FinanceShell(PageFactory pages, QWidget *parent = nullptr,
                          FiscalYearController *years = nullptr);

    // The entries the current user's role may open, in menu order.
    QList<FinanceMenuPage> allowedPages() const { return m_entries; }
    int selectedIndex() const { return m_selected; }
    PageId selectedPage() const;
    QString selectedLabel() const;
    // Opens an allowed entry (does nothing for the selected one or a bad index).
    void selectEntry(int index);

    // The page on top of the page area (a pushed page, else the entry's page).
    QWidget *currentPage() const;
    // The selected entry's own page, below any pushed pages.
    QWidget *entryPage() const;
    void pushPage(QWidget *page);
    // Closes (and deletes) the top pushed page; the entry's page stays.
    void popPage();
    int pushedPageCount() const;

    Sidebar *sidebar() const { return m_sidebar; }

    // The shell that holds widget, or nullptr.
    static FinanceShell *of(const QWidget *widget);

    // Keyboard ways in: Ctrl+1 … Ctrl+9 and Ctrl+0 open the first ten
    // entries (empty for the others); Ctrl+F goes to the page's search field
    // and Ctrl+N presses the page's "Add" button, where the page has them.
    static QKeySequence entryShortcut(int index);
    void focusPageSearch();
    void pressPageAdd();

    // What the user box buttons do.
    void changePassword();
    void logout();

    // Gives the keyboard to the shown page: its first control, or the
    // selected menu row when the page has none.
    void focusPage();

Q_SIGNALS:
    // The user signed out; whoever made the shell shows what comes next.
    // failure: why the logout could not be logged (empty when it was).
    void loggedOut(const QString &failure);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPage();
    void clearPages();
    // Follows a change of the signed-in user: the user box, and the menu and
    // page when the role opens other entries.
    void refreshUser();
    bool holdsFocus() const;
    static void signOut(const QPointer<FinanceShell> &shell, const QString &failure);

    PageFactory m_pageFactory;
    FiscalYearController *m_years;
    QList<FinanceMenuPage> m_entries;
    int m_selected = 0;
    QStackedWidget *m_layers;
    Sidebar *m_sidebar;
    QStackedWidget *m_pages;
    QList<QPointer<QWidget>> m_focusBeforePush;
    bool m_loggingOut = false;
};

} // namespace qf
