#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/donors/donors_page_model.h"

namespace qf {

// The donor list as a table over the page model's prepared rows.
class DonorsTableModel final : public DisplayTableModel<DonorRowDisplay>
{
    Q_OBJECT
public:
    enum Column { NameColumn, FamilyColumn, EnvelopeColumn, PhoneColumn, StatusColumn, ActionsColumn };
    // In Column order: headers and the share of the width each one takes.
    static QList<TableColumn> tableColumns();

    explicit DonorsTableModel(QObject *parent = nullptr);

    // Shows the rows of a new view.
    void showView(const DonorsPageView &view);

protected:
    QVariant cell(const DonorRowDisplay &row, int column, int role) const override;
};

} // namespace qf
