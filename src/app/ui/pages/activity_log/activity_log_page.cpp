/*
 * Shows the activity log and feeds it through three asynchronous reads: the first page, older
 * pages as the user scrolls, and entries above the highest id held when the watch reports one.
 * Each result goes into m_state first, which settles order and duplicates, and then into the table
 * model, so both hold the same rows. m_loading and m_fetchingNew keep a second read of the same
 * kind from starting; a page and new entries may still be read at the same time.
 */
#include "ui/pages/activity_log/activity_log_page.h"

#include "base/async/ui_continuation.h"
#include "data/stores/user_activity_store.h"
#include "ui/kit/list_card.h"
#include "ui/pages/activity_log/activity_log_delegate.h"
#include "ui/pages/activity_log/activity_log_table_model.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace qf {

namespace {

// Rows left below the view when the next page is read, so it arrives before
// the user reaches the end.
constexpr int kPrefetchRows = 20;

} // namespace

ActivityLogPage::ActivityLogPage(QWidget *parent)
    : PageScaffold(QStringLiteral("activityLogPage"), QStringLiteral("Activity Log"),
                   QStringLiteral("Review user activity, logins, password changes and system actions."),
                   parent)
    , m_list(new ListCard({QStringLiteral("activityLog"), QStringLiteral("Activity"),
                           QStringLiteral("history"), QStringLiteral("No activity logs found."), QString()},
                          this))
    , m_model(new ActivityLogTableModel(this))
{
    addContent(m_list, 1);
    QTableView *table = m_list->table();
    table->setModel(m_model);
    table->setAccessibleName(QStringLiteral("Activity Log"));
    // The view does not take ownership of a delegate, so the table is made its parent.
    table->setItemDelegate(new ActivityLogDelegate(table));
    // The delegate gives no size hint of its own, so the row height it draws for is set here.
    table->verticalHeader()->setDefaultSectionSize(ActivityLogDelegate::kRowHeight);
    table->horizontalHeader()->hide();
    sizeColumnsByWeight(table, ActivityLogTableModel::tableColumns());
    // The margin is 20 * 74 = 1,480: with a maximum of 10,000, values from 8,520 on ask for more.
    // The signal repeats while the user scrolls there, and loadMore ignores the calls it cannot
    // use.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, table](int value) {
        if (value >= table->verticalScrollBar()->maximum() - kPrefetchRows * ActivityLogDelegate::kRowHeight)
            loadMore();
    });

    // The watch may deliver before this read ends; fetchNew then just notes the id, and the
    // handler of the first page picks it up.
    loadFirstPage();
    // Only the highest id is watched: a write to the log costs one indexed
    // look-up here, and the new entries alone are read.
    auto *latest = UserActivityStore().watchLatestActivityLogId(this);
    latest->onDelivered([this](const RowId &id) { fetchNew(id); });
    latest->onFailed([this](const QString &message) { showFailure(message); });
}

void ActivityLogPage::loadFirstPage()
{
    // Set before the read starts and cleared on success and on failure; left set, it would block
    // loadMore for good.
    m_loading = true;
    m_list->setLoading(true);
    UserActivityStore()
        .getActivityLogListPage(std::nullopt, ActivityLogPageModel::kPageSize)
        .then(uiContext(), guarded(this,
                                   [this](const QList<ActivityLogListEntry> &entries) {
                                       m_loading = false;
                                       m_state.setFirstPage(entries);
                                       m_model->setRows(m_state.rows());
                                       m_list->setLoading(false);
                                       refreshEmpty();
                                       // Entries written while the first page was read.
                                       if (m_pendingLatest > m_state.latestId())
                                           fetchNew(m_pendingLatest);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      m_loading = false;
                      showFailure(message);
                  }));
}

void ActivityLogPage::loadMore()
{
    // Before the first page there is no cursor to go on from, and a second read from the same
    // cursor would fetch the same page twice.
    if (m_loading || !m_state.isLoaded() || !m_state.hasMore())
        return;
    m_loading = true;
    UserActivityStore()
        .getActivityLogListPage(m_state.cursor(), ActivityLogPageModel::kPageSize)
        .then(uiContext(), guarded(this,
                                   [this](const QList<ActivityLogListEntry> &entries) {
                                       m_loading = false;
                                       // appendPage returns just the rows it kept, so entries it
                                       // skipped do not reach the table either. It has also moved
                                       // the cursor before the table grows, so a scroll signal
                                       // caused by the growth finds the new state.
                                       m_model->append(m_state.appendPage(entries));
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      m_loading = false;
                      showFailure(message);
                  }));
}

void ActivityLogPage::fetchNew(RowId latest)
{
    // Keeps the highest id heard of, also when no read can start now. Say 500 is held and 503
    // arrives: entries after 500 are read. If 505 arrives meanwhile, it is noted, and the handler
    // reads again when the result ended at 503. After a failure the highest id held has not moved,
    // so the next newer id delivered brings the missed entries too.
    m_pendingLatest = std::max(m_pendingLatest, latest);
    if (!m_state.isLoaded() || m_fetchingNew || m_pendingLatest <= m_state.latestId())
        return;
    m_fetchingNew = true;
    UserActivityStore()
        .getActivityLogsAfterId(m_state.latestId())
        .then(uiContext(), guarded(this,
                                   [this](const QList<ActivityLog> &entries) {
                                       m_fetchingNew = false;
                                       const ActivityLogPageModel::Merge merge = m_state.mergeNew(entries);
                                       // An entry that belongs further down changes the order,
                                       // which an insert on top cannot show, so the table is
                                       // reset. Otherwise onTop is inserted; it may be empty, and
                                       // prepend then does nothing.
                                       if (merge.reordered)
                                           m_model->setRows(m_state.rows());
                                       else
                                           m_model->prepend(merge.onTop);
                                       refreshEmpty();
                                       if (m_pendingLatest > m_state.latestId())
                                           fetchNew(m_pendingLatest);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      m_fetchingNew = false;
                      showFailure(message);
                  }));
}

void ActivityLogPage::refreshEmpty()
{
    // The argument says whether the list is empty, not whether it has rows.
    m_list->showRows(m_state.rows().isEmpty());
}

void ActivityLogPage::showFailure(const QString &message)
{
    m_list->showError(QStringLiteral("Could not load the activity log: %1").arg(message));
}

} // namespace qf
