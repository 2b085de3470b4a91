#pragma once

#include "ui/kit/page_scaffold.h"
#include "ui/pages/receipts/receipts_page_model.h"

namespace qf {

class FilterBar;
class ListCard;
class ReceiptsTableModel;
class RowActionsDelegate;

// Every gift of the fiscal year with its receipt status. Opening a gift's
// receipt writes the PDF off the UI thread, opens it, logs it and marks the
// receipt generated; a receipt that failed stays "Pending".
class ReceiptsPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { TotalCard, GeneratedCard, PendingCard };
    enum Action { OpenAction, FolderAction };
    enum Filter { MethodFilter, StatusFilter };

    explicit ReceiptsPage(int fiscalYear, QWidget *parent = nullptr);

    const ReceiptsPageModel &model() const { return m_model; }
    ListCard *list() const { return m_list; }
    bool isBusy() const { return m_busy; }

    void openReceipt(int row);
    void openFolder();

private:
    void buildToolbar();
    void render();
    void setBusy(bool busy);

    ReceiptsPageModel m_model;
    FilterBar *m_filters = nullptr;
    ListCard *m_list = nullptr;
    ReceiptsTableModel *m_tableModel = nullptr;
    RowActionsDelegate *m_delegate = nullptr;
    bool m_busy = false;
    bool m_tableHadFocus = false;
};

} // namespace qf
