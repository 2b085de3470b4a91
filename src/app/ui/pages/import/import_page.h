#pragma once

#include "ui/kit/page_scaffold.h"
#include "ui/pages/import/import_history.h"
#include "ui/pages/import/import_mapping.h"

#include <QPointer>

namespace qf {

class ImportWizard;
class ListCard;

// Imports from files: "Import Gifts" and "Import Donors" open the wizard;
// the list holds every import, each of which can be undone while none of its
// gifts is in a bank deposit. A live view over the import batches.
class ImportPage final : public PageScaffold
{
    Q_OBJECT
public:
    explicit ImportPage(QWidget *parent = nullptr);

    const ImportHistoryView &view() const { return m_view; }
    ImportWizard *openWizard(ImportKind kind);
    ImportWizard *openedWizard() const;
    // Asks first; the store refuses while a deposit holds one of the gifts.
    void requestUndo(const ImportBatch &batch);
    void undo(const ImportBatch &batch);

private:
    enum Card { ImportsCard, GiftsCard, DonorsCard, LastImportCard };

    void render();
    void onRowAction(int row, int action);

    ImportHistoryView m_view;
    ImportHistoryTableModel *m_tableModel;
    ImportHistoryDelegate *m_delegate;
    ListCard *m_list;
    QPointer<ImportWizard> m_wizard;
    bool m_loadFailed = false;
};

} // namespace qf
