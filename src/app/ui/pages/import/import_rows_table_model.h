#pragma once

#include "ui/kit/badge.h"
#include "ui/kit/display_table_model.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/pages/import/import_review.h"

#include <memory>

namespace qf {

// What the review list shows of a row, in the order of its columns.
enum class ReviewText { Row, Status, Donor, Date, Amount, Fund, Category, Method, Problem, Transaction };

// One reviewed row as the preview and the review list show it. Its texts
// are formatted when asked for, so a review of fifty thousand rows formats
// the few rows on screen and not the others.
struct ReviewRowDisplay {
    const ReviewRow *source = nullptr; // kept alive with the list it is in
    qsizetype index = 0;               // into ImportReview::rows
    bool gifts = true;                 // of a gifts file

    ReviewStatus status() const { return source->status; }
    int rowNumber() const { return source->rowNumber; }
    // The text of a column; "—" for none.
    QString text(ReviewText column) const;
    BadgeTone tone() const;
    bool canPickDonor() const;
    bool canKeep() const { return source->duplicateOf.has_value(); }
};

// The rows of a review as the list shows them; the list keeps the review alive.
std::shared_ptr<const QList<ReviewRowDisplay>> reviewDisplays(std::shared_ptr<const ImportReview> review);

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
    static QList<TableColumn> tableColumns(ImportKind kind = ImportKind::Gifts);
    // Below the lists' usual least width: the review has many short
    // columns, and a wider least would push the row buttons out of sight.
    static constexpr int kLeastColumnWidth = 40;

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
