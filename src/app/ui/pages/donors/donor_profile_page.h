#pragma once

#include "data/database/rows.h"
#include "ui/pages/donors/donor_profile_model.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace qf {

class BaseCard;
class DonationHistoryTableModel;
class FirstDeliveryGate;
class StatCard;
template <typename T> class LiveQuery;

// One donor's giving summary, details, breakdowns, pledges of the fiscal year
// and donation history. Shown over the whole window; "Back to Donors" asks
// the opener to close it. The donor's own fields are those it was opened
// with; donations, pledges and category names are read live.
class DonorProfilePage final : public QWidget
{
    Q_OBJECT
public:
    DonorProfilePage(const Donor &donor, int fiscalYear, QWidget *parent = nullptr);

    const Donor &donor() const { return m_donor; }
    const DonorProfileView &view() const { return m_view; }

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum HistorySlot { HistoryTableSlot, HistoryEmptySlot, HistoryLoadingSlot };

    QWidget *buildHeader();
    QWidget *buildSummary();
    QWidget *buildDetails();
    QWidget *buildBreakdowns();
    QWidget *buildNotes();
    QWidget *buildHistory();
    void recompute();
    void render();
    static void fillLines(QVBoxLayout *layout, const QList<NamedTotal> &lines, const QString &emptyText);

    Donor m_donor;
    DonorProfileView m_view;
    QList<Category> m_categories;
    QList<DonationWithDonor> m_donations;
    LiveQuery<QList<DonationWithDonor>> *m_donationsQuery = nullptr;
    FirstDeliveryGate *m_firstDelivery = nullptr;

    QList<StatCard *> m_summaryCards;
    QLabel *m_lastDonation = nullptr;
    QVBoxLayout *m_fundLines = nullptr;
    QVBoxLayout *m_categoryLines = nullptr;
    QWidget *m_breakdowns = nullptr;
    QLabel *m_historyRecords = nullptr;
    QStackedWidget *m_historyStack = nullptr;
    QTableView *m_historyTable = nullptr;
    DonationHistoryTableModel *m_historyModel = nullptr;
};

} // namespace qf
