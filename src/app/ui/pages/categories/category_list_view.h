#pragma once

#include "ui/pages/categories/categories_page_model.h"
#include "ui/pages/categories/category_texts.h"

#include <QWidget>

class QLineEdit;

namespace qf {

class CategoriesTableModel;
class ListCard;
class RowActionsDelegate;
class StatCardRow;

// One tab of the categories page: figures, search, the list and its actions.
// The search text belongs to the view, so each tab keeps its own.
class CategoryListView final : public QWidget
{
    Q_OBJECT
public:
    enum Card { TotalCard, ActiveCard, InactiveCard };
    enum Action { ToggleAction, EditAction, DeleteAction };

    CategoryListView(CategoryKind kind, QWidget *parent = nullptr);

    CategoriesTableModel *tableModel() const { return m_model; }
    ListCard *listCard() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    const CategoriesView &view() const { return m_view; }

    void openAddDialog();
    void openEditDialog(const CategoryItem &item);
    void toggleActive(const CategoryItem &item);
    void confirmDelete(const CategoryItem &item);

private:
    void deliver(QList<CategoryItem> items);
    void refresh();
    void triggerRowAction(int row, int action);
    void remove(const CategoryItem &item);

    CategoryKind m_kind;
    const CategoryTexts &m_texts;
    QList<CategoryItem> m_items;
    CategoriesView m_view;
    StatCardRow *m_cards;
    QLineEdit *m_search;
    ListCard *m_list;
    CategoriesTableModel *m_model;
    RowActionsDelegate *m_delegate;
};

} // namespace qf
