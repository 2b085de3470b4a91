#pragma once

#include "modules/donors/donors_page_model.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace qf {

class DonorProfilePage;
class DonorsTableDelegate;
class DonorsTableModel;
class StatCard;

// The donor list of the finance shell: four counts, the search and the donor
// table with its row actions. A live view over the donors table.
class DonorsPage final : public QWidget
{
    Q_OBJECT
public:
    explicit DonorsPage(QWidget *parent = nullptr);
    ~DonorsPage() override;

    const DonorsPageModel &model() const { return m_model; }

    // What "Add Donor" and the three row buttons do.
    void openAddDialog();
    void openEditDialog(const Donor &donor);
    void requestDelete(const Donor &donor);
    // Pushes the donor's profile over the shell's page area (over the whole
    // window without a shell) until "Back to Donors".
    DonorProfilePage *openProfile(const Donor &donor);
    DonorProfilePage *openedProfile() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildStatistics();
    void buildToolbar();
    void buildTable();
    void render();
    void resizeColumns();
    void onRowAction(int row, int action);
    void confirmDelete(const Donor &donor);
    void deleteDonor(const Donor &donor);
    // Every failure of the page (a live query or an action) ends here.
    void showError(const QString &message);
    void closeOwnProfile();

    DonorsPageModel m_model;
    DonorsTableModel *m_tableModel;
    DonorsTableDelegate *m_delegate;
    QTableView *m_table;
    QStackedWidget *m_listStack;
    QLabel *m_recordsLabel;
    QLineEdit *m_search;
    QPushButton *m_clearSearch;
    QList<StatCard *> m_statCards;
    QPointer<DonorProfilePage> m_profile;
    bool m_ownsProfile = false; // covering the window rather than pushed on the shell
};

} // namespace qf
