#include "ui/kit/wrap_row_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace qf;

namespace {

// A widget that is exactly as narrow as it may be.
QWidget *item(QWidget *parent, int minimumWidth, int height = 40)
{
    auto *widget = new QWidget(parent);
    widget->setMinimumSize(minimumWidth, height);
    return widget;
}

} // namespace

// Rows hold as many items as their minimum widths allow, balanced, and the
// items of equal stretch keep one column width down the rows.
TEST(WrapRowLayoutTest, WrapsIntoBalancedRowsThatKeepTheirColumns)
{
    struct Case {
        int width;
        int expectedColumns;
    };
    // Five fields of 176 with 12 between them: 928 wide in one row.
    for (const Case c :
         {Case{928, 5}, Case{927, 3}, Case{740, 3}, Case{552, 3}, Case{551, 2}, Case{364, 2}, Case{363, 1}}) {
        SCOPED_TRACE(c.width);
        QWidget host;
        auto *layout = new WrapRowLayout(&host);
        layout->setSpacing(12);
        QList<QWidget *> fields;
        for (int i = 0; i < 5; ++i) {
            fields << item(&host, 176);
            layout->addWidget(fields.last());
        }
        EXPECT_EQ(layout->columnsFor(c.width), c.expectedColumns);
        layout->setGeometry(QRect(0, 0, c.width, layout->heightForWidth(c.width)));
        const int rows = (5 + c.expectedColumns - 1) / c.expectedColumns;
        EXPECT_EQ(layout->heightForWidth(c.width), rows * 40 + (rows - 1) * 12);
        for (int i = 0; i < 5; ++i) {
            const QRect g = fields[i]->geometry();
            EXPECT_GE(g.width(), 176) << "field " << i;
            EXPECT_LE(g.right(), c.width - 1) << "field " << i;
            // Same column, same place and width, whatever row it is on.
            const QRect above = fields[i % c.expectedColumns]->geometry();
            EXPECT_EQ(g.left(), above.left()) << "field " << i;
            EXPECT_EQ(g.width(), above.width()) << "field " << i;
            EXPECT_EQ(g.top(), (i / c.expectedColumns) * 52) << "field " << i;
        }
    }
}

// Unequal stretch shares the row as a box layout does, but never below an
// item's minimum; a column limit holds even when more would fit.
TEST(WrapRowLayoutTest, SharesByStretchAboveMinimumsAndKeepsTheColumnLimit)
{
    QWidget host;
    auto *layout = new WrapRowLayout(&host);
    layout->setSpacing(20);
    QWidget *chart = item(&host, 387);
    QWidget *side = item(&host, 339);
    layout->addWidget(chart, 3);
    layout->addWidget(side, 2);

    layout->setGeometry(QRect(0, 0, 1020, 40));
    EXPECT_EQ(chart->width(), 600);
    EXPECT_EQ(side->width(), 400);

    layout->setGeometry(QRect(0, 0, 800, 40)); // 3:2 would give the side 312
    EXPECT_EQ(side->width(), 339);
    EXPECT_EQ(chart->width(), 800 - 20 - 339);
    EXPECT_EQ(chart->y(), side->y());

    layout->setMaximumColumns(1);
    EXPECT_EQ(layout->columnsFor(2000), 1);
    layout->setGeometry(QRect(0, 0, 2000, layout->heightForWidth(2000)));
    EXPECT_EQ(side->y(), 60);
    EXPECT_EQ(side->width(), 2000);
}

// Equal stretch with one item wider than a column: the row is shared out on
// its own rather than running past the right edge.
TEST(WrapRowLayoutTest, AWideItemAmongEqualsStaysInsideTheRow)
{
    QWidget host;
    auto *layout = new WrapRowLayout(&host);
    layout->setSpacing(10);
    QList<QWidget *> items{item(&host, 300), item(&host, 100), item(&host, 100)};
    for (QWidget *widget : items)
        layout->addWidget(widget);
    ASSERT_EQ(layout->columnsFor(520), 3);
    layout->setGeometry(QRect(0, 0, 520, 40));
    EXPECT_EQ(items[0]->width(), 300);
    EXPECT_EQ(items[1]->width(), 100);
    EXPECT_EQ(items[2]->geometry().right(), 519);
}
