/*
 * Runs one category tab: it watches the stored categories, shows counts, search and table, and
 * starts the add, edit, toggle and delete actions. A delivery from the live query replaces
 * m_items; both a delivery and a change of the search text then go through refresh, which rebuilds
 * m_view and passes it to the cards, the model and the list. Row actions arrive as a row index and
 * an action id and are resolved to a copy of the item. The write actions leave m_items alone, so
 * the table changes only with the next delivery.
 */
#include "ui/pages/categories/category_list_view.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/list_card.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card_row.h"
#include "ui/pages/categories/categories_table_model.h"
#include "ui/pages/categories/category_dialog.h"
#include "ui/pages/categories/category_writes.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

// The dialog's save passes the same word, so log entries made there and here carry one module
// name.
const QString kModule = QStringLiteral("Categories");

} // namespace

CategoryListView::CategoryListView(CategoryKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_texts(CategoryTexts::of(kind))
{
    // Object names start with the kind's prefix, which keeps the two tabs apart: the search fields
    // are donationCategorySearch and expenseCategorySearch.
    setObjectName(m_texts.objectPrefix + QStringLiteral("View"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(16);

    auto *section = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(m_texts.sectionTitle, this);
    title->setProperty("role", QStringLiteral("section"));
    texts->addWidget(title);
    auto *hint = new QLabel(m_texts.sectionHint, this);
    hint->setProperty("role", QStringLiteral("caption"));
    texts->addWidget(hint);
    section->addLayout(texts, 1);
    auto *add = new QPushButton(Icons::icon(QStringLiteral("add"), Qt::white, 18), m_texts.addButton, this);
    add->setObjectName(m_texts.objectPrefix + QStringLiteral("AddButton"));
    add->setProperty("variant", QStringLiteral("primary"));
    connect(add, &QPushButton::clicked, this, &CategoryListView::openAddDialog);
    section->addWidget(add, 0, Qt::AlignVCenter);
    layout->addLayout(section);

    // Each card is created under the enum value that refresh later passes to setValue to fill in
    // its number.
    m_cards = new StatCardRow(
        {{TotalCard, m_texts.objectPrefix + QStringLiteral("TotalCard"), QStringLiteral("Total Categories"),
          QStringLiteral("category"), colors::accent},
         {ActiveCard, m_texts.objectPrefix + QStringLiteral("ActiveCard"),
          QStringLiteral("Active Categories"), QStringLiteral("check_circle"), colors::success},
         {InactiveCard, m_texts.objectPrefix + QStringLiteral("InactiveCard"),
          QStringLiteral("Inactive Categories"), QStringLiteral("pause_circle"), colors::error}},
        this);
    layout->addWidget(m_cards);

    auto *toolbar = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName(m_texts.objectPrefix + QStringLiteral("Search"));
    m_search->setPlaceholderText(m_texts.searchHint);
    m_search->setAccessibleName(m_texts.searchHint);
    m_search->setClearButtonEnabled(false);
    m_search->addAction(Icons::icon(QStringLiteral("search"), colors::textMuted, 18),
                        QLineEdit::LeadingPosition);
    // The slot reads the text from the field itself. It also uses m_list and m_model, so the text
    // must not change before both are created further down.
    connect(m_search, &QLineEdit::textChanged, this, &CategoryListView::refresh);
    toolbar->addWidget(m_search, 1);
    auto *clear = new QPushButton(QStringLiteral("Clear Search"), this);
    clear->setObjectName(m_texts.objectPrefix + QStringLiteral("ClearSearch"));
    // Clearing a filled field emits textChanged, so the connection above rebuilds the table
    // without further work here.
    connect(clear, &QPushButton::clicked, m_search, &QLineEdit::clear);
    toolbar->addWidget(clear);
    layout->addLayout(toolbar);

    // The ids given here come back through actionTriggered and are told apart in triggerRowAction,
    // so a new action needs an entry here and a branch there.
    m_delegate = new RowActionsDelegate(
        {
            {ToggleAction, QStringLiteral("toggle_on"), QStringLiteral("Activate or deactivate category"),
             colors::accent, Qt::Key_Space, true},
            {EditAction, QStringLiteral("edit"), QStringLiteral("Edit category"), colors::textSecondary,
             Qt::Key_F2},
            {DeleteAction, QStringLiteral("delete_outline"), QStringLiteral("Delete category"), colors::error,
             Qt::Key_Delete},
        },
        CategoriesTableModel::ActionsColumn, EditAction, this);
    m_list = new ListCard(
        {m_texts.objectPrefix, m_texts.tableTitle, QStringLiteral("category"), m_texts.emptyTable, QString()},
        this);
    m_model = new CategoriesTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_model);
    table->setAccessibleName(m_texts.tableTitle);
    m_delegate->attach(table);
    // The widths come from the same column list the model is built with, so the two stay in step.
    sizeColumnsByWeight(table, CategoriesTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &CategoryListView::triggerRowAction);
    layout->addWidget(m_list, 1);

    // One handler serves both queries, since the message does not depend on the row type.
    const auto failed = [this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load categories: ") + message);
    };
    // The two queries deliver different row types, so each branch does its own conversion to
    // CategoryItem, and only the common base pointer is needed afterwards for the loading gate.
    LiveQueryBase *query = nullptr;
    if (kind == CategoryKind::Donation) {
        auto *live = FundCategoryStore().watchCategories(this);
        live->onDelivered([this](const QList<Category> &rows) {
            QList<CategoryItem> items;
            for (const Category &row : rows)
                items.append(CategoryItem::from(row));
            deliver(std::move(items));
        });
        live->onFailed(failed);
        query = live;
    } else {
        auto *live = FundCategoryStore().watchExpenseCategories(this);
        live->onDelivered([this](const QList<ExpenseCategory> &rows) {
            QList<CategoryItem> items;
            for (const ExpenseCategory &row : rows)
                items.append(CategoryItem::from(row));
            deliver(std::move(items));
        });
        live->onFailed(failed);
        query = live;
    }
    // No zeros and no "No categories" before the list is known.
    auto *gate = new FirstDeliveryGate(this);
    gate->watch(query);
    showLoadingUntilDone(gate, {m_cards->cards(), {m_list}, {}});
}

void CategoryListView::deliver(QList<CategoryItem> items)
{
    // Kept unfiltered, so a changed search can be applied to the full list without asking the
    // store again.
    m_items = std::move(items);
    refresh();
}

// Recomputes the whole view from m_items and the current search text, so the cards, the caption
// and the table come from the same build.
void CategoryListView::refresh()
{
    m_view = CategoriesPageModel::build(m_items, m_search->text());
    m_cards->setValue(TotalCard, QString::number(m_view.total));
    m_cards->setValue(ActiveCard, QString::number(m_view.active));
    m_cards->setValue(InactiveCard, QString::number(m_view.inactive));
    m_list->setRecordsText(m_view.recordsText);
    // The model gets a pointer to a const list. Each refresh builds a new list instead of changing
    // the one already handed out.
    m_model->setRows(m_view.rows);
    // The flag looks at the rows left after the search, so a search without hits counts as empty
    // even when categories exist.
    m_list->showRows(m_view.rows->isEmpty());
}

void CategoryListView::triggerRowAction(int row, int action)
{
    // The index refers to the filtered rows, so it must be resolved through the model and not
    // through m_items: when the search hides the first two categories, row 0 is the third item.
    const CategoryRow *shown = m_model->rowAt(row);
    if (!shown)
        return;
    // A copy is taken because a new delivery can replace the rows while the action is still going
    // on, which would leave the pointer dangling.
    const CategoryItem item = shown->item;
    if (action == ToggleAction)
        toggleActive(item);
    else if (action == EditAction)
        openEditDialog(item);
    else if (action == DeleteAction)
        confirmDelete(item);
}

void CategoryListView::openAddDialog()
{
    // No item puts the dialog into its create mode. Since open() returns at once, the dialog lives
    // on the heap and deletes itself when closed.
    auto *dialog = new CategoryDialog(m_kind, std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CategoryListView::openEditDialog(const CategoryItem &item)
{
    // The dialog holds its own copy of the item, so a delivery that arrives while it is open does
    // not alter what the user is editing.
    auto *dialog = new CategoryDialog(m_kind, item, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CategoryListView::toggleActive(const CategoryItem &item)
{
    // The update takes a whole category, so the other fields are carried over and only the flag is
    // flipped.
    CategoryItem changed = item;
    changed.active = !item.active;
    // The log names the state being switched to: an active category yields the deactivate action.
    const QString action = changed.active ? m_texts.activateAction : m_texts.deactivateAction;
    const QString details = m_texts.switchDetails + changed.name;
    // No success text or follow-up is passed; the new state reaches the table through the live
    // query.
    ActionStep::write(
        this, CategoryWrites(m_kind).update(changed, ActivityLogService::entry(action, details, kModule)),
        ActionOutcome<void>{categoryFailurePrefix(m_texts.saveFailed), {}, {}, {}, {}});
}

void CategoryListView::confirmDelete(const CategoryItem &item)
{
    auto *question = new QuestionDialog(m_texts.deleteTitle,
                                        QStringLiteral("This will permanently delete \"%1\".").arg(item.name),
                                        QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("deleteCategoryQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The item is captured by value because the reference may be gone by the time the user
    // answers. With this as the context object, the connection ends together with the view.
    connect(question, &QDialog::accepted, this, [this, item] { remove(item); });
    question->open();
}

void CategoryListView::remove(const CategoryItem &item)
{
    // Copied so that the message callback below does not depend on the view.
    const QString deleted = m_texts.deleted;
    ActionStep::write(
        this,
        CategoryWrites(m_kind).remove(
            item.id,
            ActivityLogService::entry(m_texts.deleteAction, m_texts.deleteDetails + item.name, kModule)),
        ActionOutcome<UsageCheck>{categoryFailurePrefix(m_texts.deleteFailed),
                                  [deleted](const UsageCheck &usage) {
                                      // A refused deletion arrives as a finished result and not as
                                      // a failure, so it is recognized here: deleted false with 3
                                      // donations gives the text that the category is used by 3
                                      // donations.
                                      if (!usage.deleted && usage.donations > 0)
                                          return CategoriesPageModel::deleteRefusal(usage.donations);
                                      return deleted;
                                  },
                                  {},
                                  {},
                                  {}});
}

} // namespace qf
