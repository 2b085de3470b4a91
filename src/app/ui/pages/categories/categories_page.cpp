#include "ui/pages/categories/categories_page.h"

#include "ui/pages/categories/category_list_view.h"

#include <QTabWidget>

namespace qf {

CategoriesPage::CategoriesPage(QWidget *parent)
    : PageScaffold(QStringLiteral("categoriesPage"), QStringLiteral("Categories"),
                   QStringLiteral("Manage donation and expense categories used throughout the system."),
                   parent)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("categoryTabs"));
    m_tabs->setDocumentMode(true);
    // Both views live as long as the page, so each keeps its search text
    // when the user switches tabs and back.
    m_donations = new CategoryListView(CategoryKind::Donation, m_tabs);
    m_expenses = new CategoryListView(CategoryKind::Expense, m_tabs);
    m_tabs->addTab(m_donations, QStringLiteral("Donation Categories"));
    m_tabs->addTab(m_expenses, QStringLiteral("Expense Categories"));
    addContent(m_tabs, 1);
}

} // namespace qf
