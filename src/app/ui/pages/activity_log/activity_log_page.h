#pragma once

#include "ui/kit/page_scaffold.h"
#include "ui/pages/activity_log/activity_log_page_model.h"

namespace qf {

class ActivityLogTableModel;
class ListCard;

// "Activity Log": every recorded action, newest first. It reads the newest
// page of entries, the next page as the user scrolls to the end, and puts
// each newly written entry on top without reading the rest again.
class ActivityLogPage final : public PageScaffold
{
    Q_OBJECT
public:
    explicit ActivityLogPage(QWidget *parent = nullptr);

    ListCard *list() const { return m_list; }
    ActivityLogTableModel *tableModel() const { return m_model; }
    const ActivityLogPageModel &pageModel() const { return m_state; }
    bool isLoading() const { return m_loading; }
    // Reads the next page when there is one and none is being read.
    void loadMore();

private:
    void loadFirstPage();
    void fetchNew(RowId latest);
    void showFailure(const QString &message);
    void refreshEmpty();

    ListCard *m_list;
    ActivityLogTableModel *m_model;
    ActivityLogPageModel m_state;
    bool m_loading = false;
    bool m_fetchingNew = false;
    RowId m_pendingLatest = 0;
};

} // namespace qf
