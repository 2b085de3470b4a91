/*
 * Turns an import review into the rows, filters, columns and row buttons of its list.
 * reviewDisplays wraps the review's rows in light views that point into it, and filterReviewRows
 * picks indexes of those views by status and search text. The model maps a view column to a Column
 * value through m_shown, then asks the row for its text when a role needs it. The delegate reaches
 * the same row through the model to say why a button is disabled. The column order ties
 * shownColumns, tableColumns and the texts table together, so they change as one.
 */
#include "ui/pages/import/import_rows_table_model.h"

#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "ui/theme/app_colors.h"

namespace qf {
namespace {

// Shown for an absent value, and also compared against in shownCell to mute such cells, so both
// uses must share this one constant.
const QString kNone = QStringLiteral("—");

// A skipped duplicate is grey and a kept one blue, so toggling the choice shows in the badge. The
// switch has no default, which lets the compiler warn when a new status is not given a tone.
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

// DuplicateKept stays under Duplicates, so keeping a look-alike does not drop its row from that
// filter. Ambiguous donors count as needing one, and a totals row counts as an error.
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

QString ReviewRowDisplay::text(ReviewText column) const
{
    const ReviewRow &row = *source;
    const auto orNone = [](const QString &text) { return text.isEmpty() ? kNone : text; };
    switch (column) {
    case ReviewText::Row:
        return QString::number(row.rowNumber);
    case ReviewText::Status:
        return reviewStatusText(row.status);
    case ReviewText::Donor:
        return orNone(row.donorText);
    case ReviewText::Date:
        // Rows of a donors file have no date or amount to show, hence the gifts test here and
        // below.
        return gifts && row.date.isValid() ? formatDate(row.date.date) : kNone;
    case ReviewText::Amount:
        return gifts && row.status != ReviewStatus::Error ? formatMoney(row.amount) : kNone;
    case ReviewText::Fund:
        return orNone(row.fund);
    case ReviewText::Category:
        return orNone(row.categoryName);
    case ReviewText::Method:
        return orNone(row.method);
    case ReviewText::Problem:
        return orNone(row.problem);
    case ReviewText::Transaction:
        // An absent id gives an empty text and not the dash. The table has no column for it;
        // filterReviewRows reads it, so a gift can be found by its transaction id.
        return row.externalId.value_or(QString());
    }
    return {};
}

BadgeTone ReviewRowDisplay::tone() const
{
    return toneOf(source->status);
}

bool ReviewRowDisplay::canPickDonor() const
{
    const ReviewStatus status = source->status;
    // A duplicate without a stored gift behind it repeats a transaction id, and another donor
    // would not change that. A look-alike of a stored gift matched partly by its donor, so picking
    // another one can still matter.
    const bool transactionDuplicate = status == ReviewStatus::Duplicate && !source->duplicateOf;
    return gifts && !transactionDuplicate && status != ReviewStatus::Error &&
           status != ReviewStatus::TotalsRow;
}

// Each display holds a bare pointer into the review's rows, so the review and the list live in one
// Held object. The returned pointer addresses the list but shares ownership of Held, and the last
// copy to go frees both.
std::shared_ptr<const QList<ReviewRowDisplay>> reviewDisplays(std::shared_ptr<const ImportReview> review)
{
    struct Held {
        std::shared_ptr<const ImportReview> review;
        QList<ReviewRowDisplay> rows;
    };
    auto held = std::make_shared<Held>();
    held->review = std::move(review);
    // Read through held, because the parameter is empty after the move.
    const ImportReview &source = *held->review;
    const bool gifts = source.kind == ImportKind::Gifts;
    held->rows.resize(source.rows.size());
    for (qsizetype i = 0; i < source.rows.size(); ++i)
        held->rows[i] = {&source.rows.at(i), i, gifts};
    // The list's owner holds the review its rows point into.
    return std::shared_ptr<const QList<ReviewRowDisplay>>(held, &held->rows);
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

// The result holds positions in rows, in ascending order, so the file's order is kept. The status
// test runs first because it is cheap, while the search may format up to nine texts for a row.
std::shared_ptr<const QList<qsizetype>> filterReviewRows(const QList<ReviewRowDisplay> &rows,
                                                         ReviewFilter filter, const QString &search)
{
    // A search of nothing but spaces becomes empty and matches like no search at all.
    const QString needle = search.trimmed();
    // Compared column by column, formatted only as far as needed.
    const auto found = [&needle](const ReviewRowDisplay &row) {
        // Status is left out: its wording is not searched, the filter selects by it instead.
        // Transaction is searched although no column shows it.
        for (const ReviewText column :
             {ReviewText::Row, ReviewText::Donor, ReviewText::Date, ReviewText::Amount, ReviewText::Fund,
              ReviewText::Category, ReviewText::Method, ReviewText::Problem, ReviewText::Transaction}) {
            if (row.text(column).contains(needle, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    auto shown = std::make_shared<QList<qsizetype>>();
    shown->reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ReviewRowDisplay &row = rows.at(i);
        if (passes(row.status(), filter) && (needle.isEmpty() || found(row)))
            shown->append(i);
    }
    return shown;
}

// The ids are the ReviewRowAction values that disabledReason compares with. The length of this
// list also sets the width of the actions column in tableColumns.
QList<RowAction> reviewRowActions()
{
    return {
        {int(ReviewRowAction::PickDonor), QStringLiteral("person_search"), QStringLiteral("Pick donor"),
         colors::accent, Qt::Key_F2},
        {int(ReviewRowAction::ToggleKeep), QStringLiteral("library_add_check"),
         QStringLiteral("Keep or skip this look-alike gift"), QColor(0x25, 0x63, 0xEB), Qt::Key_Space},
    };
}

// Must list the same columns in the same order as tableColumns, since cell looks up a view column
// by its position here. In a donors file view column 3 is ProblemColumn, whose own value is 8.
QList<ImportRowsTableModel::Column> ImportRowsTableModel::shownColumns(ImportKind kind)
{
    if (kind == ImportKind::Donors)
        return {RowColumn, StatusColumn, DonorColumn, ProblemColumn};
    return {RowColumn,  StatusColumn,   DonorColumn,  DateColumn,    AmountColumn,
            FundColumn, CategoryColumn, MethodColumn, ProblemColumn, ActionsColumn};
}

QList<TableColumn> ImportRowsTableModel::tableColumns(ImportKind kind)
{
    if (kind == ImportKind::Donors)
        return {{QStringLiteral("Row"), 1},
                {QStringLiteral("Status"), 2},
                {QStringLiteral("Donor"), 4},
                {QStringLiteral("Problem"), 6}};
    // A row number is short and a date never cut; the problem, what the
    // review is read for, gets the most room (and its tooltip the rest).
    return {
        {QStringLiteral("Row"), 2},
        {QStringLiteral("Status"), 5},
        {QStringLiteral("Donor"), 5},
        {QStringLiteral("Date"), 4},
        {QStringLiteral("Amount"), 3},
        {QStringLiteral("Fund"), 3},
        {QStringLiteral("Category"), 3},
        {QStringLiteral("Method"), 3},
        {QStringLiteral("Problem"), 8},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(int(reviewRowActions().size()))},
    };
}

ImportRowsTableModel::ImportRowsTableModel(ImportKind kind, QObject *parent)
    : DisplayTableModel(tableColumns(kind), parent)
    , m_shown(shownColumns(kind))
{}

QVariant ImportRowsTableModel::cell(const ReviewRowDisplay &row, int column, int role) const
{
    return column >= 0 && column < m_shown.size() ? shownCell(row, m_shown.at(column), role) : QVariant();
}

QVariant ImportRowsTableModel::shownCell(const ReviewRowDisplay &row, Column column, int role) const
{
    // Indexed by Column, so its order must follow that enum. ActionsColumn has no entry and would
    // read past the end, which is why the roles below test for it before indexing.
    static const ReviewText texts[] = {ReviewText::Row,      ReviewText::Status, ReviewText::Donor,
                                       ReviewText::Date,     ReviewText::Amount, ReviewText::Fund,
                                       ReviewText::Category, ReviewText::Method, ReviewText::Problem};
    switch (role) {
    case Qt::DisplayRole:
        return column == ActionsColumn ? QVariant() : QVariant(row.text(texts[column]));
    case Qt::AccessibleTextRole:
        // The buttons have no display text, so a screen reader is given their names and keys here.
        if (column == ActionsColumn)
            return QStringLiteral("Pick donor (F2), Keep or skip this look-alike gift (Space)");
        if (column == RowColumn)
            return QStringLiteral("Row %1").arg(row.rowNumber());
        return shownCell(row, column, Qt::DisplayRole);
    case Qt::ToolTipRole:
        if (column == ProblemColumn || column == DonorColumn)
            return shownCell(row, column, Qt::DisplayRole);
        return {};
    case PillToneRole:
        return column == StatusColumn ? QVariant(int(row.tone())) : QVariant();
    case MutedRole:
        // Compares the formatted text with the dash, so a cell is muted exactly when it shows
        // nothing but that.
        return column != ActionsColumn && row.text(texts[column]) == kNone;
    default:
        return {};
    }
}

// The base gets ActionsColumn as a view position. That holds for a gifts file, which shows its
// columns in enum order; a donors file has no actions column.
ImportRowsDelegate::ImportRowsDelegate(QObject *parent)
    : RowActionsDelegate(reviewRowActions(), ImportRowsTableModel::ActionsColumn,
                         int(ReviewRowAction::PickDonor), parent)
{}

QString ImportRowsDelegate::disabledReason(const QModelIndex &index, int actionId) const
{
    // The index must come straight from an ImportRowsTableModel: through a proxy the cast gives
    // null and no reason is returned.
    const auto *model = qobject_cast<const ImportRowsTableModel *>(index.model());
    const ReviewRowDisplay *row = model ? model->rowAt(index.row()) : nullptr;
    if (!row)
        return {};
    if (actionId == int(ReviewRowAction::PickDonor) && !row->canPickDonor())
        return QStringLiteral("This row is not imported whatever its donor");
    if (actionId == int(ReviewRowAction::ToggleKeep) && !row->canKeep())
        return QStringLiteral("Only a look-alike of a stored gift can be kept");
    return {};
}

} // namespace qf
