// A list card's table of 20,000 rows gives a screen reader the column
// headers and the rows in view, not 140,000 cells; the table interface still
// knows every row, scrolling brings other rows in, and the cell the keyboard
// is on is found by the index its focus is announced with.
#include "qstring_printer.h"
#include "ui/kit/list_card.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace qf {
namespace {

constexpr int kRows = 20'000;
constexpr int kColumns = 7;

class DonorsLike final : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QStringLiteral("Donor %1 · %2").arg(index.row()).arg(index.column());
        if (role == Qt::AccessibleTextRole && index.column() == kColumns - 1)
            return QStringLiteral("Actions of donor %1").arg(index.row());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole
                   ? QVariant(QStringLiteral("Column %1").arg(section))
                   : QVariant();
    }
};

class VisibleRowsTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_card = std::make_unique<ListCard>(
            ListCard::Texts{QStringLiteral("donor"), QStringLiteral("Donor List"), QStringLiteral("people"),
                            QStringLiteral("No donors found"), QString()});
        m_card->table()->setModel(&m_model);
        m_card->showRows(false);
        m_card->resize(1100, 800);
        m_card->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_card.get()));
    }

    QTableView *table() const { return m_card->table(); }
    QAccessibleInterface *accessible() const { return QAccessible::queryAccessibleInterface(table()); }

    // The rows the reader's children name, first to last, from column 0.
    QStringList childRows() const
    {
        QStringList rows;
        QAccessibleInterface *iface = accessible();
        for (int i = kColumns; i < iface->childCount(); i += kColumns)
            rows << iface->child(i)->text(QAccessible::Name);
        return rows;
    }

    DonorsLike m_model;
    std::unique_ptr<ListCard> m_card;
};

TEST_F(VisibleRowsTableTest, OnlyTheHeadersAndTheRowsInViewAreChildren)
{
    QAccessibleInterface *iface = accessible();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    const int perScreen = table()->viewport()->height() / table()->verticalHeader()->defaultSectionSize() + 2;
    EXPECT_GT(iface->childCount(), kColumns);
    EXPECT_LE(iface->childCount(), kColumns * (1 + perScreen));
    EXPECT_EQ(iface->childCount() % kColumns, 0);

    // Headers first, then the first row in view, each named from the model.
    EXPECT_EQ(iface->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(iface->child(0)->text(QAccessible::Name), QStringLiteral("Column 0"));
    QAccessibleInterface *first = iface->child(kColumns);
    EXPECT_EQ(first->role(), QAccessible::Cell);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Donor 0 · 0"));
    EXPECT_EQ(iface->child(2 * kColumns - 1)->text(QAccessible::Name), QStringLiteral("Actions of donor 0"));
    EXPECT_EQ(iface->indexOfChild(first), kColumns);
    EXPECT_EQ(first->parent(), iface);
    EXPECT_EQ(iface->child(iface->childCount()), nullptr);
    const QRect shown = first->rect();
    EXPECT_EQ(iface->childAt(shown.center().x(), shown.center().y()), first);

    // The table interface still spans every row, for "row 15,001 of 20,000".
    QAccessibleTableInterface *grid = iface->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), kRows);
    EXPECT_EQ(grid->columnCount(), kColumns);
    QAccessibleInterface *far = grid->cellAt(15000, 2);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->text(QAccessible::Name), QStringLiteral("Donor 15000 · 2"));
    EXPECT_EQ(far->tableCellInterface()->rowIndex(), 15000);
    EXPECT_EQ(iface->indexOfChild(far), -1); // not in view, so not a child
    EXPECT_TRUE(far->state().offscreen);
    EXPECT_EQ(grid->cellAt(kRows, 0), nullptr);
}

TEST_F(VisibleRowsTableTest, ScrollingBringsOtherRowsInAndTheCurrentCellIsFoundByItsIndex)
{
    const QStringList top = childRows();
    ASSERT_FALSE(top.isEmpty());
    table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QStringList bottom = childRows();
    ASSERT_FALSE(bottom.isEmpty());
    EXPECT_EQ(bottom.last(), QStringLiteral("Donor 19999 · 0"));
    EXPECT_NE(bottom.first(), top.first());
    EXPECT_LE(bottom.size(), top.size() + 1);

    // Focus and selection are announced by a cell's index among these
    // children (QTableView's would count every cell of the table): the index
    // of a cell in view leads back to it.
    table()->setFocus();
    table()->setCurrentIndex(m_model.index(kRows - 2, 1));
    QAccessibleInterface *current = accessible()->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), QStringLiteral("Donor 19998 · 1"));
    const int index = accessible()->indexOfChild(current);
    ASSERT_GE(index, kColumns);
    EXPECT_EQ(accessible()->child(index), current);
}

} // namespace
} // namespace qf
