#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/backups/backups_page_model.h"

namespace qf {

// The backup list: file, kind pill, size, date, and the row buttons.
class BackupsTableModel final : public DisplayTableModel<BackupDisplayRow>
{
    Q_OBJECT
public:
    enum Column { FileColumn, KindColumn, SizeColumn, CreatedColumn, ActionsColumn };
    enum Action { OpenAction = 1, ShareAction, RestoreAction, DeleteAction };

    explicit BackupsTableModel(QObject *parent = nullptr);
    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const BackupDisplayRow &row, int column, int role) const override;
};

} // namespace qf
