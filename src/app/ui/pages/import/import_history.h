#pragma once

#include "data/stores/import_store.h"
#include "ui/kit/badge.h"
#include "ui/kit/display_table_model.h"
#include "ui/kit/row_actions_delegate.h"

#include <memory>

namespace qf {

// One past import as the history list shows it.
struct ImportHistoryRow {
    ImportBatch batch;
    QString date;
    QString fileName;
    QString kind;
    QString gifts;
    QString total;
    QString donors;
    QString user;
    QString status;
    BadgeTone statusTone = BadgeTone::Green;
    bool undone = false;
};

// The figures above the history: of the imports that stand (not undone).
struct ImportHistoryView {
    std::shared_ptr<const QList<ImportHistoryRow>> rows = std::make_shared<const QList<ImportHistoryRow>>();
    QString importsFigure = QStringLiteral("0");
    QString giftsFigure = QStringLiteral("0");
    QString donorsFigure = QStringLiteral("0");
    QString lastImportFigure = QStringLiteral("—");
    QString recordsText = QStringLiteral("0 records");
};

ImportHistoryView buildImportHistory(const QList<ImportBatch> &batches);

enum class ImportHistoryAction { Undo };
QList<RowAction> importHistoryActions();

class ImportHistoryTableModel final : public DisplayTableModel<ImportHistoryRow>
{
    Q_OBJECT
public:
    enum Column {
        DateColumn,
        FileColumn,
        KindColumn,
        GiftsColumn,
        TotalColumn,
        DonorsColumn,
        UserColumn,
        StatusColumn,
        ActionsColumn
    };
    static QList<TableColumn> tableColumns();

    explicit ImportHistoryTableModel(QObject *parent = nullptr);

protected:
    QVariant cell(const ImportHistoryRow &row, int column, int role) const override;
};

// The undo button is refused on an import that was undone already.
class ImportHistoryDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    explicit ImportHistoryDelegate(QObject *parent = nullptr);
    QString disabledReason(const QModelIndex &index, int actionId) const override;
};

} // namespace qf
