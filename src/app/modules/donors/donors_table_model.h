#pragma once

#include "modules/donors/donors_page_model.h"

#include <QAbstractTableModel>

namespace qf {

// The donor list as a table: reads the rows of the page model's current view
// and turns each into the texts the delegate paints.
class DonorsTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        NameColumn,
        FamilyColumn,
        EnvelopeColumn,
        PhoneColumn,
        StatusColumn,
        ActionsColumn,
        ColumnCount
    };
    enum Role {
        InitialsRole = Qt::UserRole + 1, // avatar text of the name column
        SecondaryTextRole,               // e-mail line under the name
        PillRole,                        // true when the column shows a pill (family, status)
        ActiveRole,                      // status pill colour
    };

    explicit DonorsTableModel(QObject *parent = nullptr);

    // Shows a new view; the model keeps a pointer, so the view must outlive
    // the next call.
    void setView(const DonorsPageView *view);
    const Donor *donorAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const DonorsPageView *m_view = nullptr;
};

} // namespace qf
