/*
 * Declares the page that shows both category views as tabs. The accessors hand out plain pointers
 * to widgets that belong to the page's Qt parent chain, so callers must not delete them.
 */
#pragma once

#include "ui/kit/page_scaffold.h"

class QTabWidget;

namespace qf {

class CategoryListView;

// Donation and expense categories, one tab each.
class CategoriesPage final : public PageScaffold
{
    Q_OBJECT
public:
    explicit CategoriesPage(QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    CategoryListView *donationView() const { return m_donations; }
    CategoryListView *expenseView() const { return m_expenses; }

private:
    QTabWidget *m_tabs;
    CategoryListView *m_donations;
    CategoryListView *m_expenses;
};

} // namespace qf
