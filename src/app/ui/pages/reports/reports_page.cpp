/*
 * Puts the two reports behind a tab bar, each in its own scroll area inside a stack. Tab numbers
 * and stack numbers must match: donations is 0 and is built at once, expenses is 1 and is built by
 * the first showTab(1). User clicks and direct calls both go through showTab, which keeps the bar
 * and the stack on the same page.
 */
#include "ui/pages/reports/reports_page.h"

#include "ui/pages/reports/donations_report_view.h"
#include "ui/pages/reports/expenses_report_view.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace qf {
namespace {

// The content follows the width of the area and never scrolls sideways, so it has to fit that
// width. The scroll area takes ownership of it.
QScrollArea *scrolled(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    // Only the content scrolls: the area itself is no Tab stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

ReportsPage::ReportsPage(int fiscalYear, QWidget *parent)
    : QWidget(parent)
    , m_year(fiscalYear)
    , m_tabs(new QTabBar(this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("reportsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs->setObjectName(QStringLiteral("reportsTabs"));
    m_tabs->setAccessibleName(QStringLiteral("Reports"));
    m_tabs->addTab(QStringLiteral("Donations"));
    m_tabs->addTab(QStringLiteral("Expenses"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setFont(AppTheme::font(15, QFont::DemiBold));
    // Underlined text tabs in the accent colour, as the page headers look.
    m_tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: transparent; border: none; color: %1;"
                       " padding: 8px 18px 10px 18px; margin-right: 4px;"
                       " border-bottom: 3px solid transparent; }"
                       "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; }"
                       "QTabBar::tab:hover:!selected { color: %3; }")
            .arg(colors::textSecondary.name(), colors::accent.name(), colors::textPrimary.name()));
    auto *tabLine = new QHBoxLayout;
    tabLine->setContentsMargins(32, 20, 32, 0);
    tabLine->addWidget(m_tabs);
    tabLine->addStretch(1);
    layout->addLayout(tabLine);
    layout->addWidget(m_stack, 1);

    m_donations = new DonationsReportView(fiscalYear);
    m_stack->addWidget(scrolled(m_donations, m_stack));
    // Connected last: adding the first tab already makes it current, and that change must not
    // reach showTab during setup. The stack shows its first page without help.
    connect(m_tabs, &QTabBar::currentChanged, this, &ReportsPage::showTab);
}

void ReportsPage::showTab(int index)
{
    if (index == 1 && !m_expenses) {
        // m_expenses is set before the tab bar changes, so the nested call below finds it and
        // builds no second view. The new page lands at stack position 1 because only the donations
        // page is there before it.
        m_expenses = new ExpensesReportsPage(m_year);
        m_stack->addWidget(scrolled(m_expenses, m_stack));
    }
    // The nested call sees the bar already on this index and goes straight to the stack, so the
    // recursion stops after one level.
    if (m_tabs->currentIndex() != index)
        m_tabs->setCurrentIndex(index); // comes back here through currentChanged
    m_stack->setCurrentIndex(index);
}

} // namespace qf
