#pragma once

#include <QTableView>

namespace qf {

// A list table whose accessible children are only the column headers and
// the rows in view. Qt's own table interface makes a child of every cell: a
// list of 20,000 donors gives a screen reader 140,000 children to walk, which
// takes it minutes. The table interface still reports every row and column,
// so a reader can say "row 5,001 of 20,000" and reach any cell by its place;
// scrolling tells the reader that the children changed. Focus and selection
// are announced with these children's indexes (QTableView would announce
// them by their place among every cell).
class VisibleRowsTable final : public QTableView
{
    Q_OBJECT
public:
    explicit VisibleRowsTable(QWidget *parent = nullptr);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void announceRowsInView();
};

} // namespace qf
