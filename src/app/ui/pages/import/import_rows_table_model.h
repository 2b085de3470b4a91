#pragma once

#include "ui/kit/badge.h"
#include "ui/kit/display_table_model.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/pages/import/import_review.h"

#include <memory>

namespace qf {

// One reviewed row as the preview and the review list show it, formatted once.
struct ReviewRowDisplay {
    qsizetype index = 0; // into ImportReview::rows
    ReviewStatus status = ReviewStatus::Error;
    int rowNumber = 0;
    QString row;
    QString statusText;
    BadgeTone tone = BadgeTone::Grey;
    QString donor;
    QString date;
    QString amount;
    QString fund;
    QString category;
    QString method;
    QString problem;
    QString transaction; // the file's transaction id, found by the search
    bool canPickDonor = false;
    bool canKeep = false; // a look-alike of a stored gift: kept or skipped by the user
};

std::shared_ptr<const QList<ReviewRowDisplay>> reviewDisplays(const ImportReview &review);

// The review's filter, in the order its dropdown offers them.
enum class ReviewFilter { All, Imported, Duplicates, NeedsDonor, Errors };
QString reviewFilterName(ReviewFilter filter);
// Indexes of the rows that pass the filter and contain the search text.
std::shared_ptr<const QList<qsizetype>> filterReviewRows(const QList<ReviewRowDisplay> &rows,
                                                         ReviewFilter filter, const QString &search);

enum class ReviewRowAction { PickDonor, ToggleKeep };
QList<RowAction> reviewRowActions();

class ImportRowsTableModel final : public DisplayTableModel<ReviewRowDisplay>
{
    Q_OBJECT
public:
    enum Column {
        RowColumn,
        StatusColumn,
        DonorColumn,
        DateColumn,
        AmountColumn,
        FundColumn,
        CategoryColumn,
        MethodColumn,
        ProblemColumn,
        ActionsColumn
    };
    // A gifts file shows every column; a donors file the row, its status,
    // the donor and the problem (no dates, amounts or row buttons).
    static QList<Column> shownColumns(ImportKind kind);
    static QList<TableColumn> columnTable(ImportKind kind = ImportKind::Gifts);

    explicit ImportRowsTableModel(ImportKind kind, QObject *parent = nullptr);

protected:
    QVariant cell(const ReviewRowDisplay &row, int column, int role) const override;

private:
    QVariant shownCell(const ReviewRowDisplay &row, Column column, int role) const;

    QList<Column> m_shown;
};

// Pick a donor for a gift row; keep or skip a look-alike of a stored gift.
class ImportRowsDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    explicit ImportRowsDelegate(QObject *parent = nullptr);
    QString disabledReason(const QModelIndex &index, int actionId) const override;
};

} // namespace qf
