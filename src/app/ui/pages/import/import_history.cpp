/*
 * Turns stored import batches into display text and serves it to a table. buildImportHistory
 * formats each batch once into a row and sums the headline figures in the same loop; the model
 * then only picks a prepared value by column and role, and the delegate reads the same row to
 * decide whether its button has a reason to be disabled. The action list both sizes the actions
 * column and feeds the delegate, so adding an action changes both.
 */
#include "ui/pages/import/import_history.h"

#include "base/domain/cents.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "ui/theme/app_colors.h"

namespace qf {

ImportHistoryView buildImportHistory(const QList<ImportBatch> &batches)
{
    ImportHistoryView view;
    auto rows = std::make_shared<QList<ImportHistoryRow>>();
    rows->reserve(batches.size());
    int standing = 0;
    qint64 gifts = 0;
    qint64 donors = 0;
    QDateTime last;
    // An undone batch still gets a row but adds nothing to the figures. With batches of 10, 5 and
    // 2 gifts, the second undone, giftsFigure is 12 and importsFigure is 2, while recordsText says
    // 3 records.
    for (const ImportBatch &batch : batches) {
        ImportHistoryRow row;
        row.batch = batch;
        row.date = formatDateTime(batch.createdAt);
        row.fileName = batch.fileName;
        row.kind = batch.kind;
        // Donor batches show a dash instead of a number here and in the total; cell() looks for
        // the same dash under MutedRole, so the two have to stay alike.
        row.gifts =
            batch.kind == QLatin1String("Donors") ? QStringLiteral("—") : QString::number(batch.giftCount);
        row.total =
            batch.kind == QLatin1String("Donors") ? QStringLiteral("—") : formatMoney(batch.totalAmount);
        row.donors = QString::number(batch.donorCount);
        row.user = batch.userName.value_or(QStringLiteral("—"));
        row.undone = batch.undoneAt.isValid();
        row.status = row.undone ? QStringLiteral("Undone %1").arg(formatDate(batch.undoneAt))
                                : QStringLiteral("Imported");
        row.statusTone = row.undone ? BadgeTone::Grey : BadgeTone::Green;
        if (!row.undone) {
            ++standing;
            gifts += batch.giftCount;
            donors += batch.donorCount;
            // The batches need not be sorted by time: the first standing one is taken, then a
            // later one replaces it.
            if (!last.isValid() || batch.createdAt > last)
                last = batch.createdAt;
        }
        rows->append(row);
    }
    view.importsFigure = QString::number(standing);
    view.giftsFigure = QString::number(gifts);
    view.donorsFigure = QString::number(donors);
    view.lastImportFigure = last.isValid() ? formatDate(last) : QStringLiteral("—");
    view.recordsText = QStringLiteral("%1 records").arg(rows->size());
    view.rows = rows;
    return view;
}

QList<RowAction> importHistoryActions()
{
    return {{int(ImportHistoryAction::Undo), QStringLiteral("undo"), QStringLiteral("Undo import"),
             colors::error, Qt::Key_Delete}};
}

QList<TableColumn> ImportHistoryTableModel::tableColumns()
{
    // The order has to match the Column enum, because cell() picks its text by that number.
    return {
        {QStringLiteral("Date"), 3},
        {QStringLiteral("File"), 5},
        {QStringLiteral("Kind"), 2},
        {QStringLiteral("Gifts"), 2},
        {QStringLiteral("Total"), 2},
        {QStringLiteral("Donors"), 2},
        {QStringLiteral("By"), 3},
        {QStringLiteral("Status"), 3},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(int(importHistoryActions().size()))},
    };
}

ImportHistoryTableModel::ImportHistoryTableModel(QObject *parent)
    : DisplayTableModel(tableColumns(), parent)
{}

QVariant ImportHistoryTableModel::cell(const ImportHistoryRow &row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case DateColumn:
            return row.date;
        case FileColumn:
            return row.fileName;
        case KindColumn:
            return row.kind;
        case GiftsColumn:
            return row.gifts;
        case TotalColumn:
            return row.total;
        case DonorsColumn:
            return row.donors;
        case UserColumn:
            return row.user;
        case StatusColumn:
            return row.status;
        }
        return {};
    case Qt::AccessibleTextRole:
        // This column has no display text, so the spoken text has to be given here.
        if (column == ActionsColumn)
            return row.undone ? QStringLiteral("Undone") : QStringLiteral("Undo import (Delete)");
        return cell(row, column, Qt::DisplayRole);
    case Qt::ToolTipRole:
        return column == FileColumn ? QVariant(row.fileName) : QVariant();
    case PillToneRole:
        if (column == StatusColumn)
            return int(row.statusTone);
        if (column == KindColumn)
            return int(row.kind == QLatin1String("Donors") ? BadgeTone::Blue : BadgeTone::Accent);
        return {};
    case MutedRole:
        return cell(row, column, Qt::DisplayRole).toString() == QStringLiteral("—");
    default:
        return {};
    }
}

ImportHistoryDelegate::ImportHistoryDelegate(QObject *parent)
    : RowActionsDelegate(importHistoryActions(), ImportHistoryTableModel::ActionsColumn,
                         int(ImportHistoryAction::Undo), parent)
{}

QString ImportHistoryDelegate::disabledReason(const QModelIndex &index, int) const
{
    // The cast gives null when the index belongs to another kind of model, such as a proxy; no
    // reason is returned then.
    const auto *model = qobject_cast<const ImportHistoryTableModel *>(index.model());
    const ImportHistoryRow *row = model ? model->rowAt(index.row()) : nullptr;
    return row && row->undone ? QStringLiteral("This import was undone") : QString();
}

} // namespace qf
