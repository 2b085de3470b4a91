/*
 * Declares a read-only table model over the donation history rows last handed to setRows. The view
 * pulls cells and headings through the four overrides, and rows arrive only through setRows, as no
 * editing override is declared here.
 */
#pragma once

#include "ui/pages/donors/donor_profile_model.h"

#include <QAbstractTableModel>

namespace qf {

// The donor profile's donation history: Date, Category, Fund, Method, Amount.
class DonationHistoryTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DonationHistoryTableModel(QObject *parent = nullptr);

    void setRows(const QList<DonationHistoryRow> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<DonationHistoryRow> m_rows;
};

} // namespace qf
