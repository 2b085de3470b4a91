#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/activity_log/activity_log_page_model.h"

namespace qf {

// The log's rows. Unlike the other lists it grows in place: a page of older
// entries is appended and a new entry inserted on top, so the view keeps its
// scroll position and selection.
class ActivityLogTableModel final : public DisplayTableModelBase
{
    Q_OBJECT
public:
    enum Column { Entry, When };
    enum CustomRole { DetailsRole = FirstCustomRole };

    static QList<TableColumn> tableColumns();

    explicit ActivityLogTableModel(QObject *parent = nullptr);

    void setRows(const QList<ActivityLogDisplayRow> &rows);
    void prepend(const QList<ActivityLogDisplayRow> &rows);
    void append(const QList<ActivityLogDisplayRow> &rows);
    const ActivityLogDisplayRow *rowAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<ActivityLogDisplayRow> m_rows;
};

} // namespace qf
