#pragma once

#include "data/database/rows.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListView;
class QStackedWidget;

namespace qf {

class DonorListModel;

// "Select Donor": a search field over the given donors and the list of those
// that match. Clicking a row (or Enter on it) closes the dialog with that donor.
class DonorPickerDialog final : public QDialog
{
    Q_OBJECT
public:
    DonorPickerDialog(const QList<Donor> &donors, std::optional<RowId> selectedId, QWidget *parent = nullptr);

    // The donor the dialog was closed with, if any.
    std::optional<Donor> chosenDonor() const { return m_chosen; }
    // The donors listed for the current search text.
    QList<Donor> listedDonors() const;

private:
    void search(const QString &text);
    void choose(const QModelIndex &index);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QList<Donor> m_donors;
    DonorListModel *m_model;
    QLineEdit *m_search;
    QListView *m_list;
    QStackedWidget *m_stack;
    std::optional<Donor> m_chosen;
};

} // namespace qf
