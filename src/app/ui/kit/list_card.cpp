/*
 * Shows one of four stacked views under a title row: the rows, an empty state, an error or a
 * loading state. Two fields decide which: m_rowsSlot remembers what the last showRows() asked for,
 * and m_loading holds that choice back until loading ends. An error is not remembered there; it is
 * read from the stack's current index, so it lasts until another view is selected.
 */
#include "ui/kit/list_card.h"

#include "ui/kit/app_pagination.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/page_slice.h"
#include "ui/kit/table_look.h"
#include "ui/kit/visible_rows_table.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

// The values are the views' indexes in m_stack. The constructor inserts them in this order, since
// an index beyond the end would just append. TableSlot is 0, matching the initial m_rowsSlot.
enum Slot { TableSlot, EmptySlot, ErrorSlot, LoadingSlot };

// Centred as one block, however tall the card is.
QWidget *centred(QWidget *content, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    // Spare height is split one to two: of 300 spare pixels, 100 go above the content and 200
    // below.
    layout->addStretch(1);
    layout->addWidget(content);
    layout->addStretch(2);
    return holder;
}

} // namespace

ListCard::ListCard(const Texts &texts, QWidget *parent)
    : BaseCard(nullptr, 0, parent)
    , m_title(new QLabel(texts.title, this))
    , m_records(new QLabel(this))
    , m_table(new VisibleRowsTable(this))
    , m_stack(new QStackedWidget(this))
    , m_empty(new EmptyState(texts.emptyIcon, texts.emptyTitle, texts.emptyMessage, this))
    , m_error(new EmptyState(QStringLiteral("error_outline"), QString(), QString(), this))
{
    setObjectName(texts.objectPrefix + QStringLiteral("ListCard"));
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(24, 20, 24, 14);
    m_title->setObjectName(texts.objectPrefix + QStringLiteral("ListTitle"));
    m_title->setFont(AppTheme::font(17, QFont::DemiBold));
    titleRow->addWidget(m_title, 1);
    m_records->setObjectName(texts.objectPrefix + QStringLiteral("RecordsLabel"));
    m_records->setProperty("role", QStringLiteral("subtitle"));
    titleRow->addWidget(m_records);
    contentLayout()->addLayout(titleRow);

    m_table->setObjectName(texts.objectPrefix + QStringLiteral("sTable"));
    m_table->setAccessibleName(texts.title);
    applyTableLook(m_table);
    m_empty->setObjectName(texts.objectPrefix + QStringLiteral("sEmptyState"));
    m_error->setObjectName(texts.objectPrefix + QStringLiteral("sErrorState"));
    m_stack->insertWidget(TableSlot, m_table);
    m_stack->insertWidget(EmptySlot, centred(m_empty, this));
    m_stack->insertWidget(ErrorSlot, centred(m_error, this));
    auto *loading = new LoadingState(this);
    loading->setObjectName(texts.objectPrefix + QStringLiteral("sLoadingState"));
    m_stack->insertWidget(LoadingSlot, centred(loading, this));
    auto *stackHolder = new QVBoxLayout;
    stackHolder->setContentsMargins(8, 0, 8, 12);
    stackHolder->addWidget(m_stack);
    contentLayout()->addLayout(stackHolder, 1);
}

void ListCard::setTitle(const QString &text)
{
    m_title->setText(text);
}

QString ListCard::title() const
{
    return m_title->text();
}

void ListCard::setRecordsText(const QString &text)
{
    m_records->setText(text);
}

// The counter keeps widgets in call order: the first goes in at index 1, the second at 2, pushing
// the rows and footers down.
void ListCard::addAboveRows(QWidget *widget)
{
    // After the title row and whatever was added above the rows before.
    contentLayout()->insertWidget(1 + m_aboveRows++, widget);
}

void ListCard::addFooter(QWidget *widget)
{
    contentLayout()->addWidget(widget);
}

AppPagination *ListCard::addPagination(const QString &objectName)
{
    // A second call renames and returns the existing pager instead of adding another footer.
    if (!m_pagination) {
        m_pagination = new AppPagination(this);
        addFooter(m_pagination);
    }
    m_pagination->setObjectName(objectName);
    return m_pagination;
}

void ListCard::showPage(const PageSlice &slice, int pageSize, bool visible)
{
    if (!m_pagination)
        return;
    m_pagination->setState(int(slice.total), slice.page, pageSize);
    m_pagination->setVisible(visible);
}

void ListCard::showRows(bool empty)
{
    // During loading the choice is only stored; setLoading(false) then shows it.
    m_rowsSlot = empty ? EmptySlot : TableSlot;
    if (!m_loading)
        m_stack->setCurrentIndex(m_rowsSlot);
}

void ListCard::showError(const QString &message)
{
    // Clearing the flag here makes a later setLoading(false) return early, so it cannot replace
    // the error with the rows.
    m_loading = false;
    m_records->setVisible(true);
    m_error->setTitle(message);
    m_records->clear();
    m_stack->setCurrentIndex(ErrorSlot);
}

void ListCard::setLoading(bool loading)
{
    // An error on show is not covered by a new loading state; showRows() is what replaces it.
    if (loading == m_loading || (loading && isShowingError()))
        return;
    m_loading = loading;
    // "0 records" would be as false as the empty state.
    m_records->setVisible(!loading);
    m_stack->setCurrentIndex(loading ? LoadingSlot : m_rowsSlot);
}

bool ListCard::isShowingError() const
{
    return m_stack->currentIndex() == ErrorSlot;
}

} // namespace qf
