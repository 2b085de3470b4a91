#pragma once

#include "ui/kit/page_scaffold.h"
#include "ui/pages/donors/donors_page_model.h"

#include <QPointer>

namespace qf {

class DonorProfilePage;
class DonorsTableModel;
class FilterBar;
class ListCard;
class RowActionsDelegate;

// The donor list of the finance shell: four counts, the search and the donor
// table with its row actions. A live view over the donors table. Donors are
// kept across years, so the list is the same in every fiscal year; the year
// goes on to the profile.
class DonorsPage final : public PageScaffold
{
    Q_OBJECT
public:
    explicit DonorsPage(int fiscalYear, QWidget *parent = nullptr);

    const DonorsPageModel &model() const { return m_model; }
    int fiscalYear() const { return m_fiscalYear; }

    // What "Add Donor" and the three row buttons do.
    void openAddDialog();
    void openEditDialog(const Donor &donor);
    void requestDelete(const Donor &donor);
    // Pushes the donor's profile over the whole shell until "Back to Donors".
    DonorProfilePage *openProfile(const Donor &donor);
    DonorProfilePage *openedProfile() const;

private:
    enum Card { TotalDonors, ActiveDonors, Families, EnvelopeNumbers };

    void buildToolbar();
    void render();
    void showError(const QString &message);
    void onRowAction(int row, int action);
    void confirmDelete(const Donor &donor);
    void deleteDonor(const Donor &donor);

    int m_fiscalYear;
    DonorsPageModel m_model;
    DonorsTableModel *m_tableModel;
    RowActionsDelegate *m_delegate;
    ListCard *m_list;
    FilterBar *m_filters = nullptr;
    QPointer<DonorProfilePage> m_profile;
    bool m_loadFailed = false;
};

} // namespace qf
