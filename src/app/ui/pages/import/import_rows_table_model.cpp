#include "ui/pages/import/import_rows_table_model.h"

#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "ui/theme/app_colors.h"

namespace qf {
namespace {

const QString kNone = QStringLiteral("—");

BadgeTone toneOf(ReviewStatus status)
{
    switch (status) {
    case ReviewStatus::NewGift:
    case ReviewStatus::NewDonor:
        return BadgeTone::Green;
    case ReviewStatus::NewGiftNewDonor:
    case ReviewStatus::DuplicateKept:
        return BadgeTone::Blue;
    case ReviewStatus::Duplicate:
        return BadgeTone::Grey;
    case ReviewStatus::NeedsDonor:
    case ReviewStatus::AmbiguousDonor:
        return BadgeTone::Orange;
    case ReviewStatus::Error:
    case ReviewStatus::TotalsRow:
        return BadgeTone::Red;
    }
    return BadgeTone::Grey;
}

bool passes(ReviewStatus status, ReviewFilter filter)
{
    switch (filter) {
    case ReviewFilter::All:
        return true;
    case ReviewFilter::Imported:
        return isImported(status);
    case ReviewFilter::Duplicates:
        return status == ReviewStatus::Duplicate || status == ReviewStatus::DuplicateKept;
    case ReviewFilter::NeedsDonor:
        return status == ReviewStatus::NeedsDonor || status == ReviewStatus::AmbiguousDonor;
    case ReviewFilter::Errors:
        return status == ReviewStatus::Error || status == ReviewStatus::TotalsRow;
    }
    return true;
}

} // namespace

std::shared_ptr<const QList<ReviewRowDisplay>> reviewDisplays(const ImportReview &review)
{
    auto rows = std::make_shared<QList<ReviewRowDisplay>>();
    rows->reserve(review.rows.size());
    const bool gifts = review.kind == ImportKind::Gifts;
    for (qsizetype i = 0; i < review.rows.size(); ++i) {
        const ReviewRow &source = review.rows.at(i);
        ReviewRowDisplay row;
        row.index = i;
        row.status = source.status;
        row.rowNumber = source.rowNumber;
        row.row = QString::number(source.rowNumber);
        row.statusText = reviewStatusText(source.status);
        row.tone = toneOf(source.status);
        row.donor = source.donorText.isEmpty() ? kNone : source.donorText;
        const bool valued = gifts && source.date.isValid();
        row.date = valued ? formatDate(source.date) : kNone;
        row.amount = gifts && source.status != ReviewStatus::Error ? formatMoney(source.amount) : kNone;
        row.fund = source.fund.isEmpty() ? kNone : source.fund;
        row.category = source.categoryName.isEmpty() ? kNone : source.categoryName;
        row.method = source.method.isEmpty() ? kNone : source.method;
        row.problem = source.problem.isEmpty() ? kNone : source.problem;
        row.transaction = source.externalId.value_or(QString());
        const bool transactionDuplicate = source.status == ReviewStatus::Duplicate && !source.duplicateOf;
        row.canPickDonor = gifts && !transactionDuplicate && source.status != ReviewStatus::Error &&
                           source.status != ReviewStatus::TotalsRow;
        row.canKeep = source.duplicateOf.has_value();
        rows->append(row);
    }
    return rows;
}

QString reviewFilterName(ReviewFilter filter)
{
    switch (filter) {
    case ReviewFilter::All:
        return QStringLiteral("All rows");
    case ReviewFilter::Imported:
        return QStringLiteral("To be imported");
    case ReviewFilter::Duplicates:
        return QStringLiteral("Duplicates");
    case ReviewFilter::NeedsDonor:
        return QStringLiteral("Needs a donor");
    case ReviewFilter::Errors:
        return QStringLiteral("Errors");
    }
    return {};
}

std::shared_ptr<const QList<qsizetype>> filterReviewRows(const QList<ReviewRowDisplay> &rows,
                                                         ReviewFilter filter, const QString &search)
{
    const QString needle = search.trimmed();
    // Compared field by field when asked, so a review of many rows builds
    // no search text up front.
    const auto found = [&needle](const ReviewRowDisplay &row) {
        for (const QString *text : {&row.row, &row.donor, &row.date, &row.amount, &row.fund, &row.category,
                                    &row.method, &row.problem, &row.transaction}) {
            if (text->contains(needle, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    auto shown = std::make_shared<QList<qsizetype>>();
    shown->reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ReviewRowDisplay &row = rows.at(i);
        if (passes(row.status, filter) && (needle.isEmpty() || found(row)))
            shown->append(i);
    }
    return shown;
}

QList<RowAction> reviewRowActions()
{
    return {
        {int(ReviewRowAction::PickDonor), QStringLiteral("person_search"), QStringLiteral("Pick donor"),
         colors::accent, Qt::Key_F2},
        {int(ReviewRowAction::ToggleKeep), QStringLiteral("library_add_check"),
         QStringLiteral("Keep or skip this look-alike gift"), QColor(0x25, 0x63, 0xEB), Qt::Key_Space},
    };
}

QList<ImportRowsTableModel::Column> ImportRowsTableModel::shownColumns(ImportKind kind)
{
    if (kind == ImportKind::Donors)
        return {RowColumn, StatusColumn, DonorColumn, ProblemColumn};
    return {RowColumn,  StatusColumn,   DonorColumn,  DateColumn,    AmountColumn,
            FundColumn, CategoryColumn, MethodColumn, ProblemColumn, ActionsColumn};
}

QList<TableColumn> ImportRowsTableModel::columnTable(ImportKind kind)
{
    if (kind == ImportKind::Donors)
        return {{QStringLiteral("Row"), 1},
                {QStringLiteral("Status"), 2},
                {QStringLiteral("Donor"), 4},
                {QStringLiteral("Problem"), 6}};
    return {
        {QStringLiteral("Row"), 2},
        {QStringLiteral("Status"), 4},
        {QStringLiteral("Donor"), 4},
        {QStringLiteral("Date"), 2},
        {QStringLiteral("Amount"), 2},
        {QStringLiteral("Fund"), 2},
        {QStringLiteral("Category"), 2},
        {QStringLiteral("Method"), 2},
        {QStringLiteral("Problem"), 5},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(int(reviewRowActions().size()))},
    };
}

ImportRowsTableModel::ImportRowsTableModel(ImportKind kind, QObject *parent)
    : DisplayTableModel(columnTable(kind), parent)
    , m_shown(shownColumns(kind))
{}

QVariant ImportRowsTableModel::cell(const ReviewRowDisplay &row, int column, int role) const
{
    return column >= 0 && column < m_shown.size() ? shownCell(row, m_shown.at(column), role) : QVariant();
}

QVariant ImportRowsTableModel::shownCell(const ReviewRowDisplay &row, Column column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case RowColumn:
            return row.row;
        case StatusColumn:
            return row.statusText;
        case DonorColumn:
            return row.donor;
        case DateColumn:
            return row.date;
        case AmountColumn:
            return row.amount;
        case FundColumn:
            return row.fund;
        case CategoryColumn:
            return row.category;
        case MethodColumn:
            return row.method;
        case ProblemColumn:
            return row.problem;
        case ActionsColumn:
            break;
        }
        return {};
    case Qt::AccessibleTextRole:
        if (column == ActionsColumn)
            return QStringLiteral("Pick donor (F2), Keep or skip this look-alike gift (Space)");
        if (column == RowColumn)
            return QStringLiteral("Row %1").arg(row.row);
        return shownCell(row, column, Qt::DisplayRole);
    case Qt::ToolTipRole:
        if (column == ProblemColumn || column == DonorColumn)
            return shownCell(row, column, Qt::DisplayRole);
        return {};
    case PillToneRole:
        return column == StatusColumn ? QVariant(int(row.tone)) : QVariant();
    case MutedRole:
        return shownCell(row, column, Qt::DisplayRole).toString() == kNone;
    default:
        return {};
    }
}

ImportRowsDelegate::ImportRowsDelegate(QObject *parent)
    : RowActionsDelegate(reviewRowActions(), ImportRowsTableModel::ActionsColumn,
                         int(ReviewRowAction::PickDonor), parent)
{}

QString ImportRowsDelegate::disabledReason(const QModelIndex &index, int actionId) const
{
    const auto *model = qobject_cast<const ImportRowsTableModel *>(index.model());
    const ReviewRowDisplay *row = model ? model->rowAt(index.row()) : nullptr;
    if (!row)
        return {};
    if (actionId == int(ReviewRowAction::PickDonor) && !row->canPickDonor)
        return QStringLiteral("This row is not imported whatever its donor");
    if (actionId == int(ReviewRowAction::ToggleKeep) && !row->canKeep)
        return QStringLiteral("Only a look-alike of a stored gift can be kept");
    return {};
}

} // namespace qf
